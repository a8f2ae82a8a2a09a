#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class KidsShelfScene;

// The shelf scenes' authored data as tables, so tests can build changed copies of them.
namespace kids_shelf_layout {

inline constexpr const char* kFolder = "game05_playroom/source/03_shelf/";
/// Physics layer of the shelf spots, the objects' target layer.
inline constexpr int kSpotLayer = 12;

struct Layout {
    bool isBook = false;
    /// Where an object rests on each free spot.
    std::vector<engine::Vec3> spots;
    engine::Vec2 spotArea{1.5f, 1.5f};
    /// Where the scene's basket stands once in; both start this far to the right.
    engine::Vec3 basket{4.7f, -2.1f, 0};
    float slide = 5.5f;
    /// Spots in a basket: the front two, then the back row.
    std::vector<engine::Vec3> basketSpots;
    int particles = 3;
};

/// "kidsShelf" (isBook false) or "kidsBookShelf" (true) as the game ships them.
const Layout& Default(bool isBook);
void Build(engine::Scene& scene, const Layout& layout);
/// The two popups, their tools and the guide hand (shelf_popup_layout.cpp).
void BuildPopups(engine::Scene& scene, KidsShelfScene& controller);

}  // namespace kids_shelf_layout
