#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The fridge's authored data as tables, so the scene can be built from the real layout or, in
// tests, from a changed copy of it.
namespace fridge_layout {

inline constexpr const char* kFolder = "game02_kitchen/source/03_fridge/";
/// Physics layers: the bin (the rotten foods' target), the stains (the cloth's), the food
/// guides (the fresh foods').
inline constexpr int kBinLayer = 11;
inline constexpr int kStainLayer = 12;
inline constexpr int kGuideLayer = 13;

struct Rotten {
    std::string picture;
    engine::Vec3 place{};
};

struct Stain {
    int picture = 0;
    engine::Vec3 place{};
    float angle = 0;
};

/// A rack hanging on its pivot; the rack's own place is from the pivot.
struct Rack {
    engine::Vec3 pivot{};
    engine::Vec3 place{};
    float tilt = 0;
    float angleOffset = 90;
    bool right = false;
    /// Where the blinking outline shows the level rack (world).
    engine::Vec3 guide{};
};

struct FoodGuide {
    bool left = true;
    engine::Vec3 place{};
    float offsetY = 0;
};

struct Layout {
    std::vector<Rotten> rotten;
    std::vector<engine::Vec3> binSlots;
    std::vector<Stain> stains;
    std::vector<Rack> racks;
    std::vector<FoodGuide> guides;
    /// The tray's foods, top slot first; the first nine are the left-shelf kinds.
    std::vector<std::string> foods;
    /// The rotten foods' inputs head the scene's list of inputs to switch on.
    bool rottenInputsListed = true;
    bool cleanserInputOn = true;
};

/// The fridge as the game ships it.
const Layout& Default();
/// Builds the scene from `layout` and logs every list that falls short of what the scene needs.
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace fridge_layout
