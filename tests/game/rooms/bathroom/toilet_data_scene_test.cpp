#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/input/user_input.h"
#include "tests/game/rooms/bathroom/toilet_fixture.h"

namespace lumeko::testing {
namespace {

// The authored scene has everything its steps need: the check finds nothing to report.
TEST_F(ToiletTest, TheAuthoredSceneHasEverythingItsStepsNeed) {
    LogCapture log;
    Open();
    EXPECT_TRUE(Scene()->CheckAuthoredData());
    EXPECT_FALSE(log.Contains("ToiletScene:"));
    EXPECT_EQ(Scene()->SpraySpotsNeeded(), ToiletScene::kSpraySpots);
    EXPECT_EQ(Scene()->ScrubSpotsNeeded(), ToiletScene::kScrubSpots);
}

// Each shortfall of the authored data is one clear line naming its list.
TEST_F(ToiletTest, EachAuthoredShortfallIsALogLineNamingItsList) {
    struct Case {
        const char* name;
        std::function<void(ToiletScene&)> spoil;
        const char* line;
    };
    const Case cases[] = {
        {"four spray spots", [](ToiletScene& s) { s.listSprayMasking.resize(4); },
         "listSprayMasking holds 4"},
        {"29 scrub spots", [](ToiletScene& s) { s.listScrubSpot.resize(29); }, "listScrubSpot holds 29"},
        {"five path points", [](ToiletScene& s) { s.listBubblePoint.pop_back(); }, "listBubblePoint holds 5"},
        {"seven path points", [](ToiletScene& s) { s.listBubblePoint.push_back(s.listBubblePoint[0]); },
         "listBubblePoint holds 7"},
        {"five effects", [](ToiletScene& s) { s.particles.resize(5); }, "particles holds 5"},
        {"plunger placed off",
         [](ToiletScene& s) {
             s.plunger->Owner().GetComponent<Norvu::Module::Input::UserInput>()->SetEnabled(false);
         },
         "plunger's touch input was placed off"},
        {"no brush", [](ToiletScene& s) { s.brush = {}; }, "brush is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        c.spoil(*Scene());
        LogCapture log;
        EXPECT_FALSE(Scene()->CheckAuthoredData());
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // The input placed off is switched on, so the plunge step can be played.
    Open();
    auto* input = Scene()->plunger->Owner().GetComponent<Norvu::Module::Input::UserInput>();
    input->SetEnabled(false);
    Scene()->CheckAuthoredData();
    EXPECT_TRUE(input->Enabled());
}

// With fewer spray spots than five the fill comes after the last one there is; with no scrub
// spots at all the brush's first release flushes: no step is left without an end.
TEST_F(ToiletTest, ShortSpotListsStillLetTheSprayAndBrushStepsEnd) {
    Open();
    ToiletScene& scene = *Scene();
    scene.listSprayMasking.resize(2);
    scene.listScrubSpot.clear();
    scene.CheckAuthoredData();
    EXPECT_EQ(scene.SpraySpotsNeeded(), 2);
    scene.flyKiller->Inactivate(false);
    scene.SetState(ToiletScene::State::Cleaner);
    WaitForStep(ToiletScene::State::Cleaner);
    scene.cleaner->CollisionAdd();
    EXPECT_FALSE(scene.cleaner->FillStarted());
    scene.cleaner->CollisionAdd();
    EXPECT_TRUE(scene.cleaner->FillStarted());
    WaitForStep(ToiletScene::State::Brush);

    ASSERT_TRUE(child.Press(scene.brush->Owner()));
    child.MoveBy({-1, 0});
    child.Release();
    EXPECT_EQ(scene._state, ToiletScene::State::Flush);
}

}  // namespace
}  // namespace lumeko::testing
