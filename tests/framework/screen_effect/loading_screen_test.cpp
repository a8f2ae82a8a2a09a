/*
 * Exercises the loading screens: the flip-book with a background, the one without, the progress
 * bar and the skeleton. A show raises its screen, or is refused with a log line if that screen is
 * already up. The callback given to the flip-book's show runs on the next scene load, and usually
 * starts a delayed hide, which frees touch, stops the animation and deactivates the object
 * together. Several tests kill all tweens midway, as the scene loader does, since the delayed
 * steps have to outlive that.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/screen_effect/screen_effect_fixture.h"

namespace lumeko::testing {
namespace {

using namespace Norvu::Module::ScreenEffect;

// Log text in Korean saying that the sprite is already on, that it is already off, and that the
// background is already on. The tests search the log for it as written, so a change of wording in
// the screens must be repeated here.
constexpr const char* kSpriteShown = "이미 LoadingSprite가 활성화 되어 있습니다.";
constexpr const char* kSpriteHidden = "이미 LoadingSprite가 비활성화 되어 있습니다.";
constexpr const char* kBackgroundShown = "이미 Background가 활성화 되어 있습니다.";

// Index of the frame the flip-book's image shows.
int ShownFrame(const LoadingFlipBook& book) {
    // Compares sprites, so if one sprite were listed twice the lower index would be returned. The
    // result is -1 when the image shows none of them.
    for (size_t i = 0; i < book.animationSprites.size(); ++i)
        if (book.animationImage->GetSprite() == book.animationSprites[i]) return static_cast<int>(i);
    return -1;
}

TEST_F(ScreenEffectTest, ShowLoadingSpriteBlocksShowsBackgroundAndStartsAtFrameZero) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    ASSERT_GE(sprite.MaxSpriteLen(), 3);
    // Stops the test here if the count differs, since index 1 is read below.
    ASSERT_EQ(sprite.backgroundSprites.size(), 2u);
    Extension().ShowLoadingSprite(4, 1, Record("loaded"));
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(sprite.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(sprite.FrameRate, 4);
    auto* background = sprite.Owner().GetComponent<engine::UiImage>();
    EXPECT_EQ(background->GetSprite(), sprite.backgroundSprites[1]);
    EXPECT_EQ(background->GetColor(), engine::Color::White());
    EXPECT_EQ(ShownFrame(sprite), 0);
}

// At 4 frames per second frame 0 stays up for two periods, every later frame for one.
TEST_F(ScreenEffectTest, FrameTimingAtFourFramesPerSecond) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    Extension().ShowLoadingSprite(4, 0);
    const int frames = sprite.MaxSpriteLen();
    struct Check {
        double at;
        int frame;
    };
    // Times count from the show, and the loop steps by the difference. With a period of 0.25 s,
    // frame 1 begins at 0.5 s, frame 2 at 0.75 s and frame 3 at 1.0 s.
    const Check checks[] = {{0.2, 0}, {0.3, 0}, {0.45, 0}, {0.55, 1}, {0.7, 1}, {0.8, 2}, {1.05, 3}};
    double now = 0;
    for (const Check& c : checks) {
        engine_.StepSeconds(c.at - now);
        now = c.at;
        EXPECT_EQ(ShownFrame(sprite), c.frame) << "at " << c.at << " s";
    }
    // One whole cycle later the frames wrap to 0 and on.
    engine_.StepSeconds(0.25 * frames);
    // The extra period of frame 0 belongs to the start alone: were it repeated on the wrap, the
    // book would be one frame behind here.
    EXPECT_EQ(ShownFrame(sprite), 3 % frames);
}

TEST_F(ScreenEffectTest, SecondShowIsRefusedWithItsLogLineAndKeepsTheFirstCallback) {
    Extension().ShowLoadingSprite(4, 0, Record("first"));
    LogCapture log;
    Extension().ShowLoadingSprite(4, 0, Record("second"));
    EXPECT_TRUE(log.Contains(kSpriteShown));
    LoadOther();
    EXPECT_EQ(events_, (std::vector<std::string>{"first"}));
}

TEST_F(ScreenEffectTest, EveryLaterShowWarnsTheBackgroundIsUpButSetsThePicture) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    Extension().ShowLoadingSprite(4, 0);
    Extension().HideLoadingSprite(0);
    // Even a hide with no delay is given frames to take effect. It deactivates the object but
    // leaves the background marked as up, which is why the next show logs it.
    engine_.Step(2);
    ASSERT_FALSE(sprite.Owner().ActiveSelf());
    LogCapture log;
    Extension().ShowLoadingSprite(4, 1);
    EXPECT_TRUE(log.Contains(kBackgroundShown));
    EXPECT_EQ(sprite.Owner().GetComponent<engine::UiImage>()->GetSprite(), sprite.backgroundSprites[1]);
}

TEST_F(ScreenEffectTest, HideAfterTwoSecondsFreesTouchStopsAndHidesInOneStep) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    Extension().ShowLoadingSprite(4, 0);
    Extension().HideLoadingSprite(2);
    // 1.95 s and then 2.05 s: just before and just after the 2 s delay.
    engine_.StepSeconds(1.95);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(sprite.Owner().ActiveSelf());
    EXPECT_TRUE(sprite.IsAnimating());
    engine_.StepSeconds(0.1);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(sprite.Owner().ActiveSelf());
    EXPECT_FALSE(sprite.IsAnimating());
    LogCapture log;
    Extension().HideLoadingSprite(2);
    EXPECT_TRUE(log.Contains(kSpriteHidden));
}

// The game's loading sequence with a second scene change inside the 2 s hide window (the back
// key is not stopped by the blocker): the loader's kill-all must not leave the flip-book up.
TEST_F(ScreenEffectTest, SecondLoadInsideTheHideWindowStillEndsWithTheScreenFree) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    auto load = [this](const char* name) {
        KillAllLikeTheLoader();
        // Passing true raises the blocker, whatever the name suggests.
        Effects().SetTouchable(true);
        Extension().ShowLoadingSprite(4, 0, [this, name] {
            events_.push_back(name);
            Extension().HideLoadingSprite(2);
        });
        LoadOther();
    };
    load("first");
    engine_.StepSeconds(1.0);
    ASSERT_TRUE(sprite.Owner().ActiveSelf());
    // The hide started by the first load is still counting, so this refused show does not keep its
    // callback. The first hide ends at 2 s, and 1.0 + 1.1 = 2.1 s is past it.
    load("second");
    EXPECT_EQ(events_, (std::vector<std::string>{"first"})) << "the refused show stored nothing";
    engine_.StepSeconds(1.1);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(sprite.Owner().ActiveSelf());
    // A later load works as usual.
    load("third");
    EXPECT_TRUE(sprite.Owner().ActiveSelf());
    engine_.StepSeconds(2.1);
    EXPECT_FALSE(sprite.Owner().ActiveSelf());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "third"}));
}

// Up with nothing pending (its callback cleared by a fade): a refused show keeps the new
// callback, or nothing would ever take the screen down.
TEST_F(ScreenEffectTest, RefusedShowWithNothingPendingKeepsTheNewCallback) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    Extension().ShowLoadingSprite(4, 0, Record("lost"));
    // A fade without a scene callback clears the stored one, which leaves the screen up with
    // nobody to hide it.
    Extension().FadeOut();
    Extension().ShowLoadingSprite(4, 0, [this] { Extension().HideLoadingSprite(2); });
    LoadOther();
    engine_.StepSeconds(2.1);
    EXPECT_FALSE(sprite.Owner().ActiveSelf());
    EXPECT_FALSE(Blocked());
}

// Outside the limits (a background index out of range, a frame rate of 0) the screen logs and
// still shows: no crash, no routine that would never wait.
TEST_F(ScreenEffectTest, BadBackgroundIndexOrFrameRateLogsAndDegrades) {
    LoadingSprite& sprite = Effects().GetLoadingSprite();
    LogCapture log;
    // Both arguments are bad at once: there are two backgrounds, so 7 is out of range, and a rate
    // of 0 gives no period to wait for. The screen must still be hideable afterwards.
    Extension().ShowLoadingSprite(0, 7);
    EXPECT_TRUE(log.Contains("no background 7"));
    EXPECT_TRUE(log.Contains("frame rate"));
    EXPECT_TRUE(sprite.Owner().ActiveSelf());
    EXPECT_FALSE(sprite.IsAnimating());
    EXPECT_FLOAT_EQ(sprite.Owner().GetComponent<engine::UiImage>()->GetColor().a, 1) << "the background still shows";
    Extension().HideLoadingSprite(0);
    engine_.Step(2);
    EXPECT_FALSE(Blocked());
}

TEST_F(ScreenEffectTest, NoBackgroundTextCyclesFromTheSecondAndGoesOnAtTheNextShow) {
    LoadingSpriteNoBG& screen = Effects().GetLoadingSpriteNoBG();
    Extension().ShowLoadingSpriteNoBG(4, false);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        engine_.StepSeconds(0.25);
        shown.push_back(screen.loadingText->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Now Loading.", "Now Loading..", "Now Loading...", "Now Loading"}));
    // A fifth change, which brings back "Now Loading.". The next show therefore goes on with two
    // dots rather than starting over.
    engine_.StepSeconds(0.25);
    Extension().HideLoadingSpriteNoBG(0);
    engine_.Step(2);
    Extension().ShowLoadingSpriteNoBG(4, false);
    engine_.StepSeconds(0.26);
    EXPECT_EQ(screen.loadingText->GetText(), "Now Loading..") << "continues where it stopped";
    EXPECT_FLOAT_EQ(screen.Owner().GetComponent<engine::UiImage>()->GetColor().a, 0) << "background never changes";
}

TEST_F(ScreenEffectTest, LoadingProgressSlidesWrapsAndIsRefusedWhileShown) {
    engine::Slider* slider = Extension().ShowLoadingProgress(true, 10, 0.3f);
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    // A rate of 10 means one step of 0.3 each 0.1 s: two steps by 0.21 s give 0.6, the third gives
    // 0.9, and the fourth would be 1.2, so it wraps to 0.
    engine_.StepSeconds(0.21);
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
    engine_.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(slider->Value(), 0) << "0.9 + 0.3 is past 1: back to 0";
    engine_.StepSeconds(0.1);
    EXPECT_NEAR(slider->Value(), 0.3f, 1e-4f);
    LogCapture log;
    EXPECT_EQ(Extension().ShowLoadingProgress(true, 10, 0.3f), nullptr);
    EXPECT_TRUE(log.Contains("이미 LoadingProgress가 활성화 되어 있습니다."));
}

TEST_F(ScreenEffectTest, LoadingSkeletonOpensLeavesTouchFreeClosesAndStaysActive) {
    // Raised first, so the check below proves that the show lowers the blocker.
    Effects().SetTouchable(true);
    Extension().ShowLoadingSkeleton(Record("opened"));
    EXPECT_FALSE(Blocked());
    LoadingSkeleton& skeleton = Effects().GetLoadingSkeleton();
    EXPECT_TRUE(skeleton.Owner().ActiveSelf());
    EXPECT_TRUE(skeleton.IsPlaying());
    engine_.StepSeconds(1.1);
    EXPECT_EQ(events_, (std::vector<std::string>{"opened"}));
    EXPECT_FALSE(skeleton.IsPlaying());
    LogCapture log;
    Extension().ShowLoadingSkeleton(Record("refused"));
    EXPECT_TRUE(log.Contains("이미 LoadingSkeleton이 애니메이션을 재생 중입니다.")) << "refused until closed";
    Extension().HideLoadingSkeleton(1, Record("closed"));
    // Killed right after the hide was requested; the 1 s delay must still run out and start the
    // close animation, which is playing at 1.5 s and over by 2.1 s.
    KillAllLikeTheLoader();
    engine_.StepSeconds(1.5);
    EXPECT_EQ(skeleton.SkeletonGraphic()->CurrentAnimationName(0), "close");
    engine_.StepSeconds(0.6);
    EXPECT_EQ(events_, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(Extension().IsSkeletonPlaying());
    // Unlike the flip-book, the skeleton stays active after closing, so being active does not tell
    // whether it is open.
    EXPECT_TRUE(skeleton.Owner().ActiveSelf());
}

}  // namespace
}  // namespace lumeko::testing
