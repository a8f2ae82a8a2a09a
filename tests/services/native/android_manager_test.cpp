/*
 * Drives the Android manager against a scripted host that records outgoing plug-in calls and lets
 * a test post plug-in messages. The manager object is made on first use and inits its plug-ins
 * then, so host answers and missing classes are set up before that. Outgoing calls are counted or
 * read back by method name. Incoming messages go through Deliver, which posts one and steps a
 * frame; the test then looks at the manager's state, a callback or the log. The tables list exact
 * texts and links with the effect each must have.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "services/native/push_data.h"
#include "tests/services/native/native_fixture.h"

using Norvu::Module::Native::Constant;
using Norvu::Module::Native::NativeManager;

namespace {

class AndroidManagerTest : public lumeko::testing::NativeFixture {};

TEST_F(AndroidManagerTest, FirstUseMakesTheBridgeObjectThatInitsBothPluginsAndSurvivesLoads) {
    engine_->RegisterScene("next", [](engine::Scene&) {});
    auto& manager = Manager();
    EXPECT_EQ(manager.Owner().Name(), "AndroidManager");
    EXPECT_EQ(CallCount("init"), 2u) << "Util and AdmobManager";
    // Util and AdmobManager share the method name init, so the later of the two recorded calls is
    // the one examined. The size check comes first because args[1] is read without a bounds check.
    const auto admobInit = host_->CallsTo("init").back();
    ASSERT_EQ(admobInit.args.size(), 2u);
    EXPECT_EQ(admobInit.args[1], engine::NativeValue{false});
    // Loading another scene must neither destroy the bridge object nor init the plug-ins again:
    // the address stays the same and the count stays at 2.
    engine_.LoadNow("next");
    EXPECT_EQ(&Manager(), &manager);
    EXPECT_EQ(CallCount("init"), 2u);
}

struct BannerCase {
    const char* action;
    const char* expectedCall;  // nullptr: nothing is called
};

class BannerActions : public AndroidManagerTest, public ::testing::WithParamInterface<BannerCase> {};

// The action is compared as it stands, with no trimming or case folding, so "On" and "on " do
// nothing. For a valid action the sum of 1 together with the count of 1 for the expected call
// proves that the opposite call was not made.
TEST_P(BannerActions, OnlyExactLowerCaseOnAndOffAct) {
    Manager().BannerAd(GetParam().action);
    const size_t shows = CallCount("showBannerView");
    const size_t hides = CallCount("hideBannerView");
    if (GetParam().expectedCall == nullptr) {
        EXPECT_EQ(shows + hides, 0u);
    } else {
        EXPECT_EQ(shows + hides, 1u);
        EXPECT_EQ(CallCount(GetParam().expectedCall), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, BannerActions,
                         ::testing::Values(BannerCase{"on", "showBannerView"}, BannerCase{"off", "hideBannerView"},
                                           BannerCase{"On", nullptr}, BannerCase{"OFF", nullptr},
                                           BannerCase{"", nullptr}, BannerCase{"on ", nullptr}));

TEST_F(AndroidManagerTest, InterstitialCloseRunsTheCallbackOnceThenOnlyLogs) {
    int closed = 0;
    // The "off" callback adds 100 so that it would show up if it were run or kept: closed could
    // then not end at exactly 1.
    Manager().InterstitialAd("off", [&] { closed += 100; });
    EXPECT_EQ(CallCount("showInterstitial"), 0u);
    Manager().InterstitialAd("on", [&] { ++closed; });
    ASSERT_EQ(CallCount("showInterstitial"), 1u);
    Deliver("ClosedInterstitial", "closed");
    EXPECT_EQ(closed, 1);
    lumeko::testing::LogCapture log;
    // The first close message used up the callback. A second one finds none, leaves the count
    // alone and writes the log line.
    Deliver("ClosedInterstitial", "closed");
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("_interstitialAdClosed event null"));
}

struct HeightCase {
    const char* text;
    int32_t expected;  // from a previous height of 40
};

class BannerHeightTexts : public AndroidManagerTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(BannerHeightTexts, OnlyADecimalIntegerReplacesTheHeight) {
    Deliver("BannerHeight", "40");
    for (const char* message : {"OnSuccessAddBanner", "OnAdBannerOpen", "BannerHeight"}) {
        // The height goes back to 40 before each message, since the message of the previous round
        // may have replaced it. An expected 40 therefore means that this message left the height
        // alone.
        Deliver("BannerHeight", "40");
        Deliver(message, GetParam().text);
        EXPECT_EQ(Manager().BannerPixelHeight(), GetParam().expected) << message;
    }
}

// The whole text has to be an int32_t: "12px" is not read as 12, the leading space in " 90" is
// refused, and 99999999999 is too large for the type. Zero and negative numbers are accepted as
// they are.
INSTANTIATE_TEST_SUITE_P(Texts, BannerHeightTexts,
                         ::testing::Values(HeightCase{"150", 150}, HeightCase{"0", 0}, HeightCase{"-3", -3},
                                           HeightCase{"", 40}, HeightCase{"12px", 40}, HeightCase{"1.5", 40},
                                           HeightCase{" 90", 40}, HeightCase{"abc", 40},
                                           HeightCase{"99999999999", 40}));

TEST_F(AndroidManagerTest, BannerHeightInWorldUnitsAndBackToZeroAfterAFailedBanner) {
    Deliver("OnSuccessAddBanner", "150");
    // 3.6 is half the height of the view in world units, so 7.2 units span 720 pixels and 150
    // pixels make 1.5 units.
    EXPECT_FLOAT_EQ(Manager().GetBannerHeight(3.6f, 720), 2 * 3.6f * 150 / 720);
    EXPECT_FLOAT_EQ(Manager().GetBannerHeight(), 2 * 3.6f * 150 / 720) << "no camera: the game's own view";
    Deliver("OnFailedAddBanner", "no fill");
    EXPECT_EQ(Manager().GetBannerHeight(3.6f, 720), 0);
    EXPECT_EQ(Manager().GetBannerHeight(), 0);
}

TEST_F(AndroidManagerTest, ConsentFormFlagFollowsTheMessagesAndInitAddsTheAds) {
    EXPECT_FALSE(Manager().IsShowConsentForm());
    Deliver("ShowConsentForm");
    EXPECT_TRUE(Manager().IsShowConsentForm());
    EXPECT_EQ(CallCount("addBanner"), 0u);
    // The init message does two things: it ends the consent form state and requests one banner and
    // one interstitial. Before it arrives no banner may be added, which the count of 0 above
    // checks.
    Deliver("OnInitAdmob");
    EXPECT_FALSE(Manager().IsShowConsentForm());
    EXPECT_EQ(CallCount("addBanner"), 1u);
    EXPECT_EQ(CallCount("loadInterstitial"), 1u);
    Deliver("ShowConsentForm");
    EXPECT_TRUE(Manager().IsShowConsentForm());
}

struct UnitIdCase {
    bool debugBuild;
    const char* configured;
    bool expectTestId;
};

class UnitIds : public AndroidManagerTest, public ::testing::WithParamInterface<UnitIdCase> {
protected:
    // Replaces the fixture's release install with the build kind of the case, so the Application
    // is right before the manager is first made.
    void SetUp() override { Install(GetParam().debugBuild); }
};

TEST_P(UnitIds, DebugBuildsAndEmptySettingsUseTheTestIds) {
    // Both ids are static and Install empties them, so they are set after SetUp and before
    // OnInitAdmob, the message that makes the manager send them to the plug-in.
    NativeManager::BANNER_ID = GetParam().configured;
    NativeManager::INTERSTITIAL_ID = GetParam().configured;
    Deliver("OnInitAdmob");
    Manager().InterstitialAd("on", [] {});
    // A debug build takes the test id even when a real one is configured; a release build takes it
    // only when the setting is empty. Loading and showing the interstitial must use the same id.
    const std::string banner = GetParam().expectTestId ? std::string(Constant::AOS_TEST_BANNER_ID) : GetParam().configured;
    const std::string interstitial =
        GetParam().expectTestId ? std::string(Constant::AOS_TEST_INTERSTITIAL_ID) : GetParam().configured;
    EXPECT_EQ(host_->CallsTo("addBanner").at(0).args.at(0), engine::NativeValue{banner});
    EXPECT_EQ(host_->CallsTo("loadInterstitial").at(0).args.at(0), engine::NativeValue{interstitial});
    EXPECT_EQ(host_->CallsTo("showInterstitial").at(0).args.at(0), engine::NativeValue{interstitial});
}

INSTANTIATE_TEST_SUITE_P(Builds, UnitIds,
                         ::testing::Values(UnitIdCase{true, "ca-app-pub-real/1", true},
                                           UnitIdCase{false, "", true},
                                           UnitIdCase{false, "ca-app-pub-real/1", false}));

TEST_F(AndroidManagerTest, IntroListenersAddedAndRemovedByIdRunOnTheEndMessage) {
    auto& events = NativeManager::NativeEvent();
    int first = 0;
    int second = 0;
    events.AddIntroVideoListener([&] { ++first; });
    // Removal goes by the id returned here, and a second removal of the same id answers false. The
    // first listener stays registered, so the end message raises only its counter.
    const auto id = events.AddIntroVideoListener([&] { ++second; });
    EXPECT_TRUE(events.RemoveIntroVideoListener(id));
    EXPECT_FALSE(events.RemoveIntroVideoListener(id));
    Manager().ShowIntroVideo();
    EXPECT_EQ(CallCount("showIntroVideo"), 1u);
    Deliver("OnIntroVideoFinished");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AndroidManagerTest, WithoutUtilTheIntroStillEndsInTheNextFrame) {
    // The class is marked missing before the manager is first used, because the plug-ins are
    // looked for when it is made.
    host_->SetMissing(std::string(engine::kNativeUtilClass));
    int finished = 0;
    NativeManager::NativeEvent().AddIntroVideoListener([&] { ++finished; });
    Manager().ShowIntroVideo();
    EXPECT_EQ(finished, 0) << "not inside the call";
    engine_.Step();
    EXPECT_EQ(finished, 1);
    // Ten more frames show that the replacement end event fires once and is not repeated each
    // frame.
    engine_.Step(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(AndroidManagerTest, MissingPluginsGiveTheFallbackAnswers) {
    host_->SetMissing(std::string(engine::kNativeUtilClass));
    host_->SetMissing(std::string(engine::kNativeAdmobManagerClass));
    auto& manager = Manager();
    EXPECT_FALSE(manager.HasUtil());
    EXPECT_EQ(manager.GetVersionCode(), 0);
    EXPECT_FALSE(manager.IsGdprSettingRequired());
    EXPECT_EQ(manager.GetCountry(), "AOS");
    EXPECT_FALSE(manager.IsWifiConnected());
    // Capturing starts after the manager exists, so the two messages have to come from the calls
    // below and not from its creation.
    lumeko::testing::LogCapture log;
    manager.InterstitialAd("on", [] {});
    manager.OpenWebView("https://www.norvu.com/");
    EXPECT_TRUE(log.Contains(">> _admobManagerInstance is Null"));
    EXPECT_TRUE(log.Contains("_utilInstance is Null"));
    EXPECT_EQ(CallCount("init"), 0u);
}

TEST_F(AndroidManagerTest, PluginAnswersAreReturned) {
    host_->Returns(std::string(engine::kNativeUtilClass), "getVersion", int32_t{42});
    host_->Returns(std::string(engine::kNativeAdmobManagerClass), "isGdprSettingRequired", true);
    EXPECT_EQ(Manager().GetVersionCode(), 42);
    EXPECT_TRUE(Manager().IsGdprSettingRequired());
}

struct LinkCase {
    const char* url;
    bool opens;
};

class ViewerLinks : public AndroidManagerTest, public ::testing::WithParamInterface<LinkCase> {};

// One link goes to three viewers, and each must pass it on once or not at all. Plain http and
// https links pass; other schemes, a link with a space and an empty link stop before the host.
TEST_P(ViewerLinks, OnlySafeLinksReachTheViewers) {
    Manager().OpenWebView(GetParam().url);
    Manager().OpenWebAppView(GetParam().url);
    Manager().ShowYoutube(GetParam().url);
    const size_t expected = GetParam().opens ? 1u : 0u;
    for (const char* method : {"openWebView", "openWebAppView", "showYoutube"})
        EXPECT_EQ(CallCount(method), expected) << method;
}

INSTANTIATE_TEST_SUITE_P(Links, ViewerLinks,
                         ::testing::Values(LinkCase{"https://www.norvu.com/privacy", true},
                                           LinkCase{"http://example.org/a?b=c", true},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"https://a.org/x y", false}, LinkCase{"", false}));

TEST_F(AndroidManagerTest, LocalPushSendsEscapedJsonInFieldOrder) {
    Manager().SetLocalPush("daily\"1", "Come \"back\"", "line one\nline two \\ end", 3600.5f, 86400, false);
    const auto calls = host_->CallsTo("setLocalPush");
    ASSERT_EQ(calls.size(), 1u);
    const auto* text = std::get_if<std::string>(&calls[0].args.at(0));
    ASSERT_NE(text, nullptr);
    // ordered_json keeps the keys in the order of the text, while the default json type would sort
    // them and hide a wrong field order.
    const auto json = nlohmann::ordered_json::parse(*text);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"key", "title", "contents", "duration", "renewTime", "isTest"}));
    EXPECT_EQ(json["key"], "daily\"1");
    EXPECT_EQ(json["title"], "Come \"back\"");
    EXPECT_EQ(json["contents"], "line one\nline two \\ end");
    EXPECT_FLOAT_EQ(json["duration"].get<float>(), 3600.5f);
    EXPECT_FLOAT_EQ(json["renewTime"].get<float>(), 86400);
    EXPECT_EQ(json["isTest"], false);
    // The two searches look for a space after a key's colon and after a comma between fields. The
    // texts sent above contain neither sequence, so a hit could only come from the layout.
    EXPECT_EQ(text->find("\": "), std::string::npos) << "compact";
    EXPECT_EQ(text->find(", \""), std::string::npos) << "compact";
}

}  // namespace
