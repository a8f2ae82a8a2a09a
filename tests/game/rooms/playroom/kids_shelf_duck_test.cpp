/*
 * Builds tiny pictures with a known number of wrong pixels and checks when each surface calls
 * itself clear. The duck starts from its dirty picture and is painted towards the clean one, while
 * the page starts unfilled and is filled pixel by pixel, so the tests reach the same count from
 * opposite directions. Textures are assigned before SketchInit, which builds the surface from
 * them.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/playroom/kids_shelf_duck.h"
#include "tests/support/test_engine.h"

// The two repair surfaces' clear tests: the duck wants more than 99 matching pixels for each
// one off its goal, the book page (the shared surface) more than 98.
namespace lumeko::testing {
namespace {

using engine::Image;
using engine::Rgba8;
using engine::Texture;

// With 200 pixels, two wrong ones give exactly 99 to 1, the duck's limit.
constexpr int kPixels = 200;
constexpr Rgba8 kClean{255, 210, 60, 255};
constexpr Rgba8 kMud{120, 80, 40, 255};

struct ThresholdCase {
    int unmatched;
    bool duckClear;
    bool pageClear;
};

TEST(ShelfRepairSurfaces, TheDuckNeedsNinetyNineToOneAndThePageNinetyEight) {
    // One wrong pixel leaves 199 to 1, which passes both limits. Two leave 198 to 2, or 99 to 1:
    // not more than 99, so the duck fails, but more than 98, so the page passes. Three leave about
    // 66 to 1 and fail both.
    const ThresholdCase cases[] = {{0, true, true}, {1, true, true}, {2, false, true}, {3, false, false}};
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(c.unmatched);
        TestEngine engine;
        Image dirty(kPixels, 1, kClean);
        for (int i = 0; i < c.unmatched; ++i)
            dirty.At(i, 0) = kMud;
        engine::Object& duckObject = engine->CreateObject("duck");
        duckObject.AddComponent<engine::SpriteRenderer>();
        auto& duck = duckObject.AddComponent<KidsShelfDuck>();
        duck.sketchTexture = Texture::Create(Image(kPixels, 1, kClean));
        duck.orgTexture = Texture::Create(dirty);
        duck.brushTexture = Texture::Create(Image(1, 1, {255, 255, 255, 255}));
        duck.SketchInit();
        ASSERT_NE(duck.Surface(), nullptr);
        EXPECT_EQ(duck.Surface()->Unmatched(), c.unmatched) << "the duck starts as its dirty picture";
        EXPECT_EQ(duck.IsClear(), c.duckClear);

        engine::Object& pageObject = engine->CreateObject("page");
        auto& page = pageObject.AddComponent<SketchBookObject>();
        page.isFilling = true;
        page.sketchTexture = Texture::Create(Image(kPixels, 1, kClean));
        page.brushTexture = Texture::Create(Image(1, 1, {255, 255, 255, 255}));
        page.SketchInit();
        ASSERT_NE(page.Surface(), nullptr);
        // The 1 x 1 brush fills one pixel per call, so starting at c.unmatched leaves exactly that
        // many unfilled at the left.
        for (int x = c.unmatched; x < kPixels; ++x)
            page.Surface()->DrawPoints({static_cast<float>(x), 0});
        EXPECT_EQ(page.Surface()->Unmatched(), c.unmatched);
        EXPECT_EQ(page.IsClear(), c.pageClear);
    }
}

// Dirt where the clean picture is transparent is never painted and keeps the duck from clear.
TEST(ShelfRepairSurfaces, TheDuckNeverPaintsWhereItsCleanPictureIsTransparent) {
    TestEngine engine;
    // Ten of the hundred pixels lose their clean colour below, so painting can settle 90 at most;
    // 9 to 1 is far short of the duck's limit.
    Image clean(10, 10, kClean), dirty(10, 10, kMud);
    for (int y = 0; y < 10; ++y)
        clean.At(0, y) = {};
    engine::Object& object = engine->CreateObject("duck");
    object.AddComponent<engine::SpriteRenderer>();
    auto& duck = object.AddComponent<KidsShelfDuck>();
    duck.sketchTexture = Texture::Create(clean);
    duck.orgTexture = Texture::Create(dirty);
    duck.brushTexture = Texture::Create(Image(41, 41, {255, 255, 255, 255}));
    duck.SketchInit();
    // The 141 x 141 brush covers the whole picture in one stamp.
    EXPECT_TRUE(duck.DrawPoints({5, 5}));
    EXPECT_EQ(duck.Surface()->Unmatched(), 10) << "the transparent column keeps its dirt";
    // The return value reports a change in pixels, not a touch, so repeating the same stamp gives
    // false even though dirt remains.
    EXPECT_FALSE(duck.DrawPoints({5, 5})) << "nothing left to paint: no change reported";
    EXPECT_EQ(duck.Surface()->Pixel(0, 3), kMud);
    EXPECT_EQ(duck.Surface()->Pixel(4, 3), kClean);
    EXPECT_FALSE(duck.IsClear());
}

}  // namespace
}  // namespace lumeko::testing
