/*
 * Checks the generated pictures and clips that stand in for absent assets, calling
 * engine::PlaceholderPicture and engine::PlaceholderClip directly with made-up paths. No file is
 * read, so results depend on the arguments alone and repeated calls can be compared sample by
 * sample. The picture tests cover size, colour, shape and label; the clip tests cover length,
 * loudness, smooth ends and the rhythm of narration.
 */
#include "engine/assets/placeholder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using engine::ClipKind;
using engine::Image;
using engine::PictureSize;

// White with full alpha serves as the sign of label text, so a count above a threshold shows that
// something was drawn without fixing the glyphs.
int CountOpaqueWhite(const Image& image) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(), [](engine::Rgba8 p) {
        return p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255;
    }));
}

TEST(PlaceholderPicture, SamePathGivesIdenticalPixels) {
    const char* path = "game01_livingroom/source/02_sofa/sofa_c_sofa_clean";
    Image a = engine::PlaceholderPicture(path);
    Image b = engine::PlaceholderPicture(path);
    EXPECT_EQ(a.pixels, b.pixels);
    // The two paths differ in their last letter alone, which must be enough to change the picture.
    EXPECT_NE(a.pixels, engine::PlaceholderPicture("game01_livingroom/source/02_sofa/sofa_c_sofa_cleam").pixels);
}

TEST(PlaceholderPicture, SizeFollowsTheRequest) {
    struct Case {
        PictureSize requested;
        int width, height;
    };
    // With no positive side the result is 256 x 256, one positive side is used for both, and a
    // side above 8192 is cut to 8192 without scaling the other: 100000 x 10 becomes 8192 x 10.
    const Case cases[] = {
        {{}, 256, 256}, {{120, 40}, 120, 40}, {{64, 0}, 64, 64}, {{0, 30}, 30, 30}, {{-5, 0}, 256, 256},
        {{100000, 10}, 8192, 10},
    };
    for (const Case& c : cases) {
        Image image = engine::PlaceholderPicture("04_contents_select/source/contents/sticker_01", c.requested);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.pixels.size(), static_cast<size_t>(c.width * c.height));
    }
}

TEST(PlaceholderPicture, DistinctPathsAreToldApart) {
    // Colour comes from a hash, so a handful of sibling names must not all look alike.
    std::vector<engine::Rgba8> centres;
    for (int i = 0; i < 8; ++i) {
        Image image = engine::PlaceholderPicture("stickers/sticker_0" + std::to_string(i), {64, 64});
        centres.push_back(image.At(4 + 32 / 4, 32));  // inside the fill, left of the label
    }
    // std::unique removes only neighbouring duplicates, so equal colours must first be sorted next
    // to each other.
    std::sort(centres.begin(), centres.end(), [](auto a, auto b) {
        return std::tie(a.r, a.g, a.b) < std::tie(b.r, b.g, b.b);
    });
    auto distinct = std::unique(centres.begin(), centres.end()) - centres.begin();
    // Some of the eight hashed colours may coincide, so three different ones are enough.
    EXPECT_GE(distinct, 3);
}

TEST(PlaceholderPicture, ShapeIsOpaqueInsideTransparentOutsideWithALabel) {
    Image box = engine::PlaceholderPicture("room/source/window_frame", {200, 100});
    EXPECT_EQ(box.At(0, 0).a, 0) << "rounded corner is transparent";
    EXPECT_EQ(box.At(199, 99).a, 0);
    EXPECT_EQ(box.At(100, 8).a, 255) << "top edge is inside";
    EXPECT_GT(CountOpaqueWhite(box), 50) << "label is drawn";
    // The outline is darker than the fill next to it.
    auto lum = [](engine::Rgba8 p) { return p.r + p.g + p.b; };
    // (100, 5) lies on the outline at the top edge and (30, 50) in the fill, left of the centred
    // label. The plain sum of channels is enough to compare brightness.
    EXPECT_LT(lum(box.At(100, 5)), lum(box.At(30, 50)));

    // Size and folder are equal, so the word ball or card in the name is what selects the circle
    // or the rounded rectangle.
    Image ball = engine::PlaceholderPicture("playground/source/ball_red", {100, 100});
    Image card = engine::PlaceholderPicture("playground/source/card_red", {100, 100});
    // (15, 15) lies outside a circle of radius ~47 but inside a rounded rectangle.
    EXPECT_EQ(ball.At(15, 15).a, 0);
    // From the centre (50, 50) this point is 35 * sqrt(2), about 49.5, away and so beyond the
    // circle, while (50, 4) below is 46 away and inside it.
    EXPECT_EQ(card.At(15, 15).a, 255);
    EXPECT_EQ(ball.At(50, 4).a, 255);
}

TEST(PlaceholderPicture, TinySizesStillWork) {
    // These sizes leave little or no room for border, corners and label, and the drawing must
    // still keep to the requested size.
    for (PictureSize s : {PictureSize{1, 1}, PictureSize{3, 17}, PictureSize{16, 16}}) {
        Image image = engine::PlaceholderPicture("x/dot", s);
        EXPECT_EQ(image.width, s.width);
        EXPECT_EQ(image.height, s.height);
    }
}

TEST(PlaceholderClip, LengthDependsOnTheKind) {
    struct Case {
        ClipKind kind;
        float minSeconds, maxSeconds;
    };
    // Effects and interface sounds share one range; music has a fixed length of 4 seconds, with
    // 0.01 allowed either way.
    const Case cases[] = {
        {ClipKind::Effect, 0.2f, 0.45f},
        {ClipKind::Ui, 0.2f, 0.45f},
        {ClipKind::Narration, 1.5f, 2.5f},
        {ClipKind::Music, 3.99f, 4.01f},
    };
    for (const Case& c : cases) {
        auto clip = engine::PlaceholderClip("sound/ScriptableObject/cleanup", c.kind);
        // Adds the kind's number to any failure below, since the loop runs the same checks for all
        // four.
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_GE(clip.LengthSeconds(), c.minSeconds);
        EXPECT_LE(clip.LengthSeconds(), c.maxSeconds);
        EXPECT_EQ(clip.name, "sound/ScriptableObject/cleanup");
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 1.0f);
    }
}

TEST(PlaceholderClip, DeterministicPerPathAndKind) {
    auto a = engine::PlaceholderClip("PopupResources/Sound/DefaultButton", ClipKind::Ui);
    auto b = engine::PlaceholderClip("PopupResources/Sound/DefaultButton", ClipKind::Ui);
    EXPECT_EQ(a.samples, b.samples);
    auto other = engine::PlaceholderClip("PopupResources/Sound/OtherButton", ClipKind::Narration);
    auto same = engine::PlaceholderClip("PopupResources/Sound/OtherButton", ClipKind::Narration);
    EXPECT_EQ(other.samples, same.samples);
}

TEST(PlaceholderClip, EffectsFadeToSilenceAndMusicLoopsWithoutAClick) {
    auto chime = engine::PlaceholderClip("fx/ding", ClipKind::Effect);
    // A clip that starts or stops away from zero would click, so both ends must be near silence.
    EXPECT_NEAR(chime.samples.back(), 0.0f, 1e-3f);
    EXPECT_NEAR(chime.samples.front(), 0.0f, 1e-3f);

    auto music = engine::PlaceholderClip("music/home", ClipKind::Music);
    // Across the loop point the step must be no larger than the largest step inside the clip.
    float largestStep = 0;
    for (size_t i = 1; i < music.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 1]));
    EXPECT_LE(std::abs(music.samples.front() - music.samples.back()), largestStep);
    EXPECT_LT(std::abs(music.samples.front() - music.samples.back()), 0.02f);
}

TEST(PlaceholderClip, NarrationHasSyllableGaps) {
    auto voice = engine::PlaceholderClip("narration/room_01", ClipKind::Narration);
    // Envelope per 20 ms window: loud windows separated by quiet ones, more than once.
    const size_t window = static_cast<size_t>(voice.sampleRate / 50);
    int rises = 0;
    bool loud = false;
    for (size_t start = 0; start + window <= voice.samples.size(); start += window) {
        float peak = 0;
        for (size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(voice.samples[i]));
        // Two thresholds stop small wobbles from counting as syllables. Peaks of 0.3, 0.05, 0.3
        // make one rise, because 0.05 does not clear the loud flag; 0.3, 0.01, 0.3 make two.
        if (!loud && peak > 0.1f) ++rises;
        if (peak > 0.1f) loud = true;
        if (peak < 0.02f) loud = false;
    }
    EXPECT_GE(rises, 3);
}

}  // namespace
