#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace engine::dirt {

enum class Pattern {
    Blobs,     ///< soft-edged irregular spots
    Streaks,   ///< smears along a direction
    Speckles,  ///< small round dots
};

/// One layer of dirt. Values are fractions unless named otherwise.
struct Layer {
    Pattern pattern = Pattern::Blobs;
    float amount = 0.4f;      ///< share of the picture the layer covers (alpha > 0), 0..1
    float scale = 0.2f;       ///< feature size as a share of the shorter side
    float opacity = 0.85f;    ///< alpha of the layer's core, 0..1
    float softness = 0.5f;    ///< width of the fading edge: 0 hard, 1 very soft
    float angleDegrees = 0;   ///< streak direction, 0 along +x, counter-clockwise
    float shade = 1.0f;       ///< multiplies the recipe colour (below 1 darker)
};

Layer Blobs(float amount, float scale = 0.2f);
Layer Streaks(float amount, float angleDegrees, float scale = 0.15f);
Layer Speckles(float amount, float scale = 0.02f);

/// A dirt picture: layers drawn over each other, bottom first, on a transparent picture.
struct Recipe {
    int width = 256;
    int height = 256;
    Color color{0.45f, 0.33f, 0.2f, 1};
    uint64_t seed = 1;
    std::vector<Layer> layers;
};

/// Draws the recipe. Same recipe, same pixels. Each layer covers close to its `amount`.
Image Generate(const Recipe& recipe);

/// Share of pixels whose alpha is at least `minAlpha`.
float Coverage(const Image& image, uint8_t minAlpha = 1);

/// A ready recipe when a resource name names dirt (dust, dirt, stain, foam, mud, spot, as a word
/// start in its last path segment, any case); nullopt otherwise.
std::optional<Recipe> RecipeForName(std::string_view path, int width, int height);

}  // namespace engine::dirt
