#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The dressing table's authored data as tables, so a scene can be built from the real layout
// or, in tests, from a changed copy of it.
namespace makeup_layout {

inline constexpr const char* kFolder = "game04_bedroom/source/01_makeup/";
/// Physics layer of the holders the cosmetics are dropped on.
inline constexpr int kHolderLayer = 24;
inline constexpr engine::Vec3 kMirrorCentre{0, 0.9f, 0};
/// The mirror's dirt and foam layers, in pixels.
inline constexpr int kGlassWidth = 460;
inline constexpr int kGlassHeight = 400;

/// 0 lipstick, 1 brush, 2 perfume, 3 powder compact.
struct Cosmetic {
    int type = 0;
    engine::Vec3 place{};
    float angle = 0;
};

struct Holder {
    engine::Vec3 place{};
    /// Slot places relative to the holder, in filling order.
    std::vector<engine::Vec3> slots;
    /// Items of its type standing in it from the start.
    int placedFromStart = 0;
};

struct Layout {
    std::vector<Cosmetic> cosmetics;
    /// By type: element i takes type i.
    std::vector<Holder> holders;
    int particleTemplates = 6;
    bool sprayInputOn = true;
    bool towelInputOn = true;
    /// Overrides the mirror's start count (tests); unset: counted from its picture.
    int mirrorStartOverride = -1;
};

/// The table as the game ships it.
const Layout& Default();
/// Builds the scene from `layout` and logs every problem of its data (CheckMakeupScene).
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace makeup_layout
