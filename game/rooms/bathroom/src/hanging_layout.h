#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The laundry line's authored data as tables, so a scene can be built from the real layout or,
// in tests, from a changed copy of it.
namespace hanging_layout {

inline constexpr const char* kFolder = "game03_bathroom/source/03_hanging/";
/// Physics layer of the hangers, the carried clothes' target layer.
inline constexpr int kHangerLayer = 11;

/// One washed cloth in its basket.
struct Cloth {
    /// Skeleton data file name in the folder.
    std::string skeleton;
    /// Place on the basket and tilt in degrees.
    engine::Vec3 place{};
    float angle = 0;
};

struct Basket {
    std::string picture;
    engine::Vec3 place{};
    /// In taking order.
    std::vector<Cloth> clothes;
};

struct Layout {
    std::vector<Basket> baskets;
    /// The hangers' hooks on the line.
    std::vector<engine::Vec3> hangers;
    engine::Vec3 sunStart{};
    /// The light's reach, hanging down from the sun's centre.
    engine::Vec2 lightArea{1.2f, 4.2f};
    engine::Vec2 lightAreaOffset{0, -2.6f};
    std::vector<engine::Vec3> clouds;
    /// Effects to build (the scene needs three).
    int particles = 3;
};

/// The line as the game ships it: two baskets of three clothes and six hangers.
const Layout& Default();
/// Builds the scene from `layout` and logs every list that falls short of what the scene needs.
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace hanging_layout
