#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The inside of the dog house as tables, so a scene can be built from the real layout or, in
// tests, from a changed copy of it.
namespace dog_in_layout {

inline constexpr const char* kFolder = "game06_garden/source/02_doghouse/";
/// Physics layer of the webs the duster's head watches.
inline constexpr int kWebLayer = 26;
/// The dirty wall: centre and size in world units.
inline constexpr engine::Vec3 kWallCentre{0, 0.55f, 0};
inline constexpr engine::Vec2 kWallSize{9.2f, 4.8f};
/// Where the duster's head sits on the duster.
inline constexpr engine::Vec3 kDusterHead{0, 1.75f, 0};

struct Web {
    engine::Vec3 position{};
    float size = 1;
    /// Stage pictures used, from the four drawn ones (tests ask for fewer).
    int materials = 4;
};

struct Spider {
    float x = 0;
    float startY = 2;
    int speedClass = 0;
};

struct Layout {
    std::vector<Web> webs;
    std::vector<Spider> spiders;
};

/// The dog house as the game ships it: five webs, three spiders.
const Layout& Default();
/// Builds the scene from `layout` and logs every problem of its data (CheckDogInScene).
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace dog_in_layout
