/*
 * Checks the dust layer that is rubbed away with a brush: touches in world space become strokes in
 * picture pixels, each stamp makes the pixels under the brush transparent, and the count of
 * transparent pixels decides when the layer is clear and fades. Most cases use tiny pictures and
 * brushes, so the expected counts can be worked out by hand. The last two check the softened
 * border given to a dust picture, which must look gradual without using up the share of
 * transparent pixels that the clear test relies on.
 */
#include <gtest/gtest.h>

#include "engine/assets/dirt.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "game/rooms/living/sofa_dust_mask.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr engine::Rgba8 kDust{120, 100, 80, 200};

/// A dust layer at the world origin: picture pixel (x, y) lies at world ((x - w/2) / 100, (y - h/2) / 100).
class DustMaskTest : public ::testing::Test {
protected:
    // Textures and sorting order are set before the step, and the step runs before returning,
    // because callers use Surface() and IsClear() straight away.
    DustMask& Make(engine::Image picture, engine::Image brush) {
        engine::Object& object = engine_->CreateObject("dust");
        auto& dust = object.AddComponent<DustMask>();
        dust.sketchTexture = engine::Texture::Create(std::move(picture));
        dust.brushTexture = engine::Texture::Create(std::move(brush));
        dust.sketchOrder = 7;
        engine_.Step();
        return dust;
    }
    // Turns a picture pixel into the touch position that lands on it, at 100 pixels per world
    // unit. In a 40 x 20 picture, pixel (20, 10) is the world origin.
    static Vec3 World(const DustMask& dust, float x, float y) {
        const Vec2 zero = dust.SketchZeroPos();
        return {(x + zero.x) / 100.0f, (y + zero.y) / 100.0f, 0};
    }
    // Pixels that were transparent from the start count as well, so the stroke tests begin with a
    // picture full of dust, where the count is exactly what was erased.
    static int Erased(const DustMask& dust) { return dust.TransparentCount(); }
    TestEngine engine_;
};

TEST_F(DustMaskTest, AStampErasesExactlyTheBrushsPixelsEvenOrOddAndClipsAtTheEdges) {
    struct Case {
        int brush;
        float x, y;
        int erased;
    };
    // A square brush of side n erases n * n pixels. At the corner a brush of 4 spans -2 to 1 on
    // both axes, of which 0 and 1 lie inside, so 2 x 2 = 4 remain.
    const Case cases[] = {
        {3, 20, 10, 9}, {4, 20, 10, 16}, {6, 20, 10, 36}, {1, 20, 10, 1},
        {4, 0, 0, 4},  // a corner: only the quarter inside the picture
    };
    for (const Case& c : cases) {
        DustMask& dust = Make(engine::Image(40, 20, kDust), engine::Image(c.brush, c.brush, {255, 255, 255, 255}));
        dust.SetPrevTouchPosition(World(dust, c.x, c.y), {});
        EXPECT_EQ(Erased(dust), 0) << "a press alone draws nothing";
        ASSERT_NE(dust.Surface(), nullptr);
        SketchSurface& s = *dust.Surface();
        // Drawn on the surface in pixel coordinates, past the conversion from world space, so a
        // wrong count points to the stamp itself.
        const bool changed = s.DrawPoints({c.x, c.y});
        EXPECT_TRUE(changed) << c.brush;
        EXPECT_EQ(Erased(dust), c.erased) << "brush " << c.brush << " at " << c.x << "," << c.y;
        EXPECT_EQ(dust._sketchRenderer->SortingOrder(), 7);
        engine_->Destroy(&dust.Owner());
        engine_.Step();
    }
}

TEST_F(DustMaskTest, AnEvenBrushKeepsItsShapeAndOrientation) {
    // 2 x 2 with only its top-left pixel: the window is x - 1 .. x, y - 1 .. y.
    engine::Image brush(2, 2);
    brush.At(0, 0) = {255, 255, 255, 255};
    DustMask& dust = Make(engine::Image(40, 20, kDust), std::move(brush));
    ASSERT_TRUE(dust.Surface()->DrawPoints({20, 10}));
    EXPECT_EQ(Erased(dust), 1);
    // Rows count upward in the picture, so the brush's top row lands on y = 10 and its left column
    // on x = 19. A flipped brush would hit (19, 9), a mirrored one (20, 10).
    EXPECT_EQ(dust.Surface()->Pixel(19, 10).a, 0);
}

TEST_F(DustMaskTest, ATenPixelStrokeStampsAtThirdsAndAtItsEndAndStillnessDrawsNothing) {
    DustMask& dust = Make(engine::Image(40, 20, kDust), engine::Image(1, 1, {255, 255, 255, 255}));
    dust.SetPrevTouchPosition(World(dust, 10, 10), {});
    EXPECT_FALSE(dust.Draw(World(dust, 10, 10), {})) << "no movement, no stamp";
    EXPECT_EQ(Erased(dust), 0);
    EXPECT_TRUE(dust.Draw(World(dust, 20, 10), {}));
    const SketchSurface& s = *dust.Surface();
    for (int x = 0; x < 40; ++x) {
        // From 10 to 20 the thirds fall at 13.33 and 16.67, and the fraction is dropped, giving 13
        // and 16. With a brush one pixel wide the gaps between stamps stay visible.
        const bool stamped = x == 10 || x == 13 || x == 16 || x == 20;
        EXPECT_EQ(s.Pixel(x, 10).a == 0, stamped) << x;
    }
    EXPECT_EQ(Erased(dust), 4);
    EXPECT_FALSE(dust.Draw(World(dust, 20, 10), {})) << "already transparent pixels are not touched again";
}

TEST_F(DustMaskTest, ClearOnlyWhenTransparentPixelsOutnumberDustFortyNineToOne) {
    struct Case {
        int dust;
        bool clear;
    };
    // 100 pixels; those not dust are transparent from the start.
    for (const Case c : {Case{2, false}, Case{1, true}, Case{3, false}}) {
        engine::Image picture(10, 10);
        for (int i = 0; i < c.dust; ++i) picture.pixels[static_cast<size_t>(i)] = kDust;
        DustMask& dust = Make(std::move(picture), engine::Image(1, 1, {255, 255, 255, 255}));
        EXPECT_EQ(dust.IsClear(), c.clear) << c.dust << " dust pixels";
        // Long enough for the fade to finish. No stroke is drawn, so a layer that is clear from
        // the start has to fade as well.
        engine_.StepSeconds(0.6);
        EXPECT_NEAR(dust._sketchRenderer->GetColor().a, c.clear ? 0.0f : 1.0f, 1e-3f) << c.dust;
        engine_->Destroy(&dust.Owner());
        engine_.Step();
    }
}

TEST(DustSoftEdge, AlphaFallsOffToTheBorderWithRoundedCornersAndNoFaintRemains) {
    constexpr int kW = 200, kH = 100, kFeather = 30;
    const engine::Image soft = DustMask::SoftEdged(engine::Image(kW, kH, kDust), kFeather);
    const int mid = kH / 2;
    EXPECT_EQ(soft.At(0, mid).a, 0);
    EXPECT_EQ(soft.At(kW - 1, mid).a, 0);
    EXPECT_EQ(soft.At(kW / 2, 0).a, 0);
    int previous = 0;
    // Runs five columns past the band, so the join between the ramp and the untouched dust is
    // covered too.
    for (int x = 0; x < kFeather + 5; ++x) {
        const int a = soft.At(x, mid).a;
        EXPECT_GE(a, previous) << "rising inward at column " << x;
        previous = a;
    }
    EXPECT_GT(soft.At(kFeather / 2, mid).a, 0);
    EXPECT_LT(soft.At(kFeather / 2, mid).a, kDust.a) << "within the band it is fainter";
    EXPECT_EQ(soft.At(kFeather, mid).a, kDust.a) << "past the band untouched";
    // Both points are 15 pixels from the left border, but the first is also 15 from another one,
    // and that nearness to two borders has to make it fainter.
    EXPECT_LT(soft.At(kFeather / 2, kFeather / 2).a, soft.At(kFeather / 2, mid).a) << "the corner is rounded";
    // An alpha too low to see must become zero: it would not count as transparent, and the child
    // would have to rub at dust that seems to be gone.
    for (const engine::Rgba8& p : soft.pixels)
        EXPECT_TRUE(p.a == 0 || p.a >= DustMask::kFaintestAlpha);
}

TEST(DustSoftEdge, TheSeatsDustKeepsItsBodySoTheSeatIsNotCleanBeforeItIsVacuumed) {
    // Uses the seat's own recipe and size, because the share a band of 70 pixels takes away
    // depends on how large the picture is.
    const auto recipe = engine::dirt::RecipeForName("game01_livingroom/source/02_sofa/sofa_b_dust", 900, 480);
    ASSERT_TRUE(recipe.has_value());
    const engine::Image hard = engine::dirt::Generate(*recipe);
    const engine::Image soft = DustMask::SoftEdged(hard, 70);
    const float before = engine::dirt::Coverage(hard), after = engine::dirt::Coverage(soft);
    EXPECT_LT(after, before) << "the border lost its dust";
    EXPECT_GT(after, 0.7f * before) << "the seat's dust is mostly kept";
    // The clean test passes at 98 % transparent: the softened picture starts far from it.
    EXPECT_LT(1 - after, 0.8f);
    // Every row is checked at the left and right border, since the generated dust is uneven and a
    // single row could be empty there anyway.
    for (int y = 0; y < soft.height; ++y) {
        EXPECT_EQ(soft.At(0, y).a, 0);
        EXPECT_EQ(soft.At(soft.width - 1, y).a, 0);
    }
}

}  // namespace
}  // namespace lumeko::testing
