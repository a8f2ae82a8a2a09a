/*
 * Checks how CheckAuthoredData judges the pool scene: true and silent for the scene as built,
 * false with a single log line for each spoiled part. The tests open the scene through PoolTest,
 * damage its live objects and call the check by hand. The last one goes on to play the net, to
 * show that the lowered leaf count really ends the step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/collider2d.h"
#include "framework/input/user_input.h"
#include "tests/game/rooms/garden/pool_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Input::UserInput;

TEST_F(PoolTest, TheAuthoredSceneHasEverythingItsStepsNeed) {
    // Capturing starts before the load, so a complaint logged while the scene opens fails the test
    // too.
    LogCapture log;
    Open();
    EXPECT_TRUE(Scene()->CheckAuthoredData());
    EXPECT_FALSE(log.Contains("PoolScene:"));
    EXPECT_EQ(Net().leavesNeeded, PoolCloth::kLeavesToClear);
    EXPECT_FALSE(Tray()._isTubeDone);
    EXPECT_FALSE(Tray()._isFountainDone);
    // The popups' tools wait, off, until their popup brings them in.
    EXPECT_FALSE(Tube().handle->Owner().GetComponent<UserInput>()->Enabled());
    EXPECT_FALSE(Fountain().hose->Owner().GetComponent<UserInput>()->Enabled());
}

// Each shortfall of the authored data is one clear line naming its list.
TEST_F(PoolTest, EachAuthoredShortfallIsALogLineNamingItsList) {
    struct Case {
        const char* name;
        std::function<void(PoolScene&)> spoil;
        const char* line;
    };
    const Case cases[] = {
        {"four effects", [](PoolScene& s) { s.particles.resize(4); }, "particles holds 4"},
        {"nine leaves", [](PoolScene& s) { s.listLeaf.resize(9); }, "listLeaf holds 9"},
        {"five guides", [](PoolScene& s) { s.stickerBar->listGuide.resize(5); }, "listGuide holds 5"},
        {"four ring pictures", [](PoolScene& s) { s.stickerBar->tubePopup->listSprite.resize(4); },
         "listSprite holds 4"},
        {"water starting full",
         [](PoolScene& s) {
             // 0.3 lies just above the 0.29 at which the water counts as full.
             s.waterHose->water->SetLocalPosition({0, 0.3f, 0});
         },
         "water starts full"},
        {"net placed off",
         [](PoolScene& s) { s.cloth->Owner().GetComponent<UserInput>()->SetEnabled(false); },
         "cloth's touch input was placed off"},
        {"no fountain popup", [](PoolScene& s) { s.stickerBar->fountainPopup = {}; },
         "fountainPopup is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again undoes the previous case's damage; without it the shortfalls would add up
        // and break the count of one line.
        Open();
        c.spoil(*Scene());
        // Created after the load and the damage, so that only the check's own lines are counted.
        LogCapture log;
        EXPECT_FALSE(Scene()->CheckAuthoredData());
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// With fewer leaves than ten the net is done once it has taken all there are.
TEST_F(PoolTest, ANetWithFewerLeavesThanTenEndsOnceItHasAllOfThem) {
    Open();
    // Leaves 9 to 11 are switched off while the list still reaches them; shortening it alone would
    // leave them in the pool.
    for (int i = 9; i < 12; ++i)
        Scene()->listLeaf[static_cast<size_t>(i)]->SetActive(false);
    Scene()->listLeaf.resize(9);
    EXPECT_FALSE(Scene()->CheckAuthoredData());
    EXPECT_EQ(Net().leavesNeeded, 9);
    ASSERT_NO_FATAL_FAILURE(SkimAll());
    EXPECT_EQ(Net()._countLeaf, 9);
}

}  // namespace
}  // namespace lumeko::testing
