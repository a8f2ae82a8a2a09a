#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/input_feed.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/data_mng.h"
#include "shell/home/home_popup_rules.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/side_ads.h"
#include "shell/popup/review_input.h"
#include "shell/popup/review_star.h"
#include "tests/shell/home/home_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

using Keys = Norvu::Module::CommonScene::HomePopupKeys;

class HomeSceneTest : public HomeFixture {
protected:
    /// Marks the stand-in's notice, affiliate event and cross-promotion as already shown, so the
    /// chain goes straight to the review step.
    void NothingDue() {
        // The notice's interval counts from this time, so a showing just now keeps it from coming
        // up.
        store_->SetString(Keys::NOTICE_TIME_KEY, std::to_string(HomeNowMs()));
        store_->SetString(std::string(Keys::AFFILIATE_RESET_TIME_KEY) + "event_1", "1767225600000");
        store_->SetString(std::string(Keys::AFFILIATE_LAST_SHOW_TIME) + "event_1",
                          std::to_string(HomeNowMs()));
        // Both keys are needed: without the matching reset time the round robin would start over
        // and drop the appear mark, and the cross-promotion would be due again.
        store_->SetString(Keys::POPUP_RESET_TIME_KEY, "1767225600000");
        store_->SetString(Keys::POPUP_APPEAR_KEY, "1767225600000");
    }
    static int64_t HomeNowMs() {
        // Wall time, since the stored times are compared with the real date and not with the
        // engine's frames.
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

TEST_F(HomeSceneTest, TheChainShowsNoticeAffiliateAndCrossPromotionOneAfterAnother) {
    ASSERT_TRUE(FetchInit());
    StartHome();
    ASSERT_TRUE(RunUntilPopup("SimpleOneButton")) << "first start: the notice at once";
    EXPECT_TRUE(Home()->hiddenBlock->ActiveSelf()) << "the screen is blocked while the chain runs";
    EXPECT_FALSE(Top()->exitButton->Owner().ActiveSelf()) << "its one button is the only way on";
    // The showing is marked as the popup opens, before its button is tapped.
    EXPECT_TRUE(store_->HasKey(Keys::NOTICE_TIME_KEY));

    TapTopButton();
    ASSERT_TRUE(RunUntilPopup("Affiliate"));
    TapTopButton();
    ASSERT_FALSE(opened_.empty());
    EXPECT_NE(opened_.back().find("/event/1"), std::string::npos) << "the event link through the safe opener";

    ASSERT_TRUE(RunUntilPopup("Advertisement"));
    // The mark is the reset value of the init record, stored while the popup is still open;
    // NothingDue sets the same value to keep the popup away.
    EXPECT_EQ(store_->GetString(Keys::POPUP_APPEAR_KEY), "1767225600000");
    EXPECT_EQ(store_->GetInt(Keys::NORVU_POPUP_SHOW_IDX_KEY), 1) << "the lowest view order first";
    TapTopButton();
    EXPECT_EQ(host_->CallsTo("showAppPage").size(), 1u);
    EXPECT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); })) << "the review step unblocks";
    EXPECT_EQ(Top(), nullptr);
}

TEST_F(HomeSceneTest, ASecondVisitWithNothingDueOpensNoPopup) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    StartHome();
    ASSERT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); }));
    // A popup opened late by the chain would have these frames to appear.
    engine_.Step(30);
    EXPECT_EQ(Top(), nullptr);
    // The count starts at 1, and one turn taken makes it 2.
    EXPECT_EQ(store_->GetInt(Keys::REVIEW_COUNT_KEY), 2) << "the review step was reached once";
}

TEST_F(HomeSceneTest, TheReviewPromptOpensOnTheThirdTurnOncePerProcess) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    // A count of 3 makes this visit's turn a prompting one; taking it raises the count to 4.
    store_->SetInt(Keys::REVIEW_COUNT_KEY, 3);
    StartHome();
    ASSERT_TRUE(RunUntilPopup("ReviewStar"));
    // The popup has to go first, or the check below would find this one and not a second.
    PopupManager::Instance().DestroyPopup();
    StartHome();  // back home in the same process
    engine_.Step(30);
    EXPECT_EQ(Top(), nullptr);
    // Still 4: the second visit took no turn at all, since the check runs once per process. The
    // fixture resets that check around each test.
    EXPECT_EQ(store_->GetInt(Keys::REVIEW_COUNT_KEY), 4);
}

TEST_F(HomeSceneTest, AReviewAnswerAfterTheHomeScreenHasGoneIsStillRecorded) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    StartHome();
    ASSERT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); }));
    // Opened directly, because the count is at 2 here and the chain would not prompt.
    Home()->ShowReviewStarPopup();
    ASSERT_TRUE(RunUntilPopup("ReviewStar"));
    static_cast<Norvu::Module::Popup::ReviewStar*>(Top())->onClickStar.Invoke(1);
    ASSERT_TRUE(RunUntilPopup("ReviewInput"));
    auto* input = static_cast<Norvu::Module::Popup::ReviewInput*>(Top());
    input->contentsInput->SetText("two stars, the sofa is hard");
    // Set before the confirm, so that the answer is still on its way when the scene is replaced.
    Scenario("slow=1");
    input->confirmButton->onComplete.Invoke();
    engine_.LoadNow("intro");  // the child leaves before the service answers
    // With the scene gone, the answer has to be recorded without it.
    ASSERT_EQ(Home(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return store_->GetInt(Keys::REVIEW_SENT_KEY) == 1; }))
        << "the answer came after the home screen had gone";
    EXPECT_FALSE(store_->GetString(Keys::REVIEW_TIME_KEY).empty());
    ASSERT_EQ(Sent("/review").size(), 1u);
}

TEST_F(HomeSceneTest, AStallingPictureHoldsNeitherPlayNorTheChainForLong) {
    using Clock = std::chrono::steady_clock;
    // Real seconds: the picture stalls on the service's side, which the engine's simulated time
    // does not measure.
    const auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    // Below the two 15 s attempts a stalled picture used to take, with room for a machine busy
    // enough to triple the picture's own timeout; the attempt counts below judge the rest.
    const double bound = HomeScene::POPUP_PICTURE_TIMEOUT_SECONDS * 8;
    ASSERT_TRUE(FetchInit());
    store_->SetString(Keys::NOTICE_TIME_KEY, std::to_string(HomeNowMs()));  // the event's picture first
    Scenario("stall_images=30");

    // The chain alone: each picture waited for once, within the bound, then its popup without it.
    auto start = Clock::now();
    StartHome();
    ASSERT_TRUE(RunUntilPopup("Affiliate"));
    EXPECT_LT(seconds(start), bound);
    PopupManager::Instance().DestroyPopup();
    // The pictures are waited for separately, so the second gets the full bound again.
    start = Clock::now();
    ASSERT_TRUE(RunUntilPopup("Advertisement"));
    EXPECT_LT(seconds(start), bound);
    PopupManager::Instance().DestroyPopup();
    ASSERT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); }, 5));
    // A picture given up on is not asked for again, which would lengthen the wait.
    for (const char* picture : {"/images/event_1.png", "/images/popup_1.png"})
        EXPECT_EQ(Sent(picture).size(), 1u) << picture << ": one attempt";
}

TEST_F(HomeSceneTest, PlayWorksThroughTheScreenWhileAPictureStalls) {
    ASSERT_TRUE(FetchInit());
    // With the notice out of the way the event comes first, so the chain stands still on its
    // picture.
    store_->SetString(Keys::NOTICE_TIME_KEY, std::to_string(HomeNowMs()));
    Scenario("stall_images=30");
    StartHome();
    engine_.StepSeconds(0.5);
    ASSERT_TRUE(Home()->hiddenBlock->ActiveSelf()) << "the chain is waiting for the picture";
    ChildPlayer child(engine_);
    // A tap and not a call to OnButtonPlay: it goes through the UI's raycast, so it would fail if
    // the blocker covered the play button.
    ASSERT_TRUE(child.TapUi(Home()->playButton->Owner()));
    ASSERT_TRUE(RunUntil([&] { return introArrivals_ > 0; }, 3)) << "play works while the picture loads";
}

TEST_F(HomeSceneTest, PlayBeforeTheCrossPromotionPictureOpensNothingOverTheNextScene) {
    ASSERT_TRUE(FetchInit());
    store_->SetString(Keys::NOTICE_TIME_KEY, std::to_string(HomeNowMs()));
    // The cross-promotion alone stays due, so its picture is the one under way when play is
    // pressed.
    store_->SetString(std::string(Keys::AFFILIATE_RESET_TIME_KEY) + "event_1", "1767225600000");
    store_->SetString(std::string(Keys::AFFILIATE_LAST_SHOW_TIME) + "event_1", std::to_string(HomeNowMs()));
    StartHome();
    Home()->OnButtonPlay();  // the cross-promotion picture is still on its way
    ASSERT_TRUE(RunUntil([&] { return introArrivals_ > 0; }));
    // Time for the picture to arrive in the next scene, where a chain still running would open its
    // popup.
    engine_.StepSeconds(3);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(store_->GetInt(Keys::REVIEW_COUNT_KEY, 1), 1) << "no review step in that visit";
}

TEST_F(HomeSceneTest, PlayLeavesOnceAfterAPauseEvenWithTimeStopped) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    StartHome();
    // With scaled time at 0, the pause can end only if it counts unscaled time.
    engine_->Time().SetTimeScale(0);
    Home()->OnButtonPlay();
    Home()->OnButtonPlay();
    // 0.15 s falls short of the 0.2 s pause, and 0.2 s more brings the total to 0.35 s, past it.
    engine_.StepSeconds(0.15);
    EXPECT_EQ(introArrivals_, 0) << "0.2 s pause first";
    engine_.StepSeconds(0.2);
    EXPECT_EQ(introArrivals_, 1);
    engine_.StepSeconds(1);
    EXPECT_EQ(introArrivals_, 1) << "two taps, one load";
    EXPECT_TRUE(EventLogged("game_entry_home_start"));
    EXPECT_EQ(DataMNG::STAGE_FROM, -2);
}

TEST_F(HomeSceneTest, AfterPlaySettingsAndBackAreRefusedUntilTheNextSceneLoads) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    StartHome();
    engine_.StepSeconds(1.5);  // the fade-in
    ChildPlayer child(engine_);
    ASSERT_TRUE(child.TapUi(Home()->playButton->Owner()));
    // Within play's pause before leaving, a second finger goes for settings, then back.
    ASSERT_TRUE(child.TapUi(Home()->settingButton->Owner()));
    EXPECT_EQ(Top(), nullptr) << "no settings popup over the leaving title screen";
    child.PressBack();
    // Also a check of the test itself: had the scene already changed, a refused tap would prove
    // nothing.
    EXPECT_EQ(introArrivals_, 0) << "still within the pause";
    ASSERT_TRUE(RunUntil([&] { return introArrivals_ > 0; }, 3));
    engine_.StepSeconds(1);
    EXPECT_EQ(Top(), nullptr);
    EXPECT_EQ(introArrivals_, 1);
    EXPECT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked())
        << "the back button's fade to black did not run";
}

TEST_F(HomeSceneTest, ThePlayButtonPulsesBetweenItsScaleAndNinetyPercent) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    StartHome();
    engine::Object& play = Home()->playButton->Owner();
    float smallest = 1, largest = 0;
    // 240 frames are 4 s at 60 a second. One way of the pulse takes 1.6 s, twice the 0.8 s below,
    // so a full round of 3.2 s with both its ends falls within the samples.
    for (int frame = 0; frame < 60 * 4; ++frame) {
        engine_.Step();
        smallest = std::min(smallest, play.LocalScale().x);
        largest = std::max(largest, play.LocalScale().x);
    }
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_NEAR(largest, 1.0f, 0.01f);
    // Half a way (0.8 s) later the scale has moved by about half the pulse, whichever way.
    const float before = play.LocalScale().x;
    engine_.StepSeconds(0.8);
    // 0.8 s is half of one way and the whole way is 0.1, so the change is about 0.05. A turn
    // inside those 0.8 s would make it smaller, so the length of the sampling above matters.
    EXPECT_NEAR(std::abs(play.LocalScale().x - before), 0.05f, 0.02f);
}

TEST_F(HomeSceneTest, TheColumnFollowsTheInitRecordAndRetriesOnceWithoutOne) {
    StartHome();  // no init record yet: hidden, and asked for once more
    MoreApp::SideAds& column = *Home()->sideAds;
    EXPECT_FALSE(column.Owner().ActiveSelf());
    // The test has not asked for the record; the scene's own request brings it.
    ASSERT_TRUE(RunUntil([&] { return column.Owner().ActiveSelf(); })) << "the retried record switches it on";
    EXPECT_TRUE(column.moreApp->Owner().ActiveSelf());
    EXPECT_TRUE(column.youtube->Owner().ActiveSelf());
    EXPECT_FALSE(Norvu::Module::Server::ServerManager::Instance().ShowLog)
        << "request logging stays off in release builds";
}

TEST_F(HomeSceneTest, TheConsentSettingsEntryShowsOnlyWhenTheHostNeedsIt) {
    ASSERT_TRUE(FetchInit());
    NothingDue();
    StartHome();
    for (bool required : {false, true}) {
        // Set before the popup opens and changed between the two openings: the same scene must ask
        // the host afresh.
        host_->Returns(kAdmob, "isGdprSettingRequired", required);
        Home()->OnButtonSetting();
        engine_.Step();
        ASSERT_EQ(TopName(), "Setting");
        int shown = 0;
        for (auto* button : Top()->Owner().GetComponentsInChildren<Norvu::Module::Core::CustomUIButton>()) {
            // The exit button is left out of the count, which gives 2 buttons, or 3 with the
            // consent entry.
            shown += button != Top()->exitButton.Get() ? 1 : 0;
        }
        EXPECT_EQ(shown, required ? 3 : 2) << required;
        // Closed before the next round, or the old popup could be the one counted.
        PopupManager::Instance().DestroyPopup();
        engine_.Step();
    }
}

}  // namespace
}  // namespace lumeko::testing
