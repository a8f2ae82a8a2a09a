/*
 * Checks how sprites turn into pixels and draw calls: sliced and tiled modes, flipping, batching,
 * and saving a frame as a PNG. The pictures are built in code with colour edges at known texels,
 * so one sample tells which part of the texture landed at a world point. The batching test reads
 * the render statistics, which describe the frame just drawn, and changes one property at a time
 * to see where a batch breaks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <stb/stb_image.h>

#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// 30 x 30 texels: a 10-texel red frame around a green middle.
std::shared_ptr<engine::Texture> FramedTexture() {
    engine::Image image(30, 30, kRed);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) image.At(x, y) = kGreen;
    return engine::Texture::Create(std::move(image), engine::FilterMode::Point);
}

TEST_F(RenderFixture, SlicedKeepsBordersAndStretchesTheMiddle) {
    // 30 texels at 10 per unit make 3 x 3 units at its natural size, with borders of 10 texels, or
    // 1 unit, on each side.
    engine::Sprite sprite(FramedTexture(), {0, 0, 30, 30}, {0.5f, 0.5f}, 10, {10, 10, 10, 10});
    auto& r = engine_->CreateObject("panel").AddComponent<engine::SpriteRenderer>(sprite);
    r.SetDrawMode(engine::SpriteDrawMode::Sliced);
    r.SetSize({8, 4});  // spans x -4..4, y -2..2, borders 1 unit
    Draw();
    EXPECT_TRUE(Near(At({-3.5f, 0}), kRed)) << "left border";
    // Plain stretching to 8 units would widen the border to 8 / 3 = 2.67 and leave this point red.
    // The samples at y 1.1 and 0.9 test the same for the top border, which starts at y = 1.
    EXPECT_TRUE(Near(At({-2.9f, 0}), kGreen)) << "middle starts one unit in";
    EXPECT_TRUE(Near(At({2.9f, 1.1f}), kRed)) << "top border";
    EXPECT_TRUE(Near(At({2.9f, 0.9f}), kGreen));
    EXPECT_TRUE(Near(At({4.2f, 0}), kBackground)) << "the drawn size";
}

TEST_F(RenderFixture, TiledRepeatsAtTheSpriteSizeAndCutsTheLastTile) {
    // A 10 x 10 texture: left half red, right half blue; 1 x 1 unit per tile.
    engine::Image image(10, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) image.At(x, y) = kBlue;
    auto sprite = engine::Sprite::FromTexture(engine::Texture::Create(std::move(image), engine::FilterMode::Point), 10);
    auto& r = engine_->CreateObject("floor").AddComponent<engine::SpriteRenderer>(sprite);
    r.SetDrawMode(engine::SpriteDrawMode::Tiled);
    r.SetSize({2.4f, 1});  // x -1.2..1.2: tiles at -1.2, -0.2, 0.8 (the last cut to 0.4)
    Draw();
    // In the first tile red covers x -1.2..-0.7 and blue -0.7..-0.2; the pattern then repeats
    // every unit.
    EXPECT_TRUE(Near(At({-1.0f, 0}), kRed));
    EXPECT_TRUE(Near(At({-0.4f, 0}), kBlue));
    EXPECT_TRUE(Near(At({0.0f, 0}), kRed)) << "second tile starts again";
    // The last tile has 0.4 units of room and shows the first 0.4 of its picture, all red.
    // Squeezing the whole tile in would turn blue at x = 1.0.
    EXPECT_TRUE(Near(At({1.1f, 0}), kRed)) << "cut tile keeps its left part";
    EXPECT_TRUE(Near(At({1.3f, 0}), kBackground));
}

TEST_F(RenderFixture, FlipMirrorsAboutThePivot) {
    engine::Image image(10, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) image.At(x, y) = kBlue;
    // Written after the two halves so that green replaces both colours in that row. Image row 0 is
    // the top of the sprite, so green shows up at positive y.
    for (int x = 0; x < 10; ++x) image.At(x, 0) = kGreen;  // top row
    auto& r = engine_->CreateObject("flag").AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Create(std::move(image), engine::FilterMode::Point), 10));
    // At 2 x 2 units the sprite spans -1..1 and the green row covers y 0.8..1, which holds the
    // sample at 0.9.
    r.Owner().SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_TRUE(Near(At({-0.5f, 0}), kRed));
    EXPECT_TRUE(Near(At({0.5f, 0}), kBlue));
    EXPECT_TRUE(Near(At({0, 0.9f}), kGreen));
    // The pivot is in the centre, so the sprite stays in place and just its contents swap sides,
    // both ways at once.
    r.SetFlipX(true);
    r.SetFlipY(true);
    Draw();
    EXPECT_TRUE(Near(At({-0.5f, 0}), kBlue));
    EXPECT_TRUE(Near(At({0.5f, 0}), kRed));
    EXPECT_TRUE(Near(At({0, -0.9f}), kGreen));
}

TEST_F(RenderFixture, ConsecutiveSpritesOfOneStateShareADrawCall) {
    auto shared = engine::Sprite::FromTexture(SolidTexture(kRed), 10);
    auto other = engine::Sprite::FromTexture(SolidTexture(kBlue), 10);
    std::vector<engine::SpriteRenderer*> sprites;
    for (int i = 0; i < 10; ++i) {
        engine::Object& o = engine_->CreateObject("s" + std::to_string(i));
        // Positions run from x = -5 to 4, one unit apart, so sprites touch but do not overlap.
        o.SetPosition({-5.0f + i, 0, 0});
        sprites.push_back(&o.AddComponent<engine::SpriteRenderer>(shared));
    }
    Draw();
    EXPECT_EQ(render_->Stats().renderers, 10);
    EXPECT_EQ(render_->Stats().drawCalls, 1);

    // With equal orders the sprites are drawn as created: red, blue, red, blue. Neighbours never
    // share a texture, so none of the ten can be joined.
    for (int i = 1; i < 10; i += 2) sprites[static_cast<size_t>(i)]->SetSprite(other);
    Draw();
    EXPECT_EQ(render_->Stats().drawCalls, 10) << "alternating textures";

    // Sorting groups them again: all red first, then all blue.
    for (int i = 1; i < 10; i += 2) sprites[static_cast<size_t>(i)]->SetSortingOrder(1);
    Draw();
    EXPECT_EQ(render_->Stats().drawCalls, 2);

    // Order 0 holds sprites 0, 2, 4, 6 and 8. Masking 4 and giving 6 a material splits them into 0
    // and 2 together, then 4, 6 and 8 alone; the blue ones still form a single batch, which makes
    // 5.
    sprites[4]->SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    sprites[6]->SetMaterial(engine::Material::Create(engine::Shading::Grey));
    Draw();
    EXPECT_EQ(render_->Stats().drawCalls, 5) << "red, masked red, grey red, red, blue";
    // Sprite 4 stands at -5 + 4 = -1.
    EXPECT_TRUE(Near(At({-1, 0}), kRed)) << "outside-mask sprite with no mask shows";
}

TEST_F(RenderFixture, SaveScreenshotWritesThePng) {
    AddSprite("red", kRed, {0, 0});
    // The process id keeps test runs at the same time apart. The folder is not created here, so
    // the save has to make it.
    const auto path = std::filesystem::temp_directory_path() / ("lumeko_shot_" + std::to_string(getpid())) / "s.png";
    ASSERT_TRUE(render_->SaveScreenshot(path.string()));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes each pixel 4 bytes whatever the file stores, which the cast to
    // Rgba8 below relies on.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    const auto* px = reinterpret_cast<const Rgba8*>(data);
    // Row 36, column 64 of a 128 x 72 picture, with rows stored one after another from the top.
    EXPECT_TRUE(Near(px[36 * w + 64], kRed)) << "centre";
    EXPECT_TRUE(Near(px[0], kBackground)) << "top-left";
    // px points into data, so it is freed after the last pixel check.
    stbi_image_free(data);
    // A finished save must leave no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove_all(path.parent_path());
}

}  // namespace
}  // namespace lumeko::testing
