/*
 * Tests the paint core by itself, without an engine, so most stroke points are picture pixels. A
 * stroke is a DrawStart that stores a point followed by Draw calls that stamp the brush along the
 * way from it, and the effect is read through pixels, the matched and unmatched counts, and the
 * dirty rectangle that TakeDirty returns and empties. The later tests fade or finish the rest and
 * paint toward a second picture. The last suite runs the same random strokes through the fast core
 * and the plain algorithm and expects equal results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/core/image.h"
#include "game/core/sketch_book_plain.h"
#include "game/core/sketch_surface.h"

namespace {

using engine::Image;
using engine::Rgba8;
using engine::Vec2;

constexpr Rgba8 kDirt{120, 80, 40, 255};

Image Opaque(int w, int h, Rgba8 c = kDirt) { return Image(w, h, c); }

// A one-pixel brush shows exactly where each stamp lands.
SketchSurface Dot(int w = 40, int h = 12) {
    return SketchSurface(Opaque(w, h), Opaque(1, 1, {255, 255, 255, 255}), {});
}

// Looks at alpha only, so it holds whatever colour a stamp leaves behind.
bool Erased(const SketchSurface& s, int x, int y) { return s.Pixel(x, y).a == 0; }

TEST(SketchSurfaceStroke, TenPixelStrokeStampsPreviousThirdsAndCurrent) {
    SketchSurface s = Dot();
    EXPECT_FALSE(s.DrawStart({10.5f, 5.5f}));  // a press alone paints nothing
    EXPECT_TRUE(s.Draw({20.5f, 5.5f}));        // n = 3: 10.5, 13.83, 17.17, then 20.5
    std::vector<int> erased;
    for (int x = 0; x < s.Width(); ++x)
        if (Erased(s, x, 5)) erased.push_back(x);
    // Stamp points are truncated, not rounded: 13.83 gives column 13.
    EXPECT_EQ(erased, (std::vector<int>{10, 13, 17, 20}));
    EXPECT_EQ(s.Unmatched(), 40 * 12 - 4);
}

TEST(SketchSurfaceStroke, TinyMoveIsIgnoredAndNextStrokeStartsAtTheOlderPoint) {
    SketchSurface s = Dot();
    s.DrawStart({10.5f, 5.5f});
    // The move is 0.02 x 100 = 2, not above the limit of 3, so nothing is stamped and 10.5 stays
    // the stored point.
    EXPECT_FALSE(s.Draw({10.52f, 5.5f}));
    EXPECT_EQ(s.Unmatched(), 40 * 12);
    // From 10.5 the 6-pixel move makes n = 2 and stamps 13.5; from 10.52 it would make n = 1.
    EXPECT_TRUE(s.Draw({16.5f, 5.5f}));
    EXPECT_TRUE(Erased(s, 10, 5));
    EXPECT_TRUE(Erased(s, 13, 5));
    EXPECT_TRUE(Erased(s, 16, 5));
}

TEST(SketchSurfaceStroke, SmallMovesStillPaintBecauseTheGapIsScaledByPixelsPerUnit) {
    SketchSurface s = Dot();
    s.DrawStart({10.5f, 5.5f});
    EXPECT_TRUE(s.Draw({11.5f, 5.5f}));  // 1 pixel x 100 is above the 3-pixel gap
    EXPECT_TRUE(Erased(s, 11, 5));
}

TEST(SketchSurfaceStroke, StrokeOutsideThePictureChangesNothing) {
    SketchSurface s = Dot();
    s.DrawStart({-50, -50});
    EXPECT_FALSE(s.Draw({-30, -40}));
    // The dirty area must stay empty too, since a window lying wholly outside could otherwise
    // leave a rectangle with bounds beyond the picture.
    EXPECT_TRUE(s.TakeDirty().Empty());
}

TEST(SketchSurfaceBrush, TransparentRimNeverChanges) {
    Image brush(141, 141);
    // Pixels 10 to 130 are opaque, a square of 121 inside the 141-pixel brush.
    for (int y = 10; y < 131; ++y)
        for (int x = 10; x < 131; ++x) brush.At(x, y) = {255, 255, 255, 255};
    SketchSurface s(Opaque(200, 200), brush, {});
    s.DrawStart({100.5f, 100.5f});
    s.Draw({100.5f, 120.5f});
    // Window of the last stamp spans 30..170 by 50..190; its rim is 10 pixels wide.
    EXPECT_FALSE(Erased(s, 35, 120));
    EXPECT_FALSE(Erased(s, 165, 120));
    EXPECT_FALSE(Erased(s, 100, 185));
    EXPECT_TRUE(Erased(s, 41, 120));
    EXPECT_TRUE(Erased(s, 159, 120));
    EXPECT_TRUE(Erased(s, 100, 179));
    const SketchRect r = s.TakeDirty();
    // The rectangle bounds the changed pixels, not the brush window: the opaque part spans 100 -
    // 60 = 40 to 160 and x1 is exclusive. The stroke is vertical, so each stamp has the same
    // columns.
    EXPECT_EQ(r.x0, 40);
    EXPECT_EQ(r.x1, 161);
    EXPECT_TRUE(s.TakeDirty().Empty());
}

TEST(SketchSurfaceBrush, EvenBrushWrapsIntoTheClassicWindowOrStampsExactlyItsPixels) {
    struct Case {
        bool exact;
        int erased;
    };
    // 4 x 4: the classic 5 x 5 window reads brush pixels 0..15 row by row, 19 cells in all.
    for (const Case c : {Case{false, 19}, Case{true, 16}}) {
        // The classic window reaches 2 pixels to both sides of the centre, 5 cells a row, while
        // brush rows are 4 pixels apart in storage. The fifth cell therefore reads the start of
        // the next brush row, and cells past index 15 paint nothing: 5 + 5 + 5 + 4 = 19. The exact
        // form covers columns 18 to 21 and rows 4 to 7, which is 16.
        SketchSurface::Settings settings;
        settings.exactBrush = c.exact;
        SketchSurface s(Opaque(40, 12), Opaque(4, 4, {255, 255, 255, 255}), settings);
        ASSERT_TRUE(s.DrawPoints({20, 6}));
        EXPECT_EQ(s.Matched(), c.erased) << c.exact;
        EXPECT_TRUE(Erased(s, 18, 4) && Erased(s, 21, 7)) << c.exact;
    }
}

TEST(SketchSurfaceRate, TransparentCornersCountAsMatchedFromTheStart) {
    Image picture = Opaque(20, 10);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture.At(x, y) = {9, 9, 9, 0};  // colour under zero alpha too
    for (auto mode : {ESketchMode::Erase, ESketchMode::Fill}) {
        SketchSurface s(picture, Opaque(1, 1), {mode, 100, 3});
        // 4 x 3 transparent pixels of 200 give 0.06 in both modes. The colour under them must not
        // count, or filling would start at 0.
        EXPECT_FLOAT_EQ(s.Rate(), 12.0f / 200.0f);
    }
}

TEST(SketchSurfaceFade, FillRaisesPartlyTransparentGoalsPastTheirGoalToOpaque) {
    Image picture = Opaque(4, 4, {10, 20, 30, 128});
    SketchSurface s(picture, Opaque(1, 1), {ESketchMode::Fill, 100, 3});
    s.BeginFade();
    int frames = 0;
    while (!s.StepFade(1.0f / 60.0f)) ++frames;
    EXPECT_GE(frames, 58);
    EXPECT_LE(frames, 61);
    EXPECT_EQ(s.Pixel(1, 1), (Rgba8{10, 20, 30, 255}));
    // All 16 pixels end at 255 against a goal of 128, so finishing the fade does not make them
    // match.
    EXPECT_EQ(s.Unmatched(), 16);
}

TEST(SketchSurfaceVariants, BrushesTowardASecondPictureAndFinishesInOneStep) {
    const Image start = Opaque(30, 10, {255, 255, 255, 255});
    const Image goal = Opaque(30, 10, {200, 40, 40, 255});
    SketchSurface s(start, goal, Opaque(3, 3), {});
    EXPECT_EQ(s.Unmatched(), 300);
    s.DrawStart({5.5f, 5.5f});
    // A 3-pixel move is one section, so only the two end points are stamped, and their 3 x 3 areas
    // touch without overlapping.
    EXPECT_TRUE(s.Draw({8.5f, 5.5f}));
    EXPECT_EQ(s.Pixel(7, 5), (Rgba8{200, 40, 40, 255}));
    EXPECT_EQ(s.Unmatched(), 300 - 2 * 9);  // two 3 x 3 stamps, at columns 4..6 and 7..9
    (void)s.TakeDirty();
    s.SetRestNow();
    EXPECT_EQ(s.Unmatched(), 0);
    EXPECT_EQ(s.Pixel(29, 0), (Rgba8{200, 40, 40, 255}));
    const SketchRect r = s.TakeDirty();
    EXPECT_EQ(r.x0, 0);
    EXPECT_EQ(r.x1, 30);

    // A goal of 5 x 5 does not fit a start of 30 x 10. The surface then counts nothing as
    // unmatched, so a zero there does not by itself prove that a picture was finished.
    SketchSurface refused(start, Opaque(5, 5), Opaque(1, 1), {});
    EXPECT_EQ(refused.Unmatched(), 0);
}

// The fast core against the plain algorithm: same pixels, counts and measures after every step.
struct EqualityCase {
    const char* name;
    ESketchMode mode;
    int brushW, brushH;
    float localX;
};

class SketchSurfaceMatchesPlain : public ::testing::TestWithParam<EqualityCase> {};

// Repeatable noise from a fixed seed. About 16% of the pixels are transparent with colour under
// them and the rest have alpha from 40 to 255, so partial alpha turns up in the picture and the
// brush.
Image Noise(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Image image(w, h);
    for (Rgba8& p : image.pixels) {
        const uint32_t v = rng();
        p = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
             static_cast<uint8_t>((v >> 24) < 40 ? 0 : (v >> 24))};
    }
    return image;
}

TEST_P(SketchSurfaceMatchesPlain, PixelsAndMeasures) {
    const EqualityCase c = GetParam();
    const Image picture = Noise(160, 120, 7);
    Image brush = Noise(c.brushW, c.brushH, 11);
    const SketchSurface::Settings settings{c.mode, 100, 3};
    SketchSurface fast(picture, brush, settings);
    SketchBookPlain plain(picture, brush, settings);
    // Centres the 160 x 120 picture on the stroke origin and shifts it by localX. Points from -100
    // to 100 then land on pixels -20 to 180, so some stamps are clipped.
    const Vec2 zero{c.localX - 80, -60};
    fast.SetZero(zero);
    plain.SetZero(zero);

    auto same = [&](const char* when) {
        // The fast core gives only counts, so the clear rule is worked out here and compared with
        // the plain core's own answer.
        EXPECT_EQ(fast.Matched() > 98 * fast.Unmatched(), plain.IsClear()) << when;
        EXPECT_FLOAT_EQ(fast.Rate(), plain.GetRate()) << when;
        int differ = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) differ += fast.Pixel(x, y) == plain.Pixel(x, y) ? 0 : 1;
        EXPECT_EQ(differ, 0) << when;
    };
    same("start");
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> px(-100, 100), py(-80, 80);
    Vec2 p{px(rng), py(rng)};
    EXPECT_EQ(fast.DrawStart(p), plain.DrawStart(p));
    for (int i = 0; i < 25; ++i) {
        // Every fifth move is 0.01 pixels, too small to paint; both cores must refuse it and keep
        // the older point.
        p = i % 5 == 4 ? p + Vec2{0.01f, 0} : Vec2{px(rng), py(rng)};
        EXPECT_EQ(fast.Draw(p), plain.Draw(p)) << i;
    }
    same("strokes");
    fast.BeginFade();
    plain.BeginFade();
    // 30 steps of 0.05 are 1.5 seconds, longer than the fade, so steps after its end are compared
    // as well.
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(fast.StepFade(0.05f), plain.StepFade(0.05f)) << i;
        if (i == 6) {  // a stroke during the fade stops the pixels it restores
            p = Vec2{px(rng), py(rng)};
            // No press comes first, so this stroke runs on from the last point kept by the strokes
            // above.
            EXPECT_EQ(fast.Draw(p), plain.Draw(p));
            same("stroke in fade");
        }
    }
    same("fade");
}

// The cases pair a large odd brush with both modes, then add an even brush, whose window wraps,
// and a wide odd one with a half-pixel shift.
INSTANTIATE_TEST_SUITE_P(Modes, SketchSurfaceMatchesPlain,
                         ::testing::Values(EqualityCase{"erase141", ESketchMode::Erase, 141, 141, 0},
                                           EqualityCase{"fill141", ESketchMode::Fill, 141, 141, 0},
                                           EqualityCase{"eraseEven", ESketchMode::Erase, 20, 14, 2},
                                           EqualityCase{"fillOdd", ESketchMode::Fill, 31, 9, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
