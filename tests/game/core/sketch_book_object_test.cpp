/*
 * Drives SketchBookObject, the scene component that lets a stroke erase or reveal a picture,
 * inside a small test engine. Fields are set before the engine is stepped, because the first step
 * builds the paint surface and swaps in a private copy of the texture. World positions given to
 * DrawStart and Draw are multiplied by 100 and shifted by SketchZeroPos to reach picture pixels,
 * and results are read from Surface() or from the sketch texture. The coroutine tests and the
 * BrushObject test then run against such a surface.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sketch_book_object.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Image;
using engine::Rgba8;
using engine::Texture;
using lumeko::testing::TestEngine;

constexpr Rgba8 kDirt{90, 60, 30, 255};

class SketchBookObjectTest : public ::testing::Test {
protected:
    /// A surface whose picture has `opaque` dirt pixels (the rest transparent) and a dot brush.
    SketchBookObject& Make(const Image& picture, bool filling = false, float localX = 0, Image brush = Image(1, 1, kDirt)) {
        engine::Object& obj = engine_->CreateObject("surface");
        obj.SetLocalPosition({localX, 0, 0});
        auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
        auto& sketch = obj.AddComponent<SketchBookObject>();
        // The mode, both textures and the renderer go in before the step below, since that step
        // starts the component and builds the surface from them.
        sketch.isFilling = filling;
        sketch.sketchTexture = Texture::Create(picture);
        sketch.brushTexture = Texture::Create(std::move(brush));
        sketch.sketchRenderer = &renderer;
        engine_.Step();
        return sketch;
    }

    static Image WithOpaque(int width, int height, int count) {
        Image picture(width, height);
        // Fills in storage order from the first pixel, so `count` must not exceed width x height;
        // the remaining pixels keep the transparent default.
        for (int i = 0; i < count; ++i) picture.pixels[static_cast<size_t>(i)] = kDirt;
        return picture;
    }

    TestEngine engine_;
};

TEST_F(SketchBookObjectTest, ClearNeedsMatchedStrictlyAboveNinetyEightTimesTheRest) {
    struct Case {
        int width, height, unmatched;
        bool clear;
    };
    // 9,901 / 99 on 100 x 100; 9,800 / 100 needs 9,900 pixels; nothing left; nothing matched.
    for (const Case c : {Case{100, 100, 99, true}, Case{99, 100, 100, false}, Case{10, 10, 0, true},
                         Case{10, 10, 100, false}}) {
        SketchBookObject& sketch = Make(WithOpaque(c.width, c.height, c.unmatched));
        const int all = c.width * c.height;
        // Clear means matched > 98 x unmatched: 9,901 > 9,702 passes, 9,800 > 9,800 does not, 100
        // > 0 passes and 0 > 9,800 does not. Transparent pixels count as matched before any
        // stroke, since erasing aims at alpha 0.
        EXPECT_EQ(sketch.IsClear(), c.clear) << c.unmatched;
        EXPECT_EQ(sketch.Surface()->Matched(), all - c.unmatched);
        EXPECT_FLOAT_EQ(sketch.GetRate(), static_cast<float>(all - c.unmatched) / static_cast<float>(all));
    }
}

TEST_F(SketchBookObjectTest, StartMakesScratchChildAndOwnCopies) {
    const auto original = Texture::Create(Image(40, 20, kDirt));
    engine::Object& obj = engine_->CreateObject("surface");
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    auto& sketch = obj.AddComponent<SketchBookObject>();
    sketch.sketchTexture = original;
    sketch.brushTexture = Texture::Create(Image(5, 5, kDirt));
    sketch.sketchRenderer = &renderer;
    sketch.sketchLocalPos = {0.5f, 0.25f};
    engine_.Step();
    ASSERT_TRUE(sketch._sketchObj);
    EXPECT_EQ(sketch._sketchObj->Name(), "scratchObj");
    EXPECT_NE(sketch.sketchTexture, original);
    EXPECT_EQ(renderer.GetSprite().GetTexture(), sketch.sketchTexture);
    // The local position is scaled by 100, then half the picture size comes off: 50 - 40 / 2 = 30
    // and 25 - 20 / 2 = 15.
    EXPECT_EQ(sketch.SketchZeroPos(), (engine::Vec2{50 - 20, 25 - 10}));

    // Stroke point (50, 25) less the zero (30, 15) is picture pixel (20, 10), the one checked in
    // the original and on the surface.
    sketch.DrawStart({0.5f, 0.25f, 0}, {});
    EXPECT_TRUE(sketch.Draw({0.6f, 0.25f, 0}, {}));
    EXPECT_EQ(original->GetPixel(20, 10), kDirt);  // the scene's picture is untouched
    // The texture's CPU copy (what uploads) follows the surface, row 0 at the top.
    const SketchSurface& s = *sketch.Surface();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(sketch.sketchTexture->GetPixel(x, 19 - y), s.Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(s.Pixel(20, 10).a, 0);
}

TEST_F(SketchBookObjectTest, LocalXIsAddedUnscaled) {
    SketchBookObject& at0 = Make(Image(100, 100, kDirt));
    SketchBookObject& at2 = Make(Image(100, 100, kDirt), false, 2);
    // The zeros are -50 and 2 - 50 = -48; scaling the object's x as well would put the second at
    // 150.
    EXPECT_FLOAT_EQ(at2.SketchZeroPos().x - at0.SketchZeroPos().x, 2);
    at2.DrawStart({0, 0, 0}, {});
    at2.Draw({0, 0.1f, 0}, {});  // stroke point (0, 10): picture pixel (48, 60), not (-150, 60)
    EXPECT_EQ(at2.Surface()->Pixel(48, 60).a, 0);
    // The 10-pixel move stamps column 48 at rows 50, 53, 56 and 60, one pixel each.
    EXPECT_EQ(at2.Surface()->Unmatched(), 10000 - 4);
}

TEST_F(SketchBookObjectTest, ChangeRestErasesEverythingInAboutOneSecondAndCallsBackOnce) {
    SketchBookObject& sketch = Make(Image(30, 30, kDirt));
    int calls = 0;
    sketch.StartRoutine(sketch.CChangeRest([&calls] { ++calls; }));
    engine_.StepSeconds(0.9);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(sketch.Surface()->Pixel(3, 3).a, 0);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sketch.IsClear());
    for (const Rgba8 p : sketch.sketchTexture->GetPixels()) ASSERT_EQ(p.a, 0);
    engine_.StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SketchBookObjectTest, ChangeRestInFillShowsTheRestOpaque) {
    Image picture(10, 10, {200, 100, 50, 128});
    SketchBookObject& sketch = Make(picture, true);
    EXPECT_EQ(sketch.Surface()->Pixel(0, 0).a, 0);
    bool done = false;
    sketch.StartRoutine(sketch.CChangeRest([&done] { done = true; }));
    engine_.StepSeconds(1.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(sketch.sketchTexture->GetPixel(4, 4), (Rgba8{200, 100, 50, 255}));
    // The fade ends at alpha 255 but the goal is 128, so the finished pixels still do not match
    // and the surface is not clear.
    EXPECT_FALSE(sketch.IsClear());
}

TEST_F(SketchBookObjectTest, MissingPictureLogsAndPaintsNothing) {
    // Created before the first step so that a message logged while the component starts is
    // captured too.
    lumeko::testing::LogCapture logs;
    engine::Object& obj = engine_->CreateObject("bare");
    auto& sketch = obj.AddComponent<SketchBookObject>();
    engine_.Step();
    sketch.DrawStart({0, 0, 0}, {});
    EXPECT_FALSE(sketch.Draw({1, 1, 0}, {}));
    EXPECT_FALSE(sketch.IsClear());
    bool called = false;
    sketch.StartRoutine(sketch.CChangeRest([&called] { called = true; }));
    engine_.Step();
    // With nothing to fade the routine still calls back, so a caller waiting for it can go on.
    EXPECT_TRUE(called);
    EXPECT_TRUE(logs.Contains("has no sketch or brush picture"));
}

TEST_F(SketchBookObjectTest, BrushObjectDrawsAtItsPositionPlusOffset) {
    SketchBookObject& sketch = Make(Image(100, 100, kDirt));
    engine::Object& tool = engine_->CreateObject("cloth");
    auto& brush = tool.AddComponent<BrushObject>();
    brush.sketch = &sketch;
    // The offset is in picture pixels and is added after the scaling. The stroke therefore runs
    // from 10 + 5 + 50 = 65 to 75 and stamps 65, 68, 71 and 75; pixel 70, where it would end
    // without the offset, stays opaque.
    brush.offset = {5, 0};
    tool.SetPosition({0.1f, 0, 0});
    brush.DrawStart();
    tool.SetPosition({0.2f, 0, 0});
    EXPECT_TRUE(brush.Draw());
    EXPECT_EQ(sketch.Surface()->Pixel(75, 50).a, 0);  // 0.2 x 100 + 5 - (-50)
    EXPECT_EQ(sketch.Surface()->Pixel(70, 50).a, 255);
}

}  // namespace
