#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The dish shelf's authored data as tables, so a scene can be built from the real layout or,
// in tests, from a changed copy of it.
namespace shelf_layout {

inline constexpr const char* kFolder = "game02_kitchen/source/01_shelf/";
/// Physics layer of the shelf positions, the items' target layer.
inline constexpr int kPositionLayer = 10;

/// One place on the shelf.
struct Spot {
    int kind = 0;
    std::string picture;
    /// World position; for a position on the board, its place on the board.
    engine::Vec3 place{};
    bool onBoard = false;
    int order = 0;
    /// The area an item must touch to be taken.
    engine::Vec2 area{1.5f, 1.5f};
    engine::Vec2 areaOffset{};
    /// Slot places from the position.
    std::vector<engine::Vec3> slots;
};

/// One item lying on the tray.
struct Item {
    int kind = 0;
    std::string picture;
    /// Place on the tray and tilt in degrees.
    engine::Vec3 place{};
    float angle = 0;
    engine::Vec2 touch{1, 1};
};

struct Layout {
    std::vector<Spot> spots;
    std::vector<Item> items;
    engine::Vec3 board{};
    engine::Vec3 tray{};
    /// Landing effects to build (the scene needs five).
    int particles = 5;
};

/// The shelf as the game ships it: six places for the guides' order plus the pot's mat.
const Layout& Default();
/// Builds the scene from `layout` and logs every list that falls short of what the scene needs.
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace shelf_layout
