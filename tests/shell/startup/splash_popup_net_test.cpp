/*
 * Opens the startup popups in a running splash, presses their buttons and checks what each press
 * leads to. One parameterised body covers the popups that stop the start, where the press must
 * quit the game and, for a forced update, open the store page first or in the same press. Two
 * further tests cover consent, one for the links in its text and one for storing the answer. The
 * popup is taken from the popup manager and compared with the scene's own record, so a popup that
 * is recorded but not shown fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "engine/assets/pack_delivery.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "engine/ui/graphic.h"
#include "framework/core/custom_ui_button.h"
#include "services/analytics/analytics_manager.h"
#include "shell/popup/exception.h"
#include "shell/popup/popup_base.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/privacy_policy.h"
#include "shell/popup/simple_one_button.h"
#include "shell/startup/check_internet_connect.h"
#include "shell/startup/privacy_policy_scene.h"
#include "tests/shell/startup/splash_fixture.h"

namespace {

using Norvu::Module::CommonScene::PrivacyPolicyScene;
using Norvu::Module::CommonScene::StartupPopupKind;
using Norvu::Module::Popup::PopupBase;
using Norvu::Module::Popup::PopupManager;

class SplashPopupTest : public lumeko::testing::SplashFixture {
protected:
    // Null when no popup is open. It is looked up afresh for each use, since a press can close the
    // popup.
    PopupBase* Top() { return PopupManager::Instance().Top(); }
    /// Presses and releases the top popup's one button over it, as a finger would.
    bool PressTopButton() {
        PopupBase* top = Top();
        if (top == nullptr) return false;
        for (auto* button : top->Owner().GetComponentsInChildren<Norvu::Module::Core::CustomUIButton>()) {
            // The exit button is of the same component type and may come first in the search even
            // when hidden, so it is passed over.
            if (button == top->exitButton.Get()) continue;
            // The events go straight to the component without a hit test, so the result does not
            // depend on layout or screen size.
            button->OnPointerEnter({});
            button->OnPointerDown({});
            button->OnPointerUp({});
            // True means that a button was found and received the events, not that the press had
            // an effect.
            return true;
        }
        return false;
    }
    // A popup without an exit button counts as hidden too, and so does a button that is switched
    // off through one of its parents.
    static bool ExitHidden(const PopupBase& popup) {
        return !popup.exitButton || !popup.exitButton->Owner().ActiveInHierarchy();
    }
    // Called before StartSplash, so both changes are in place when the pack is asked for. The
    // scripted error alone would not be enough, since a copy in the streaming folder could take
    // over.
    void MakeThePackFail() {
        InstallApplication(folder_ / "empty_streaming");  // no English fallback either
        engine::PackScript failing;
        failing.retrieveError = engine::PackErrorCode::NetworkError;
        delivery_->Script("english", failing);
    }
};

// One row of the table. A pack failure has its own flag because it is set on the delivery and not
// in the service's answer. The kind also tells the test body where to find the popup record and
// whether a store address is expected.
struct StopCase {
    const char* name;
    const char* scenario;  // "" for the default answers
    bool packFails;
    StartupPopupKind kind;
};

// The test library finds this by argument-dependent lookup and prints the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class SplashStops : public SplashPopupTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SplashStops, EachStopPopupHasOnlyItsOneButtonAndThatQuits) {
    const StopCase& c = GetParam();
    // An empty scenario is not passed on; the service then keeps its default answers.
    if (*c.scenario != '\0') Scenario(c.scenario);
    if (c.packFails) MakeThePackFail();
    StartSplash();
    // Waits for the popup itself and not for a step, because a failed probe leaves the splash at
    // Probing and Stopped would not be reached.
    ASSERT_TRUE(RunUntil([&] { return Top() != nullptr; }, 10));
    PopupBase& popup = *Top();
    EXPECT_EQ(PopupManager::Instance().ActiveCount(), 1);
    EXPECT_EQ(popup.trackNumber, -1);
    EXPECT_FALSE(popup.canRewind);
    EXPECT_TRUE(ExitHidden(popup));
    // The texts the scene chose are the ones on screen.
    const auto& opened = c.kind == StartupPopupKind::InternetError
                             ? engine_->FindFirst<CheckInternetConnect>()->OpenedPopup()
                             : Splash()->OpenedPopup();
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->kind, c.kind);
    // Comparing the objects proves that the record refers to the very popup on top, not to another
    // of the same kind.
    EXPECT_EQ(opened->popup.Get(), &popup.Owner());
    // Both branches check the kind as well, so a popup of the wrong class fails even if its title
    // is right. In this table only the forced update uses the notice class.
    if (auto* exception = dynamic_cast<Norvu::Module::Popup::Exception*>(&popup)) {
        EXPECT_NE(c.kind, StartupPopupKind::ForcedUpdate);
        EXPECT_EQ(exception->titleText->GetText(), opened->title);
        EXPECT_EQ(exception->confirmText->GetText(), opened->button);
    } else {
        auto* notice = dynamic_cast<Norvu::Module::Popup::SimpleOneButton*>(&popup);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(c.kind, StartupPopupKind::ForcedUpdate);
        EXPECT_EQ(notice->titleText->GetText(), opened->title);
    }
    engine_.StepSeconds(3);
    EXPECT_FALSE(engine_->QuitRequested()) << "only the button goes on";
    EXPECT_EQ(arrivals_, 0);

    ASSERT_TRUE(PressTopButton());
    engine_.Step();
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_EQ(arrivals_, 0);
    if (c.kind == StartupPopupKind::ForcedUpdate) {
        // The forced update opens one address and also quits; the other kinds must quit without
        // opening any.
        ASSERT_EQ(opened_.size(), 1u);
        EXPECT_EQ(opened_[0], "market://details?id=com.norvu.lumeko");
    } else {
        EXPECT_TRUE(opened_.empty());
    }
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Popups, SplashStops,
    ::testing::Values(StopCase{"NoInternet", "probe=503", false, StartupPopupKind::InternetError},
                      StopCase{"ServerError", "success=True", false, StartupPopupKind::ServerError},
                      StopCase{"PackFailed", "", true, StartupPopupKind::BundleError},
                      StopCase{"Maintenance", "maintenance", false, StartupPopupKind::Maintenance},
                      StopCase{"ForcedUpdate", "forced_update", false, StartupPopupKind::ForcedUpdate}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashPopupTest, TheConsentLinksOnlyTheServicesWebAddressesAndNothingElse) {
    lumeko::service::ServiceScenario scenario;
    scenario.consentRequested = true;
    const std::string sneaky =
        R"(https://terms.example/t"><b>FREE_GEMS</b></link><link="https://evil.example/)";
    // The first address contains a quote and tags that would close the link early and begin
    // another one; the second does not use a web scheme.
    scenario.texts = {{"/data/service_url", sneaky}, {"/data/privacy_url", "javascript:alert(1)"}};
    service_.SetScenario(scenario);
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Consent, 10));
    auto* consent = dynamic_cast<Norvu::Module::Popup::PrivacyPolicy*>(Top());
    ASSERT_NE(consent, nullptr);
    const engine::UiText& body = *consent->subTitleText;
    std::string shown, linked;
    std::set<std::string> links;
    // Parsing the label's text with its own style shows what a player would see and could tap,
    // which a search in the raw markup would not.
    for (const engine::TextSpan& span : engine::ParseRichText(body.GetText(), body.Style())) {
        shown += engine::EncodeUtf8(span.text);
        if (!span.link.empty()) {
            links.insert(span.link);
            linked += engine::EncodeUtf8(span.text);
        }
    }
    // An exact match rules out both the extra words from the address and any leftover tag. The
    // privacy phrase stays in the sentence although it loses its link.
    EXPECT_EQ(shown, "To play, please read and agree to our Terms of Service and Privacy Policy.");
    EXPECT_EQ(linked, "Terms of Service") << "the script address is not linked";
    ASSERT_EQ(links.size(), 1u);
    // The quote becomes %22, < becomes %3C and > becomes %3E, while slashes, colons and the equals
    // sign stay. The whole text therefore remains one address inside one link.
    EXPECT_EQ(
        *links.begin(),
        "https://terms.example/t%22%3E%3Cb%3EFREE_GEMS%3C/b%3E%3C/link%3E%3Clink=%22https://evil.example/");
}

TEST_F(SplashPopupTest, ConsentConfirmedOnceStoresItLeavesAndIsNotAskedAgain) {
    auto& analytics = Norvu::Module::Analytics::AnalyticsManager::Instance();
    analytics.Init();
    // Availability does not depend on engine steps here, so the loop sleeps in real time, with a
    // five-second deadline to keep it from hanging. It comes before the start because the test
    // later looks for an event logged by the press.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!analytics.IsAvailable() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(analytics.IsAvailable());

    Scenario("consent");
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Consent, 10));
    PopupBase& popup = *Top();
    EXPECT_NE(dynamic_cast<Norvu::Module::Popup::PrivacyPolicy*>(&popup), nullptr);
    EXPECT_TRUE(ExitHidden(popup));
    EXPECT_EQ(popup.trackNumber, -1);

    ASSERT_TRUE(PressTopButton());
    // The result is ignored: the popup may already be gone, which gives false, or may still take
    // the press. Either way only one arrival may follow.
    PressTopButton();  // a quick second press
    engine_.Step(2);
    EXPECT_EQ(arrivals_, 1);
    EXPECT_EQ(PopupManager::Instance().ActiveCount(), 0);
    // The fallback is 0, so 1 can only come from a stored value.
    EXPECT_EQ(store_->GetInt(PrivacyPolicyScene::Id, 0), 1);
    EXPECT_TRUE(EventLogged("game_entry_privacy_agree"));
    EXPECT_FALSE(engine_->QuitRequested());

    // A later start goes straight on.
    arrivals_ = 0;
    // The scenario still requests consent, so it is the stored answer that lets this start pass.
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Left, 10));
    EXPECT_EQ(arrivals_, 1);
    EXPECT_EQ(PopupManager::Instance().ActiveCount(), 0);
}

}  // namespace
