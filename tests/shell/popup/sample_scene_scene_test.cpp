/*
 * Runs the popup sample scene without rendering and uses its rows of test buttons and action lists
 * to open popups. The tests then look at the popup manager's stack, at the widgets of the popup on
 * top and at the captured log, which is where the sample's callbacks leave their traces. Popups
 * outside a track stay open side by side, while those of one track hide each other and may come
 * back. Many checks depend on the order of the sample's buttons and actions, so reordering them
 * there means changing the indices here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/engine.h"
#include "shell/popup/advertisement.h"
#include "shell/popup/affiliate.h"
#include "shell/popup/exception.h"
#include "shell/popup/home.h"
#include "shell/popup/image4_button.h"
#include "shell/popup/kidslock.h"
#include "shell/popup/popup_kind_templates.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/review_input.h"
#include "shell/popup/review_star.h"
#include "shell/popup/sample_scene.h"
#include "shell/popup/setting.h"
#include "shell/popup/simple_one_button.h"
#include "tests/support/test_engine.h"

namespace {

using namespace Norvu::Module::Popup;
using Button = Norvu::Module::Core::CustomUIButton;

class SampleSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPopupKindTemplates(*engine_);
        RegisterPopupSampleScene(*engine_);
        engine_.LoadNow(SampleScene::kSceneName);
        engine_.Step();
        sample_ = engine_->Find("SampleScene")->GetComponent<SampleScene>();
        ASSERT_NE(sample_, nullptr);
    }
    // The manager does not belong to the fixture, so its stack is emptied for the next test.
    void TearDown() override {
        while (Popups().ActiveCount() > 0) Popups().DestroyPopup();
    }

    PopupManager& Popups() { return PopupManager::Instance(); }
    PopupBase* Top() { return Popups().Top(); }
    // Calls the click handler alone and lets no time pass, unlike Tap, which plays the whole
    // pointer sequence and then waits.
    static void Click(const engine::Ref<engine::Button>& button) { button->OnPointerClick({}); }
    void Tap(Button& button) {
        button.OnPointerEnter({});
        button.OnPointerDown({});
        button.OnPointerUp({});
        engine_.StepSeconds(1.1);  // past the button's press guard and the scale-in
    }
    // False both for a hidden popup and for a destroyed one; the tests check the Ref itself where
    // the difference matters.
    static bool Shown(const engine::Ref<PopupBase>& popup) { return popup && popup->Owner().ActiveSelf(); }

    lumeko::testing::TestEngine engine_;
    // Exists before SetUp runs, so it also holds the lines logged while the scene loads.
    lumeko::testing::LogCapture log_;
    SampleScene* sample_ = nullptr;
};

TEST_F(SampleSceneTest, TheDirectRowOpensEveryKindWithItsLogLines) {
    // Keeps the test buttons shown while popups pile up; otherwise they would hide as soon as one
    // is open.
    sample_->isAutoHideTestButton = false;
    // In the order of the sample's buttons. The row has one more button at the end, index 9, which
    // destroys the top popup, hence the + 1 in the size check.
    const std::vector<std::pair<std::string, const std::type_info*>> expected = {
        {"OnClickSimpleOneButton", &typeid(SimpleOneButton)}, {"OnClickException", &typeid(Exception)},
        {"OnClickAdvertisement", &typeid(Advertisement)},     {"OnClickReviewStar", &typeid(ReviewStar)},
        {"OnClickReviewInput", &typeid(ReviewInput)},         {"OnClickKidslock", &typeid(Kidslock)},
        {"OnClickSetting", &typeid(Setting)},                 {"OnClickHome", &typeid(Home)},
        {"OnClickImage4Button", &typeid(Image4Button)}};
    ASSERT_EQ(sample_->simpleTestButtons.size(), expected.size() + 1);
    for (size_t i = 0; i < expected.size(); ++i) {
        Click(sample_->simpleTestButtons[i]);
        engine_.Step();
        PopupBase* top = Top();
        ASSERT_NE(top, nullptr) << expected[i].first;
        // typeid on the dereferenced pointer gives the exact class, whereas dynamic_cast would
        // also accept a derived one.
        EXPECT_EQ(typeid(*top), *expected[i].second) << expected[i].first;
        // -1 marks a popup that belongs to no track; the tracked settings popup further down has
        // 0.
        EXPECT_EQ(top->trackNumber, -1);
        EXPECT_TRUE(log_.Contains(expected[i].first + " onCreateed"));
    }
    EXPECT_EQ(Popups().ActiveCount(), 9) << "untracked popups stay open together";

    auto* images = dynamic_cast<Image4Button*>(Top());
    images->imageButtons[2].button->OnPointerClick({});
    EXPECT_TRUE(log_.Contains("Clicked image button 2"));

    Tap(*Top()->exitButton);
    const auto& lines = log_.Lines();
    // Both searches run over the same list of lines, so comparing the iterators compares the order
    // of logging. The asserts come first because a missing line would give the end iterator.
    const auto exitLine = std::find(lines.begin(), lines.end(), "Click exit button");
    const auto destroyedLine = std::find(lines.begin(), lines.end(), "OnClickImage4Button onDestroyed");
    ASSERT_NE(exitLine, lines.end());
    ASSERT_NE(destroyedLine, lines.end());
    EXPECT_LT(exitLine, destroyedLine) << "the caller's exit callback runs before the close";
    EXPECT_EQ(Popups().ActiveCount(), 8);
    Click(sample_->simpleTestButtons[9]);  // DestroyPopup
    // With the image popup gone, Home, opened just before it, is on top and is the one destroyed.
    EXPECT_TRUE(log_.Contains("OnClickHome onDestroyed"));
    EXPECT_EQ(Popups().ActiveCount(), 7);
}

TEST_F(SampleSceneTest, TheFactoryRowFillsEachKind) {
    sample_->isAutoHideTestButton = false;
    ASSERT_EQ(sample_->extensionTestButtons.size(), sample_->ExtensionActions().size());
    // No step between the clicks: all twelve popups are created in one go, and the stack keeps
    // them in click order with index 0 at the bottom.
    for (const auto& button : sample_->extensionTestButtons) Click(button);
    engine_.Step();
    ASSERT_EQ(Popups().ActiveCount(), 12);
    const auto& stack = Popups().Stack();
    EXPECT_NE(dynamic_cast<Exception*>(stack[0].Get()), nullptr);
    EXPECT_NE(dynamic_cast<SimpleOneButton*>(stack[3].Get()), nullptr);
    auto* ad = dynamic_cast<Advertisement*>(stack[4].Get());
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->titleText->GetText(), "팝업에 노출될 텍스트 내용");
    EXPECT_EQ(ad->advertisementImage->GetSprite(), sample_->adsTestSpr);
    EXPECT_EQ(dynamic_cast<ReviewStar*>(stack[5].Get())->titleText->GetText(), "리뷰 남겨 주실꺼죠?");
    auto* input = dynamic_cast<ReviewInput*>(stack[6].Get());
    EXPECT_EQ(input->placeholderText->GetText(), "내용입력");
    auto* lock = dynamic_cast<Kidslock*>(stack[7].Get());
    // rfind with position 0 tests for a prefix. Only the start of the title is compared; what
    // follows the bracket is left open.
    EXPECT_EQ(lock->titleText->GetText().rfind("부모님 확인 받으세요\n[", 0), 0u);
    auto* setting = dynamic_cast<Setting*>(stack[8].Get());
    EXPECT_EQ(setting->likeText->GetText(), "좋아요");
    EXPECT_EQ(setting->gdprSettingText->GetText(), "동의취소");
    EXPECT_NE(dynamic_cast<SimpleOneButton*>(stack[9].Get()), nullptr);
    auto* home = dynamic_cast<Home*>(stack[10].Get());
    EXPECT_EQ(home->confirmText->GetText(), "응");
    auto* affiliate = dynamic_cast<Affiliate*>(stack[11].Get());
    ASSERT_NE(affiliate, nullptr);
    EXPECT_EQ(affiliate->affiliateImage->GetSprite(), sample_->affiliateTestSpr);
    Tap(*affiliate->confirmButton);
    EXPECT_TRUE(log_.Contains("clicked button"));
    EXPECT_EQ(Popups().ActiveCount(), 12) << "a button callback leaves its popup open";
}

TEST_F(SampleSceneTest, TheSampleReviewLogShowsTheLengthNotTheWords) {
    // Index 6 of the factory actions opens the review text popup, the same place it has in the
    // stack of the previous test.
    sample_->ExtensionActions()[6]();
    engine_.Step();
    auto* input = dynamic_cast<ReviewInput*>(Top());
    ASSERT_NE(input, nullptr);
    input->contentsInput->SetText("my secret words");
    engine_.Step();
    Tap(*input->confirmButton);
    // "my secret words" has 2 + 1 + 6 + 1 + 5 = 15 characters.
    EXPECT_TRUE(log_.Contains("send message : 15 characters"));
    EXPECT_FALSE(log_.Contains("my secret words"));
}

TEST_F(SampleSceneTest, TheChildLockClosesOnSuccessOrAfterThreeWrongAnswers) {
    for (bool solve : {true, false}) {
        // A new capture for each pass, so that the "success" of the solved lock cannot be found
        // again in the failing one.
        lumeko::testing::LogCapture log;
        sample_->ExtensionActions()[7]();
        engine_.Step();
        auto* lock = dynamic_cast<Kidslock*>(Top());
        ASSERT_NE(lock, nullptr);
        Button* circles[] = {lock->circle1Button.Get(), lock->circle2Button.Get(), lock->circle3Button.Get()};
        for (int round = 0; round < (solve ? 1 : 3); ++round) {
            // Read again in each round, so the taps fit whatever order the lock asks for at that
            // time.
            const std::vector<int> order = lock->Order();
            // The same circles backwards: an order of {1, 2, 0} is answered with 0, 2, 1, which is
            // wrong from the first tap.
            const std::vector<int> taps = solve ? order : std::vector<int>{order[2], order[1], order[0]};
            for (int circle : taps) Tap(*circles[circle]);
        }
        EXPECT_EQ(Popups().ActiveCount(), 0) << (solve ? "solved" : "three wrong answers");
        EXPECT_EQ(log.Contains("success"), solve);
        EXPECT_TRUE(log.Contains("destroy"));
    }
}

TEST_F(SampleSceneTest, TheTrackChainHidesAndBringsBackTheSettingsPopup) {
    ASSERT_EQ(sample_->trackTestButtons.size(), 1u);
    Click(sample_->trackTestButtons[0]);
    engine_.StepSeconds(0.5);
    // The cast gives null for any other kind of popup, so the assert on the Ref checks the class
    // as well as the existence.
    engine::Ref<PopupBase> setting(dynamic_cast<Setting*>(Top()));
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->trackNumber, 0);
    EXPECT_TRUE(setting->canRewind);

    Tap(*dynamic_cast<Setting*>(setting.Get())->likeButton);
    EXPECT_TRUE(log_.Contains("clicked 좋아요 button"));
    engine::Ref<PopupBase> star(dynamic_cast<ReviewStar*>(Top()));
    ASSERT_TRUE(star);
    EXPECT_FALSE(Shown(setting)) << "hidden under the star popup of its track";

    Tap(*dynamic_cast<ReviewStar*>(star.Get())->startButtons[2]);
    // The callback receives index 2 and the log shows it plus one.
    EXPECT_TRUE(log_.Contains("start : 3"));
    engine::Ref<PopupBase> input(dynamic_cast<ReviewInput*>(Top()));
    ASSERT_TRUE(input);
    EXPECT_FALSE(Shown(star));
    // Hidden popups remain on the stack: settings, star and input.
    EXPECT_EQ(Popups().ActiveCount(), 3);

    // Closing the input popup unwinds the track: the star popup below it cannot be rewound and
    // goes too, and the settings popup returns, which takes the count from 3 to 1.
    Tap(*input->exitButton);
    EXPECT_FALSE(input) << "closed";
    EXPECT_FALSE(star) << "not rewindable: discarded with the input popup";
    EXPECT_TRUE(Shown(setting)) << "rewindable: back again";
    EXPECT_EQ(setting->Owner().LocalScale().x, 1.0f) << "no new scale-in";
    EXPECT_TRUE(log_.Contains("OnClickSimpleOneButton onDestroyed"));
    EXPECT_EQ(Popups().ActiveCount(), 1);

    Tap(*dynamic_cast<Setting*>(setting.Get())->privacyButton);
    EXPECT_TRUE(log_.Contains("clicked 개인정보 button"));
    EXPECT_NE(dynamic_cast<SimpleOneButton*>(Top()), nullptr);
    EXPECT_FALSE(Shown(setting));
    Popups().DestroyPopup();
    // Checked without a step, so the settings popup has to be shown again within DestroyPopup
    // itself.
    EXPECT_TRUE(Shown(setting));
}

// Auto-hide keeps its default here, unlike in the tests that click through whole rows. The canvas
// is looked at after a step each time, since its visibility follows the stack while the scene
// runs.
TEST_F(SampleSceneTest, TheTestButtonsHideWhileAnyPopupIsOnTheStack) {
    engine::Object* canvas = sample_->testUICanvas.Get();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->ActiveSelf());
    sample_->TrackActions()[0]();
    engine_.Step();
    EXPECT_FALSE(canvas->ActiveSelf());
    Tap(*dynamic_cast<Setting*>(Top())->gdprSettingButton);
    EXPECT_EQ(Popups().ActiveCount(), 2) << "the settings popup is hidden but still counts";
    EXPECT_FALSE(canvas->ActiveSelf());
    // The first call removes the upper popup and brings the settings popup back; the second
    // removes that one, and only then is the stack empty.
    Popups().DestroyPopup();
    Popups().DestroyPopup();
    engine_.Step();
    EXPECT_TRUE(canvas->ActiveSelf());
}

}  // namespace
