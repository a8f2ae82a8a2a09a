/*
 * Opens a fresh settings popup before each test and checks it from outside: its frame size, its
 * entry callbacks and its icons. The tests change the popup through its setters, step the engine,
 * and then read sizes or tap buttons. They all share the setting_ pointer that SetUp fills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/popup/setting.h"
#include "tests/shell/popup/popup_kind_fixture.h"

namespace {

using Norvu::Module::Popup::PopupBase;
using Norvu::Module::Popup::Setting;

class SettingPopupTest : public lumeko::testing::PopupKindTest {
protected:
    void SetUp() override {
        PopupKindTest::SetUp();
        setting_ = &Open<Setting>("PopupResources/Prefabs/Setting");
    }
    engine::Vec2 Frame() const { return SizeOf(setting_->backgroundImage->Rect()); }
    engine::Vec2 Column() const { return SizeOf(setting_->buttonsRectTr.Get()); }

    Setting* setting_ = nullptr;
};

TEST_F(SettingPopupTest, TheFrameKeepsItsMarginsAroundTheColumnWithOrWithoutTheConsentEntry) {
    engine_.Step(2);
    const engine::Vec2 full = Frame();
    // The margins are totals of both sides, so a column of 400 by 300 needs a frame of 492 by 492.
    // Column() is read again after each change, so the check holds for whatever size the column
    // has.
    EXPECT_EQ(full, (engine::Vec2{Column().x + 92, Column().y + 192}));
    setting_->GdprSettingButtonSetActive(false);
    engine_.Step(2);
    EXPECT_EQ(Frame(), (engine::Vec2{Column().x + 92, Column().y + 192}));
    EXPECT_LT(Frame().y, full.y) << "the frame shrinks with the column";
    setting_->GdprSettingButtonSetActive(true);
    engine_.Step(2);
    EXPECT_EQ(Frame(), full);
}

TEST_F(SettingPopupTest, EachEntryRunsItsOwnCallbackAndThePopupStays) {
    std::vector<std::string> log;
    setting_->SetButton2Text("Rate");
    setting_->SetButton3Text("Privacy");
    setting_->SetButton4Text("GDPR");
    // Each callback logs "?" if it is handed a popup other than the one under test.
    setting_->AddListenerButton2([&](PopupBase* p) { log.push_back(p == setting_ ? "like" : "?"); });
    setting_->AddListenerButton3([&](PopupBase* p) { log.push_back(p == setting_ ? "privacy" : "?"); });
    setting_->AddListenerButton4([&](PopupBase* p) { log.push_back(p == setting_ ? "gdpr" : "?"); });
    engine_.Step();
    // The tap order differs from the order of registration, so the log proves which callback each
    // button ran.
    Tap(*setting_->gdprSettingButton);
    Tap(*setting_->likeButton);
    Tap(*setting_->privacyButton);
    EXPECT_EQ(log, (std::vector<std::string>{"gdpr", "like", "privacy"}));
    EXPECT_EQ(setting_->likeText->GetText(), "Rate");
    EXPECT_EQ(setting_->privacyText->GetText(), "Privacy");
    EXPECT_EQ(setting_->gdprSettingText->GetText(), "GDPR");
    EXPECT_FALSE(setting_->Owner().IsDestroyed());
}

TEST_F(SettingPopupTest, TheIconsGoOntoTheirButtons) {
    // Two different sprites are used so that a swap between the buttons would be caught.
    const engine::Sprite like = SpriteOf(10, 10), privacy = SpriteOf(12, 12);
    setting_->SetLikeSprite(like);
    setting_->SetPriavcySprite(privacy);
    EXPECT_EQ(setting_->likeImage->GetSprite(), like);
    EXPECT_EQ(setting_->privacyImage->GetSprite(), privacy);
}

}  // namespace
