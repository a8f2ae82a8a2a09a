#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The closet's authored data as tables, so a scene can be built from the real layout or, in
// tests, from a changed copy of it.
namespace closet_layout {

inline constexpr const char* kFolder = "game04_bedroom/source/03_closet/";
/// Physics layers: the dust patches the duster watches, and the places the items drop on.
inline constexpr int kDustLayer = 24;
inline constexpr int kPlaceLayer = 25;

struct Place {
    engine::Vec3 position{};
    bool isCloth = true;
};

struct Layout {
    std::vector<engine::Vec3> dust;
    /// The bar's items by kind, top slot first; each lies twice on the bar.
    std::vector<std::string> items;
    std::vector<Place> places;
    /// Guides built, one per place in order unless a test asks for fewer.
    int guides = 8;
    /// The duster's touch as authored: on, no step switches it on.
    bool dusterInputOn = true;
};

/// The closet as the game ships it: ten patches, eight kinds, five hangers and three spots.
const Layout& Default();
/// Builds the scene from `layout` and logs every problem of its data (CheckClosetScene).
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace closet_layout
