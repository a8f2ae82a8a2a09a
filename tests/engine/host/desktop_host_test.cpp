#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/host/desktop_host.h"
#include "engine/platform/application.h"
#include "tests/engine/assets/temp_folder.h"
#include "tests/engine/host/host_fixture.h"

namespace {

using engine::DesktopHost;
using engine::DesktopHostSettings;
using engine::NativeRef;
using engine::NativeValue;
using lumeko::testing::TempFolder;

// Adds the two plugin instances, a temporary folder and a link list to the common host fixture.
class DesktopHostTest : public lumeko::testing::HostFixture<DesktopHost> {
protected:
    // Hides the base Start and calls it at the end of its own preparation. The settings come by
    // value so that the folder can be overwritten here, whatever the test passed.
    void Start(DesktopHostSettings settings) {
        settings.persistentFolder = folder_.Path();
        // The opener reports success for every link and only records it, so the tests launch
        // nothing.
        HostFixture::Start(std::make_unique<DesktopHost>(*engine_, settings, [this](std::string_view url) {
            opened_.emplace_back(url);
            return true;
        }));
        // Fetched after the base Start, because the bridge pointer is null until then.
        util_ = bridge_->GetInstance(engine::kNativeUtilClass);
        admob_ = bridge_->GetInstance(engine::kNativeAdmobManagerClass);
    }

    TempFolder folder_;
    std::vector<std::string> opened_;
    NativeRef util_;
    NativeRef admob_;
};

TEST_F(DesktopHostTest, BothPluginClassesAnswerTheirQueries) {
    Start({.versionCode = 321, .country = "KR", .wifiConnected = false, .gdprSettingRequired = true});
    ASSERT_NE(util_, nullptr);
    ASSERT_NE(admob_, nullptr);
    bridge_->Call(util_, "init", {bridge_->CurrentActivity()});
    // Each fallback below differs from the configured answer, such as 0 against 321 or "AOS"
    // against "KR", so a call that fell back could not pass.
    EXPECT_EQ(bridge_->CallAs<int32_t>(util_, "getVersion", {}, 0), 321);
    EXPECT_EQ(bridge_->CallAs<std::string>(util_, "getContury", {}, "AOS"), "KR");
    EXPECT_FALSE(bridge_->CallAs<bool>(util_, "isWifiConnected", {}, true));
    EXPECT_TRUE(bridge_->CallAs<bool>(admob_, "isGdprSettingRequired", {}, false));
    // The log writes a call as class, method and arguments, with a native reference shown as
    // "object". Fetching the instances in Start leaves no entry ahead of this one.
    EXPECT_EQ(host_->Calls().front(), "Util.init(object)");
    EXPECT_EQ(host_->Calls().back(), "AdmobManager.isGdprSettingRequired()");
}

TEST_F(DesktopHostTest, IntroVideoEndsWithItsMessageAfterTheStandIn) {
    Start({.introVideoSeconds = 0.5});
    bridge_->Call(util_, "showIntroVideo");
    // Stops just short of the 0.5 second video; the next 0.1 seconds carry the clock past its end,
    // so neither check depends on an exact frame boundary.
    engine_.StepSeconds(0.45);
    EXPECT_TRUE(recorder_->received.empty());
    engine_.StepSeconds(0.1);
    EXPECT_EQ(recorder_->Methods(), (std::vector<std::string>{"OnIntroVideoFinished"}));
}

// Both lists are cumulative, as the recorder is not cleared between the checks: afterForm repeats
// what firstFrame already held.
struct ConsentCase {
    const char* name;
    bool required;
    std::vector<std::string> firstFrame;
    std::vector<std::string> afterForm;
};

// Combines the host fixture with a parameter, so each consent case gets its own engine, host and
// folder.
class DesktopConsentTest : public DesktopHostTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(DesktopConsentTest, InitAnswersPerTheConsentSetting) {
    const ConsentCase& c = GetParam();
    Start({.consentRequired = c.required, .consentSeconds = 1.0});
    bridge_->Call(admob_, "init", {bridge_->CurrentActivity(), false});
    // The answer to init is a message, so a frame has to pass before it can be seen.
    engine_.Step();
    EXPECT_EQ(recorder_->Methods(), c.firstFrame);
    // When consent is required, initialisation is reported only after the form's one second has
    // passed. When it is not, this wait shows that no second message follows.
    engine_.StepSeconds(1.0);
    EXPECT_EQ(recorder_->Methods(), c.afterForm);
}

// The last argument names each instance after its case. GoogleTest needs these names to be unique
// and made of letters and digits, so keep spaces and punctuation out of new ones.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopConsentTest,
                         ::testing::Values(ConsentCase{"NotRequired", false, {"OnInitAdmob"}, {"OnInitAdmob"}},
                                           ConsentCase{"Required", true, {"ShowConsentForm"},
                                                       {"ShowConsentForm", "OnInitAdmob"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopHostTest, BannerAndInterstitialAnswers) {
    Start({.bannerPixelHeight = 168, .interstitialSeconds = 0.5});
    bridge_->Call(admob_, "addBanner", {std::string("banner-id")});
    bridge_->Call(admob_, "showBannerView");
    bridge_->Call(admob_, "showInterstitial", {std::string("full-id")});
    engine_.Step();
    // The answers to three separate calls arrive in one frame in the order of the calls. This has
    // to be an ASSERT, because the lines below index into the list.
    ASSERT_EQ(recorder_->Methods(),
              (std::vector<std::string>{"OnSuccessAddBanner", "OnAdBannerOpen", "OpenInterstitial"}));
    // The banner's pixel height travels as text in the message argument.
    EXPECT_EQ(recorder_->received[0].argument, "168");
    EXPECT_EQ(recorder_->received[2].argument, "full-id");
    // Closing the interstitial takes no further call; it follows by itself once the configured
    // half second is over.
    engine_.StepSeconds(0.5);
    ASSERT_EQ(recorder_->received.size(), 4u);
    EXPECT_EQ(recorder_->received[3].method, "ClosedInterstitial");
}

TEST_F(DesktopHostTest, AFailingBannerReportsItsFailure) {
    Start({.bannerFails = true});
    bridge_->Call(admob_, "addBanner", {std::string("banner-id")});
    bridge_->Call(admob_, "showBannerView");
    engine_.Step();
    // Showing the banner after a failed add sends no open message, so the failure stands alone.
    EXPECT_EQ(recorder_->Methods(), (std::vector<std::string>{"OnFailedAddBanner"}));
}

TEST_F(DesktopHostTest, PagesAndVideosGoThroughTheOpener) {
    Start({.appIdentifier = "com.norvu.lumeko", .companyPageUrl = "https://company.example/"});
    bridge_->Call(util_, "openWebView", {std::string("https://a.example/terms")});
    bridge_->Call(util_, "openWebAppView", {std::string("https://b.example/app")});
    bridge_->Call(util_, "showYoutube", {std::string("https://c.example/watch")});
    // Package names are turned into market links by the host, unlike the three full addresses
    // above, which pass through unchanged.
    bridge_->Call(util_, "moreApp", {std::string("com.norvu.other")});
    bridge_->Call(util_, "showAppPage", {std::string("com.norvu.third")});
    // Without an argument the page falls back to the app's own identifier from the settings.
    bridge_->Call(util_, "showAppPage");
    bridge_->Call(util_, "showCompanyPage");
    EXPECT_EQ(opened_, (std::vector<std::string>{
                           "https://a.example/terms", "https://b.example/app", "https://c.example/watch",
                           "market://details?id=com.norvu.other", "market://details?id=com.norvu.third",
                           "market://details?id=com.norvu.lumeko", "https://company.example/"}));
    // The host keeps its own list of links, which must agree with what the opener received.
    EXPECT_EQ(host_->OpenedUrls(), opened_);
}

TEST_F(DesktopHostTest, LocalNotificationsAreKeptAsJsonOnePerKey) {
    Start({});
    const std::string first = R"({"key":"daily","title":"Hi","contents":"Come back","duration":3600.0,"renewTime":60.0,"isTest":false})";
    const std::string second = R"({"key":"weekly","title":"Wk","contents":"Clean","duration":7.5,"renewTime":1.0,"isTest":false})";
    const std::string again = R"({"key":"daily","title":"Hi again","contents":"Back","duration":10.0,"renewTime":2.0,"isTest":false})";
    // The third record shares its key with the first, so it replaces that one in place: two
    // records remain, with "daily" still ahead of "weekly".
    for (const auto& json : {first, second, again}) bridge_->Call(util_, "setLocalPush", {json});

    std::ifstream in(host_->NotificationsFile());
    ASSERT_TRUE(in) << host_->NotificationsFile();
    auto all = nlohmann::json::parse(in);
    ASSERT_EQ(all.size(), 2u);
    // Comparing parsed values leaves spacing and member order in the file out of the test.
    EXPECT_EQ(all[0], nlohmann::json::parse(again));
    EXPECT_EQ(all[1], nlohmann::json::parse(second));
}

// Found by fuzzing: a key that is not text, in the record or in the kept file, threw out of the call.
TEST_F(DesktopHostTest, LocalNotificationKeysThatAreNotTextNeverThrow) {
    // An empty kept text means that no file exists beforehand, and a null expected means that none
    // may exist afterwards.
    struct Case {
        const char* record;
        const char* kept;
        const char* expected;  // the kept file afterwards
    };
    // Row by row: a numeric key is refused and the kept file stays as it was; a list as key is
    // refused and creates no file; entries that cannot match are passed over and preserved while
    // "daily" is replaced; a record without a key replaces the entry without one, but not the
    // entry whose key is null.
    const Case cases[] = {
        {R"({"key":60.0})", R"([{"key":"daily"}])", R"([{"key":"daily"}])"},
        {R"({"key":["daily"]})", "", nullptr},
        {R"({"key":"daily","title":"new"})", R"([{"key":1},3,{"key":"daily","title":"old"}])",
         R"([{"key":1},3,{"key":"daily","title":"new"}])"},
        {R"({"title":"no key"})", R"([{"key":null},{"title":"x"}])", R"([{"key":null},{"title":"no key"}])"},
    };
    // One host serves all cases while the file changes underneath it, so it has to read the file
    // again on each call.
    Start({});
    const auto file = host_->NotificationsFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // Clears the previous case's file; removing a file that does not exist is not an error.
        std::filesystem::remove(file);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the call reads it.
        if (*c.kept != '\0') std::ofstream(file) << c.kept;
        EXPECT_NO_THROW(bridge_->Call(util_, "setLocalPush", {std::string(c.record)}));
        if (c.expected == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(file)) << "a refused record writes nothing";
            continue;
        }
        std::ifstream in(file);
        // With exceptions turned off, unreadable JSON gives a discarded value, which fails the
        // comparison instead of ending the test with a throw.
        EXPECT_EQ(nlohmann::json::parse(in, nullptr, false), nlohmann::json::parse(c.expected));
    }
}

TEST_F(DesktopHostTest, UnknownMethodsAnswerNoneAndAreLogged) {
    Start({});
    lumeko::testing::LogCapture log;
    EXPECT_EQ(bridge_->Call(util_, "doesNotExist"), NativeValue{});
    EXPECT_TRUE(log.Contains("doesNotExist"));
}

// Without an opener of its own the desktop host uses the app's safe URL opener.
TEST(DesktopHostOpenerTest, LinksGoThroughTheApplicationsSafeOpener) {
    lumeko::testing::TestEngine engine;
    TempFolder folder;
    engine::ApplicationSettings settings;
    settings.persistentDataPath = folder.Path();
    // The application service carries both the link launcher and the data path, and is in place
    // before the host is used.
    auto& app = engine->SetService(std::make_unique<engine::Application>(*engine, settings));
    std::vector<std::vector<std::string>> launched;
    app.SetUrlLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    auto& bridge = engine::NativeBridge::Install(*engine, std::make_unique<DesktopHost>(*engine));
    auto util = bridge.GetInstance(engine::kNativeUtilClass);
    bridge.Call(util, "openWebView", {std::string("https://a.example/")});
    bridge.Call(util, "openWebView", {std::string("file:///etc/passwd")});
    bridge.Call(util, "setLocalPush", {std::string(R"({"key":"k"})")});
    // The https link reaches the launcher and the file link does not, so the count stays at one.
    ASSERT_EQ(launched.size(), 1u);
    // The launcher receives a whole command line, with the link as its last argument.
    EXPECT_EQ(launched[0].back(), "https://a.example/");
    // Given no folder of its own, the host stores notifications under the application's data path.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "local_notifications.json"));
}

}  // namespace
