/*
 * Tests the routine that lets a tool sound once at a time, guarded by a flag that the tool owns.
 * Squeaker starts the routine and exposes the flag; the tests then step the engine and compare the
 * flag with the number of live effects. Sound rows are added before Install, and a started sound
 * needs one frame before it shows.
 */
#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/game_sounds.h"
#include "tests/framework/sound/sound_fixture.h"

namespace lumeko::testing {
namespace {

/// A tool that starts its drag sound through the one-at-a-time routine.
class Squeaker : public engine::Component {
public:
    // The routine sets and clears this flag itself, so it must live as long as the routine does.
    bool isPlayingEffect = false;
    engine::RoutineHandle Squeak(const char* key) {
        return StartRoutine(GameSounds::EffectOneAtATime(key, isPlayingEffect));
    }
};

class EffectOneAtATimeTest : public SoundFixture {
protected:
    Squeaker& MakeTool() { return engine_->CreateObject("tool").AddComponent<Squeaker>(); }
    int LiveEffects() { return LiveCount(ESoundType::Effect); }
};

TEST_F(EffectOneAtATimeTest, RepeatedStartsPlayOneSoundUntilItsClipEnds) {
    AddRow("squeak", ESoundType::Effect, 0.5f);
    Install();
    Squeaker& tool = MakeTool();
    tool.Squeak("squeak");
    EXPECT_FALSE(tool.isPlayingEffect) << "waits a frame first";
    engine_.Step();
    EXPECT_TRUE(tool.isPlayingEffect);
    // Five more starts while the flag is up must add no sound, so the count below stays at 1.
    for (int i = 0; i < 5; ++i) {
        tool.Squeak("squeak");
        engine_.Step();
    }
    EXPECT_EQ(LiveEffects(), 1);
    // The clip is 0.5 s long and some frames have already passed, so this step goes beyond its
    // end.
    engine_.StepSeconds(0.5);
    EXPECT_FALSE(tool.isPlayingEffect);
    tool.Squeak("squeak");
    engine_.Step(2);
    EXPECT_TRUE(tool.isPlayingEffect) << "free again once the clip has ended";
}

TEST_F(EffectOneAtATimeTest, KeyThatPlaysNothingFreesTheFlagInTheSameStep) {
    AddRow("no_clip", ESoundType::Effect, 0);
    Install();
    // "ghost" has no row at all, while "no_clip" has a row with a length of 0. Neither may leave
    // the flag up, or the tool would stay silent from then on.
    for (const char* key : {"ghost", "no_clip"}) {
        LogCapture quiet;
        Squeaker& tool = MakeTool();
        const engine::RoutineHandle squeak = tool.Squeak(key);
        engine_.Step();
        EXPECT_FALSE(tool.isPlayingEffect) << key;
        EXPECT_FALSE(engine_->Routines().IsRunning(squeak)) << key << ": nothing left waiting";
        EXPECT_EQ(LiveEffects(), 0) << key;
    }
}

TEST_F(EffectOneAtATimeTest, SwitchingTheToolOffMidSoundFreesTheFlag) {
    // 2 s is long enough that the flag can't fall because the clip has ended.
    AddRow("squeak", ESoundType::Effect, 2);
    Install();
    Squeaker& tool = MakeTool();
    tool.Squeak("squeak");
    engine_.Step();
    ASSERT_TRUE(tool.isPlayingEffect);
    tool.Owner().SetActive(false);
    // Checked without a step in between: switching off frees the flag at once, although the
    // routine never reaches its normal end.
    EXPECT_FALSE(tool.isPlayingEffect);
    tool.Owner().SetActive(true);
    tool.Squeak("squeak");
    engine_.Step();
    EXPECT_TRUE(tool.isPlayingEffect) << "the switched-on tool sounds again";
}

}  // namespace
}  // namespace lumeko::testing
