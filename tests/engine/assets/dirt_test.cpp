/*
 * Checks the procedural dirt generator through the statistics of its pictures rather than stored
 * reference images. A Recipe gives size, seed, colour and layers; Generate turns it into an image
 * whose alpha carries the dirt, and Coverage measures it. The tests cover repeatability, amount,
 * direction, colour and opacity. The last one checks which asset names get a recipe at all.
 */
#include "engine/assets/dirt.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine::dirt;

// Keeps size and seed fixed so that results differ only through the layer.
Recipe OneLayer(Layer layer, uint64_t seed = 7) {
    Recipe r;
    r.width = 160;
    r.height = 120;
    r.seed = seed;
    r.layers = {layer};
    return r;
}

TEST(Dirt, SameSeedSamePixelsOtherSeedOtherPixels) {
    Recipe r;
    r.width = 96;
    r.height = 64;
    r.seed = 42;
    // Uses all three patterns at once, so a single one that ignored the seed would not be noticed
    // here, but one that varied between runs would.
    r.layers = {Blobs(0.4f), Streaks(0.2f, 30), Speckles(0.05f)};
    engine::Image a = Generate(r), b = Generate(r);
    EXPECT_EQ(a.pixels, b.pixels);
    r.seed = 43;
    EXPECT_NE(Generate(r).pixels, a.pixels);
}

TEST(Dirt, HasClearFadingAndSolidAreas) {
    for (Pattern p : {Pattern::Blobs, Pattern::Streaks, Pattern::Speckles}) {
        Layer layer;
        layer.pattern = p;
        layer.amount = 0.4f;
        // With a lower opacity no pixel could reach alpha 255, and the count of solid pixels would
        // stay 0.
        layer.opacity = 1.0f;
        layer.scale = p == Pattern::Speckles ? 0.04f : 0.2f;
        engine::Image image = Generate(OneLayer(layer));
        int clear = 0, partial = 0, solid = 0;
        for (engine::Rgba8 px : image.pixels) {
            // Alpha 0 is clear, 255 is solid and anything between is a fading edge; each pattern
            // must produce all three.
            if (px.a == 0) ++clear;
            else if (px.a == 255) ++solid;
            else ++partial;
        }
        SCOPED_TRACE(static_cast<int>(p));
        EXPECT_GT(clear, 0);
        EXPECT_GT(partial, 0);
        EXPECT_GT(solid, 0);
    }
}

TEST(Dirt, CoverageFollowsTheAmount) {
    struct Case {
        Layer layer;
        float amount;
    };
    const Case cases[] = {
        {Blobs(0.1f), 0.1f},        {Blobs(0.5f), 0.5f},           {Blobs(0.9f), 0.9f},
        {Streaks(0.3f, 0), 0.3f},   {Streaks(0.6f, 75), 0.6f},     {Speckles(0.05f), 0.05f},
        {Speckles(0.3f, 0.03f), 0.3f},
    };
    for (const Case& c : cases) {
        float coverage = Coverage(Generate(OneLayer(c.layer)));
        // The tolerance is absolute: an amount of 0.5 accepts a coverage from 0.45 to 0.55.
        EXPECT_NEAR(coverage, c.amount, 0.05f) << "pattern " << static_cast<int>(c.layer.pattern);
    }
    // Amount 0 has no tolerance: not one stray pixel may count as covered.
    EXPECT_EQ(Coverage(Generate(OneLayer(Blobs(0.0f)))), 0.0f);
}

TEST(Dirt, StreaksRunAlongTheirAngle) {
    // Horizontal smears change little along a row and much down a column.
    Layer layer = Streaks(0.5f, 0);
    layer.opacity = 1.0f;
    engine::Image image = Generate(OneLayer(layer));
    long alongRows = 0, alongColumns = 0;
    for (int y = 1; y < image.height; ++y)
        for (int x = 1; x < image.width; ++x) {
            // Both loops start at 1 so that the left and upper neighbours exist. The alphas widen
            // to int before subtracting, so a negative difference does not wrap.
            alongRows += std::abs(image.At(x, y).a - image.At(x - 1, y).a);
            alongColumns += std::abs(image.At(x, y).a - image.At(x, y - 1).a);
        }
    EXPECT_GT(alongColumns, 2 * alongRows);
}

TEST(Dirt, ColourAndOpacityComeFromTheRecipe) {
    Recipe r = OneLayer(Blobs(0.5f));
    r.color = {0.0f, 0.0f, 1.0f, 1};
    r.layers[0].opacity = 0.5f;
    engine::Image image = Generate(r);
    uint8_t maxAlpha = 0;
    for (engine::Rgba8 p : image.pixels) {
        maxAlpha = std::max(maxAlpha, p.a);
        if (p.a > 0) {
            // Clear pixels are skipped because their colour does not show. Pure blue leaves red at
            // exactly 0, while blue itself may vary a little in shade.
            ASSERT_EQ(p.r, 0);
            ASSERT_GT(p.b, 200);
        }
    }
    // Half of 255 is 127.5, which rounds up to 128; the layer's opacity is the ceiling for every
    // pixel.
    EXPECT_EQ(maxAlpha, 128);
}

TEST(Dirt, RecipeForNameKnowsTheMarkers) {
    // A marker counts as a word of the file name, in either letter case and with digits after it:
    // "Mirror_Stain02" matches, "spotlight" does not although it starts with "spot".
    const std::pair<const char*, bool> cases[] = {
        {"game01_livingroom/source/02_sofa/sofa_dust", true},
        {"bathroom/Mirror_Stain02", true},
        {"kitchen/plate_dirty", true},
        {"bath/foam_01", true},
        {"garden/mud", true},
        {"table/spots", true},
        {"dust/sofa_clean", false},  // only the file name counts
        {"lights/spotlight", false},
        {"game01_livingroom/source/02_sofa/sofa_c_sofa_clean", false},
    };
    for (const auto& [path, dirty] : cases) {
        auto recipe = RecipeForName(path, 64, 32);
        EXPECT_EQ(recipe.has_value(), dirty) << path;
        if (recipe) {
            EXPECT_EQ(recipe->width, 64);
            EXPECT_EQ(recipe->height, 32);
            EXPECT_FALSE(recipe->layers.empty());
        }
    }
    // The seed depends on the name, so two pictures numbered in a row do not get the same dirt.
    EXPECT_NE(RecipeForName("a/mud_01", 8, 8)->seed, RecipeForName("a/mud_02", 8, 8)->seed);
}

}  // namespace
