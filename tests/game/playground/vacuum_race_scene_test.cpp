#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/resolution/resolution_manager.h"
#include "tests/game/playground/vacuum_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using VacuumRaceTest = VacuumTest;

// The opponent of the rotation appears with the entrance and waits with its steering off, the
// gauge slides in, the countdown starts both robots and the spawner; in a room with no free
// place the spawner makes nothing and keeps going.
TEST_F(VacuumRaceTest, TheCountdownStartsBothRobotsAndTheSpawner) {
    Data().miniSavePlayerIndex = 2;
    ASSERT_NO_FATAL_FAILURE(OpenRace());
    EXPECT_EQ(Scene().otherIndex, 2);
    EXPECT_EQ(Saved().miniSavePlayerIndex, 0);
    EXPECT_EQ(Rival().index, 2);
    EXPECT_FALSE(Tami().Enabled());
    EXPECT_TRUE(EffectAlive("robot_opponent_appear"));
    EXPECT_TRUE(EffectAlive("robot_pim_joy"));
    EXPECT_FALSE(Rival().Owner().ActiveSelf());
    engine_.StepSeconds(0.3);
    EXPECT_TRUE(Rival().Owner().ActiveSelf()) << "shown 0.2 s after the entrance";
    EXPECT_FALSE(Rival().Enabled());
    engine_.StepSeconds(0.4);
    const float left = 0.8f - Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize().x;
    EXPECT_NEAR(Scene().gauge->Owner().Position().x, left, 0.01f);

    ASSERT_TRUE(child.WaitUntil([this] { return Tami().Enabled(); }));
    EXPECT_TRUE(Rival().Enabled());
    EXPECT_EQ(Rival().Animation(), "move");
    EXPECT_TRUE(Scene().SpawnerRunning());
    EXPECT_TRUE(Scene().listItem.empty());
    engine_.StepSeconds(0.45);
    ASSERT_EQ(Scene().listItem.size(), 1u);
    EXPECT_EQ(Rival()._targetItem.Get(), Scene().listItem[0].Get()) << "the only dust becomes its target";
    // Every later draw is the same place, taken by that dust: nothing more is made.
    Rival().SetEnabled(false);
    engine_.StepSeconds(2);
    EXPECT_EQ(Scene().listItem.size(), 1u);
    EXPECT_TRUE(Scene().SpawnerRunning());
}

// Dust collected at a total of 15 places a power-up; a power-up taken at such a total does not.
// From 42 in all the cushion waits for the dust near it to go, then grows, and new dust keeps
// 1.5 away from it.
TEST_F(VacuumRaceTest, PowerUpsEveryFifteenAndTheCushionFromFortyTwo) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    Tami().countCollect = 14;
    picks = {vacuum::kMagnet};
    DriveOnto(Tami(), Drop(vacuum::kDustA, {-1, 2}));
    ASSERT_EQ(Scene().listItem.size(), 1u);
    VacuumCleanerItem& powerUp = *Scene().listItem[0];
    EXPECT_EQ(powerUp.type, vacuum::kMagnet);
    DriveOnto(Tami(), powerUp);
    EXPECT_TRUE(Scene().listItem.empty()) << "no power-up for a power-up";
    Tami().ReleaseAll();
    Tami().magnetArea->SetActive(false);

    VacuumCleanerCushion& cushion = *Scene().listCushion[0];
    const Vec2 centre = cushion.Owner().Position().XY();
    Tami().countCollect = 30;
    Rival().countCollect = 11;
    VacuumCleanerItem& nearby = Drop(vacuum::kDustB, centre + Vec2{0, 1.3f});
    DriveOnto(Tami(), Drop(vacuum::kDustA, {-3.6f, 2}));
    EXPECT_TRUE(cushion.isActive());
    engine_.StepSeconds(1);
    EXPECT_FALSE(cushion.Grown()) << "dust lies within 1.5";
    EXPECT_FLOAT_EQ(cushion.Owner().LocalScale().x, 0);
    DriveOnto(Rival(), nearby);
    ASSERT_TRUE(child.WaitUntil([&] { return cushion.Owner().LocalScale().x > 0; }));
    EXPECT_TRUE(EffectAlive("robot_bumper_tire"));
    ASSERT_TRUE(child.WaitUntil([&] { return cushion.Grown(); }));
    EXPECT_NEAR(cushion.Owner().LocalScale().x, 1, 0.01f);

    places = {centre.x + 1.0f, centre.y, 4.5f, -2};
    const auto place = Scene().GetNewItemPosition();
    ASSERT_TRUE(place);
    EXPECT_FLOAT_EQ(place->x, 4.5f) << "the place 1.0 from the cushion is refused";
}

// The deciding dust ends the race: the player's count is tested first; both robots stop in
// their poses, the spawner stops, the gauge leaves, the dust left fades, later dust counts for
// no one, and 5 s later the result scene knows the race and the winner.
TEST_F(VacuumRaceTest, TheSeventiethDustEndsTheRaceWithThePlayerTestedFirst) {
    struct Case {
        const char* name;
        int tami, rival;
        bool tamiTakes;
        bool tamiWins;
    } cases[] = {
        {"both at the goal", 69, 70, true, true},
        {"the opponent's 70th", 10, 69, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenFrozen());
        Tami().countCollect = c.tami;
        Rival().countCollect = c.rival;
        VacuumCleanerItem& left = Drop(vacuum::kDustA, {4.5f, 2});
        // The robot that does not decide is under way: it coasts to a stop.
        VacuumCleanerCharacter& coasting = c.tamiTakes ? Rival() : Tami();
        coasting._rb->SetVelocity({0, 3});
        DriveOnto(c.tamiTakes ? Tami() : Rival(), Drop(vacuum::kDustB, {-1, 2}));
        EXPECT_TRUE(Scene()._isFinish);
        EXPECT_EQ(Tami().Animation(), c.tamiWins ? "ending_01" : "ending_02");
        EXPECT_EQ(Rival().Animation(), c.tamiWins ? "ending_02" : "ending_01");
        EXPECT_TRUE(EffectAlive("robot_particle"));
        EXPECT_FALSE(Scene().SpawnerRunning());
        EXPECT_GT(coasting._rb->Velocity().Length(), 1.f);
        ASSERT_TRUE(child.WaitUntil([&] { return coasting._rb->Velocity().Length() == 0; }));
        EXPECT_TRUE(EffectAlive(c.tamiTakes ? "robot_ruvo_lose" : "robot_bumper_tami_lose"));
        const int counted = Tami().countCollect;
        DriveOnto(Tami(), left);
        EXPECT_EQ(Tami().countCollect, counted) << "a finished robot takes no dust";
        engine_.StepSeconds(1.1);
        EXPECT_FLOAT_EQ(left.sprite->GetColor().a, 0);
        EXPECT_LT(Scene().gauge->Owner().Position().y, -5) << "the gauge has left";
        ASSERT_TRUE(WaitForScene(MiniEnding::kSceneName));
        EXPECT_EQ(Data().miniGameIndex, 1);
        EXPECT_EQ(Data().isTamiWin, c.tamiWins);
    }
}

// The gauge: each icon a 70th of the height per dust, the top from 70 on, the leader in front.
TEST_F(VacuumRaceTest, TheGaugeShowsBothCountsAndStopsAtTheTop) {
    ASSERT_NO_FATAL_FAILURE(OpenFrozen());
    VacuumCleanerGauge& gauge = *Scene().gauge;
    const float bottom = gauge.listPosition[0]->LocalPosition().y,
                top = gauge.listPosition[1]->LocalPosition().y;
    Tami().countCollect = 34;
    Rival().countCollect = 84;
    DriveOnto(Tami(), Drop(vacuum::kDustA, {-1, 2}));  // the 35th: half way
    engine_.StepSeconds(1.1);
    EXPECT_NEAR(gauge.listIcon[0]->Owner().LocalPosition().y, bottom + (top - bottom) / 2, 0.01f);
    EXPECT_NEAR(gauge.listIcon[1]->Owner().LocalPosition().y, top, 0.01f);
    EXPECT_EQ(gauge.listIcon[1]->SortingOrder(), 4);
    EXPECT_EQ(gauge.listIcon[0]->SortingOrder(), 3);
}

}  // namespace
}  // namespace lumeko::testing

namespace lumeko::testing {
namespace {

bool Names(const std::vector<std::string>& problems, const std::string& what) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

// The authored race and tutorial pass their data checks; each shortfall is named by its list.
TEST_F(VacuumRaceTest, TheDataChecksNameEachShortfall) {
    struct Case {
        const char* what;
        void (*breakIt)(VacuumCleanerScene&);
    };
    const Case cases[] = {
        {"itemTemplates", [](VacuumCleanerScene& s) { s.itemTemplates.pop_back(); }},
        {"listCountDown", [](VacuumCleanerScene& s) { s.listCountDown.pop_back(); }},
        {"particles", [](VacuumCleanerScene& s) { s.particles[VacuumCleanerScene::kFinishBurst] = nullptr; }},
        {"characters[0]'s steering starts on",
         [](VacuumCleanerScene& s) { s.characters[0]->SetEnabled(true); }},
        {"characters[1]'s magnetArea", [](VacuumCleanerScene& s) { s.characters[1]->magnetArea = nullptr; }},
        {"listCushion[0] starts grown",
         [](VacuumCleanerScene& s) {
             s.listCushion[0]->Owner().SetLocalScale({1, 1, 1});
         }},
    };
    ASSERT_NO_FATAL_FAILURE(OpenRace());
    EXPECT_TRUE(CheckVacuumScene(Scene()).empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenRace());
        c.breakIt(Scene());
        const auto problems = CheckVacuumScene(Scene());
        ASSERT_FALSE(problems.empty());
        EXPECT_TRUE(Names(problems, c.what)) << problems.front();
    }

    ASSERT_NO_FATAL_FAILURE(Open(VacuumCleanerTutorial::kSceneName));
    VacuumCleanerTutorial& tutorial = *VacuumCleanerTutorial::Instance();
    tutorial.tutorial->SetActive(false);  // as built, before the scene opens
    EXPECT_TRUE(CheckVacuumTutorial(tutorial).empty());
    tutorial.items.resize(3);
    EXPECT_TRUE(Names(CheckVacuumTutorial(tutorial), "items holds 3 dust"));
}

}  // namespace
}  // namespace lumeko::testing
