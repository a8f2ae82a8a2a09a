/*
 * Runs the splash start against a test service, a scripted host and a scripted pack delivery, and
 * checks where its chain of checks ends: in the next scene, at a popup, or still waiting. A test
 * first sets the scenario and any limits, then calls StartSplash and steps engine time until an
 * expected step is reached. After that it reads back the popup the scene recorded, the requests
 * the service received and the calls the host got. Time bounds are checked from both sides where a
 * wait matters, so that a step that comes too early fails as well as one that comes too late.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "framework/localize/localize_resource_manager.h"
#include "shell/startup/check_internet_connect.h"
#include "shell/startup/privacy_policy_scene.h"
#include "shell/startup/startup_rules.h"
#include "tests/shell/startup/splash_fixture.h"

namespace {

using Norvu::Module::CommonScene::PrivacyPolicyScene;
using Norvu::Module::CommonScene::StartupPopupKind;
using Norvu::Module::Localize::LocalizeResourceManager;
using Norvu::Module::Server::ServerManager;

// The engine, service_, host_, delivery_, store_ and arrivals_ come from the base fixture; this
// class adds text and request lookups and one shared check for a stopped start.
class SplashTest : public lumeko::testing::SplashFixture {
protected:
    void TearDown() override {
        // Both limits are static and outlive a test, so a value shortened in one test would carry
        // over into the next.
        ServerManager::REQUEST_TIMEOUT_SECONDS = 15;
        SplashScene::CONSENT_FORM_WAIT_LIMIT_SECONDS = 120;
        SplashFixture::TearDown();
    }

    // Matches the whole path, so 0 proves that the request was not sent and 1 that it was not
    // repeated.
    size_t RequestsTo(const std::string& path) const {
        size_t n = 0;
        for (const auto& request : service_.Requests()) n += request.path == path ? 1 : 0;
        return n;
    }
    // Serves as the expected text for the failure popups that open before a pack is loaded, and
    // for the consent popup. Pack reads through the other lookup, which the maintenance text is
    // compared with.
    static std::string Default(const char* key) {
        return LocalizeResourceManager::Instance().GetDefaultStringByKey(key);
    }
    static std::string Pack(const char* key) { return LocalizeResourceManager::Instance().GetStringByKey(key); }

    /// The splash is stopped at a popup and stays there.
    void ExpectStoppedAt(StartupPopupKind kind) {
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_NE(Splash(), nullptr);
        EXPECT_EQ(Splash()->CurrentStep(), Step::Stopped);
        ASSERT_TRUE(Splash()->OpenedPopup().has_value());
        EXPECT_EQ(Splash()->OpenedPopup()->kind, kind);
        // Stepping on for five seconds shows that the stop lasts: the scene neither moves on nor
        // quits by itself.
        engine_.StepSeconds(5);
        EXPECT_EQ(arrivals_, 0);
        EXPECT_FALSE(engine_->QuitRequested());
    }
};

TEST_F(SplashTest, AFastServicePathStillShowsTheSplashForTwoSeconds) {
    StartSplash();
    // The limit lies below two seconds, so reaching Ready here leaves a stretch in which only the
    // minimum display time holds the scene back.
    ASSERT_TRUE(RunUntilStep(Step::Ready, 1.8)) << "the checks take well under two seconds here";
    EXPECT_LT(Now(), 2.0);
    EXPECT_EQ(arrivals_, 0);
    auto* splash = Splash();
    // Coloured from "CommonScene/loadingbar_data".
    EXPECT_FLOAT_EQ(splash->loadingbarFront->GetColor().g, 170.0f / 255.0f);
    EXPECT_FLOAT_EQ(splash->loadingbarBack->GetColor().a, 200.0f / 255.0f);
    EXPECT_TRUE(splash->bg->GetSprite().Valid());
    // The bar is already full, and both its images are hidden, while the scene is still waiting to
    // leave.
    EXPECT_FLOAT_EQ(splash->loadingBar->Value(), 1.0f);
    EXPECT_FALSE(splash->loadingbarBack->Enabled());
    EXPECT_FALSE(splash->loadingbarFront->Enabled());
    EXPECT_FALSE(splash->OpenedPopup().has_value());

    ASSERT_TRUE(RunUntilStep(Step::Left, 2));
    EXPECT_GE(Now(), 2.0);
    // The upper bound shows that the two seconds run alongside the checks and are not added after
    // them: checks that end at 1.0 would otherwise lead to an arrival at 3.0.
    EXPECT_LT(Now(), 2.1);
    EXPECT_EQ(arrivals_, 1);
    EXPECT_EQ(engine_->ActiveSceneName(), Norvu::Module::CommonScene::kSplashNextScene);

    // The init request carried the host's version code; the pack's table is the text source.
    ASSERT_EQ(RequestsTo(std::string(ServerManager::INIT_PATH)), 1u);
    EXPECT_EQ(service_.Requests().back().Field("code"), "1");
    EXPECT_EQ(Pack("update_latest"), "A new version is ready.\nPlease update the app.");
}

TEST_F(SplashTest, TheStartGoesFromTheLogoThroughTheSplashWithNoStepOfItsOwn) {
    // The host ends its video as soon as it is asked to play it.
    host_->OnCall(kUtil, "showIntroVideo", [this](auto) {
        host_->Post("OnIntroVideoFinished", "");
        return engine::NativeValue{};
    });
    // The host's reply is set up before this load, so the request for the video finds it however
    // early the logo makes it.
    engine_.LoadNow(Norvu::Module::CommonScene::kLogoSceneName);
    ASSERT_TRUE(RunUntilStep(Step::Left, 10));
    EXPECT_EQ(engine_->ActiveSceneName(), Norvu::Module::CommonScene::kSplashNextScene);
    EXPECT_EQ(service_.Requests().back().Field("code"), "1") << "the logo read the version code first";
}

TEST_F(SplashTest, ASlowServicePathLeavesWhenTheChecksPassAndWaitsForTheHostsConsentForm) {
    StartSplash();
    ASSERT_TRUE(host_->Post("ShowConsentForm", ""));
    // Queued now but delivered at 6 s. This message ends the wait for the form, so until then the
    // form counts as open.
    ASSERT_TRUE(host_->Post("OnInitAdmob", "", 6.0));
    ASSERT_TRUE(RunUntil([&] { return Now() >= 2.5; }));
    ASSERT_EQ(RequestsTo(std::string(ServerManager::INIT_PATH)), 1u) << "the request goes out at once";
    ASSERT_TRUE(RunUntil([&] { return ServerManager::Instance().initResponse != nullptr; }));
    // The answer alone does not end the Init step; the closed form is needed as well, whichever of
    // the two comes first.
    EXPECT_EQ(Splash()->CurrentStep(), Step::Init) << "the answer is in, the form is still up";
    EXPECT_TRUE(Splash()->IsStart());
    EXPECT_EQ(arrivals_, 0);

    ASSERT_TRUE(RunUntilStep(Step::Left, 10));
    EXPECT_GE(Now(), 6.0 + 0.5) << "the form closed at 6 s, then the pack took its half second";
    // The two-second minimum is long over by now, so nothing is added to it: a fresh two seconds
    // after 6.5 would give 8.5 and fail here.
    EXPECT_LT(Now(), 7.0);
}

TEST_F(SplashTest, AFormThatNeverClosesEndsAtTheServerErrorPopup) {
    // Shortened from 120 so that the limit falls inside the 25 seconds allowed below. OnInitAdmob
    // is not posted in this test, so nothing else can end the wait.
    SplashScene::CONSENT_FORM_WAIT_LIMIT_SECONDS = 20;
    StartSplash();
    ASSERT_TRUE(host_->Post("ShowConsentForm", ""));
    ASSERT_TRUE(RunUntilStep(Step::Stopped, 25));
    // The lower bound ties the stop to the wait limit; a failed request would open the same popup,
    // but sooner.
    EXPECT_GE(Now(), 20.0);
    ExpectStoppedAt(StartupPopupKind::ServerError);
}

TEST_F(SplashTest, AnInitThatDidNotSucceedStopsAtTheServerErrorPopup) {
    // Three of these are readable answers whose success field is not the exact text "true". The
    // capital "True" is refused too, so the comparison depends on case.
    for (const char* scenario : {"success=True", "success=false", "success=", "http500", "not_json"}) {
        SCOPED_TRACE(scenario);
        Scenario(scenario);
        StartSplash();
        ASSERT_TRUE(RunUntilStep(Step::Stopped, 10));
        ExpectStoppedAt(StartupPopupKind::ServerError);
        EXPECT_EQ(Splash()->OpenedPopup()->title, Default("unknown_error"));
        // The literal is compared as well, because the lookup above would also agree with the
        // popup if both gave the same wrong text.
        EXPECT_EQ(Splash()->OpenedPopup()->title, "Something went wrong.\nPlease try again later.");
        EXPECT_EQ(Splash()->OpenedPopup()->button, "OK");
        EXPECT_EQ(delivery_->IsDownloaded("english"), false) << "no pack is fetched after a failed init";
    }
}

TEST_F(SplashTest, AnInitRequestThatTimesOutStopsAtTheServerErrorPopup) {
    // The answer is held back for 3 s against a limit of half a second, so the timeout comes
    // first.
    ServerManager::REQUEST_TIMEOUT_SECONDS = 0.5;
    Scenario("slow=3");
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Stopped, 600));
    ExpectStoppedAt(StartupPopupKind::ServerError);
}

TEST_F(SplashTest, AFailedProbeOpensTheInternetErrorPopupAndSendsNothing) {
    Scenario("probe=503");
    StartSplash();
    // The probe is a component of its own and keeps its own popup record, so the popup is read
    // from it and not from the splash.
    auto* probe = engine_->FindFirst<CheckInternetConnect>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->ProbeUrl(), service_.BaseUrl() + "/");
    ASSERT_TRUE(RunUntil([&] { return probe->IsAnswered(); }));
    ASSERT_TRUE(probe->OpenedPopup().has_value());
    EXPECT_EQ(probe->OpenedPopup()->kind, StartupPopupKind::InternetError);
    EXPECT_EQ(probe->OpenedPopup()->title, Default("internet_error"));
    EXPECT_EQ(probe->OpenedPopup()->button, Default("confirm"));
    engine_.StepSeconds(5);
    // The splash stays at Probing instead of moving to Stopped, which is why ExpectStoppedAt does
    // not fit this case.
    EXPECT_EQ(Splash()->CurrentStep(), Step::Probing);
    EXPECT_EQ(RequestsTo(std::string(ServerManager::INIT_PATH)), 0u);
    EXPECT_EQ(arrivals_, 0);
}

TEST_F(SplashTest, MaintenanceShowsTheEndDateAndStops) {
    Scenario("maintenance");
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Stopped, 10));
    ExpectStoppedAt(StartupPopupKind::Maintenance);
    const auto& record = ServerManager::Instance().initResponse;
    ASSERT_NE(record, nullptr);
    // The expected text is made by the same formatter the rules tests cover, from the record that
    // was received. The two searches below then show that the pack's sentence was found and that
    // no slot was left unfilled.
    const std::string expected = Norvu::Module::CommonScene::FormatMaintenanceText(
        Pack("maintenance"), record->data->init->maintenance_info->end_date);
    EXPECT_EQ(Splash()->OpenedPopup()->title, expected);
    EXPECT_NE(expected.find("Please come back soon!"), std::string::npos);
    EXPECT_EQ(expected.find('{'), std::string::npos);
    EXPECT_EQ(Splash()->OpenedPopup()->button, "OK");
    EXPECT_TRUE(host_->CallsTo("setLocalPush").empty()) << "the chain stopped before the notifications";
}

TEST_F(SplashTest, AForcedUpdateStopsAtTheUpdatePopup) {
    Scenario("forced_update");
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Stopped, 10));
    ExpectStoppedAt(StartupPopupKind::ForcedUpdate);
    EXPECT_EQ(Splash()->OpenedPopup()->title, "A new version is ready.\nPlease update the app.");
    EXPECT_EQ(Splash()->OpenedPopup()->button, "OK");
}

TEST_F(SplashTest, LocalNotificationsAreScheduledInOrderWithoutTheZeroKey) {
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Left));
    const auto pushes = host_->CallsTo("setLocalPush");
    ASSERT_EQ(pushes.size(), 2u);
    // Text that does not parse gives a discarded value, and an argument that is not a string gives
    // a null one. Calling value() on either throws, because it needs an object, and so the test
    // fails instead of comparing defaults.
    const auto json = [](const engine::ScriptedHost::Call& call) {
        const auto* text = std::get_if<std::string>(&call.args.at(0));
        return text != nullptr ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    };
    const nlohmann::json first = json(pushes[0]), second = json(pushes[1]);
    EXPECT_EQ(first.value("key", ""), "push_1");
    EXPECT_EQ(first.value("title", ""), "Time to tidy up!");
    EXPECT_FLOAT_EQ(first.value("duration", 0.0f), 86400.0f);
    EXPECT_FLOAT_EQ(first.value("renewTime", 0.0f), 604800.0f);
    EXPECT_EQ(second.value("key", ""), "push_2");
    EXPECT_FLOAT_EQ(second.value("duration", 0.0f), 259200.0f);
    // The fallback is the opposite of the expected value, so a missing isTest field fails. The
    // empty and zero fallbacks above work the same way.
    EXPECT_EQ(second.value("isTest", true), false);
}

TEST_F(SplashTest, AnAbsentNestedObjectMeansNothingIsDue) {
    // The fourth case switches maintenance on and then removes its window, which must count as no
    // maintenance.
    for (const char* drop : {"drop=/data/init", "drop=/data/localpush", "drop=/data/init/maintenance_info",
                             "maintenance,drop=/data/init/maintenance_info", "drop=/data/personalInfoGet"}) {
        SCOPED_TRACE(drop);
        // The counter runs on across the passes, so it is cleared to make the 1 below belong to
        // this start.
        arrivals_ = 0;
        Scenario(drop);
        StartSplash();
        ASSERT_TRUE(RunUntilStep(Step::Left, 10));
        EXPECT_EQ(arrivals_, 1);
    }
}

TEST_F(SplashTest, ConsentIsAskedOnlyWhenRequestedNotYetGivenAndNotTheHostsBusiness) {
    Scenario("consent");
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Consent, 10));
    engine_.StepSeconds(3);
    EXPECT_EQ(arrivals_, 0) << "the consent popup waits for its button";
    const auto& popup = *Splash()->OpenedPopup();
    EXPECT_EQ(popup.kind, StartupPopupKind::Consent);
    EXPECT_EQ(popup.title, Default("notice"));
    EXPECT_EQ(popup.button, Default("confirm"));
    // The addresses are looked for inside the link tags, so an address that is merely shown as
    // text would not pass.
    EXPECT_NE(popup.body.find("<link=\"" + service_.BaseUrl() + "/terms\">"), std::string::npos) << popup.body;
    EXPECT_NE(popup.body.find("<link=\"" + service_.BaseUrl() + "/privacy\">"), std::string::npos) << popup.body;

    // Already agreed: straight on.
    store_->SetInt(PrivacyPolicyScene::Id, 1);
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Left, 10));

    // Any stored value but 0 counts as agreed; a value of another type as none.
    arrivals_ = 0;
    store_->SetString(PrivacyPolicyScene::Id, "1");
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Consent, 10));

    // The host's own consent settings apply: not asked.
    store_->DeleteKey(PrivacyPolicyScene::Id);
    // Consent is still requested by the service and no longer stored, so the host's answer is the
    // one thing left that can skip the popup.
    host_->Returns(kAdmob, "isGdprSettingRequired", true);
    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Left, 10));
}

TEST_F(SplashTest, APackThatCannotBeLoadedShowsTheLoadersErrorAndALiteralConfirm) {
    // Nothing in the streaming folder either, so the English fallback cannot stand in.
    InstallApplication(folder_ / "empty_streaming");
    engine::PackScript failing;
    // The error is scripted before the start, so it is in place when the splash asks for the pack.
    failing.retrieveError = engine::PackErrorCode::NetworkError;
    delivery_->Script("english", failing);

    StartSplash();
    ASSERT_TRUE(RunUntilStep(Step::Stopped, 10));
    ExpectStoppedAt(StartupPopupKind::BundleError);
    const auto& popup = *Splash()->OpenedPopup();
    // This button carries the plain word itself, whereas the probe and consent popups are compared
    // with the default table.
    EXPECT_EQ(popup.button, "confirm");
    EXPECT_NE(popup.title.find("Failed to Load Bundle"), std::string::npos) << popup.title;
    EXPECT_NE(popup.title.find("NetworkError"), std::string::npos) << popup.title;
    // The failure path hides the bar's images too, just as the successful one does at Ready.
    EXPECT_FALSE(Splash()->loadingbarBack->Enabled());
    EXPECT_FALSE(Splash()->loadingbarFront->Enabled());
}

}  // namespace
