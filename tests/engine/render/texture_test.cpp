/*
 * Checks the pixel data of textures and the geometry that sprites derive from them, without
 * drawing anything. A texture has to put up with coordinates outside its image, refuse a buffer of
 * the wrong length and replace an empty image. A sprite clips its pixel rectangle to the texture,
 * then turns it into local bounds by pixels per unit and pivot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;

TEST(TextureTest, PixelAccessInsideAndOutside) {
    engine::Texture texture(4, 3, {1, 2, 3, 4});
    texture.SetPixel(3, 2, {9, 9, 9, 9});
    texture.SetPixel(4, 0, {7, 7, 7, 7});   // outside: ignored
    texture.SetPixel(-1, 0, {7, 7, 7, 7});
    EXPECT_EQ(texture.GetPixel(3, 2), (Rgba8{9, 9, 9, 9}));
    EXPECT_EQ(texture.GetImage().pixels.back(), (Rgba8{9, 9, 9, 9})) << "row 0 at the top: (3, 2) is the last pixel";
    EXPECT_EQ(texture.GetPixel(0, 3), (Rgba8{})) << "outside reads transparent";
    for (const Rgba8& p : texture.GetPixels()) EXPECT_NE(p, (Rgba8{7, 7, 7, 7}));

    // Float channels are rounded to the nearest byte: 0.5 * 255 = 127.5 becomes 128, so reading
    // back gives 128 / 255 and not exactly 0.5.
    texture.SetPixelColor(0, 0, {1, 0.5f, 0, 1});
    EXPECT_EQ(texture.GetPixel(0, 0), (Rgba8{255, 128, 0, 255}));
    EXPECT_FLOAT_EQ(texture.GetPixelColor(0, 0).g, 128 / 255.0f);
}

TEST(TextureTest, WholeBufferOfTheWrongSizeIsRefused) {
    engine::Texture texture(2, 2);
    LogCapture log;
    EXPECT_FALSE(texture.SetPixels(std::vector<Rgba8>(3, {5, 5, 5, 5})));
    EXPECT_TRUE(log.Contains("SetPixels"));
    // A refused buffer leaves the earlier pixels in place, even those it had values for.
    EXPECT_EQ(texture.GetPixel(0, 0), (Rgba8{}));
    EXPECT_TRUE(texture.SetPixels(std::vector<Rgba8>(4, {5, 5, 5, 5})));
    EXPECT_EQ(texture.GetPixel(1, 1), (Rgba8{5, 5, 5, 5}));
}

TEST(TextureTest, EmptyImageBecomesOneTransparentPixel) {
    LogCapture log;
    engine::Texture texture{engine::Image{}};
    EXPECT_EQ(texture.Width(), 1);
    EXPECT_EQ(texture.Height(), 1);
    EXPECT_TRUE(log.Contains("empty"));
}

TEST(SpriteTest, RectIsClippedAndPlacedByThePivot) {
    auto texture = std::make_shared<engine::Texture>(200, 100);
    const engine::Sprite whole = engine::Sprite::FromTexture(texture);
    EXPECT_EQ(whole.LocalBounds(), (engine::Rect{-1, -0.5f, 2, 1})) << "100 px per unit, centre pivot";

    // Clipping leaves 50 x 50 px, which is 1 x 1 unit at 50 px per unit. In the 200 x 100 texture
    // it starts at 150 / 200 = 0.75 and 50 / 100 = 0.5.
    const engine::Sprite corner(texture, {150, 50, 100, 100}, {0, 0}, 50);
    EXPECT_EQ(corner.RectPx(), (engine::Rect{150, 50, 50, 50})) << "clipped to the texture";
    EXPECT_EQ(corner.LocalBounds(), (engine::Rect{0, 0, 1, 1})) << "bottom-left pivot";
    EXPECT_EQ(corner.UvRect(), (engine::Rect{0.75f, 0.5f, 0.25f, 0.5f}));

    // Pivot (1, 1) puts the origin at the top-right corner, so the bounds run from -1 to 0 on both
    // axes.
    const engine::Sprite topRightPivot(texture, {0, 0, 100, 100}, {1, 1}, 100);
    EXPECT_EQ(topRightPivot.LocalBounds(), (engine::Rect{-1, -1, 1, 1}));
    EXPECT_FALSE(engine::Sprite::FromTexture(nullptr).Valid());
}

}  // namespace
}  // namespace lumeko::testing
