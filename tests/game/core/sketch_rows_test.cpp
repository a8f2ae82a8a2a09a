// The mask rows on the paint core: what a stamp does to each pixel, the measures, the
// level fades and the walk, and the fast core against the plain algorithm row by row.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "game/core/paint_mask.h"
#include "game/core/sketch_book_plain.h"
#include "game/core/sketch_surface.h"

namespace {

using engine::Image;
using engine::Rgba8;
using engine::Vec2;

constexpr Rgba8 kDirt{120, 80, 40, 255};
const Image kDot(1, 1, {255, 255, 255, 255});

// One mask row and the exact colour a stamp must leave. Three outcomes occur: the pixel is cleared
// to all zeros, it keeps its colour and loses only its alpha, or it is revealed in the picture's
// own colour. Comparing whole colours tells the first two apart, which an alpha test could not.
struct RowCase {
    const char* name;
    EPaintMaskRow row;
    Rgba8 stamped;  // a kDirt picture pixel after a stamp
};

const RowCase kRows[] = {
    {"DishWash", EPaintMaskRow::DishWash, {0, 0, 0, 0}},
    {"Table", EPaintMaskRow::Table, {0, 0, 0, 0}},
    {"FridgeMiss", EPaintMaskRow::FridgeMiss, {0, 0, 0, 0}},
    {"Toilet", EPaintMaskRow::Toilet, kDirt},
    {"Iron", EPaintMaskRow::Iron, {120, 80, 40, 0}},
    {"Bubble", EPaintMaskRow::Bubble, kDirt},
    {"Mirror", EPaintMaskRow::Mirror, {120, 80, 40, 0}},
    {"Board", EPaintMaskRow::Board, {120, 80, 40, 0}},
    {"Duck", EPaintMaskRow::Duck, kDirt},
};

// Takes the settings from the game's own row table, so a change to a row there is tested here
// without a second copy to update.
SketchSurface::Settings RowSettings(EPaintMaskRow row) {
    return GetPaintMaskRow(row).surface;
}

class SketchRowTest : public ::testing::TestWithParam<RowCase> {
protected:
    // No zero is set on this surface, so stroke points are picture pixels directly.
    SketchSurface Dot(int w = 40, int h = 12) const {
        return SketchSurface(Image(w, h, kDirt), kDot, RowSettings(GetParam().row));
    }
    // Lists the columns of row `y` that hold exactly the stamped colour, in rising order. It
    // serves rows that erase and rows that reveal alike, because only the expected colour differs.
    static std::vector<int> Stamped(const SketchSurface& s, int y, Rgba8 stamped) {
        std::vector<int> xs;
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) == stamped)
                xs.push_back(x);
        return xs;
    }
};

TEST_P(SketchRowTest, StrokeStampsPreviousThirdsAndCurrentAfterAPressThatChangesNothing) {
    SketchSurface s = Dot();
    const std::vector<Rgba8> before = s.Pixels();
    EXPECT_FALSE(s.DrawStart({10.5f, 5.5f}));
    EXPECT_EQ(s.ChangedStamps(), 0);
    EXPECT_EQ(s.Pixels(), before);
    EXPECT_TRUE(s.Draw({20.5f, 5.5f}));
    // The 10-pixel move is cut into thirds at 10.5, 13.83, 17.17 and 20.5, and each point
    // truncates to a column. The count covers stamps that changed a pixel, so it is 4 here and 0
    // when the stroke is repeated.
    EXPECT_EQ(s.ChangedStamps(), 4);
    EXPECT_EQ(Stamped(s, 5, GetParam().stamped), (std::vector<int>{10, 13, 17, 20}));
    // The same stroke again finds nothing to change and asks for no sound.
    s.DrawStart({10.5f, 5.5f});
    EXPECT_FALSE(s.Draw({20.5f, 5.5f}));
    EXPECT_EQ(s.ChangedStamps(), 0);
}

TEST_P(SketchRowTest, TinyMovesAddUpFromTheOlderPoint) {
    SketchSurface s = Dot();
    s.DrawStart({10.5f, 5.5f});
    // Both moves stay within 0.03 of 10.5, so they are refused and 10.5 remains the stored point.
    // Were the point moved on each call, the next step to 10.54 would measure only 0.02 and a slow
    // stroke would never paint.
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(s.Draw({10.5f + 0.01f * static_cast<float>(i + 1), 5.5f}));
    EXPECT_TRUE(Stamped(s, 5, GetParam().stamped).empty());
    EXPECT_TRUE(s.Draw({10.54f, 5.5f}));  // 0.04 px from the kept point passes the 0.03 px test
    EXPECT_EQ(Stamped(s, 5, GetParam().stamped), (std::vector<int>{10}));
}

TEST_P(SketchRowTest, EdgesClipAndPointsJustLeftOrBelowTheOriginTruncateOntoIt) {
    SketchSurface s(Image(20, 10, kDirt), Image(5, 5, {255, 255, 255, 255}), RowSettings(GetParam().row));
    // Truncation takes -0.9 and -0.5 to 0, so the 5 x 5 brush covers -2..2 on both axes and 0..2
    // lies inside. Rounding down would centre it on (-1, -1), change only 2 x 2 pixels and miss
    // (2, 2).
    EXPECT_TRUE(s.DrawPoints({-0.9f, -0.5f}));  // centre (0, 0): the 3 x 3 quarter inside
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        changed += static_cast<int>(Stamped(s, y, GetParam().stamped).size());
    EXPECT_EQ(changed, 9);
    EXPECT_EQ(s.Pixel(2, 2), GetParam().stamped);
    EXPECT_FALSE(s.DrawPoints({-10, 4}));        // wholly outside
    EXPECT_FALSE(s.DrawPoints({-0.9f, -0.5f}));  // already changed
}

TEST_P(SketchRowTest, FastMatchesPlainThroughStrokesAndTheRowsFadeOrWalk) {
    const RowCase c = GetParam();
    // The seed is fixed per row, so a failing row repeats with the same picture, brush and
    // strokes.
    std::mt19937 rng(5 + static_cast<int>(c.row));
    Image picture(90, 70);
    for (Rgba8& p : picture.pixels) {
        const uint32_t v = rng();
        // Alpha falls into three groups: about a fifth of the pixels are transparent with colour
        // left under them, about a fifth are exactly 128, and the rest run from 100 to 255. This
        // reaches the cases where alpha and colour have to be treated separately.
        const uint8_t a = (v >> 24) < 50 ? 0 : ((v >> 24) < 100 ? 128 : static_cast<uint8_t>(v >> 24));
        p = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), a};
    }
    Image brush(15, 13);
    for (Rgba8& p : brush.pixels)
        p = {255, 255, 255, static_cast<uint8_t>(rng() % 3 == 0 ? 0 : 255)};
    const SketchSurface::Settings settings = RowSettings(c.row);
    SketchSurface fast(picture, brush, settings);
    SketchBookPlain plain(picture, brush, settings);
    // Half of 90 x 70 is 45 by 35, so the extra 0.5 puts the picture half a pixel off the stroke
    // grid and puts the two truncations to the test.
    const Vec2 zero{-45.5f, -35};
    fast.SetZero(zero);
    plain.SetZero(zero);
    auto same = [&](const std::string& when) {
        int matched = 0, unmatched = 0;
        plain.Count(matched, unmatched);
        EXPECT_EQ(fast.Matched(), matched) << when;
        EXPECT_EQ(fast.Unmatched(), unmatched) << when;
        // Counts the differing pixels instead of asserting each one, so a failure prints one
        // number rather than up to 6,300 messages.
        int differ = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 90; ++x)
                differ += fast.Pixel(x, y) == plain.Pixel(x, y) ? 0 : 1;
        EXPECT_EQ(differ, 0) << when;
    };
    // The ranges reach past the picture on every side: x from -60 to 60 lands on pixels -14.5 to
    // 105.5 of 90, so clipping is compared too.
    std::uniform_real_distribution<float> px(-60, 60), py(-45, 45);
    auto strokes = [&](int count) {
        Vec2 p{px(rng), py(rng)};
        EXPECT_EQ(fast.DrawStart(p), plain.DrawStart(p));
        for (int i = 0; i < count; ++i) {
            // Every fourth move is 0.02 pixels, below the 0.03 limit, so both cores must refuse it
            // and keep the older point. The point is drawn once and given to both, since a second
            // draw from `rng` would send them apart.
            p = i % 4 == 3 ? p + Vec2{0.02f, 0} : Vec2{px(rng), py(rng)};
            EXPECT_EQ(fast.Draw(p), plain.Draw(p)) << i;
        }
    };
    same("start");
    strokes(12);
    same("strokes");
    if (c.row == EPaintMaskRow::Toilet) {
        fast.BeginWalk();
        plain.BeginWalk();
        // Twenty frames of 700 can cover 14,000 pixels and the picture has 6,300, so the later
        // frames also compare the steps taken after the walk has finished.
        for (int frame = 0; frame < 20; ++frame) {
            EXPECT_EQ(fast.StepWalk(700), plain.StepWalk(700)) << frame;
            same("walk " + std::to_string(frame));
            // These strokes may reveal pixels the walk has yet to reach, and both cores must then
            // carry on in the same way.
            if (frame == 1)
                strokes(2);
        }
        return;
    }
    if (c.row == EPaintMaskRow::Board) {
        // The doodle's rest goes in one step, and strokes after it find nothing left.
        fast.SetRestNow();
        plain.SetRestNow();
        same("rest");
        EXPECT_EQ(fast.Unmatched(), 0);
        strokes(2);
        same("stroke after rest");
        return;
    }
    fast.BeginFade();
    plain.BeginFade();
    // Levels the rows' routines pass: falling from 1 (below 0 at the end) or rising to 1.
    const bool rising = settings.fade == ESketchFade::FillShown;
    for (int frame = 0; frame <= 12; ++frame) {
        // The last levels go past the end on purpose: 0.09 x 12 = 1.08 when rising, and 1 - 0.0917
        // x 12 = -0.1004 when falling.
        const float level =
            rising ? 0.09f * static_cast<float>(frame) : 1 - 0.0917f * static_cast<float>(frame);
        fast.ApplyFadeLevel(level);
        plain.ApplyFadeLevel(level);
        same("level " + std::to_string(level));
        // Stamps pixels partway through, at level 0.36 or about 0.63, so the following levels show
        // whether both cores treat stamped pixels alike.
        if (frame == 4) {
            strokes(2);
            same("stroke in fade");
        }
    }
}

// The row names become the test name suffixes, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SketchRowTest, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SketchRowMeasures, TableCountsOnlyExactlyTransparentPixelsThroughAFade) {
    SketchSurface s(Image(10, 10, kDirt), kDot, RowSettings(EPaintMaskRow::Table));
    s.BeginFade();
    // 0.001 x 255 is about 0.26, which is stored as byte 0. A measure that read the byte would
    // count all 100 pixels as matched here instead of none.
    s.ApplyFadeLevel(0.001f);  // rounds to byte 0 but is not transparent
    EXPECT_EQ(s.Pixel(3, 3).a, 0);
    EXPECT_EQ(s.Matched(), 0);
    EXPECT_TRUE(s.DrawPoints({3, 3}));  // the float alpha is still above 0: the stamp clears it
    EXPECT_EQ(s.Matched(), 1);
    // A level below 0 makes the other 99 pixels exactly transparent, which with the stamped one
    // gives 100.
    s.ApplyFadeLevel(-0.2f);
    EXPECT_EQ(s.Matched(), 100);
    s.EndFade();
    EXPECT_FALSE(s.FadeRunning());
}

TEST(SketchRowMeasures, FoamFillEndsAHalfTransparentHiddenPixelOpaque) {
    Image picture(6, 6, {10, 20, 30, 128});
    picture.At(0, 0) = {};
    SketchSurface s(picture, kDot, RowSettings(EPaintMaskRow::Bubble));
    // The one match is the transparent picture pixel, whose goal is already met. Image rows run
    // from the top and surface rows from the bottom, so At(0, 0) is surface pixel (0, 5).
    EXPECT_EQ(s.Matched(), 1);
    EXPECT_TRUE(s.DrawPoints({5, 0}));  // top-left in stroke rows: revealed to its goal
    s.BeginFade();
    float t = 0;
    while (t < 1) {
        // The clamp makes the last level exactly 1, after about 180 steps of 1 / 180.
        t = std::min(t + (1.0f / 60) / 3, 1.0f);
        s.ApplyFadeLevel(t);
    }
    s.EndFade();
    EXPECT_EQ(s.Pixel(2, 2), (Rgba8{10, 20, 30, 255}));
    EXPECT_EQ(s.Pixel(5, 0), (Rgba8{10, 20, 30, 128}));  // revealed before: on its goal, left alone
    EXPECT_EQ(s.Pixel(0, 5), (Rgba8{0, 0, 0, 0}));
    // Only the transparent pixel and the stamped one sit on their goals; the other 34 ended at
    // alpha 255 against a goal of 128.
    EXPECT_EQ(s.Matched(), 2);
}

// Each pixel is transparent with a chance of `transparentIn256` / 256 and otherwise fully opaque.
// Colour is kept under zero alpha, so a core that compared colour alone would show up.
Image RandomPicture(std::mt19937& rng, int w, int h, int transparentIn256) {
    Image picture(w, h);
    for (Rgba8& p : picture.pixels) {
        const uint32_t v = rng();
        const bool hidden = static_cast<int>(v >> 24) < transparentIn256;
        p = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
             static_cast<uint8_t>(hidden ? 0 : 255)};
    }
    return picture;
}

// The duck starts as its dirty picture and is painted toward its clean one; where the clean
// picture is transparent nothing is ever painted, not by a stamp and not by the rest.
TEST(SketchRowDuck, TwoPicturesFastMatchesPlainThroughStrokesAndTheRestSetAtOnce) {
    std::mt19937 rng(17);
    const Image dirty = RandomPicture(rng, 80, 60, 20);
    const Image clean = RandomPicture(rng, 80, 60, 70);
    Image brush(15, 13);
    for (Rgba8& p : brush.pixels)
        p = {255, 255, 255, static_cast<uint8_t>(rng() % 3 == 0 ? 0 : 255)};
    const SketchSurface::Settings settings = RowSettings(EPaintMaskRow::Duck);
    // No zero is set, so the strokes below use picture pixels from 0 to 80 and 0 to 60.
    SketchSurface fast(dirty, clean, brush, settings);
    SketchBookPlain plain(dirty, clean, brush, settings);
    auto same = [&](const char* when) {
        int matched = 0, unmatched = 0;
        plain.Count(matched, unmatched);
        EXPECT_EQ(fast.Matched(), matched) << when;
        EXPECT_EQ(fast.Unmatched(), unmatched) << when;
        int differ = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 80; ++x)
                differ += fast.Pixel(x, y) == plain.Pixel(x, y) ? 0 : 1;
        EXPECT_EQ(differ, 0) << when;
    };
    same("start");
    std::uniform_real_distribution<float> px(0, 80), py(0, 60);
    Vec2 p{px(rng), py(rng)};
    EXPECT_EQ(fast.DrawStart(p), plain.DrawStart(p));
    for (int i = 0; i < 10; ++i) {
        p = {px(rng), py(rng)};
        EXPECT_EQ(fast.Draw(p), plain.Draw(p)) << i;
    }
    same("strokes");
    fast.SetShownRestNow();
    plain.SetShownRestNow();
    same("rest");
    int kept = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            // Images count rows from the top and the surface from the bottom, hence 59 - y.
            const Rgba8 goal = clean.At(x, 59 - y), start = dirty.At(x, 59 - y);
            // Pixels transparent in both pictures fall through both branches. The total below
            // shows that they count as matched, even where the hidden colours differ.
            if (goal.a == 0 && start.a != 0) {
                ++kept;
                EXPECT_EQ(fast.Pixel(x, y), start) << x << "," << y;
            } else if (goal.a != 0) {
                EXPECT_EQ(fast.Pixel(x, y), goal) << x << "," << y;
            }
        }
    EXPECT_GT(kept, 0) << "the fixture needs dirt outside the clean picture";
    EXPECT_EQ(fast.Unmatched(), kept) << "dirt outside the clean picture never matches";
}

TEST(SketchRowWalk, AtMostTheBudgetAFrameTopRowFirstRightToLeft) {
    SketchSurface s(Image(100, 70, kDirt), kDot, RowSettings(EPaintMaskRow::Toilet));
    // Row 69 (the top) is revealed already: the walk passes it without counting.
    for (int x = 0; x < 100; ++x)
        s.DrawPoints({static_cast<float>(x), 69});
    (void)s.TakeDirty();
    s.BeginWalk();
    EXPECT_FALSE(s.StepWalk(3000));
    // Had the 100 revealed pixels used up budget, the total would be 3,000 and the walk would have
    // stopped at row 40.
    EXPECT_EQ(s.Matched(), 100 + 3000);
    // 3000 pixels below the top row: rows 68..39, and row 38 still hidden from its right end.
    EXPECT_EQ(s.Pixel(0, 39), kDirt);
    EXPECT_EQ(s.Pixel(99, 38).a, 0);
    EXPECT_EQ(s.Pixel(0, 38).a, 0);
    // The upper bound is exclusive: y0 = 39 and y1 = 69 are the 30 rows just walked, without the
    // row stamped earlier.
    const SketchRect r = s.TakeDirty();
    EXPECT_EQ(r.y0, 39);
    EXPECT_EQ(r.y1, 69);
    EXPECT_FALSE(s.StepWalk(3000));
    // 6,900 hidden pixels less two full steps leaves 900, and the step that reveals the last of
    // them already returns true.
    EXPECT_TRUE(s.StepWalk(3000));  // 900 left
    EXPECT_EQ(s.Unmatched(), 0);

    SketchSurface revealed(Image(100, 70, kDirt), kDot, RowSettings(EPaintMaskRow::Toilet));
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x)
            revealed.DrawPoints({static_cast<float>(x), static_cast<float>(y)});
    revealed.BeginWalk();
    // With nothing hidden the first step reports the end, so a caller does not wait for pixels
    // that never come.
    EXPECT_TRUE(revealed.StepWalk(3000));
}

}  // namespace
