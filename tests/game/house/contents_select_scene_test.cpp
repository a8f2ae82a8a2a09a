/*
 * Checks what the house hub does on arrival, and how it answers taps, against simulated time. The
 * tests put the progress and the static values STAGE_FROM, STAGE_CLEAR and CLEAR_INTERACT into
 * DataMNG before the hub loads, because the arrival uses them to choose between greeting, room
 * celebration, ending and playground award. They then step the engine to just before and just
 * after a change and look at animations, live sounds, tappable places and stored progress. DataMNG
 * is a shared instance, so its values carry over from one arrival to the next within a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/ui/input_feed.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/interactive_object.h"
#include "game/house/contents_select.h"
#include "game/house/contents_tami.h"
#include "tests/game/house/house_fixture.h"

namespace lumeko::testing {
namespace {

class ContentsSelectTest : public HouseTest {
protected:
    // Marks the rooms clean, then sets STAGE_CLEAR to false so that the arrival takes the room
    // path; with true it would take the playground award path instead.
    void CleanRooms(std::initializer_list<int> rooms) {
        for (int room : rooms) DataMNG::Instance().ClearInteraction(room);
        DataMNG::STAGE_CLEAR = false;
    }
    engine::Vec3 PlacePosition(int room) { return Hub().places[static_cast<size_t>(room)]->Owner().Position(); }
    engine::Vec3 PlaceOffset(int room) {
        return Hub().places[static_cast<size_t>(room)]->Owner().GetComponent<InteractiveObject>()->particleOffset;
    }
    bool TutorialOpen() { return Hub().stickerTutorial->hand->ActiveSelf(); }
};

TEST_F(ContentsSelectTest, ArrivalFromTheStartGreetsThenFreesThePlacesAndLeavesALeftOverRoomAlone) {
    // -2 asks for the greeting. The arrival uses it up and leaves -1, so a later arrival does not
    // greet again on the same value.
    DataMNG::STAGE_FROM = -2;
    DataMNG::CLEAR_INTERACT = 3;
    Arrive();
    engine_.Step();
    EXPECT_TRUE(Live(ESoundType::Narration, "narr_clean_04"));
    EXPECT_EQ(DataMNG::STAGE_FROM, -1);
    const float length = SoundManager::Instance().GetNarrationByKey("narr_clean_04")->sourceData.length;
    // The next step runs for length - 0.2 seconds, so a missing or very short clip has to stop the
    // test here.
    ASSERT_GT(length, 0.5f);
    engine_.StepSeconds(length - 0.2f);
    EXPECT_TRUE(NoneTappable()) << "the places wait for the greeting";
    // Together the two steps reach about 0.1 s past the end of the narration, which is when the
    // places are freed.
    engine_.StepSeconds(0.3);
    EXPECT_TRUE(AllTappable());
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, 3);
    EXPECT_TRUE(DataMNG::Instance().stickerGetTutorial) << "no tutorial shows, so the flag is kept";
    EXPECT_FALSE(TutorialOpen());
}

TEST_F(ContentsSelectTest, KitchenJustCleanedSparklesAtOnceRejoicesTwoSecondsThenFreesThePlaces) {
    CleanRooms({1});
    // With the flag still true this first sticker would open the tutorial, and the places would
    // stay off after the celebration.
    DataMNG::Instance().stickerGetTutorial = false;
    DataMNG::CLEAR_INTERACT = 1;
    Arrive();
    engine_.Step();
    EXPECT_TRUE(Live(ESoundType::Effect, "contents_particle_02"));
    engine::Object& particle = *Hub().objParticleClears[0];
    EXPECT_TRUE(particle.ActiveSelf());
    // The sparkle sits 0.3 above the place's own particle offset, unlike the tap particle, which
    // uses the offset alone.
    const engine::Vec3 expected = PlacePosition(1) + PlaceOffset(1) + engine::Vec3{0, 0.3f, 0};
    EXPECT_NEAR(engine::Distance(particle.Position(), expected), 0, 1e-4f);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, -1);
    EXPECT_EQ(PlaceAnimation(1), "clean");
    EXPECT_EQ(PlaceAnimation(0), "dirty");
    EXPECT_EQ(TamiAnimation(), "joy");
    EXPECT_TRUE(Live(ESoundType::Effect, "contents_tami_joy"));
    EXPECT_TRUE(Blocked());
    // 1.8 s and then 2.1 s bracket the two-second celebration. NoneTappable looks at the rooms
    // alone, while AllTappable also needs the lead character and the playground entry.
    engine_.StepSeconds(1.8);
    EXPECT_TRUE(NoneTappable());
    engine_.StepSeconds(0.3);
    EXPECT_TRUE(AllTappable());
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(TamiAnimation(), "idle_01") << "back to the idle loop";
}

TEST_F(ContentsSelectTest, LastRoomCleanedPlaysTheEndingAndMakesEveryRoomDirtyAtTenPointTwoSeconds) {
    CleanRooms({0, 1, 2, 3, 4, 5});
    DataMNG& data = DataMNG::Instance();
    data.listSticker = {0, 1, 6, 12, 18, 24, 30, 36, 37};
    data.stickersInUse = {1, -1, -1, -1, -1, -1, 1};
    data.stickerGetTutorial = true;
    // Saved up front so that the stored copy holds these stickers before the ending rewrites the
    // room progress.
    DataMNG::SaveData();
    DataMNG::CLEAR_INTERACT = 5;
    Arrive();
    engine_.Step();
    EXPECT_TRUE(Live(ESoundType::Narration, "narr_clean_05"));
    EXPECT_TRUE(Live(ESoundType::Effect, "contents_particle_03"));
    EXPECT_TRUE(Hub().objParticleFull->ActiveSelf());
    EXPECT_EQ(TamiAnimation(), "ending");
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, -1);
    EXPECT_FALSE(TutorialOpen());

    // The steps from here add up to the times noted beside them. Pairs of checks enclose a change:
    // the reset cloud appears between 8.6 and 8.8 s, the rooms turn dirty between 10.1 and 10.3 s,
    // and the hub is freed between 14.8 and 14.95 s.
    engine_.StepSeconds(8.6);
    EXPECT_FALSE(Hub().animReset->Owner().ActiveSelf());
    engine_.StepSeconds(0.2);  // 8.8 s
    EXPECT_TRUE(Hub().animReset->Owner().ActiveSelf());
    EXPECT_EQ(Hub().animReset->CurrentAnimationName(0), "cloud");
    EXPECT_TRUE(Live(ESoundType::Effect, "contents_reset"));
    engine_.StepSeconds(1.3);  // 10.1 s
    for (int room = 0; room < ContentsSelect::kRoomCount; ++room) EXPECT_EQ(PlaceAnimation(room), "clean");
    // The store still has the last room clean here, so the reset is saved together with the
    // visible change and not when the ending starts.
    EXPECT_TRUE(Stored().IsInteractionClear(5));
    engine_.StepSeconds(0.2);  // 10.3 s
    const DataMNG stored = Stored();
    for (int room = 0; room < ContentsSelect::kRoomCount; ++room) {
        EXPECT_EQ(PlaceAnimation(room), "dirty") << room;
        EXPECT_FALSE(stored.IsInteractionClear(room)) << room;
    }
    EXPECT_EQ(stored.listSticker, data.listSticker);
    EXPECT_EQ(stored.stickersInUse, data.stickersInUse);
    EXPECT_TRUE(stored.stickerGetTutorial);
    engine_.StepSeconds(1.5);  // 11.8 s
    EXPECT_FALSE(Hub().animReset->Owner().ActiveSelf());
    EXPECT_EQ(TamiAnimation(), "idle_03");
    engine_.StepSeconds(3.0);  // 14.8 s
    EXPECT_TRUE(NoneTappable());
    EXPECT_TRUE(Blocked());
    engine_.StepSeconds(0.15);
    EXPECT_TRUE(AllTappable()) << "the ending always frees the hub, tutorial flag or not";
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(Live(ESoundType::Narration, "narr_clean_04"));
    EXPECT_TRUE(DataMNG::Instance().stickerGetTutorial);
}

TEST_F(ContentsSelectTest, EndingBringsTheFamilyUpAndDownAgain) {
    CleanRooms({0, 1, 2, 3, 4, 5});
    // Room 0 leads to the ending just as room 5 does in the test above: what counts is that the
    // full set is clean, not which room came last.
    DataMNG::CLEAR_INTERACT = 0;
    Arrive();
    engine::Object& family = *Hub().family->family;
    const float startY = family.Position().y;
    // The family starts 3 s into the ending, so 4.2 s is 1.2 s into its own movement, when it
    // stands at its upper position.
    engine_.StepSeconds(4.2);  // 1.2 s into the family
    EXPECT_NEAR(family.Position().y, -0.5f, 1e-3f);
    EXPECT_NEAR(Hub().family->bg->GetColor().a, 0.3f, 0.02f);
    EXPECT_TRUE(Live(ESoundType::Narration, "contents_tami_praise"));
    EXPECT_NE(Hub().family->Owner().GetComponentInChildren<engine::ParticleSystem>(), nullptr)
        << "the stars follow the family";
    engine_.StepSeconds(4.2);  // past 8.2 s
    EXPECT_NEAR(family.Position().y, -8, 1e-3f);
    EXPECT_NEAR(Hub().family->bg->GetColor().a, 0, 1e-3f);
    // The family ends no higher than it started, so it is out of view again to the same degree as
    // before the ending.
    EXPECT_LT(family.Position().y, startY + 1e-3f);
}

TEST_F(ContentsSelectTest, PlaygroundWinAwardsTheNextWallDecorationOrNothingWhenAllAreOwned) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int awarded;
        float freedAfter;
    };
    const std::vector<int> base = {0, 6, 12, 18, 24, 30};
    // The wall decorations are ids 36 to 41. Owning 36 and 37 gives 38 next; owning the whole
    // range gives -1, meaning no award.
    const Case cases[] = {{"two owned", {36, 37}, 38, 4.85f}, {"all owned", {36, 37, 38, 39, 40, 41}, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataMNG& data = DataMNG::Instance();
        // The list is rebuilt on each pass, since the first case adds a sticker to the shared
        // instance.
        data.listSticker = base;
        data.listSticker.insert(data.listSticker.end(), c.owned.begin(), c.owned.end());
        data.stickerGetTutorial = false;
        DataMNG::SaveData();
        const size_t before = data.listSticker.size();
        DataMNG::STAGE_CLEAR = true;
        DataMNG::CLEAR_INTERACT = 2;
        Arrive();
        const std::vector<int> stored = Stored().listSticker;
        if (c.awarded >= 0) {
            ASSERT_EQ(stored.size(), before + 1) << "saved before anything shows";
            EXPECT_EQ(stored.back(), c.awarded);
            EXPECT_TRUE(Blocked());
            // For the awarded case this checks at 4.75 s and again at 4.95 s, on either side of
            // the expected 4.85 s.
            engine_.StepSeconds(c.freedAfter - 0.1f);
            EXPECT_TRUE(Blocked());
            EXPECT_TRUE(NoneTappable());
            engine_.StepSeconds(0.2);
        } else {
            EXPECT_EQ(stored.size(), before);
            // Without an award there is nothing to wait for, so two frames are enough and
            // freedAfter is not used.
            engine_.Step(2);
        }
        EXPECT_FALSE(Blocked());
        EXPECT_TRUE(AllTappable());
        EXPECT_EQ(DataMNG::CLEAR_INTERACT, 2) << "the room celebration waits for the next arrival";
        DataMNG::CLEAR_INTERACT = -1;
    }
}

TEST_F(ContentsSelectTest, FirstStickerOpensTheTutorialAndKeepsThePlacesOffButNotTheUiButtons) {
    CleanRooms({1});
    DataMNG::CLEAR_INTERACT = 1;
    ASSERT_TRUE(DataMNG::Instance().stickerGetTutorial);
    Arrive();
    EXPECT_FALSE(Stored().stickerGetTutorial) << "saved at once, even if the child leaves now";
    // The stored flag is already false while the hub still reports the tutorial as due: the hub
    // remembers the decision itself, so saving early does not cancel the tutorial.
    EXPECT_TRUE(Hub().TutorialDue());
    engine_.StepSeconds(1.9);
    EXPECT_FALSE(TutorialOpen());
    engine_.StepSeconds(0.3);
    ASSERT_TRUE(TutorialOpen());
    const engine::Vec3 button = Hub().uiButtons[1]->Owner().Position();
    EXPECT_NEAR(engine::Distance(Hub().stickerTutorial->hand->Position(), button + engine::Vec3{-0.7f, -0.3f, 0}), 0,
                1e-3f);
    EXPECT_NEAR(engine::Distance(Hub().stickerTutorial->mask->Position(), button), 0, 1e-3f);
    // A long wait shows that no timer frees the places. Input as a whole is not blocked, which is
    // what lets the sticker book button below still work.
    engine_.StepSeconds(10);
    EXPECT_TRUE(NoneTappable());
    EXPECT_FALSE(Blocked());
    EXPECT_NEAR(Hub().stickerTutorial->bg->GetColor().a, 0.3f, 1e-3f);
    PressUi(1);
    engine_.StepSeconds(1.2);
    EXPECT_EQ(engine_->ActiveSceneName(), "reward");
    EXPECT_EQ(DataMNG::STAGE_FROM, 100);
}

TEST_F(ContentsSelectTest, StickerAfterTheBookWasOpenedShowsNoTutorial) {
    CleanRooms({1});
    DataMNG::Instance().stickerGetTutorial = false;  // what opening the sticker book does
    DataMNG::CLEAR_INTERACT = 1;
    Arrive();
    // Three seconds is past the 2.2 s by which the tutorial is open in the test above.
    engine_.StepSeconds(3);
    EXPECT_FALSE(TutorialOpen());
    EXPECT_TRUE(AllTappable());
}

TEST_F(ContentsSelectTest, CloudsFirstCrossInTenTwentyAndThirtySecondsThenEveryTwentyAtANewHeight) {
    // Loaded directly instead of through Arrive, which would let the fade-in time pass before
    // `start` is taken and shift the measured crossings.
    engine_.LoadNow(ContentsSelect::kSceneName);
    engine_.Step();  // BeforeFade starts the clouds
    const std::vector<engine::Ref<engine::Object>> clouds = Hub().clouds;
    ASSERT_EQ(clouds.size(), 3u);
    std::vector<std::vector<double>> resets(clouds.size());
    std::vector<float> lastX(clouds.size());
    for (size_t i = 0; i < clouds.size(); ++i) lastX[i] = clouds[i]->Position().x;
    const double start = engine_->Time().UnscaledTime();
    // The last expected crossing is at 70 s; 71 leaves room for it but stops before the second
    // cloud's next one at 80.
    while (engine_->Time().UnscaledTime() - start < 71) {
        engine_.Step();
        for (size_t i = 0; i < clouds.size(); ++i) {
            const engine::Vec3 p = clouds[i]->Position();
            // A cloud that starts over jumps right by more than 1 unit within a frame, which its
            // ordinary drift does not do. The new height is checked at that moment.
            if (p.x > lastX[i] + 1) {
                resets[i].push_back(engine_->Time().UnscaledTime() - start);
                EXPECT_GE(p.y, 1.7f);
                EXPECT_LE(p.y, 2.7f);
            }
            lastX[i] = p.x;
        }
    }
    const std::vector<std::vector<double>> expected = {{10, 30, 50, 70}, {20, 40, 60}, {30, 50, 70}};
    for (size_t i = 0; i < clouds.size(); ++i) {
        // Stops on a wrong count, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(resets[i].size(), expected[i].size()) << i;
        for (size_t k = 0; k < expected[i].size(); ++k) EXPECT_NEAR(resets[i][k], expected[i][k], 0.05) << i;
    }
}

TEST_F(ContentsSelectTest, DeveloperButtonsExistOnlyInDebugBuilds) {
    for (bool debug : {false, true}) {
        // The build kind has to be set before the hub loads, as the button list is made for that
        // arrival. The two extra entries are 2 and 3, which the next tests press.
        SetDebugBuild(debug);
        Arrive();
        EXPECT_EQ(Hub().uiButtons.size(), debug ? 4u : 2u);
    }
}

TEST_F(ContentsSelectTest, AllRoomsCleanButtonReloadsIntoTheEndingAndFreesTheHubWithTheTutorialFlagSet) {
    SetDebugBuild(true);
    Arrive();
    engine_.StepSeconds(1);
    PressUi(2);
    engine_.StepSeconds(1.2);
    // The button reloads the scene by itself, so this step and the fade-in wait repeat what Arrive
    // does after loading.
    engine_.Step();
    EXPECT_EQ(DataMNG::STAGE_FROM, 100);
    engine_.StepSeconds(ContentsSelect::kFadeInSeconds);
    engine_.Step();
    EXPECT_EQ(TamiAnimation(), "ending");
    // Longer than the 14.95 s by which the ending has freed the hub.
    engine_.StepSeconds(15);
    for (int room = 0; room < ContentsSelect::kRoomCount; ++room) EXPECT_EQ(PlaceAnimation(room), "dirty");
    EXPECT_TRUE(AllTappable());
    EXPECT_TRUE(DataMNG::Instance().stickerGetTutorial);
}

TEST_F(ContentsSelectTest, AllStickersButtonOwnsEveryStickerSoThePlaygroundHasNoneLeft) {
    SetDebugBuild(true);
    Arrive();
    engine_.StepSeconds(1);
    PressUi(3);
    engine_.StepSeconds(2.5);
    // Hub() dereferences this pointer, so the test must stop here if the hub is gone.
    ASSERT_NE(ContentsSelect::Instance(), nullptr);
    EXPECT_EQ(Hub().GetStickerIndex(), -1);
    EXPECT_TRUE(DataMNG::Instance().allStickerGet);
    EXPECT_EQ(DataMNG::Instance().listSticker.size(), 42u);
    EXPECT_EQ(Stored().listSticker.size(), 7u) << "not saved by the button";
}

TEST_F(ContentsSelectTest, TappingAPlaceLoadsItsRoomHubWithTheLeadCharactersPassion) {
    Arrive();
    engine_.Step();
    ASSERT_TRUE(AllTappable());
    const engine::Vec3 centre = PlacePosition(1) + engine::Vec3{0, 0.85f, 0};
    TapWorld(centre);
    // The animation starts some frames after the tap. The limit of 60 frames ends the wait on
    // failure and leaves the report to the check below.
    for (int frame = 0; frame < 60 && TamiAnimation() != "passion"; ++frame) engine_.Step();
    EXPECT_EQ(TamiAnimation(), "passion");
    EXPECT_TRUE(Live(ESoundType::Effect, "contents_particle_01"));
    EXPECT_TRUE(Hub().objParticleClick->ActiveSelf());
    EXPECT_NEAR(engine::Distance(Hub().objParticleClick->Position(), PlacePosition(1) + PlaceOffset(1)), 0, 1e-3f);
    engine_.StepSeconds(3.5);
    EXPECT_EQ(engine_->ActiveSceneName(), "kitchen_contents");
}

TEST_F(ContentsSelectTest, TappingTheHomeButtonOnScreenLoadsTheHomeScene) {
    // Connects the UI to the touch input, so the tap goes through the screen position; PressUi
    // calls the button's handlers directly and does not need this.
    engine::FeedUiFromInput(*engine_);
    Arrive();
    engine_.Step();
    TapWorld(Hub().uiButtons[0]->Owner().Position());
    engine_.StepSeconds(1.5);
    EXPECT_EQ(engine_->ActiveSceneName(), "3.Home");
}

TEST_F(ContentsSelectTest, TapOnTheLeadCharacterPlaysAHappyClipAndReturnsToTheIdleLoop) {
    Arrive();
    engine_.Step();
    ContentsTami& tami = *Hub().tami;
    TapWorld(tami.Owner().Position() + engine::Vec3{0, 0.9f, 0});
    // Either happy clip may play, so the name is read once and the expected sound key is built
    // from it.
    const std::string clip = TamiAnimation();
    EXPECT_TRUE(clip == "happy_01" || clip == "happy_02") << clip;
    EXPECT_TRUE(Live(ESoundType::Effect, "contents_tami_" + clip));
    engine_.StepSeconds(1.8);
    EXPECT_EQ(TamiAnimation(), "idle_01");
}

}  // namespace
}  // namespace lumeko::testing
