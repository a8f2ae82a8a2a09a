/*
 * Runs the fades of ScreenExtension against simulated time and watches the cover colour, the touch
 * blocker and the callbacks. A fade call sets the start colour and raises the blocker, a tween
 * moves the alpha to its target, then the blocker drops and the first callback runs. The second
 * callback is separate: it is held until the next scene load and can be replaced or cleared by a
 * later fade. Callbacks append to events_, so the tests can check order and count.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/screen_effect/screen_effect_fixture.h"

namespace lumeko::testing {
namespace {

using namespace Norvu::Module::ScreenEffect;

// One row per fade function; `call` is a member pointer, so a single test body serves them all.
// `before` differs from `start` in each row, which proves that the call itself sets the starting
// cover.
struct FadeCase {
    const char* name;
    void (ScreenExtension::*call)(ScreenExtension::Callback, ScreenExtension::Callback);
    engine::Color before;  // the cover when the fade starts
    const char* log;
    engine::Color start;   // the cover right after the call
    float target;
    float seconds;
    engine::Color end;
};

class FadeDurationTest : public ScreenEffectTest, public ::testing::WithParamInterface<FadeCase> {};

// Blocked while the fade runs, then free, then the end callback: in that order, on time.
TEST_P(FadeDurationTest, CoversColourDurationBlockerThenCallback) {
    const FadeCase& c = GetParam();
    Fade& fade = Effects().GetFade();
    fade.SetColor(c.before);
    // A separate call, because SetColor leaves the alpha alone.
    fade.SetAlpha(c.before.a);
    LogCapture log;
    // Starts true so that the later check fails unless the callback really ran and saw the blocker
    // down.
    bool blockedAtCallback = true;
    (Extension().*c.call)([&] {
        blockedAtCallback = Blocked();
        events_.push_back("end");
    }, {});
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(fade.GetColor(), c.start);
    // Samples at the middle, 0.05 s before the end and 0.05 s after it. For the 3 s black fade
    // that is 1.5 s (alpha near 0.5), 2.95 s and 3.05 s. The 0.03 tolerance leaves room for the
    // alpha moving in whole frames.
    engine_.StepSeconds(c.seconds * 0.5);
    EXPECT_NEAR(fade.GetColor().a, (c.start.a + c.target) * 0.5f, 0.03f) << "linear";
    engine_.StepSeconds(c.seconds * 0.5 - 0.05);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(events_.empty()) << "not before " << c.seconds << " s";
    engine_.StepSeconds(0.1);
    EXPECT_FALSE(Blocked());
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_FALSE(blockedAtCallback) << "the blocker is down before the end callback runs";
    EXPECT_EQ(fade.GetColor(), c.end);
}

// The clear colours keep their red, green and blue, since the checks compare the whole colour and
// a fade out changes just the alpha.
const engine::Color kClearBlack{0, 0, 0, 0};
const engine::Color kBlack{0, 0, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kClearWhite{1, 1, 1, 0};
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kClearRed{1, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Fades, FadeDurationTest,
    ::testing::Values(
        FadeCase{"InWithBlack", &ScreenExtension::FadeInWithBlack, kClearWhite, "called FadeInWithBlack", kClearBlack, 1, 3,
                 kBlack},
        FadeCase{"InWithWhite", &ScreenExtension::FadeInWithWhite, kClearBlack, "called FadeInWithWhite", kClearWhite, 1, 1,
                 kWhite},
        FadeCase{"Out", &ScreenExtension::FadeOut, kClearRed, "called FadeOut", kRed, 0, 1, kClearRed},
        FadeCase{"OutWithWhite", &ScreenExtension::FadeOutWithWhite, kClearBlack, "called FadeOut", kWhite, 0, 1,
                 kClearWhite},
        FadeCase{"OutWithBlack", &ScreenExtension::FadeOutWithBlack, kClearWhite, "called FadeOut", kBlack, 0, 1,
                 kClearBlack}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(ScreenEffectTest, SetColorKeepsAlphaAndChangeDoesNotCancelAnEarlierOne) {
    Fade& fade = Effects().GetFade();
    fade.SetAlpha(0.4f);
    fade.SetColor({0.2f, 0.3f, 0.4f, 1});
    EXPECT_EQ(fade.GetColor(), (engine::Color{0.2f, 0.3f, 0.4f, 0.4f}));
    fade.Change(1, 1, engine::Ease::Linear, Record("first"));
    fade.Change(0, 2, engine::Ease::Linear, Record("second"));
    // The first change ends at 1 s and the second at 2 s, so 2.1 s covers both. Neither callback
    // is lost although the two tweens overlap on the same alpha.
    engine_.StepSeconds(2.1);
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "second"}));
}

// The scene loader kills every tween at each scene change; a fade must still end and free touch.
TEST_F(ScreenEffectTest, FadeSurvivesTheLoadersKillAll) {
    Extension().FadeInWithWhite(Record("covered"));
    engine_.StepSeconds(0.5);
    // The kill comes halfway through the 1 s white fade; the further 0.6 s is enough for the other
    // half.
    KillAllLikeTheLoader();
    LoadOther();
    engine_.StepSeconds(0.6);
    EXPECT_EQ(events_, (std::vector<std::string>{"covered"}));
    EXPECT_FALSE(Blocked());
    EXPECT_FLOAT_EQ(Effects().GetFade().GetColor().a, 1);
}

TEST_F(ScreenEffectTest, SceneLoadedCallbackRunsOnceAfterTheNextLoad) {
    Extension().FadeInWithWhite({}, Record("loaded"));
    engine_.StepSeconds(0.3);
    EXPECT_TRUE(events_.empty()) << "waits for a load";
    LoadOther();
    // The second load shows that the callback was used up by the first.
    LoadOther();
    EXPECT_EQ(events_, (std::vector<std::string>{"loaded"}));
}

TEST_F(ScreenEffectTest, FadeWithoutSceneLoadedCancelsThePendingOne) {
    Extension().FadeInWithWhite({}, Record("first"));
    // Passing no scene callback still overwrites the stored one, so an ordinary fade drops
    // whatever was waiting.
    Extension().FadeOut();
    EXPECT_FALSE(Extension().HasPendingSceneLoaded());
    LoadOther();
    EXPECT_TRUE(events_.empty());
}

TEST_F(ScreenEffectTest, SceneLoadedCallbackThatStoresANewOneLosesIt) {
    Extension().FadeInWithWhite({}, [this] {
        events_.push_back("first");
        // Stored while the load is running its callback; the slot is empty once that load is over,
        // so the second load finds nothing to run.
        Extension().FadeOut({}, Record("stored inside"));
    });
    LoadOther();
    EXPECT_FALSE(Extension().HasPendingSceneLoaded());
    LoadOther();
    EXPECT_EQ(events_, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace lumeko::testing
