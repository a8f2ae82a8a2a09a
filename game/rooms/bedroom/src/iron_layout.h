#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"

// The ironing board's authored data as tables, so a scene can be built from the real layout
// or, in tests, from a changed copy of it.
namespace iron_layout {

inline constexpr const char* kFolder = "game04_bedroom/source/03_iron/";
/// Where a cloth lies on the board; the later clothes wait below the screen.
inline constexpr engine::Vec3 kClothPlace{-0.9f, -0.55f, 0};
inline constexpr float kClothSlide = 8;
inline constexpr engine::Vec2 kClothSize{5.0f, 3.6f};

struct Cloth {
    /// The picture names: "<name>" and "<name>_wrinkles".
    std::string name;
    /// Where its layer's pixel origin is put: the board, unless a test moves it.
    engine::Vec3 layerPlace = kClothPlace;
};

struct Layout {
    std::vector<Cloth> clothes;
    /// The iron's touch as authored; the first step switches it on.
    bool ironInputOn = false;
};

/// The board as the game ships it: a shirt, a skirt and trousers.
const Layout& Default();
/// Builds the scene from `layout` and logs every problem of its data (CheckIronScene).
void Build(engine::Scene& scene, const Layout& layout);

}  // namespace iron_layout
