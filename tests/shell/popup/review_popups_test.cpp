/*
 * Drives the star rating and the review text popup through their widgets and checks what they
 * show, what they report and how their frames are sized. Each fixture opens its popup and
 * registers a listener that collects the results, so a test can compare everything reported so
 * far. Text and layout changes are mostly followed by a step before the outcome is read; the line
 * limit is the exception and is checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/popup/review_input.h"
#include "shell/popup/review_star.h"
#include "tests/shell/popup/popup_kind_fixture.h"

namespace {

using Norvu::Module::Popup::PopupBase;
using Norvu::Module::Popup::ReviewInput;
using Norvu::Module::Popup::ReviewStar;

class ReviewStarTest : public lumeko::testing::PopupKindTest {
protected:
    void SetUp() override {
        PopupKindTest::SetUp();
        star_ = &Open<ReviewStar>("PopupResources/Prefabs/ReviewStar");
        star_->SetColorStarSprite(colored_);
        star_->SetEmptyStarSpirte(empty_);
        star_->AddListenerStar([this](int index) { reported_.push_back(index); });
        engine_.Step();
    }
    /// "x" for a coloured star, "." for an empty one, left to right.
    std::string Stars() const {
        std::string shown;
        for (const auto& s : star_->startButtons) shown += s->scaleTarget->GetSprite() == colored_ ? 'x' : '.';
        return shown;
    }

    // Both sprites have the same size, so Stars relies on two separately made sprites comparing as
    // different.
    engine::Sprite colored_ = SpriteOf(8, 8);
    engine::Sprite empty_ = SpriteOf(8, 8);
    ReviewStar* star_ = nullptr;
    // Zero-based star indices in the order they were reported.
    std::vector<int> reported_;
};

TEST_F(ReviewStarTest, APressColoursUpToTheStarAndTheReleaseReportsItEvenOutside) {
    ASSERT_EQ(star_->startButtons.size(), 5u);
    EXPECT_EQ(Stars(), ".....");
    EXPECT_EQ(star_->CurSelectedStarIndex(), -1);
    auto& third = *star_->startButtons[2];
    third.OnPointerDown({});
    EXPECT_EQ(Stars(), "xxx..");
    EXPECT_TRUE(reported_.empty()) << "nothing is reported before the release";
    // The finger leaves the star before it is lifted; the release must still report index 2.
    third.OnPointerExit({});
    third.OnPointerUp({});
    EXPECT_EQ(reported_, std::vector<int>{2});
    EXPECT_EQ(star_->CurSelectedStarIndex(), 2);
    EXPECT_FLOAT_EQ(third.activeSize, 1.0f) << "a pressed star keeps its size";
}

TEST_F(ReviewStarTest, ALaterPressRedrawsFromScratch) {
    Tap(*star_->startButtons[4]);
    EXPECT_EQ(Stars(), "xxxxx");
    Tap(*star_->startButtons[0]);
    EXPECT_EQ(Stars(), "x....");
    EXPECT_EQ(reported_, (std::vector<int>{4, 0}));
    // Setting the empty sprite redraws all stars as empty and drops the selection back to -1, so
    // calling it late loses the player's choice.
    star_->SetEmptyStarSpirte(empty_);
    EXPECT_EQ(Stars(), ".....");
    EXPECT_EQ(star_->CurSelectedStarIndex(), -1);
}

TEST_F(ReviewStarTest, TheFrameFollowsTheRowAndTheTitle) {
    engine_.Step(2);
    const engine::Vec2 row = SizeOf(star_->starsRectTr.Get());
    const float title = SizeOf(star_->titleText->Rect()).y;
    // From top to bottom: 67, the title, 42, the row, 68. A row of 400 by 80 under a title 50 high
    // needs a frame of 660 by 307.
    EXPECT_EQ(SizeOf(star_->backgroundImage->Rect()), (engine::Vec2{row.x + 260, title + 67 + 42 + row.y + 68}));
    EXPECT_FLOAT_EQ(YOf(star_->titleText->Rect()), -67);
}

class ReviewInputTest : public lumeko::testing::PopupKindTest {
protected:
    void SetUp() override {
        PopupKindTest::SetUp();
        input_ = &Open<ReviewInput>("PopupResources/Prefabs/ReviewInput");
        // Reads inputedText at the moment of the call, so sent_ also proves that the popup stores
        // the text before it calls its listeners.
        input_->AddListenerButton1([this](PopupBase* popup) { sent_.push_back(popup->inputedText); });
        engine_.Step();
    }
    engine::InputField& Field() { return *input_->contentsInput; }
    bool SendEnabled() const { return input_->confirmButton->Interactouble; }

    ReviewInput* input_ = nullptr;
    std::vector<std::string> sent_;
};

TEST_F(ReviewInputTest, SendIsEnabledOnlyWhileTheFieldHoldsMoreThanBlanks) {
    EXPECT_FALSE(SendEnabled()) << "off from the first frame";
    EXPECT_EQ(input_->buttonImage->GetSprite(), input_->inactiveButtonSprite);
    struct Case {
        const char* text;
        bool enabled;
    };
    // The order matters: the empty text after " a " checks that the button is switched off again,
    // not merely off at the start.
    for (const Case& c : {Case{"   ", false}, Case{"\n\n", false}, Case{" a ", true}, Case{"", false},
                          Case{"\xE3\x80\x80", false}, Case{"좋아요", true}}) {
        Field().SetText(c.text);
        engine_.Step();
        EXPECT_EQ(SendEnabled(), c.enabled) << c.text;
        EXPECT_EQ(input_->buttonImage->GetSprite(), c.enabled ? input_->activeButtonSprite : input_->inactiveButtonSprite);
        const engine::Color label = input_->confirmText->GetColor();
        // Colour channels run from 0 to 1; scaled by 255, the label has to be within half a step
        // of 72 when enabled or 129 when disabled.
        EXPECT_NEAR(label.r * 255, c.enabled ? 72 : 129, 0.5) << c.text;
    }
}

TEST_F(ReviewInputTest, ASixthLineIsUndoneAtOnce) {
    Field().SetText("1\n2\n3\n4");
    // No engine step follows these edits, so the limit has to act within the change itself. The
    // fifth line is accepted; one more line feed would make six, and the field returns to its
    // previous text.
    Field().InsertText("\n5");
    EXPECT_EQ(Field().GetText(), "1\n2\n3\n4\n5");
    Field().InsertText("\n");
    EXPECT_EQ(Field().GetText(), "1\n2\n3\n4\n5");
    Field().InsertText("6");
    EXPECT_EQ(Field().GetText(), "1\n2\n3\n4\n56") << "typing on the fifth line goes on";
    // Seven line feeds make eight lines. The text is not cut to five; the old content stays.
    Field().SetText("\n\n\n\n\n\n\n");
    EXPECT_EQ(Field().GetText(), "1\n2\n3\n4\n56") << "a pasted text of too many lines is refused whole";
}

TEST_F(ReviewInputTest, TheCounterShowsTheLengthAgainst200WithoutStoppingTyping) {
    // 15 over the limit, to show that 200 is only displayed and not enforced.
    Field().SetText(std::string(215, 'a'));
    engine_.Step();
    EXPECT_EQ(Field().GetText().size(), 215u);
    EXPECT_EQ(input_->textLimitText->GetText(), "215/200");
    Field().SetText("리뷰 \xF0\x9F\x98\x80");
    engine_.Step();
    EXPECT_EQ(input_->textLimitText->GetText(), "5/200") << "two letters, a space and a surrogate pair";
}

TEST_F(ReviewInputTest, SendHandsOverTheTextOfThatMomentAndLeavesThePopupOpen) {
    Field().SetText("Lovely game");
    engine_.Step();
    Tap(*input_->confirmButton);
    // Edited after the press, so the sent text must be a copy taken at that time and not follow
    // the field.
    Field().SetText("Lovely game!!");
    engine_.Step();
    EXPECT_EQ(sent_, std::vector<std::string>{"Lovely game"});
    EXPECT_EQ(input_->inputedText, "Lovely game");
    EXPECT_FALSE(input_->Owner().IsDestroyed());
    Field().SetText(" ");
    // The step lets the button switch off for the blank text before it is tapped.
    engine_.Step();
    Tap(*input_->confirmButton);
    EXPECT_EQ(sent_.size(), 1u) << "a disabled send button ignores presses";
}

TEST_F(ReviewInputTest, TheFrameFollowsTheFieldTitleAndButton) {
    input_->SetButton1Text("Send it now");
    engine_.Step(2);
    const engine::Vec2 field = SizeOf(Field().Owner().GetComponent<engine::RectTransform>());
    const float title = SizeOf(input_->titleText->Rect()).y;
    const engine::Vec2 button = SizeOf(input_->buttonImage->Rect());
    EXPECT_FLOAT_EQ(button.x, SizeOf(input_->confirmText->Rect()).x + 160);
    const engine::Vec2 frame = SizeOf(input_->backgroundImage->Rect());
    // The 162 is the sum of the vertical gaps: 67 above the title, 20 below it, 22 between field
    // and button, and 53 under the button. The next two checks pin down the positions that follow
    // from it.
    EXPECT_EQ(frame, (engine::Vec2{field.x + 120, button.y + 162 + title + field.y}));
    EXPECT_FLOAT_EQ(YOf(Field().Owner().GetComponent<engine::RectTransform>()), -67 - title - 20);
    // Measured from the frame's centre. With a frame 500 high and a button 100 high the result is
    // -147, which puts the button's lower edge at -197, 53 above the frame's edge at -250.
    EXPECT_FLOAT_EQ(YOf(input_->buttonImage->Rect()), -(frame.y * 0.5f - button.y * 0.5f - 53));
}

}  // namespace
