#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The toy box scene's authored data as tables, so tests can build changed copies of it.
namespace box_layout {

inline constexpr const char* kFolder = "game05_playroom/source/02_box/";
/// Physics layer of the boxes, the objects' target layer.
inline constexpr int kBinLayer = 11;
/// Drawing order of an object on the floor.
inline constexpr int kFloorOrder = 5;

struct Layout {
    /// Where the toy box and the book box stand once in; they start this far below.
    engine::Vec3 toyBox{-3.6f, -2.0f, 0};
    engine::Vec3 bookBox{3.6f, -2.0f, 0};
    float slide = 4.2f;
    /// Slots from a box's centre: the front two, then the back row.
    std::vector<engine::Vec3> slots;
    /// Where the ten objects lie, in place order.
    std::vector<engine::Vec3> floor;
    /// Which places are toys (the first five in the shipped layout).
    std::vector<bool> isToy;
    int particles = 2;
};

const Layout& Default();
/// Builds the scene from `layout` and logs every list that falls short of what it needs.
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace box_layout
