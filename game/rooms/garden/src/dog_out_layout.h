#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The outside of the dog house as tables, so a scene can be built from the real layout or, in
// tests, from a changed copy of it.
namespace dog_out_layout {

inline constexpr const char* kFolder = "game06_garden/source/02_doghouse/";
/// Physics layers: the nails the hammer is dragged onto, the bowl the foods are dropped on.
inline constexpr int kNailLayer = 27;
inline constexpr int kBowlLayer = 28;
/// The hammer's rotation before its first blow, in the row 5 x blows + 20.
inline constexpr float kHammerStartAngle = 20;

struct Layout {
    /// The bar's foods, top first; each names the bowl skin that shows it.
    std::vector<std::string> foods;
    /// Nails built on the board (tests ask for fewer).
    int nails = 2;
};

/// The garden as the game ships it: three foods, two nails.
const Layout& Default();
/// Builds the scene from `layout` and logs every problem of its data (CheckDogOutScene).
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace dog_out_layout
