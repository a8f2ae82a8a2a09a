/*
 * Checks how picture sprites get their texture and size, without drawing anything. Requests for
 * the same path and size share one texture, another size gets its own, and a missing picture still
 * yields a valid sprite of the requested size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/render/picture_sprite.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

TEST(PictureSpriteTest, SharesOneTexturePerPathAndSizeWhileInUse) {
    TestEngine engine;
    const auto root = std::filesystem::path(::testing::TempDir()) / "picture_sprite";
    std::filesystem::create_directories(root);
    // The stream is a temporary, so it closes and flushes at the end of this statement, before the
    // picture is first read.
    std::ofstream(root / "box.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                       R"(<rect width="40" height="20" fill="#f00"/></svg>)";
    engine->SetService(std::make_unique<engine::Resources>(root));

    const engine::Sprite a = engine::PictureSprite(*engine, "box");
    const engine::Sprite b = engine::PictureSprite(*engine, "box");
    ASSERT_TRUE(a.Valid());
    EXPECT_EQ(a.GetTexture(), b.GetTexture());
    EXPECT_FLOAT_EQ(a.Size().x, 0.4f) << "the picture's own size at 100 pixels a unit";
    EXPECT_FLOAT_EQ(a.Pivot().x, 0.5f);

    const engine::Sprite big = engine::PictureSprite(*engine, "box", {80, 40});
    // 80 x 40 pixels need a texture of their own; at 100 pixels a unit the sprite is 0.8 wide.
    EXPECT_NE(big.GetTexture(), a.GetTexture());
    EXPECT_FLOAT_EQ(big.Size().x, 0.8f);
    // An empty size means the picture's own 40 pixels, and 40 / 20 per unit gives 2.
    EXPECT_FLOAT_EQ(engine::PictureSprite(*engine, "box", {}, 20).Size().x, 2.0f);
}

TEST(PictureSpriteTest, WithoutResourcesTheGeneratedStandInIsUsed) {
    TestEngine engine;
    // No Resources service was set on this engine, so nothing can be loaded.
    const engine::Sprite sprite = engine::PictureSprite(*engine, "rooms/missing_picture", {64, 32});
    ASSERT_TRUE(sprite.Valid());
    EXPECT_FLOAT_EQ(sprite.RectPx().width, 64);
    EXPECT_FLOAT_EQ(sprite.RectPx().height, 32);
}

}  // namespace
}  // namespace lumeko::testing
