#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/activity_buttons.h"
#include "game/house/contents_select.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

class MiniEndingTest : public PlaygroundTest {
protected:
    MiniEndingTest() : PlaygroundTest(true) {}
    static bool Owns(const DataMNG& data, int sticker) {
        return std::find(data.listSticker.begin(), data.listSticker.end(), sticker) != data.listSticker.end();
    }
};

// The result shows the winner joyful and the loser sad, a step down; 5 s later (or at once by
// the back button) the house hub awards the next wall decoration, after a win only.
TEST_F(MiniEndingTest, TheResultShowsWinnerAndLoserAndOnlyAWinEarnsTheNextWallDecoration) {
    struct Case {
        const char* name;
        bool win;
        bool back;
    } cases[] = {{"win", true, false}, {"loss", false, false}, {"win, left early", true, true}};
    // The race installed the sound table; the result keeps it.
    Norvu::Module::Sound::SoundManager::Instance().LoadAndInitSoundSourceData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().isTamiWin = c.win;
        Data().miniGameIndex = 0;
        Data().miniOtherIndexProgress = 2;
        Data().listSticker = {0, 6, 12, 18, 24, 30, 36};
        DataMNG::SaveData();
        engine_.LoadNow(MiniEnding::kSceneName);
        engine_.Step(2);
        MiniEnding& ending = *MiniEnding::Instance();
        RenderingObject& player = *ending.listRendering[0];
        RenderingObject& pim = *ending.listRendering[3];
        EXPECT_TRUE(ending.listBG[0]->ActiveSelf());
        EXPECT_FALSE(ending.listBG[1]->ActiveSelf());
        EXPECT_TRUE(pim.Owner().ActiveSelf());
        EXPECT_FALSE(ending.listRendering[1]->Owner().ActiveSelf());
        EXPECT_EQ(player.GetAnimationName(), c.win ? "06_ending/joy" : "06_ending/sad");
        EXPECT_EQ(pim.GetAnimationName(), c.win ? "06_ending/sad" : "06_ending/joy");
        // Both stand on the podium's place as authored; the loser is moved off it.
        const engine::Vec3 shift =
            (c.win ? pim : player).Owner().Position() - (c.win ? player : pim).Owner().Position();
        EXPECT_NEAR(shift.x, MiniEnding::kLoserShift.x, 0.01f);
        EXPECT_NEAR(shift.y, MiniEnding::kLoserShift.y, 0.01f);
        engine_.StepSeconds(1.1);
        EXPECT_TRUE(EffectAlive(c.win ? "end_win" : "end_lose"));
        EXPECT_TRUE(EffectAlive(c.win ? "end_pim_lose" : "end_pim_win"));
        const double before = engine_->Time().Time();
        if (c.back) {
            ASSERT_TRUE(child.TapUi(*engine_->Find(activity_buttons::kBackName)));
        } else {
            engine_.StepSeconds(3.8);
            EXPECT_TRUE(SceneIs(MiniEnding::kSceneName)) << "4.9 s after the fade-in";
        }
        ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
        if (c.back)  // the tap itself leaves, long before the result would by itself
            EXPECT_LT(engine_->Time().Time() - before, 3.0);
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.win);
        engine_.StepSeconds(8);
        EXPECT_EQ(Owns(Saved(), 37), c.win);
        EXPECT_FALSE(Owns(Saved(), 38));
    }
}

}  // namespace
}  // namespace lumeko::testing
