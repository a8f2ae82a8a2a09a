/*
 * Checks when a button fires press, release and complete, how it shrinks and grows back, how the
 * back key picks a button, and how long the click sound's object lives. The tests call the pointer
 * handlers through the fixture, move wall time or game time as needed, and compare the event log.
 * Presses less than a second apart are refused, so tests that press one button again first move
 * the wall clock.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "tests/framework/core/button_fixture.h"

namespace lumeko::testing {
namespace {

using Log = std::vector<std::string>;

// accepted has one entry per press and gapsMs one fewer, since the first press has no gap before
// it.
struct PressTimingCase {
    const char* name;
    std::vector<int64_t> gapsMs;  // wall time before each press after the first
    std::vector<bool> accepted;
};

// ButtonTest is a plain fixture, so the parameter comes in through WithParamInterface.
class PressTimingTest : public ButtonTest, public ::testing::WithParamInterface<PressTimingCase> {};

TEST_P(PressTimingTest, PressesWithinTheAllowedTimeAreRefusedAndLogged) {
    const PressTimingCase& c = GetParam();
    Button& button = MakeButton("b");
    for (size_t i = 0; i < c.accepted.size(); ++i) {
        if (i > 0) WaitMs(c.gapsMs[i - 1]);
        // A new capture for each press, so a message from an earlier refusal does not count for
        // this one.
        LogCapture capture;
        Down(button);
        Up(button);
        const Log log = TakeLog();
        if (c.accepted[i]) {
            EXPECT_EQ(log, (Log{"b:press", "b:release", "b:complete"})) << "press " << i;
            EXPECT_FALSE(capture.Contains("연타하지마세요")) << "press " << i;
        } else {
            EXPECT_EQ(log, (Log{"b:release"})) << "a refused press still releases, press " << i;
            EXPECT_TRUE(capture.Contains("연타하지마세요")) << "press " << i;
        }
    }
}

// Gap999 and Gap1001 sit on either side of the one second limit. Every600 presses at 0, 600 and
// 1200 ms: the third is accepted because time counts from the last accepted press. If the refused
// one restarted the count, the third would be only 600 ms later and refused too.
INSTANTIATE_TEST_SUITE_P(Timings, PressTimingTest,
                         ::testing::Values(PressTimingCase{"Gap999", {999}, {true, false}},
                                           PressTimingCase{"Gap1001", {1001}, {true, true}},
                                           PressTimingCase{"Every600", {600, 600}, {true, false, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, CompleteFiresAtReleaseBeforeTheGrowBackMoves) {
    Button& button = MakeButton("b");
    const engine::Vec2 rest = SizeOf(button);
    Down(button);
    // Long enough for the shrink to finish, so the width goes from 200 to 160.
    engine_.StepSeconds(0.4);
    EXPECT_NEAR(SizeOf(button).x, rest.x * 0.8f, 0.5f) << "shrunk to activeSize";
    engine::Vec2 sizeAtComplete;
    // Records the size from inside the event. Reading it after more steps would show the grow-back
    // instead.
    button.onComplete.AddListener([&] { sizeAtComplete = SizeOf(button); });
    Up(button);
    EXPECT_EQ(TakeLog(), (Log{"b:press", "b:release", "b:complete"}));
    EXPECT_NEAR(sizeAtComplete.x, rest.x * 0.8f, 0.5f) << "complete ran before the grow-back tween moved";
    engine_.StepSeconds(0.4);
    EXPECT_NEAR(SizeOf(button).x, rest.x, 0.5f);
}

// Completion depends on where the pointer is at release: outside gives none, while leaving and
// coming back still gives one. The log is read after Up, so it does not tell whether the release
// event came at the exit or at the lift.
TEST_F(ButtonTest, SlidingOutGrowsBackAndReleasingOutsideDoesNotComplete) {
    Button& button = MakeButton("b");
    const engine::Vec2 rest = SizeOf(button);
    Down(button);
    engine_.StepSeconds(0.4);
    Exit(button);
    engine_.StepSeconds(0.4);
    EXPECT_NEAR(SizeOf(button).x, rest.x, 0.5f) << "grew back at the exit";
    Up(button);
    EXPECT_EQ(TakeLog(), (Log{"b:press", "b:release"}));

    // Moves past the one second limit, so the second press is not refused as a repeat.
    WaitMs(1500);
    Enter(button);
    Down(button);
    engine_.StepSeconds(0.4);
    Exit(button);
    Enter(button);
    engine_.StepSeconds(0.4);
    EXPECT_NEAR(SizeOf(button).x, rest.x, 0.5f) << "re-entry does not shrink again";
    Up(button);
    EXPECT_EQ(TakeLog(), (Log{"b:press", "b:release", "b:complete"}));
}

TEST_F(ButtonTest, OnceModeCompletesOncePerEnable) {
    Button& button = MakeButton("b");
    button.once = true;
    for (int round = 0; round < 2; ++round) {
        Down(button);
        Up(button);
        // Over a second, so the missing second completion comes from once and not from a refused
        // press, which would also lack "b:press". The wait after the second press does the same
        // for the next round.
        WaitMs(1100);
        Down(button);
        Up(button);
        WaitMs(1100);
        EXPECT_EQ(TakeLog(), (Log{"b:press", "b:release", "b:complete", "b:press", "b:release"})) << round;
        // Disabling and enabling resets the once state, so round two must log the same five events
        // as round one.
        button.SetEnabled(false);
        button.SetEnabled(true);
    }
}

TEST_F(ButtonTest, NonInteractableIgnoresThePointerButTheBackKeyStillCompletes) {
    Button& button = MakeButton("b", true);
    button.Interactouble = false;
    Enter(button);
    Down(button);
    Up(button);
    Exit(button);
    EXPECT_TRUE(TakeLog().empty());
    engine::Input::Get(*engine_).Script().KeyPress(engine::Key::Escape);
    // Four steps let the scripted key go down and up again before the log is read. The back key
    // logs only the completion, without press or release.
    engine_.Step(4);
    EXPECT_EQ(TakeLog(), (Log{"b:complete"}));
}

// The button enabled last is on top, so b answers first. Deactivating it takes it off the stack
// and a answers next.
TEST_F(ButtonTest, BackKeyCompletesOnlyTheTopButton) {
    Button& a = MakeButton("a", true);
    Button& b = MakeButton("b", true);
    auto backKey = [&] {
        engine::Input::Get(*engine_).Script().KeyPress(engine::Key::Escape);
        engine_.Step(4);
        return TakeLog();
    };
    EXPECT_EQ(backKey(), (Log{"b:complete"}));
    b.Owner().SetActive(false);
    EXPECT_EQ(backKey(), (Log{"a:complete"}));
    a.Owner().SetActive(false);
    EXPECT_TRUE(backKey().empty()) << "no BackKey enabled: nothing happens";
}

TEST_F(ButtonTest, OneBackKeyReleaseCompletesOneButtonWhenTheCompletionChangesTheStack) {
    // A popup's close button hides its popup: the one below becomes top in the same frame.
    // Re-enabling a puts it on top while its frame hook still runs before b's.
    Button& a = MakeButton("a", true);
    Button& b = MakeButton("b", true);
    a.Owner().SetActive(false);
    a.Owner().SetActive(true);
    // Runs in the middle of handling the release. If b then took the same release as the new top,
    // the log would also hold "b:complete".
    a.onComplete.AddListener([&] { a.Owner().SetActive(false); });
    engine::Input::Get(*engine_).Script().KeyPress(engine::Key::Escape);
    engine_.Step(4);
    EXPECT_EQ(TakeLog(), (Log{"a:complete"}));
    (void)b;
}


TEST_F(ButtonTest, ClickPlaysOnItsOwnObjectThatEndsAfterTheClipAndASecond) {
    Button& silent = MakeButton("silent");
    Down(silent);
    EXPECT_EQ(engine_->Find(Button::kSoundObjectName), nullptr) << "no resources: the press goes on silently";
    EXPECT_EQ(TakeLog(), (Log{"silent:press"}));

    // From here on the click clip can be loaded, so the next press creates the sound object.
    engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
    engine::AudioSettings audio;
    audio.backend = engine::AudioBackend::Null;
    engine::AudioSystem::Install(*engine_, audio);
    Button& button = MakeButton("b");
    Down(button);
    engine::Object* sound = engine_->Find(Button::kSoundObjectName);
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(button.audioSource);
    const float length = button.audioSource->Clip()->LengthSeconds();
    EXPECT_GT(length, 0);
    // The object should end one second after the clip. This stops at length + 0.9, where it must
    // still exist, and the next step reaches length + 1.1, where it must be gone.
    engine_.StepSeconds(length + 0.9);
    EXPECT_NE(engine_->Find(Button::kSoundObjectName), nullptr);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(engine_->Find(Button::kSoundObjectName), nullptr);
}

}  // namespace
}  // namespace lumeko::testing
