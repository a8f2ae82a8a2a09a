/*
 * Drives the sticker book scene by taps and stepped time and checks what is shown, heard and
 * saved. Ui()._state runs through the tests: 0 with the menu closed, 1 with the category icons
 * out, 2 with a category's stickers in the bar; the close button leads back to 0. Saved flags are
 * set before Open, because the scene picks its tutorial and greeting from them. Sound counts add
 * up until sounds_->Clear(), so a test clears them before the action whose sounds it wants to
 * count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/input_event.h"
#include "engine/render/sprite_mask.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "tests/game/house/sticker_book_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec3;

// The helpers follow the scene's states in order: TutorialDone goes before the scene opens,
// OpenMenu needs state 0 and ChooseCategory state 1. A failed ASSERT inside a helper leaves just
// that helper, so the test itself runs on.
class StickerBookSceneTest : public StickerBookTest {
protected:
    /// No tutorial on this visit: it was done on an earlier one.
    void TutorialDone() {
        DataMNG::Instance().stickerSceneTutorial = false;
        DataMNG::SaveData();
    }
    void OpenMenu() {
        Tap(Ui().btnOpen->Owner());
        engine_.StepSeconds(1.3);
        ASSERT_EQ(Ui()._state, 1);
    }
    void ChooseCategory(int category) {
        Tap(Pictogram(category).Owner());
        engine_.StepSeconds(0.7);
        ASSERT_EQ(Ui()._state, 2);
    }
    // Gives 0 when no narration is live under the key, so it has to be asked while the narration
    // plays; the caller's lower bound on the length then catches a missing one.
    float NarrationLength(const char* key) {
        auto* live = Norvu::Module::Sound::SoundManager::Instance().GetNarrationByKey(key);
        return live == nullptr ? 0.0f : live->sourceData.length;
    }
    float IconScale(int category) { return Pictogram(category).spriteRendererPictogram->Owner().LocalScale().x; }
    engine::Object& Close() { return Ui().btnClose->Owner(); }
};

TEST_F(StickerBookSceneTest, FirstVisitSavesBothFlagsAtOnceAndAcceptsOnlyTheTutorialsTaps) {
    Open();
    EXPECT_TRUE(RewardScene::TUTORIAL);
    // Both flags are already false in the save while RewardScene::TUTORIAL is still true, so a
    // visit broken off at this point would find the tutorial flag cleared next time.
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved["stickerSceneTutorial"], false);
    EXPECT_EQ(saved["stickerGetTutorial"], false);
    EXPECT_FALSE(InputsEnabled());
    EXPECT_EQ(AnalyticsNames().back(), "contents_click_stickerbook");

    engine_.StepSeconds(1.25);
    EXPECT_EQ(sounds_->Count("reward_tami_disapointed"), 1);
    EXPECT_EQ(sounds_->Count("reward_tami_hi"), 0);
    EXPECT_EQ(Ui().tami->GetAnimationName(), "idle_03");
    const float greeting = NarrationLength("reward_tami_disapointed");
    ASSERT_GT(greeting, 0.5f);
    EXPECT_FALSE(InputsEnabled()) << "the buttons wait for the greeting";
    ASSERT_TRUE(Ui().mask->ActiveInHierarchy());
    const Vec3 open = Ui().btnOpen->Owner().Position();
    EXPECT_NEAR(Ui().maskInner->Owner().Position().x, open.x, 1e-4f);
    EXPECT_NEAR(Ui().maskInner->RectSize().x, 3.5f, 1e-4f);
    EXPECT_NEAR(Ui().hand->Position().x, open.x + 0.75f, 1e-4f);
    EXPECT_NEAR(Ui().hand->Position().y, open.y - 0.3f, 1e-4f);
    // The narration began somewhere within the 1.25 s already stepped, so its full length counted
    // from here runs past its end.
    engine_.StepSeconds(greeting);
    EXPECT_TRUE(InputsEnabled());

    // Only the open button answers in the closed state.
    Tap(Pictogram(5).Owner());
    EXPECT_EQ(Ui()._state, 0);
    sounds_->Clear();
    Tap(Ui().btnOpen->Owner());
    EXPECT_FALSE(Ui().mask->ActiveSelf());
    EXPECT_EQ(sounds_->Count("reward_select_01"), 0) << "the tutorial's open tap is silent";
    EXPECT_EQ(sounds_->Count("reward_x_appear"), 1);
    engine_.StepSeconds(1.3);
    ASSERT_EQ(Ui()._state, 1);
    ASSERT_TRUE(Ui().mask->ActiveSelf());
    EXPECT_NEAR(Ui().maskInner->Owner().Position().x, Pictogram(5).Owner().Position().x, 1e-4f);
    EXPECT_NEAR(Ui().maskInner->RectSize().x, 3, 1e-4f);

    // The close button and every other category are refused until a sticker is placed.
    Tap(Close());
    Tap(Pictogram(2).Owner());
    // The wait is as long as the one used for the menu's transitions, so a tap accepted by mistake
    // would show as a changed state by now.
    engine_.StepSeconds(1.3);
    EXPECT_EQ(Ui()._state, 1);
    EXPECT_EQ(sounds_->Count("reward_x_disappear"), 0);
    EXPECT_EQ(sounds_->Count("reward_select_01"), 0);

    Tap(Pictogram(5).Owner());
    EXPECT_EQ(sounds_->Count("reward_select_01"), 1);
    engine_.StepSeconds(0.6);
    ASSERT_EQ(Ui()._state, 2);
    // The mask itself stays on; only its inner part and the hand go, and maskStickerBar takes
    // over.
    EXPECT_TRUE(Ui().mask->ActiveSelf());
    EXPECT_FALSE(Ui().maskInner->Owner().ActiveSelf());
    EXPECT_FALSE(Ui().hand->ActiveSelf());
    ASSERT_TRUE(Ui().maskStickerBar->ActiveSelf());
    EXPECT_NEAR(Ui().maskStickerBar->Position().y, Bar().Owner().Position().y - 0.01f, 1e-4f);
    EXPECT_FALSE(Blocked());

    Tap(Close());
    engine_.StepSeconds(1.3);
    EXPECT_EQ(Ui()._state, 2) << "closing is refused during the tutorial";

    // Placing a sticker is what ends the tutorial. stickersInUse is indexed by category, and slot
    // 0 of category 5 is stored as 0.
    Tap(Slot(0).Owner());
    EXPECT_FALSE(RewardScene::TUTORIAL);
    EXPECT_FALSE(Ui().mask->ActiveSelf());
    EXPECT_EQ(Saved()["stickersInUse"][5], 0);
    Tap(Close());
    engine_.StepSeconds(1.3);
    EXPECT_EQ(Ui()._state, 0) << "after the placement the visit runs like any other";
}

// One visit: two flags written to the save before it, the narration expected, and the
// allStickerGet value expected in the save afterwards. That last value also decides which greeting
// the second visit should give.
struct GreetingCase {
    const char* name;
    bool tutorial;
    bool allStickers;
    const char* narration;
    bool allStickersAfter;
};

class GreetingTest : public StickerBookSceneTest, public ::testing::WithParamInterface<GreetingCase> {};

TEST_P(GreetingTest, PlaysTheGreetingOfTheVisitAndConsumesTheAllStickersNewsOnlyWithoutTutorial) {
    const GreetingCase& c = GetParam();
    DataMNG::Instance().stickerSceneTutorial = c.tutorial;
    DataMNG::Instance().allStickerGet = c.allStickers;
    DataMNG::SaveData();
    Open();
    engine_.StepSeconds(1.25);
    EXPECT_EQ(sounds_->Count(c.narration), 1);
    EXPECT_EQ(Saved()["allStickerGet"], c.allStickersAfter);
    // The celebration hangs on the narration and not on the allStickers input: on a first visit
    // with the news pending, the tutorial's greeting wins and no particles are expected.
    const bool celebration = std::string(c.narration) == "narr_clean_15";
    EXPECT_EQ(sounds_->Count("reward_particle_07"), celebration ? 1 : 0);
    EXPECT_EQ(ObjectsNamed("reward_particle_all"), celebration ? 1 : 0);
    if (celebration) EXPECT_EQ(Ui().tami->GetAnimationName(), "ending");
    engine_.StepSeconds(5);
    EXPECT_TRUE(InputsEnabled());

    sounds_->Clear();
    Open();  // the next visit greets plainly unless the news is still pending
    engine_.StepSeconds(1.25);
    // Traced for AllStickersOnTheFirstVisit: the first visit uses up the tutorial flag but leaves
    // allStickerGet true, so the second plays narr_clean_15 once and reward_tami_hi not at all.
    // For the other two cases the flag is false by then and the counts swap.
    const bool stillPending = c.allStickersAfter;
    EXPECT_EQ(sounds_->Count("narr_clean_15"), stillPending ? 1 : 0);
    EXPECT_EQ(sounds_->Count("reward_tami_hi"), stillPending ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Visits, GreetingTest,
    ::testing::Values(GreetingCase{"Plain", false, false, "reward_tami_hi", false},
                      GreetingCase{"AllStickers", false, true, "narr_clean_15", false},
                      GreetingCase{"AllStickersOnTheFirstVisit", true, true, "reward_tami_disapointed", true}),
    [](const ::testing::TestParamInfo<GreetingCase>& info) { return info.param.name; });

TEST_F(StickerBookSceneTest, AGreetingWithoutItsRowDoesNotWaitAndTheButtonsComeOnAtOnce) {
    // A data folder whose sound table lacks the greeting's row; every picture is a stand-in.
    const std::filesystem::path data = folder_ / "data";
    std::filesystem::create_directories(data / "sound/ScriptableObject");
    // The table is read through the Resources service still in place, so this must come before
    // SetService swaps in the cut-down folder.
    nlohmann::json table = nlohmann::json::parse(
        *engine_->FindService<engine::Resources>()->Text("sound/ScriptableObject/cleanup"));
    auto& rows = table["soundSourceList"];
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& r) { return r["key"] == "reward_tami_hi"; }),
               rows.end());
    // The temporary stream closes at the end of this statement, so the whole table is written
    // before the new Resources is made.
    std::ofstream(data / "sound/ScriptableObject/cleanup.json") << table.dump();
    std::filesystem::create_directories(data / "05_reward/spine");
    std::filesystem::copy_file(std::string(LUMEKO_SOURCE_DIR) + "/data/05_reward/spine/reward_tami.json",
                               data / "05_reward/spine/reward_tami.json");
    engine_->SetService(std::make_unique<engine::Resources>(data));
    TutorialDone();
    Open();
    // The two checks bracket the walk-in: the buttons are still off at 1.0 s and on by 1.25 s,
    // with no narration length added.
    engine_.StepSeconds(1.0);
    EXPECT_FALSE(InputsEnabled()) << "still walking in";
    engine_.StepSeconds(0.25);
    EXPECT_TRUE(InputsEnabled()) << "no narration to wait for";
}

TEST_F(StickerBookSceneTest, SwitchingCategoriesSwapsTheStickersInPlace) {
    TutorialDone();
    OpenAndSettle();
    OpenMenu();
    Tap(Pictogram(3).Owner());
    engine_.StepSeconds(0.55);
    const float up = RewardStickerbar::kOpenY - Half().y;
    EXPECT_NEAR(Bar().Owner().Position().y, up, 1e-3f);
    EXPECT_NEAR(Close().Position().y, 2.87f - Half().y, 1e-3f);
    // With a category open, trObject stands at scale 1 and y 0.8; the closing test expects 1.2 and
    // 0 once the menu is shut.
    EXPECT_NEAR(Ui().trObject->LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(Ui().trObject->LocalPosition().y, 0.8f, 1e-4f);
    EXPECT_EQ(Slot(0).type, 3);

    sounds_->Clear();
    Tap(Pictogram(4).Owner());
    // The reset sound without the appear sound tells a swap in place from the bar rising anew.
    EXPECT_EQ(sounds_->Count("reward_bar_reset"), 1);
    EXPECT_EQ(sounds_->Count("reward_bar_appear"), 0);
    EXPECT_TRUE(Blocked());
    // The type changes between the two looks: at 0.2 s the slots are under half size and still of
    // category 3, at 0.55 s they are back at full size as category 4.
    engine_.StepSeconds(0.2);
    EXPECT_LT(Slot(0).Owner().LocalScale().x, 0.5f) << "the slots shrink first";
    EXPECT_EQ(Slot(0).type, 3);
    engine_.StepSeconds(0.35);
    EXPECT_EQ(Slot(0).type, 4);
    EXPECT_FALSE(Blocked());
    EXPECT_NEAR(Slot(0).Owner().LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(Bar().Owner().Position().y, up, 1e-3f) << "the bar stays up";
    EXPECT_NEAR(Close().Position().y, 2.87f - Half().y, 1e-3f);
    EXPECT_FLOAT_EQ(Bar().offset, 0);
    // The chosen category's icon is hidden and the one chosen before comes back; the diffuse
    // material likewise passes from reward object 3 to 4.
    EXPECT_NEAR(IconScale(4), 0, 1e-4f);
    EXPECT_NEAR(IconScale(3), 1, 1e-4f);
    EXPECT_EQ(Bar().rewardObjects[4]->spriteRenderer->GetMaterial(), Bar().materialDiffuse);
    EXPECT_EQ(Bar().rewardObjects[3]->spriteRenderer->GetMaterial(), Bar().materialDefault);
}

TEST_F(StickerBookSceneTest, ClosingFromACategoryTakesTheBarDownAndGreetsAgain) {
    TutorialDone();
    OpenAndSettle();
    OpenMenu();
    ChooseCategory(3);
    sounds_->Clear();
    Tap(Close());
    EXPECT_EQ(sounds_->Count("reward_select_01"), 1);
    EXPECT_EQ(sounds_->Count("reward_x_disappear"), 1);
    EXPECT_TRUE(Blocked());
    // After 0.05 s icon 6 has begun to shrink while icon 0 is untouched, so the icons leave one
    // after another and not together.
    engine_.StepSeconds(0.05);
    EXPECT_LT(IconScale(6), 1) << "the last icon goes first";
    EXPECT_NEAR(IconScale(0), 1, 1e-4f);
    engine_.StepSeconds(1.1);
    EXPECT_EQ(Ui()._state, 0);
    EXPECT_FALSE(Blocked());
    EXPECT_NEAR(Bar().Owner().Position().y, RewardStickerbar::kClosedY - Half().y, 1e-3f);
    EXPECT_NEAR(Ui().trObject->LocalScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(Ui().trObject->LocalPosition().y, 0, 1e-4f);
    for (int c = 0; c < 7; ++c) EXPECT_NEAR(IconScale(c), 0, 1e-4f) << c;
    // The counts were cleared after the visit's first greeting, so this one was played by the
    // closing.
    EXPECT_EQ(sounds_->Count("reward_tami_hi"), 1);
    EXPECT_EQ(Bar().rewardObjects[3]->spriteRenderer->GetMaterial(), Bar().materialDefault);
    EXPECT_NEAR(Ui().btnOpen->Owner().LocalScale().x, 1, 1e-3f);
    EXPECT_TRUE(InputsEnabled());
}

TEST_F(StickerBookSceneTest, TheIdleSoundIsHeardOnlyWhileTheMenuIsClosed) {
    TutorialDone();
    OpenAndSettle();
    sounds_->Clear();
    engine_.StepSeconds(10);
    EXPECT_EQ(sounds_->Count("reward_tami_idle_02"), 2);
    OpenMenu();
    sounds_->Clear();
    // Both silent waits are longer than the 10 s in which two idle sounds were just heard, so an
    // idle timer still running would be caught.
    engine_.StepSeconds(12);
    ChooseCategory(0);
    engine_.StepSeconds(12);
    EXPECT_EQ(sounds_->Count("reward_tami_idle_02"), 0);
    Tap(Close());
    engine_.StepSeconds(1.3);
    sounds_->Clear();
    engine_.StepSeconds(10);
    EXPECT_GE(sounds_->Count("reward_tami_idle_02"), 1);
}

TEST_F(StickerBookSceneTest, BackLogsThePlayTimeAndReturnsToTheHouseHubByFade) {
    TutorialDone();
    // 100 leads back to contents_select, and STAGE_CLEAR starts true so that its reset on leaving
    // can be seen.
    DataMNG::STAGE_FROM = 100;
    DataMNG::STAGE_CLEAR = true;
    OpenAndSettle();
    Script().KeyPress(engine::Key::Escape);
    engine_.Step(3);
    EXPECT_EQ(AnalyticsNames().back(), "contents_playtime_stickerbook");
    EXPECT_TRUE(CommonOwn::SCENE_LOADING);
    EXPECT_FALSE(SceneMNG::IsLoadingScreenUp()) << "the sticker book leaves by the white fade";
    engine_.StepSeconds(1.2);
    EXPECT_EQ(engine_->ActiveSceneName(), "contents_select");
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

// BackSceneFor maps 101 to 106 to the room hubs and sends the other values in the table to
// contents_select. 100 and 107 lie just outside that range at either end, -1 and 5 far from it.
// EXPECT_STREQ compares the text and not the pointers.
TEST(RewardSceneBackTable, ReturnsToTheRoomHubItCameFromElseTheHouseHub) {
    const std::pair<int, const char*> cases[] = {
        {101, "living_contents"}, {102, "kitchen_contents"}, {103, "bathroom_contents"}, {104, "bed_contents"},
        {105, "kids_contents"},   {106, "garden_contents"},  {100, "contents_select"},   {-1, "contents_select"},
        {5, "contents_select"},   {107, "contents_select"},
    };
    for (const auto& [from, scene] : cases) EXPECT_STREQ(RewardScene::BackSceneFor(from), scene) << from;
}

}  // namespace
}  // namespace lumeko::testing
