#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "game/rooms/kitchen/table_dish.h"

// The kitchen table's authored data as tables, so a scene can be built from the real layout or,
// in tests, from a changed copy of it.
namespace table_layout {

inline constexpr const char* kFolder = "game02_kitchen/source/03_table/";
/// Physics layers: the tray the dishes are dropped on, and the crumbs.
inline constexpr int kTrayLayer = 22;
inline constexpr int kCrumbLayer = 23;
/// Where the table, and the stain on it, lie.
inline constexpr engine::Vec3 kTableCentre{-1.5f, -0.3f, 0};

struct Dish {
    TableObject::ObjectType type = TableObject::ObjectType::Plate;
    engine::Vec3 place{};
    float angle = 0;
};

struct Crumb {
    /// 0 green, 1 corn, 2 noodle, 3 meat.
    int kind = 0;
    engine::Vec3 place{};
};

struct Layout {
    std::vector<Dish> dishes;
    /// Slot places on the tray, by the dish kind's value, in filling order.
    std::array<std::vector<engine::Vec3>, 4> outlines;
    std::vector<Crumb> crumbs;
    /// The towel's touch as authored: on, and not among the dish inputs.
    bool towelInputOn = true;
};

/// The table as the game ships it: ten dishes, their outlines and eight crumbs on the stain.
const Layout& Default();
/// Builds the scene from `layout` and logs every problem of its data (CheckTableScene).
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace table_layout
