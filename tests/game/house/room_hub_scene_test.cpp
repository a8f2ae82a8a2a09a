/*
 * Loads room hub scenes into the fixture's engine, lets game time run and checks what the player
 * would see, hear and be able to touch. A test first sets saved progress in DataMNG, then calls
 * Arrive with the hand-over pair, then moves time with Run or RunUntil and compares sounds,
 * positions, animations and flags. Progress and hand-over values outlast a scene load, so they
 * must be in place before Arrive, and a test that loads several times sees what the earlier load
 * left. A hub reference belongs to one loaded scene; after a reload the hub has to be found again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/house/room_hubs.h"
#include "tests/game/house/room_hub_fixture.h"

namespace lumeko::testing {
namespace {

// Tolerance for positions. The hover checks subtract it as well, so float noise around the rest
// height does not pass for movement.
constexpr float kPos = 1e-3f;

class HubSceneTest : public RoomHubTest {
protected:
    HubSceneTest() {
        RegisterRoomHubScenes(*engine_);
        // Covers the house hub and the activities of the living room and the playroom. The
        // kitchen's scenes are left out on purpose: AnActivityThatIsNotBuiltLeavesTheHubTappable
        // asserts that the first kitchen scene is not registered, so adding "dishWash" here would
        // fail it.
        AddStandIns({"contents_select", "pot", "sofa", "frame", "box", "rug", "board"});
    }

    /// Loads the hub as the scene loader leaves it: STAGE_FROM and STAGE_CLEAR already handed over.
    template <class Hub>
    Hub& Arrive(const std::string& scene, int from, bool clear) {
        // Both values go in before the load, because the hub takes them up during its start and a
        // later change would come too late for the scenery.
        DataMNG::STAGE_FROM = from;
        DataMNG::STAGE_CLEAR = clear;
        engine_.LoadNow(scene);
        engine_.Step();  // the scene's start hook
        Hub* hub = engine_->FindFirst<Hub>();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }
    /// Runs until the fade-in is over and the hub's AfterFade has run.
    void OpenScreen() { Run(1.05); }

    // True when no input is disabled, so EXPECT_FALSE on it proves that at least one button is
    // off, not that all are. An empty list also gives true; the scene data test checks that each
    // hub has three.
    bool ButtonsEnabled(RoomHub& hub) {
        bool all = true;
        for (const auto& input : hub.inputs)
            all = all && input->Enabled();
        return all;
    }
    engine::Object& Find(const std::string& name) {
        engine::Object* object = engine_->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Looks the length up on the narration that is live now and returns 0 if there is none. Call
    // it after the sound has started and before it ends, or waits computed from it become too
    // short.
    float NarrationLength(const char* key) {
        auto* live = SoundManager::Instance().GetNarrationByKey(key);
        return live != nullptr ? live->sourceData.length : 0;
    }
};

// Scene data: each button loads its activity's first scene; every list the hub needs is full.
TEST_F(HubSceneTest, EveryHubLoadsTheFirstScenesOfItsActivities) {
    struct Case {
        const char* scene;
        int room;
        std::vector<std::string> firstScenes;
    };
    // The order of the scene names matters, since the vectors are compared element by element with
    // hub.buttons. Position in that list plus three times the room number gives the activity index
    // that the other tests pass to Arrive: "table" is 1 * 3 + 1 = 4, "rug" is 4 * 3 + 1 = 13.
    const Case cases[] = {
        {"living_contents", 0, {"pot", "sofa", "frame"}},
        {"kitchen_contents", 1, {"dishWash", "table", "fridge"}},
        {"bathroom_contents", 2, {"toilet", "bathtub", "laundry"}},
        {"bed_contents", 3, {"makeup", "bed_trash", "iron"}},
        {"kids_contents", 4, {"box", "rug", "board"}},
        {"garden_contents", 5, {"tree", "dogIn", "pool"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        auto& hub = Arrive<RoomHub>(c.scene, 101, false);
        EXPECT_EQ(hub.Info().room, c.room);
        std::vector<std::string> scenes;
        for (const auto& button : hub.buttons)
            scenes.push_back(button->sceneName);
        EXPECT_EQ(scenes, c.firstScenes);
        EXPECT_EQ(hub.listIcon.size(), 3u);
        EXPECT_EQ(hub.inputs.size(), 3u);
        EXPECT_EQ(hub.objParticleClears.size(), 3u);
        ASSERT_NE(hub.Character(), nullptr);
        EXPECT_EQ(hub.Character()->index, c.room);
        // The completion path needs both: one walks in for the celebration, the other shows the
        // sticker box.
        EXPECT_TRUE(hub.Character()->tami && hub.Character()->stickerGetting);
        EXPECT_EQ(hub.bgmKey, "bgm_contents");
    }
}

TEST_F(HubSceneTest, FirstVisitHoversTheIconsNarratesThenEnablesAndHints) {
    // Arriving with 100 brings the greeting narration and the delayed buttons. Arriving with 1 and
    // no clear skips both, as BackFromAnActivityEnablesAtOnceWithoutCelebration shows.
    auto& hub = Arrive<LivingContents>("living_contents", 100, false);
    ASSERT_EQ(hub.listIcon.size(), 3u);
    // Rest heights are taken before time runs, as every hover check below is relative to them.
    std::vector<float> rest;
    for (const auto& icon : hub.listIcon)
        rest.push_back(icon->Position().y);
    // The icons start 0.2 s apart, at about 0, 0.2 and 0.4 s. The checks fall at 0.1, 0.3 and 0.6
    // s, so each of the first two finds one icon already below its rest height and the next one
    // still in place.
    Run(0.1);
    EXPECT_LT(hub.listIcon[0]->Position().y, rest[0] - kPos) << "the first icon hovers at once";
    EXPECT_NEAR(hub.listIcon[1]->Position().y, rest[1], kPos);
    Run(0.2);
    EXPECT_LT(hub.listIcon[1]->Position().y, rest[1] - kPos) << "the second 0.2 s later";
    EXPECT_NEAR(hub.listIcon[2]->Position().y, rest[2], kPos);
    Run(0.3);
    EXPECT_LT(hub.listIcon[2]->Position().y, rest[2] - kPos);
    EXPECT_GE(hub.listIcon[0]->Position().y, rest[0] - 0.1f - kPos) << "no deeper than 0.1";
    EXPECT_FALSE(ButtonsEnabled(hub)) << "touch waits for the fade";

    ASSERT_TRUE(RunUntil([&] { return WasHeard("narr_clean_06"); }, 1));
    const double narration = FirstTime("narr_clean_06");
    // Read while the narration is still live; the assertion below catches a 0, which would make
    // the following waits meaningless.
    const float length = NarrationLength("narr_clean_06");
    ASSERT_GT(length, 0);
    EXPECT_FALSE(WasHeard("living_finish"));
    // The two waits bracket the end of the narration: buttons are still off 0.1 s before it and on
    // 0.1 s after it.
    Run(length - 0.1);
    EXPECT_FALSE(ButtonsEnabled(hub)) << "not before the narration ends";
    Run(0.2);
    EXPECT_TRUE(ButtonsEnabled(hub));
    ASSERT_TRUE(RunUntil([&] { return WasHeard("living_guide"); }, 5));
    // The hint comes 4 s after the narration ends, not 4 s after it starts: a narration of 3 s
    // would put the hint 7 s after its beginning.
    EXPECT_NEAR(FirstTime("living_guide") - narration, length + 4, 0.1);
    Run(0.2);
    // Counts buttons scaled above their resting size of 1; the extra 0.001 keeps rounding from
    // counting as a pulse.
    int pulsing = 0;
    for (const auto& button : hub.buttons)
        pulsing += button->Owner().LocalScale().x > 1.001f;
    EXPECT_EQ(pulsing, 1) << "one pending button pulses";
    ASSERT_TRUE(RunUntil([&] { return TimesOf("living_guide").size() == 2; }, 6));
    EXPECT_NEAR(TimesOf("living_guide")[1] - FirstTime("living_guide"), 4.8, 0.1) << "the hint repeats";
}

TEST_F(HubSceneTest, VisitToACleanRoomCelebratesWithoutHoverOrHint) {
    DataMNG& d = DataMNG::Instance();
    // Index 0 is a real choice and counts as done: with potLeft 0 and frame 0 all three buttons
    // end up clear. A check for "done" must therefore not treat 0 as unset.
    d.potLeft = 0, d.potRight = 1, d.isCleanSofa = true, d.frame = 0;
    auto& hub = Arrive<LivingContents>("living_contents", 100, false);
    EXPECT_TRUE(hub.listIcon.empty());
    EXPECT_FALSE(hub.buttons[1]->icon->Owner().ActiveSelf());
    OpenScreen();
    Run(0.1);
    EXPECT_TRUE(WasHeard("living_particle_05"));
    EXPECT_TRUE(WasHeard("living_finish"));
    EXPECT_FALSE(WasHeard("narr_clean_06"));
    EXPECT_TRUE(hub.objParticleFull->ActiveSelf());
    // The length is looked up before time moves, while the sound is live. The further 6 s exceed
    // the 4 s after which a hint would follow a narration, so silence here means that no hint was
    // scheduled.
    Run(NarrationLength("living_finish") + 6);
    EXPECT_TRUE(ButtonsEnabled(hub));
    EXPECT_FALSE(WasHeard("living_guide")) << "a clean room has no hint";
    for (const auto& button : hub.buttons)
        EXPECT_TRUE(button->_isClear);
}

TEST_F(HubSceneTest, ReturnFromTheFirstActivityCheersSavesAndMarksTheButtonDone) {
    // Activity 1 is the sofa, the button at index 1 of room 0. The scenery already shows it clean
    // on arrival, from the hand-over alone; the progress flag and the stored copy are checked
    // after the fade.
    auto& hub = Arrive<LivingContents>("living_contents", 1, true);
    EXPECT_TRUE(hub.sofa);
    EXPECT_TRUE(hub.objCleanSofa->ActiveSelf());
    EXPECT_FALSE(hub.objDirtySofa->ActiveSelf());
    EXPECT_EQ(hub.listIcon.size(), 2u) << "the sofa's icon no longer hovers";
    EXPECT_TRUE(hub.buttons[1]->_isClear);
    OpenScreen();
    Run(0.05);
    EXPECT_TRUE(WasHeard("living_elmivasti_joy"));
    EXPECT_TRUE(WasHeard("living_particle_02"));
    engine::Object& clear = *hub.objParticleClears[1];
    EXPECT_TRUE(clear.ActiveSelf());
    // The particle is placed from the button's position plus that button's own offset, so moving a
    // button in the scene data moves the expected point too.
    const engine::Vec3 expected = hub.buttons[1]->Owner().Position() + hub.buttons[1]->particleOffset;
    EXPECT_NEAR(engine::Distance(clear.Position(), expected), 0, kPos);
    EXPECT_TRUE(DataMNG::Instance().isCleanSofa);
    // Looks into the preference store itself, because the flag in memory would also be true if the
    // save had been forgotten.
    EXPECT_NE(Store().GetString("GameData", "").find("\"isCleanSofa\":true"), std::string::npos) << "saved";
    EXPECT_FALSE(ButtonsEnabled(hub)) << "while the character cheers";
    // The wait comes from the animation being played, so the test follows a change in the length
    // of the cheer.
    const float joy = hub.grandParents->rendering->GetAnimationEnd();
    Run(joy + 0.1);
    EXPECT_TRUE(ButtonsEnabled(hub));
    EXPECT_FALSE(Blocked());
    // Two activities are still open, so the room is not reported as complete; finishing the third
    // one sets this to 0 in ThirdActivityAwardsTheStickerAndReturnsToTheHouseHub.
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, -1);
    EXPECT_EQ(DataMNG::Instance().listSticker.size(), 7u);
    ASSERT_TRUE(RunUntil([&] { return WasHeard("living_guide"); }, 5));
    Run(0.2);
    EXPECT_FLOAT_EQ(hub.buttons[1]->Owner().LocalScale().x, 1) << "the done sofa gets no hint";
}

TEST_F(HubSceneTest, ReturnFromTheSecondActivityShowsThePhotoJustChosen) {
    // With the sofa saved and the picture handed over, two of three activities are done. The pots
    // stay open, so the hub must celebrate the picture without taking the completion path.
    DataMNG::Instance().isCleanSofa = true;
    DataMNG::TEMP_FRAME = 1;
    auto& hub = Arrive<LivingContents>("living_contents", 2, true);
    EXPECT_EQ(hub.animationFrame->Skin(), "party");
    EXPECT_EQ(hub.animationFrame->CurrentAnimationName(0), "living_contents/clean");
    OpenScreen();
    Run(0.05);
    // The choice held in TEMP_FRAME has become saved progress, although the picture showed it
    // before the screen opened.
    EXPECT_EQ(DataMNG::Instance().frame, 1);
    EXPECT_TRUE(hub.objParticleClears[2]->ActiveSelf());
    EXPECT_FALSE(hub._isClear);
    // Long enough for the cheer to end; the scene must still be the living room, since a room with
    // an open activity does not leave by itself.
    Run(2);
    EXPECT_TRUE(ButtonsEnabled(hub));
    EXPECT_EQ(engine_->ActiveSceneName(), "living_contents");
}

// The room's third activity: the sticker box, the lead character's visit, the reward narration,
// and the return to the house hub by itself.
TEST_F(HubSceneTest, ThirdActivityAwardsTheStickerAndReturnsToTheHouseHub) {
    struct Case {
        const char* name;
        bool allOwned;
    };
    for (const Case c : {Case{"sticker left", false}, Case{"all six owned", true}}) {
        SCOPED_TRACE(c.name);
        DataMNG& d = DataMNG::Instance();
        // The second pass runs in the same engine, so everything the first one left must be reset:
        // progress, heard sounds, the completed activity and the loading flag. Without clearing
        // heard_, FirstTime would return times from the first pass. Assigning a new value keeps d
        // bound to the same instance.
        d = DataMNG();
        // Sofa and picture are done, which makes the pots, activity 0, the last one. Their choice
        // waits in tempPot and should end up as potLeft 1 and potRight 2.
        d.isCleanSofa = true, d.frame = 0, d.tempPot = {1, 2};
        // With these in the list the award finds nothing left to give. Fresh data gets sticker 1,
        // appended at the end.
        if (c.allOwned)
            d.listSticker = {0, 1, 2, 3, 4, 5, 6, 12, 18, 24, 30, 36};
        // A copy, not a reference, as the hub appends to the list during the celebration.
        const auto before = d.listSticker;
        heard_.clear();
        DataMNG::CLEAR_INTERACT = -1;
        CommonOwn::SCENE_LOADING = false;
        auto& hub = Arrive<LivingContents>("living_contents", 0, true);
        EXPECT_TRUE(hub._isClear);
        RenderingObject& tami = *hub.grandParents->tami;
        ASSERT_TRUE(RunUntil([&] { return tami.GetAnimationName() == "walk"; }, 2))
            << "the celebration starts";
        // Time zero for the delays below is the first frame in which the walk is seen.
        const double start = Now();
        EXPECT_TRUE(Blocked()) << "touch stays blocked";
        EXPECT_EQ(d.potLeft, 1);
        EXPECT_EQ(d.potRight, 2);
        EXPECT_EQ(DataMNG::CLEAR_INTERACT, 0);
        auto expected = before;
        if (!c.allOwned)
            expected.push_back(1);
        EXPECT_EQ(d.listSticker, expected);
        engine::Object& panel = hub.grandParents->stickerGetting->Owner();
        EXPECT_EQ(panel.ActiveSelf(), !c.allOwned) << "the box shows only with a sticker";
        // Showing the sticker box takes 3.85 s more; without a new sticker the ending narration
        // follows after 1 s.
        const double ending = c.allOwned ? 1.0 : 4.85;
        ASSERT_TRUE(RunUntil([&] { return WasHeard("living_tami_ending"); }, 6));
        EXPECT_NEAR(FirstTime("living_tami_ending") - start, ending, 0.05);
        EXPECT_TRUE(hub.objParticleClears[0]->ActiveSelf()) << "the clear particle at the ending";
        EXPECT_FALSE(hub.objParticleFull->ActiveSelf());
        ASSERT_TRUE(RunUntil([&] { return WasHeard("living_get_reward"); }, 3));
        EXPECT_NEAR(FirstTime("living_get_reward") - FirstTime("living_tami_ending"), 2, 0.1);
        EXPECT_TRUE(WasHeard("living_particle_05"));
        EXPECT_TRUE(hub.objParticleFull->ActiveSelf());
        const float reward = NarrationLength("living_get_reward");
        // Brackets the leave time of reward + 1 s: at reward + 0.9 s no load may be running, at
        // reward + 1.1 s it must be.
        Run(reward + 0.9);
        EXPECT_FALSE(CommonOwn::SCENE_LOADING) << "1 s after the narration, not before";
        Run(0.2);
        EXPECT_TRUE(CommonOwn::SCENE_LOADING);
        EXPECT_FALSE(DataMNG::STAGE_CLEAR);
        Run(1.2);
        EXPECT_EQ(engine_->ActiveSceneName(), "contents_select") << "white fade back to the house hub";
        // The value survives the load, so it is still there once the house hub is active.
        EXPECT_EQ(DataMNG::CLEAR_INTERACT, 0);
    }
}

TEST_F(HubSceneTest, BackFromAnActivityEnablesAtOnceWithoutCelebration) {
    // Came back from the sofa without finishing it: nothing is marked, saved or celebrated, and
    // touch is free as soon as the fade ends.
    auto& hub = Arrive<LivingContents>("living_contents", 1, false);
    EXPECT_FALSE(hub.sofa);
    OpenScreen();
    Run(0.05);
    EXPECT_TRUE(ButtonsEnabled(hub));
    EXPECT_FALSE(WasHeard("living_elmivasti_joy"));
    EXPECT_FALSE(WasHeard("narr_clean_06"));
    for (const auto& clear : hub.objParticleClears)
        EXPECT_FALSE(clear->ActiveSelf());
    EXPECT_FALSE(DataMNG::Instance().isCleanSofa);
}

// A skip from a chain's first scene hands over -1: no button to celebrate, nothing breaks.
TEST_F(HubSceneTest, ClearWithoutAnActivityOfTheRoomShowsNoParticle) {
    auto& hub = Arrive<LivingContents>("living_contents", -1, true);
    OpenScreen();
    Run(3);
    for (const auto& clear : hub.objParticleClears)
        EXPECT_FALSE(clear->ActiveSelf());
    EXPECT_FALSE(WasHeard("living_particle_02"));
    EXPECT_TRUE(ButtonsEnabled(hub));
}

TEST_F(HubSceneTest, KitchenLooksUpItsOwnClearedKeys) {
    engine_->RegisterScene("table", [](engine::Scene&) {});
    // Activity 4 is button 1 of room 1, the table. The sink belongs to another activity and must
    // stay dirty, which shows that the hub maps the index to its own room.
    auto& hub = Arrive<KitchenContents>("kitchen_contents", 4, true);
    EXPECT_TRUE(hub._table);
    OpenScreen();
    Run(0.05);
    EXPECT_TRUE(WasHeard("ktichen_particle_02"));
    EXPECT_TRUE(WasHeard("kitchen_pim_joy"));
    EXPECT_TRUE(DataMNG::Instance().isCleanTable);
    EXPECT_EQ(hub.renderingSink->GetAnimationName(), "dirty") << "the sink follows the dish activity";
    EXPECT_TRUE(hub.listObjectTable[1]->ActiveSelf());
    EXPECT_FALSE(hub.listObjectTable[0]->ActiveSelf());
}

// The blocks share one engine and one DataMNG, so progress set in an earlier block is still there
// in the later ones; their order matters when one is added.
TEST_F(HubSceneTest, SceneryFollowsTheSavedStateAndTheHandOver) {
    {
        SCOPED_TRACE("living: frame saved as 1 on an earlier launch, pots not done");
        DataMNG::Instance().frame = 1;
        // A leftover choice that must lose: no activity was just finished, so the saved frame 1
        // decides. It gives the same "party" skin that TEMP_FRAME 1 gives in
        // ReturnFromTheSecondActivityShowsThePhotoJustChosen.
        DataMNG::TEMP_FRAME = 2;
        auto& hub = Arrive<LivingContents>("living_contents", 101, false);
        EXPECT_EQ(hub.animationFrame->Skin(), "party");
        EXPECT_EQ(hub.animationFrame->CurrentAnimationName(0), "living_contents/clean");
        engine_.Step();
        EXPECT_EQ(hub.animationPotLeft->Skin(), "old_1");
        EXPECT_EQ(hub.animationPotLeft->CurrentAnimationName(0), "living_contents/dirty");
        EXPECT_EQ(hub.animationPotRight->Skin(), "old_1");
    }
    {
        SCOPED_TRACE("living: pots done with tempPot [1, 2]");
        DataMNG& d = DataMNG::Instance();
        // A finished pot swaps its whole skeleton data rather than just the skin: 1 gives
        // "pot_tulip", 2 gives "pot_white", both with the "default" skin, where an unfinished pot
        // wears "old_1".
        d.potLeft = 1, d.potRight = 2, d.tempPot = {1, 2};
        auto& hub = Arrive<LivingContents>("living_contents", 101, false);
        engine_.Step();
        EXPECT_EQ(hub.animationPotLeft->Data().name, "pot_tulip");
        EXPECT_EQ(hub.animationPotRight->Data().name, "pot_white");
        EXPECT_EQ(hub.animationPotLeft->Skin(), "default");
        EXPECT_EQ(hub.animationPotRight->CurrentAnimationName(0), "living_contents/clean");
    }
    {
        SCOPED_TRACE("playroom: rug just finished with rugIndexProgress 1");
        DataMNG::Instance().rugIndexProgress = 1;
        auto& hub = Arrive<KidsContents>("kids_contents", 13, true);
        EXPECT_EQ(hub._rug, 1);
        auto* tent = hub.renderingTent->Owner().GetComponent<engine::SkeletonAnimation>();
        EXPECT_EQ(tent->Skin(), "heart");
        EXPECT_EQ(tent->CurrentAnimationName(0), "kids_contents/clean");
        // The rug was finished just now, so the clean animation runs as a one-time reveal. The
        // garden tree below was finished on an earlier visit and loops.
        EXPECT_FALSE(tent->GetCurrent(0)->Loop()) << "played once";
    }
    {
        SCOPED_TRACE("garden: tree 2 and the pool done");
        DataMNG& d = DataMNG::Instance();
        d.gardenTree = 2, d.isCleanPool = true;
        auto& hub = Arrive<GardenContents>("garden_contents", 101, false);
        auto* tree = hub.renderingTree->Owner().GetComponent<engine::SkeletonAnimation>();
        EXPECT_EQ(tree->Skin(), "star");
        EXPECT_EQ(tree->CurrentAnimationName(0), "clean");
        EXPECT_TRUE(tree->GetCurrent(0)->Loop());
        EXPECT_EQ(hub.renderingPool->GetAnimationName(), "clean");
        EXPECT_TRUE(hub.objParticleFountain->ActiveSelf());
        // The dog activity is still open, so the house stays dirty although tree and pool are
        // clean.
        EXPECT_EQ(hub.renderingHouse->GetAnimationName(), "01_garden_contents/dirty");
    }
}

TEST_F(HubSceneTest, GardenCloudsDriftAcrossAndComeBackFromTheRight) {
    auto& hub = Arrive<GardenContents>("garden_contents", 101, false);
    engine::Object& first = *hub.listCloud[0];
    Run(10.05);
    // The cloud restarts at x 9.5 and needs 20 s to reach -9, which is 0.925 per second. At 10.05
    // s it has moved about 0.05, to 9.45.
    EXPECT_GT(first.Position().x, 8.5f) << "back at the right edge after its first 10 s crossing";
    EXPECT_NEAR(first.Position().y, GardenContents::kCloudY, 0.5f + kPos);
    Run(10);
    // Half of a 20 s crossing leads to the midpoint, (9.5 - 9) / 2 = 0.25. The 0.05 s carried over
    // from the first wait put the cloud near 0.2, inside the tolerance.
    EXPECT_NEAR(first.Position().x, (9.5f - 9) / 2, 0.1f) << "the next crossings take 20 s";
}

TEST_F(HubSceneTest, TakingThePlayroomBoxPlacesTheClickParticleBelowTheButton) {
    auto& hub = Arrive<KidsContents>("kids_contents", 101, false);
    OpenScreen();
    Run(0.1);
    InteractiveObject& box = *hub.buttons[0];
    ASSERT_EQ(box.sceneName, "box");
    // Sets the hover flag by hand and calls the release hook directly, so this test needs no
    // camera or scripted pointer.
    box._isMouseOver = true;  // released over itself
    box.OnReleasedAdditional();
    Run(0.25);
    ASSERT_TRUE(hub.objParticleClick->ActiveSelf());
    // The offsets add up to 0.3 below the button, 0.5 - 0.8, with z lowered by 1.
    const engine::Vec3 expected =
        box.Owner().Position() + engine::Vec3{0, 0.5f, -1} - engine::Vec3{0, 0.8f, 0};
    EXPECT_NEAR(engine::Distance(hub.objParticleClick->Position(), expected), 0, kPos);
    EXPECT_TRUE(WasHeard("playroom_particle_01"));
    Run(0.4);
    EXPECT_EQ(engine_->ActiveSceneName(), "box");
}

TEST_F(HubSceneTest, TappingAPendingButtonLoadsItsActivityBehindTheLoadingScreen) {
    auto& hub = Arrive<LivingContents>("living_contents", 1, false);
    OpenScreen();
    engine::Camera* camera = engine_->FindFirst<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
    // Tap takes a world point, so the script needs the camera of the loaded scene to turn it into
    // a screen point. Set this after Arrive and before the tap; the captured pointer is meant for
    // this scene alone.
    script.SetWorldToScreen([camera](engine::Vec2 w) { return camera->WorldToScreen(engine::Vec3(w)).XY(); });
    InteractiveObject& frame = *hub.buttons[2];
    script.Tap(frame.Owner().Position().XY(), 6, engine::PointerKind::Mouse);
    Run(0.3);
    EXPECT_TRUE(WasHeard("eff_ui"));
    EXPECT_TRUE(WasHeard("living_particle_01"));
    ASSERT_TRUE(hub.objParticleClick->ActiveSelf());
    const engine::Vec3 expected = frame.Owner().Position() + frame.particleOffset + engine::Vec3{0, 0.5f, 0};
    EXPECT_NEAR(engine::Distance(hub.objParticleClick->Position(), expected), 0, kPos);
    ASSERT_TRUE(RunUntil([&] { return engine_->ActiveSceneName() == "frame"; }, 1));
    // The hub replaced the 1 given to Arrive with its own hand-over, so the activity starts with
    // 101 and no clear.
    EXPECT_EQ(DataMNG::STAGE_FROM, 101);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    EXPECT_TRUE(LoadingScreenUp());
}

TEST_F(HubSceneTest, AnActivityThatIsNotBuiltLeavesTheHubTappable) {
    auto& hub = Arrive<KitchenContents>("kitchen_contents", -2, false);
    OpenScreen();
    engine::Camera* camera = engine_->FindFirst<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
    script.SetWorldToScreen([camera](engine::Vec2 w) { return camera->WorldToScreen(engine::Vec3(w)).XY(); });
    ASSERT_FALSE(engine_->HasScene(hub.buttons[0]->sceneName)) << "this hub's activities are not built";
    script.Tap(hub.buttons[0]->Owner().Position().XY(), 6, engine::PointerKind::Mouse);
    Run(2);
    EXPECT_EQ(engine_->ActiveSceneName(), "kitchen_contents");
    // The tap must not leave touch blocked when there is no scene to load, or the player would be
    // stuck in the hub.
    EXPECT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
}

TEST_F(HubSceneTest, DeveloperClearAllRunsTheCompletionPathOnlyInDebugBuilds) {
    InstallApplication(false);
    auto& hub = Arrive<LivingContents>("living_contents", 101, false);
    OpenScreen();
    hub.ClearAll();
    hub.ResetData();
    Run(0.5);
    EXPECT_FALSE(DataMNG::Instance().IsInteractionClear(0)) << "release builds keep the progress";
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);

    // The hub is the same object as before; just the application changed. The build kind is
    // therefore checked when ClearAll is called, not when the scene loads.
    InstallApplication(true);
    hub.ClearAll();
    Run(1.2);
    // ClearAll loads the room again, so the old reference is of no use from here on and the new
    // hub has to be looked up.
    auto* reloaded = engine_->FindFirst<LivingContents>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(reloaded->_isClear);
    EXPECT_EQ(DataMNG::STAGE_FROM, 101);
    ASSERT_TRUE(RunUntil([&] { return WasHeard("living_tami_ending"); }, 8));
    // The reload arrived with 101, which names no activity of the room. The completion path
    // changes it to 0, and that selects particle 0 and the completed activity checked below.
    EXPECT_EQ(DataMNG::STAGE_FROM, 0) << "treated as the room's first activity";
    EXPECT_TRUE(reloaded->objParticleClears[0]->ActiveSelf());
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, 0);
    ASSERT_TRUE(RunUntil([&] { return engine_->ActiveSceneName() == "contents_select"; }, 15));
}

}  // namespace
}  // namespace lumeko::testing
