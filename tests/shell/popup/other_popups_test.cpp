#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "framework/localize/localize_resource_manager.h"
#include "shell/popup/home.h"
#include "shell/popup/image4_button.h"
#include "shell/popup/kidslock.h"
#include "tests/shell/popup/popup_kind_fixture.h"

namespace {

using Norvu::Module::Popup::Home;
using Norvu::Module::Popup::Image4Button;
using Norvu::Module::Popup::Kidslock;
using Norvu::Module::Popup::PopupBase;

class KidslockTest : public lumeko::testing::PopupKindTest {
protected:
    void SetUp() override {
        PopupKindTest::SetUp();
        lock_ = &Open<Kidslock>("PopupResources/Prefabs/Kidslock");
        lock_->AddListenerSuccess([this](PopupBase*) { ++successes_; });
        lock_->SetExitButton([this](PopupBase*) { ++exits_; });
        lock_->SetQuestion("[{0} → {1} → {2}]", "yellow", "green", "blue");
        engine_.Step();
    }
    Button& Circle(int index) const {
        Norvu::Module::Core::CustomUIButton* circles[] = {lock_->circle1Button.Get(), lock_->circle2Button.Get(),
                                                          lock_->circle3Button.Get()};
        return *circles[index];
    }
    bool White(int index) const { return Circle(index).scaleTarget->GetColor() == Kidslock::ACTIVE_COLOR; }
    std::string Expected() const {
        static const char* names[] = {"yellow", "green", "blue"};
        const auto& o = lock_->Order();
        return std::string("[") + names[o[0]] + " → " + names[o[1]] + " → " + names[o[2]] + "]";
    }
    void TapOrder(const std::vector<int>& circles) {
        for (int c : circles) Tap(Circle(c));
    }
    void WrongAnswer() {
        const auto& o = lock_->Order();
        TapOrder({o[1], o[0], o[2]});
        engine_.StepSeconds(0.35);
    }

    Kidslock* lock_ = nullptr;
    int successes_ = 0;
    int exits_ = 0;
};

TEST_F(KidslockTest, TheTitleNamesTheOrderAndTappingItSucceeds) {
    std::vector<int> sorted = lock_->Order();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lock_->titleText->GetText(), Expected());
    TapOrder(lock_->Order());
    EXPECT_EQ(successes_, 1);
    EXPECT_FALSE(lock_->Owner().IsDestroyed()) << "the caller closes it";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(White(i));
    Tap(Circle(0));
    EXPECT_EQ(successes_, 1) << "later taps only grey their circle";
}

TEST_F(KidslockTest, TheSameCircleTwiceIsWrongAndTapsDuringTheShakeAreIgnored) {
    const int first = lock_->Order()[0];
    const int other = lock_->Order()[1];
    TapOrder({first, first, other});
    EXPECT_EQ(successes_, 0);
    EXPECT_TRUE(engine_->Tweens().IsPlayingId(engine::TweenId(static_cast<const void*>(lock_))));
    const int untouched = 3 - first - other;
    Tap(Circle(untouched));
    EXPECT_TRUE(White(untouched)) << "ignored while shaking";
    EXPECT_EQ(lock_->TouchList().size(), 3u);
    engine_.StepSeconds(0.35);
    EXPECT_EQ(lock_->WrongCount(), 1);
    EXPECT_TRUE(lock_->TouchList().empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(White(i)) << i;
    EXPECT_EQ(lock_->titleText->GetText(), Expected()) << "a new question";
    EXPECT_FLOAT_EQ(lock_->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().x, 0);
    TapOrder(lock_->Order());
    EXPECT_EQ(successes_, 1) << "the new question can be answered";
}

TEST_F(KidslockTest, TheThirdWrongAnswerPressesTheExitButton) {
    WrongAnswer();
    WrongAnswer();
    EXPECT_EQ(exits_, 0);
    EXPECT_EQ(lock_->WrongCount(), 2);
    WrongAnswer();
    EXPECT_EQ(lock_->WrongCount(), 3);
    EXPECT_EQ(exits_, 1);
}

TEST_F(KidslockTest, NewQuestionsShuffleTheOrderAndTheCircles) {
    std::set<std::vector<int>> orders;
    std::set<std::vector<std::string>> placements;
    for (int i = 0; i < 12; ++i) {
        lock_->ResetQuestion();
        orders.insert(lock_->Order());
        std::vector<std::string> names;
        engine::Object& row = lock_->buttonsRect->Owner();
        for (int c = 0; c < row.ChildCount(); ++c) names.push_back(row.Child(c)->Name());
        placements.insert(names);
    }
    EXPECT_GT(orders.size(), 2u);
    EXPECT_GT(placements.size(), 2u);
}

TEST_F(KidslockTest, AnArabicPackShapesTheQuestion) {
    auto& localize = Norvu::Module::Localize::LocalizeResourceManager::Instance();
    localize.isUseArabic = true;
    lock_->SetQuestion("{0} {1} {2}", "أصفر", "أخضر", "أزرق");
    localize.isUseArabic = false;
    const char* names[] = {"أصفر", "أخضر", "أزرق"};
    const auto& o = lock_->Order();
    const std::string logical = std::string(names[o[0]]) + " " + names[o[1]] + " " + names[o[2]];
    EXPECT_EQ(lock_->titleText->GetText(), Norvu::Module::Localize::ShapeArabicText(logical));
    EXPECT_NE(lock_->titleText->GetText(), logical);
}

class KidslockWithoutQuestionTest : public lumeko::testing::PopupKindTest {};

TEST_F(KidslockWithoutQuestionTest, TapsOnlyGreyTheirCircles) {
    auto& lock = Open<Kidslock>("PopupResources/Prefabs/Kidslock");
    int successes = 0;
    lock.AddListenerSuccess([&](PopupBase*) { ++successes; });
    engine_.Step();
    for (auto* circle : {lock.circle1Button.Get(), lock.circle2Button.Get(), lock.circle3Button.Get()}) Tap(*circle);
    engine_.StepSeconds(0.5);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(lock.WrongCount(), 0);
    EXPECT_EQ(lock.circle1Button->scaleTarget->GetColor(), Kidslock::INACTIVE_COLOR);
}

class Image4ButtonTest : public lumeko::testing::PopupKindTest {};

TEST_F(Image4ButtonTest, OnlyTheLastTappedImageIsMarkedAndEachTapIsReported) {
    auto& popup = Open<Image4Button>("PopupResources/Prefabs/Image4Button");
    std::vector<int> reported;
    popup.onClickButton.AddListener([&](int index) { reported.push_back(index); });
    engine_.Step();
    ASSERT_EQ(popup.imageButtons.size(), 4u);
    popup.imageButtons[2].button->OnPointerClick({});
    popup.imageButtons[0].button->OnPointerClick({});
    EXPECT_EQ(reported, (std::vector<int>{2, 0}));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(popup.imageButtons[i].dim->Owner().ActiveSelf(), i == 0) << i;
        EXPECT_EQ(popup.imageButtons[i].check->Owner().ActiveSelf(), i == 0) << i;
    }
}

class HomePopupTest : public lumeko::testing::PopupKindTest {};

TEST_F(HomePopupTest, ASecondSubtitleLineGrowsTheFrameByItsHeight) {
    auto& home = Open<Home>("PopupResources/Prefabs/Home");
    home.SetTitleText("Leave the game?");
    home.SetSubTitleText("One line");
    home.SetButton1Text("Yes");
    engine_.Step(2);
    const float oneLine = SizeOf(home.subTitleText->Rect()).y;
    const float frameOneLine = SizeOf(home.backgroundImage->Rect()).y;
    home.SetSubTitleText("One line\nand another");
    engine_.Step(2);
    const float twoLines = SizeOf(home.subTitleText->Rect()).y;
    EXPECT_GT(twoLines, oneLine);
    EXPECT_FLOAT_EQ(SizeOf(home.backgroundImage->Rect()).y - frameOneLine, twoLines - oneLine);
    const float titleY = YOf(home.titleText->Rect());
    const float titleHeight = SizeOf(home.titleText->Rect()).y;
    EXPECT_FLOAT_EQ(YOf(home.subTitleText->Rect()), titleY - titleHeight - home.textInterval);
    EXPECT_FLOAT_EQ(SizeOf(home.backgroundImage->Rect()).x, SizeOf(home.titleText->Rect()).x + 260);
}

}  // namespace
