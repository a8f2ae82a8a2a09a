#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "shell/popup/exception.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/privacy_policy.h"
#include "shell/popup/simple_one_button.h"
#include "tests/shell/popup/popup_fixture.h"

namespace lumeko::testing {
namespace {

namespace Popup = Norvu::Module::Popup;
using Ref = engine::Ref<Popup::PopupBase>;
using Factory3 = Popup::PopupBase* (Popup::PopupExtension::*)(const std::string&, const std::string&,
                                                              Popup::PopupCallback, int, bool);

struct MessageCase {
    const char* name;
    Factory3 factory;
    bool exception;              // else SimpleOneButton
    bool wifiIcon;               // else the warning circle (exceptions only)
};

class MessageFactoryTest : public PopupTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageFactoryTest, OpensItsKindFilledAndUntrackedByDefault) {
    const MessageCase& c = GetParam();
    std::vector<Popup::PopupBase*> pressed;
    Ref popup = (Factory().*c.factory)("Title text", "Go", [&](Popup::PopupBase* p) { pressed.push_back(p); }, -1,
                                       false);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->trackNumber, -1);
    EXPECT_FALSE(popup->canRewind);
    Norvu::Module::Core::CustomUIButton* confirm = nullptr;
    if (c.exception) {
        auto* exception = dynamic_cast<Popup::Exception*>(popup.Get());
        ASSERT_NE(exception, nullptr) << c.name;
        EXPECT_EQ(exception->titleText->GetText(), "Title text");
        EXPECT_EQ(exception->confirmText->GetText(), "Go");
        const engine::Sprite& expected = c.wifiIcon ? Factory().wifiSprite : Factory().warningCircleSprite;
        EXPECT_EQ(exception->titleImage->GetSprite().GetTexture(), expected.GetTexture()) << c.name;
        confirm = exception->confirmButton.Get();
    } else {
        auto* simple = dynamic_cast<Popup::SimpleOneButton*>(popup.Get());
        ASSERT_NE(simple, nullptr) << c.name;
        EXPECT_EQ(simple->titleText->GetText(), "Title text");
        EXPECT_EQ(simple->confirmText->GetText(), "Go");
        confirm = simple->confirmButton.Get();
    }
    engine_.Step(2);
    ASSERT_NE(confirm, nullptr);
    Tap(*confirm);
    EXPECT_EQ(pressed, (std::vector<Popup::PopupBase*>{popup.Get()}));
    EXPECT_TRUE(popup) << "the confirm button leaves the popup open";
    WaitPressGap();
    Tap(*popup->exitButton);
    EXPECT_FALSE(popup) << "the exit button closes it";
    EXPECT_EQ(pressed.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Factories, MessageFactoryTest,
    ::testing::Values(MessageCase{"internet", &Popup::PopupExtension::CreateInternetExceptionOrNull, true, true},
                      MessageCase{"rpc", &Popup::PopupExtension::CreateRPCExceptionOrNull, true, false},
                      MessageCase{"service", &Popup::PopupExtension::CreateServiceExceptionOrNull, true, false},
                      MessageCase{"notification", &Popup::PopupExtension::CreateNotificationOrNull, false, false},
                      MessageCase{"app exit", &Popup::PopupExtension::CreateAppExitOrNull, false, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

TEST_F(PopupTest, FactoriesPassTrackAndRewindOn) {
    Ref settings = Factory().CreateNotificationOrNull("a", "b", {}, 0, true);
    Ref over = Factory().CreateRPCExceptionOrNull("c", "d", {}, 0);
    ASSERT_TRUE(settings);
    ASSERT_TRUE(over);
    EXPECT_EQ(over->trackNumber, 0);
    EXPECT_FALSE(settings->Owner().ActiveSelf());
    Popups().DestroyPopup();
    EXPECT_TRUE(settings->Owner().ActiveSelf());
}

TEST_F(PopupTest, AFactoryWhosePopupCannotOpenFillsNothingAndReturnsNull) {
    // A broken template under the kind's path (registered first, so it is kept): no popup component.
    engine_->RegisterTemplate(std::string(Manager::POPUP_PATHS[static_cast<size_t>(EType::Exception)]),
                              [](engine::Object&) {});
    LogCapture log;
    EXPECT_EQ(Factory().CreateInternetExceptionOrNull("t", "b", {}), nullptr);
    EXPECT_EQ(Popups().ActiveCount(), 0);
    EXPECT_FALSE(Dimmed());
    EXPECT_FALSE(log.Contains("Sprite를 지정할 수 없습니다")) << "nothing was filled";
}

struct LayoutCase {
    const char* title;
    const char* label;
};

class MessageLayoutTest : public PopupTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MessageLayoutTest, FramesFollowTheTitleAndButtonsTheirLabel) {
    const LayoutCase& c = GetParam();
    auto* simple = dynamic_cast<Popup::SimpleOneButton*>(Factory().CreateNotificationOrNull(c.title, c.label, {}));
    auto* exception = dynamic_cast<Popup::Exception*>(Factory().CreateInternetExceptionOrNull(c.title, c.label, {}));
    ASSERT_NE(simple, nullptr);
    ASSERT_NE(exception, nullptr);
    engine_.Step(3);
    const auto size = [](const auto& graphic) { return graphic->Rect()->DeclaredSize(); };
    const auto y = [](const auto& graphic) { return graphic->Rect()->AnchoredPosition().y; };

    const engine::Vec2 title = size(simple->titleText);
    const engine::Vec2 frame = size(simple->backgroundImage);
    const engine::Vec2 button = size(simple->confirmButton->scaleTarget);
    EXPECT_GT(title.x, 0);
    EXPECT_FLOAT_EQ(frame.x, title.x + 260);
    EXPECT_FLOAT_EQ(frame.y, button.y + 162 + title.y);
    EXPECT_FLOAT_EQ(button.x, size(simple->confirmText).x + 160);
    EXPECT_FLOAT_EQ(y(simple->titleText), -67);
    EXPECT_FLOAT_EQ(y(simple->confirmButton->scaleTarget), -(frame.y * 0.5f - button.y * 0.5f - 53));

    const engine::Vec2 eTitle = size(exception->titleText);
    const engine::Vec2 eFrame = size(exception->backgroundImage);
    const engine::Vec2 icon = size(exception->titleImage);
    const engine::Vec2 eButton = size(exception->confirmButton->scaleTarget);
    EXPECT_FLOAT_EQ(icon.y, exception->titleImage->NativeSize().y) << "the icon takes its own size";
    EXPECT_FLOAT_EQ(eFrame.x, eTitle.x + 260);
    EXPECT_FLOAT_EQ(eFrame.y, icon.y + 204 + eTitle.y + eButton.y);
    EXPECT_FLOAT_EQ(y(exception->titleImage), -67);
    EXPECT_FLOAT_EQ(y(exception->titleText), -109 - icon.y);
    EXPECT_FLOAT_EQ(eButton.x, size(exception->confirmText).x + 160);
    EXPECT_FLOAT_EQ(y(exception->confirmButton->scaleTarget), -(eFrame.y * 0.5f - eButton.y * 0.5f - 53));
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageLayoutTest,
                         ::testing::Values(LayoutCase{"Hi", "OK"},
                                           LayoutCase{"A much longer notice title\nwith a second line", "Continue"}));

TEST_F(PopupTest, EachMessageKindWarnsForTheOperationsItDoesNotTake) {
    struct Case {
        EType type;
        std::vector<std::string> unsupported;  // warnings of the calls below that the kind must log
    };
    const std::vector<std::string> common = {"Button2 Callback을를", "Button3Text를", "Button4Text를",
                                             "Button4 Callback을를"};
    const std::vector<Case> cases = {
        {EType::SimpleOneButton, {"SubTitleText를", "Sprite를"}},
        {EType::Exception, {"SubTitleText를"}},
        {EType::PrivacyPolicy, {"Sprite를"}},
    };
    for (Case c : cases) {
        c.unsupported.insert(c.unsupported.end(), common.begin(), common.end());
        Popup::PopupBase* popup = Popups().CreatePopup(c.type);
        ASSERT_NE(popup, nullptr);
        popup->Owner().SetName("Probe");
        LogCapture log;
        popup->SetTitleText("t");
        popup->SetSubTitleText("s");
        popup->SetSprite(Factory().wifiSprite);
        popup->SetButton1Text("b1");
        popup->AddListenerButton1([](Popup::PopupBase*) {});
        popup->AddListenerButton2([](Popup::PopupBase*) {});
        popup->SetButton3Text("b3");
        popup->SetButton4Text("b4");
        popup->AddListenerButton4([](Popup::PopupBase*) {});
        popup->SetExitButton([](Popup::PopupBase*) {});
        std::vector<std::string> expected;
        for (const std::string& what : c.unsupported) expected.push_back("Probe 은 " + what + " 지정할 수 없습니다.");
        std::vector<std::string> warned = log.Lines();
        std::sort(expected.begin(), expected.end());
        std::sort(warned.begin(), warned.end());
        EXPECT_EQ(warned, expected) << "kind " << static_cast<int>(c.type) << ": supported calls log nothing";
        Popups().DestroyPopup();
    }
}

TEST_F(PopupTest, PrivacyPolicyBodyKeepsItsLinksReadyAtOnce) {
    auto* popup = dynamic_cast<Popup::PrivacyPolicy*>(
        Factory().CreatePrivacyPolicyOrNull("Title", "Read the <link=\"terms\">terms</link>.", "Agree", {}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->subTitleText->GetText(), "Read the <link=\"terms\">terms</link>.");
    const engine::TextLayout& layout = popup->subTitleText->Layout();
    EXPECT_EQ(layout.linkIds, (std::vector<std::string>{"terms"}));
    EXPECT_FALSE(layout.links.empty()) << "the link has its hit box before any frame ran";
}

}  // namespace
}  // namespace lumeko::testing
