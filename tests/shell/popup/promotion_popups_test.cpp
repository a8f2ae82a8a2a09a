/*
 * Opens the two promotion popups and checks how the button follows the picture and the label, and
 * what a press reports. OpenPromotion puts the parts of either kind into one Promotion, so the
 * parameterised tests need not know which popup they hold. Sizes are read only after the engine
 * has stepped, because the layout has to catch up with a new sprite or text. A separate test
 * covers the advertisement's title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/popup/advertisement.h"
#include "shell/popup/affiliate.h"
#include "tests/shell/popup/popup_kind_fixture.h"

namespace {

using Norvu::Module::Popup::Advertisement;
using Norvu::Module::Popup::Affiliate;
using Norvu::Module::Popup::PopupBase;

// The parts both promotion kinds share, so one test covers both.
struct Promotion {
    // Plain pointers into the open popup, valid only as long as it exists.
    PopupBase* popup;
    engine::UiImage* picture;
    engine::UiText* label;
    Norvu::Module::Core::CustomUIButton* button;
};

class PromotionPopupTest : public lumeko::testing::PopupKindTest, public ::testing::WithParamInterface<bool> {
protected:
    Promotion OpenPromotion() {
        // True opens the advertisement and false the affiliate popup; the name function at the
        // suite's instantiation has to use the same order.
        if (GetParam()) {
            auto& ad = Open<Advertisement>("PopupResources/Prefabs/Advertisement");
            return {&ad, ad.advertisementImage.Get(), ad.confirmText.Get(), ad.confirmButton.Get()};
        }
        auto& affiliate = Open<Affiliate>("PopupResources/Prefabs/Affiliate");
        return {&affiliate, affiliate.affiliateImage.Get(), affiliate.confirmText.Get(), affiliate.confirmButton.Get()};
    }
    static engine::RectTransform* ButtonRect(const Promotion& p) { return p.button->scaleTarget->Rect(); }
};

TEST_P(PromotionPopupTest, TheButtonHangsTwentyIntoThePictureWhateverItsHeight) {
    Promotion p = OpenPromotion();
    p.popup->SetSprite(SpriteOf(400, 200));
    engine_.Step(2);
    EXPECT_EQ(SizeOf(p.picture->Rect()), (engine::Vec2{400, 200})) << "native size";
    const float shortY = YOf(ButtonRect(p));
    const float buttonHeight = SizeOf(ButtonRect(p)).y;
    // Y grows upwards from the picture's centre. A picture 200 high has its lower edge at -100,
    // and the button's centre plus half its height has to reach -80.
    EXPECT_FLOAT_EQ(shortY + buttonHeight * 0.5f, -100 + 20) << "upper edge 20 above the picture's lower edge";

    p.popup->SetSprite(SpriteOf(400, 300));
    engine_.Step(2);
    // At a height of 300 the lower edge lies at -150 instead of -100, so the button moves down by
    // 50.
    EXPECT_FLOAT_EQ(YOf(ButtonRect(p)), shortY - 50) << "half of the extra 100";
}

TEST_P(PromotionPopupTest, TheButtonIs160WiderThanItsLabel) {
    Promotion p = OpenPromotion();
    p.popup->SetButton1Text("Go");
    engine_.Step(2);
    const float shortLabel = SizeOf(p.label->Rect()).x;
    const float shortButton = SizeOf(ButtonRect(p)).x;
    EXPECT_FLOAT_EQ(shortButton, shortLabel + 160);
    p.popup->SetButton1Text("Go to the store and have a look");
    engine_.Step(2);
    const float longLabel = SizeOf(p.label->Rect()).x;
    EXPECT_GT(longLabel, shortLabel);
    // Button and label grow by the same amount, so the 160 is a fixed margin and not a share of
    // the width.
    EXPECT_FLOAT_EQ(SizeOf(ButtonRect(p)).x - shortButton, longLabel - shortLabel);
}

TEST_P(PromotionPopupTest, TheButtonReportsThePopupAndLeavesItOpen) {
    Promotion p = OpenPromotion();
    std::vector<PopupBase*> reported;
    p.popup->AddListenerButton1([&](PopupBase* popup) { reported.push_back(popup); });
    engine_.Step();
    Tap(*p.button);
    Tap(*p.button);
    engine_.Step();
    // Two taps give two reports, each with the popup itself, so the first press does not use up
    // the listener.
    EXPECT_EQ(reported, (std::vector<PopupBase*>{p.popup, p.popup}));
    EXPECT_FALSE(p.popup->Owner().IsDestroyed());
}

// The returned strings become part of the test names, which gtest requires to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, PromotionPopupTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Advertisement" : "Affiliate"; });

class AdvertisementTest : public lumeko::testing::PopupKindTest {};

TEST_F(AdvertisementTest, TakesItsTitleOnlyThroughSetPopUpTitle) {
    auto& ad = Open<Advertisement>("PopupResources/Prefabs/Advertisement");
    ad.SetPopUpTitle("A game about trains");
    // Capturing starts after the accepted title, so the expected message can only come from the
    // SetTitleText call.
    lumeko::testing::LogCapture log;
    ad.SetTitleText("ignored");
    EXPECT_EQ(ad.titleText->GetText(), "A game about trains");
    EXPECT_TRUE(log.Contains(ad.Owner().Name() + " 은 TitleText를 지정할 수 없습니다."));
}

}  // namespace
