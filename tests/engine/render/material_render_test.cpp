/*
 * Checks the colours that blending and the material shadings produce, by drawing plain sprites
 * offscreen and comparing pixels with values worked out by hand. Materials are shared objects: a
 * test sets one on a sprite, draws, then changes the material, the light or the sprite's colour
 * and draws again to see the change arrive in the next frame.
 */
#include <gtest/gtest.h>

#include "engine/render/light2d.h"
#include "engine/render/material.h"
#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;

TEST_F(RenderFixture, AlphaBlendsOverWhatIsBelow) {
    AddSprite("red", {255, 0, 0, 255}, {0, 0}).Owner().SetLocalScale({4, 4, 1});
    auto& white = AddSprite("white", {255, 255, 255, 255}, {2, 0}, 1);
    white.SetColor({1, 1, 1, 0.5f});
    auto& faint = AddSprite("faintTexture", {0, 0, 255, 64}, {-1, 0}, 1);
    Draw();
    // Red spans x -2..2 and white x 1.5..2.5, so 1.75 is on both: red stays 255 and the other
    // channels become 255 / 2, rounded to 128. At 2.3 there is no red below, and the background
    // shows through instead.
    EXPECT_TRUE(Near(At({1.75f, 0}), {255, 128, 128, 255})) << "half-transparent colour";
    // Alpha 64 / 255 is about 0.25, so 255 * 0.75 = 191 of the red remains and 64 of blue is
    // added.
    EXPECT_TRUE(Near(At({-1, 0}), {191, 0, 64, 255})) << "quarter-opaque texture";
    EXPECT_TRUE(Near(At({2.3f, 0}), {138, 148, 158, 255})) << "over the background";
    faint.SetColor({1, 1, 1, 0});
    Draw();
    EXPECT_TRUE(Near(At({-1, 0}), {255, 0, 0, 255})) << "zero alpha draws nothing";
}

TEST_F(RenderFixture, GreyMaterialUsesLuminanceKeepsAlphaAndSwapsAtRunTime) {
    auto& orange = AddSprite("orange", {255, 128, 51, 255}, {-1, 0});
    // Alpha 128 proves that the grey shading keeps the texture's alpha; if it were dropped, the
    // pixel would be a solid 29 in each channel.
    auto& halfBlue = AddSprite("halfBlue", {0, 0, 255, 128}, {1, 0});
    auto grey = engine::Material::Create(engine::Shading::Grey);
    orange.SetMaterial(grey);
    halfBlue.SetMaterial(grey);
    Draw();
    // 76.2 + 75.1 + 5.8 = 157.2; the added 0.5 makes the cast round to the nearest value, here
    // 157.
    const auto lum = static_cast<uint8_t>(0.299f * 255 + 0.587f * 128 + 0.114f * 51 + 0.5f);
    EXPECT_TRUE(Near(At({-1, 0}), {lum, lum, lum, 255}));
    // Blue's luminance 29 blended half over the background.
    EXPECT_TRUE(Near(At({1, 0}), {25, 35, 45, 255}));

    orange.SetMaterial(nullptr);
    Draw();
    EXPECT_TRUE(Near(At({-1, 0}), {255, 128, 51, 255})) << "back to the default material";
}

TEST_F(RenderFixture, LitMaterialFollowsTheLightIntensity) {
    auto& lit = AddSprite("lit", {200, 100, 50, 255}, {-1, 0});
    AddSprite("unlit", {200, 100, 50, 255}, {1, 0});
    lit.SetMaterial(engine::Material::Create(engine::Shading::Lit));
    Draw();
    EXPECT_TRUE(Near(At({-1, 0}), {200, 100, 50, 255})) << "no light: full";

    // Until this point no light exists and lit sprites draw at full colour; from here on the
    // light's intensity scales them, 200 * 0.5 = 100.
    auto& light = engine_->CreateObject("light").AddComponent<engine::Light2D>();
    light.SetIntensity(0.5f);
    Draw();
    EXPECT_TRUE(Near(At({-1, 0}), {100, 50, 25, 255}));
    EXPECT_TRUE(Near(At({1, 0}), {200, 100, 50, 255})) << "default material ignores light";
    light.SetIntensity(0.25f);
    Draw();
    // 50 * 0.25 is 12.5, hence 13.
    EXPECT_TRUE(Near(At({-1, 0}), {50, 25, 13, 255}));
}

TEST_F(RenderFixture, SpotlightDarkensAllButTheHole) {
    AddSprite("content", {255, 255, 255, 255}, {0, 0}).Owner().SetLocalScale({12, 6, 1});
    auto& cover = AddSprite("cover", {0, 0, 0, 255}, {0, 0}, 10);
    cover.Owner().SetLocalScale({13, 8, 1});
    // Black at 0.75 leaves a quarter of the white below: 255 * 0.25 is about 64, the value of the
    // darkened samples.
    cover.SetColor({1, 1, 1, 0.75f});
    auto spot = engine::Material::Create(engine::Shading::Spotlight);
    // A square hole picture: opaque centre 2 x 2 units of a 4 x 4 area.
    engine::Image hole(8, 8, {0, 0, 0, 0});
    // 8 texels cover 4 units, so a texel is half a unit and texels 2..5 are the middle 2 units.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) hole.At(x, y) = {255, 255, 255, 255};
    spot->SetSpotMask(engine::Texture::Create(std::move(hole), engine::FilterMode::Point));
    spot->SetSpotCenter({2, 1});
    // Around centre (2, 1) the mask area spans x 0..4, y -1..3 and its opaque hole x 1..3, y 0..2.
    // That puts (2.8, 1.8) in the hole and (3.5, 1) in the transparent rim.
    spot->SetSpotScale({4, 4});
    cover.SetMaterial(spot);
    Draw();
    EXPECT_TRUE(Near(At({2, 1}), {255, 255, 255, 255})) << "hole centre";
    EXPECT_TRUE(Near(At({2.8f, 1.8f}), {255, 255, 255, 255})) << "hole corner";
    EXPECT_TRUE(Near(At({-3, -2}), {64, 64, 64, 255})) << "darkened";
    EXPECT_TRUE(Near(At({3.5f, 1}), {64, 64, 64, 255})) << "inside the mask area, outside its opaque part";

    // The material is edited in place and not set on the cover again, so the renderer must pick up
    // the new centre by itself. The hole moves to x -4..-2, y -3..-1.
    spot->SetSpotCenter({-3, -2});
    Draw();
    EXPECT_TRUE(Near(At({-3, -2}), {255, 255, 255, 255})) << "hole moved";
    EXPECT_TRUE(Near(At({2, 1}), {64, 64, 64, 255}));
}

}  // namespace
}  // namespace lumeko::testing
