/*
 * Runs the AnalyticsManager singleton against a backend placed in the test engine and reads back
 * the events it recorded, one JSON text per event. The backend has to be installed before Init,
 * which starts a check that is answered from a worker thread; until a good answer arrives, events
 * are dropped. Waiting therefore uses real time, while play times are measured on the engine's
 * wall clock, which the tests set by hand. The second fixture checks which init records in
 * ServerManager make AdsController send the native call that hides the banner.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/analytics.h"
#include "services/analytics/ads_controller.h"
#include "services/analytics/analytics_manager.h"
#include "services/server/server_manager.h"
#include "tests/services/native/native_fixture.h"

using Norvu::Module::Analytics::AdsController;
using Norvu::Module::Analytics::AnalyticsManager;
using Norvu::Module::Server::InitResponse;
using Norvu::Module::Server::ParseRecord;
using Norvu::Module::Server::ServerManager;

namespace {

class AnalyticsManagerTest : public lumeko::testing::NativeFixture {
protected:
    // The delay holds the check's answer back, which gives a test time to act before readiness;
    // the result decides whether analytics come on at all. The engine owns the backend and
    // backend_ merely points to it.
    void InstallBackend(double delaySeconds, engine::DependencyStatus result = engine::DependencyStatus::Available) {
        engine::AnalyticsSettings settings;
        settings.checkDelaySeconds = delaySeconds;
        settings.checkResult = result;
        backend_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(settings));
    }
    /// Init, then waits (real time, bounded) for the worker thread's answer.
    void InitAndWait() {
        AnalyticsManager::Instance().Init();
        // The steady clock is used because the engine's wall clock moves only when a test sets it
        // and could not end the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!AnalyticsManager::Instance().IsAvailable() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(AnalyticsManager::Instance().IsAvailable());
    }
    // Needs InstallBackend first, as backend_ is null until then. The events keep their recorded
    // order, and a line that is not valid JSON throws and fails the test.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> out;
        for (const auto& line : backend_->Events()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : Events()) names.push_back(e["name"]);
        return names;
    }

    engine::AnalyticsBackend* backend_ = nullptr;
};

TEST_F(AnalyticsManagerTest, EventsBeforeReadinessAreDroppedNotQueued) {
    InstallBackend(1.0);  // the check is still running when the first events are asked for
    AnalyticsManager::Instance().Init();
    AnalyticsManager::Instance().GameEntry("Norvu_logo");
    AnalyticsManager::Instance().ContentsClick("yard_pool");
    // Init is called a second time here, after the early events, and the wait ends once the check
    // has succeeded.
    InitAndWait();
    // Sent while analytics are on, so an empty record can only mean that no click was remembered
    // to count from.
    AnalyticsManager::Instance().ContentsPlaytime();
    EXPECT_TRUE(backend_->Events().empty()) << "the early click was not remembered either";
    AnalyticsManager::Instance().GameEntry("home_start");
    // The full list is compared, so an early game entry delivered late would show up as well.
    EXPECT_EQ(Names(), (std::vector<std::string>{"game_entry_home_start"}));
}

// Sets the wall clock by hand around one click and two play times.
TEST_F(AnalyticsManagerTest, PlayTimeIsWallClockSecondsSinceTheLastClickAndRepeatsFromIt) {
    InstallBackend(0);
    InitAndWait();
    const int64_t noon = 1767268800000;  // 2026-01-01 12:00:00 UTC
    engine_.Wall().SetUnixMs(noon);
    AnalyticsManager::Instance().ContentsClick("livingroom_sofa");
    engine_.Wall().SetUnixMs(noon + 205000);
    AnalyticsManager::Instance().ContentsPlaytime();
    // 215400 ms after the click is reported as 215 whole seconds. Were the time counted from the
    // previous play time, it would be 10.
    engine_.Wall().SetUnixMs(noon + 215400);
    AnalyticsManager::Instance().ContentsPlaytime();

    const auto events = Events();
    // The click makes two events, a general one and one named after the content, and each play
    // time adds one.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "contents_click_all");
    EXPECT_EQ(events[1]["name"], "contents_click_livingroom_sofa");
    EXPECT_EQ(events[2]["name"], "contents_playtime_livingroom_sofa");
    EXPECT_EQ(events[2]["params"]["play_time"], 205);
    // The same number is sent under two keys, its own name and the backend's general value
    // parameter.
    EXPECT_EQ(events[2]["params"][engine::AnalyticsBackend::kParameterValue], 205);
    EXPECT_EQ(events[3]["params"]["play_time"], 215) << "the second play time counts from the same click";
    EXPECT_EQ(events[3]["params"][engine::AnalyticsBackend::kParameterValue], 215);
}

TEST_F(AnalyticsManagerTest, PlayTimeWithoutAnyClickIsNotSent) {
    InstallBackend(0);
    InitAndWait();
    // Starts after readiness, so the message found must come from the play time call.
    lumeko::testing::LogCapture log;
    AnalyticsManager::Instance().ContentsPlaytime();
    EXPECT_TRUE(backend_->Events().empty());
    EXPECT_TRUE(log.Contains("not sent"));
}

// Covers a check that answers with a failure.
TEST_F(AnalyticsManagerTest, FailedCheckOrMissingServiceKeepsAnalyticsOffAndSaysWhy) {
    InstallBackend(0, engine::DependencyStatus::UnavailableMissing);
    // Has to listen before Init, because the reason is logged as soon as the check has answered.
    lumeko::testing::LogCapture log;
    AnalyticsManager::Instance().Init();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The log is the only sign that the check is over: IsAvailable is false both before the answer
    // and after a failed one. Unlike InitAndWait, this loop also steps the engine while it waits.
    while (!log.Contains("UnavailableMissing") && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        engine_.Step();
    }
    EXPECT_TRUE(log.Contains("UnavailableMissing"));
    AnalyticsManager::Instance().GameEntry("Norvu_logo");
    EXPECT_TRUE(backend_->Events().empty());
    EXPECT_FALSE(AnalyticsManager::Instance().IsAvailable());
}

// No backend is installed, so backend_ stays null and the test relies on the log and on
// IsAvailable alone.
TEST_F(AnalyticsManagerTest, WithoutABackendInitLogsAndEventsAreDropped) {
    lumeko::testing::LogCapture log;
    AnalyticsManager::Instance().Init();
    AnalyticsManager::Instance().GameEntry("Norvu_logo");
    EXPECT_TRUE(log.Contains("no analytics service"));
    EXPECT_FALSE(AnalyticsManager::Instance().IsAvailable());
}

struct BannerCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* initBody;  // nullptr: no init record; "-": no ServerManager at all
    bool hides;
};

class HideBanner : public lumeko::testing::NativeFixture, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(HideBanner, OnlyWhenTheInitRecordEnablesBanners) {
    const BannerCase& c = GetParam();
    // The null test comes first because a std::string must not be built from a null pointer.
    const bool noManager = c.initBody != nullptr && std::string(c.initBody) == "-";
    // The case without a manager must not even call Instance(), as that would create the one whose
    // absence is checked at the end.
    if (!noManager) {
        ServerManager::Instance().initResponse = c.initBody ? ParseRecord<InitResponse>(c.initBody) : nullptr;
        if (c.initBody) {
            // A body that failed to parse would leave a null record, and the cases that expect no
            // call would then pass for the wrong reason.
            ASSERT_NE(ServerManager::Instance().initResponse, nullptr);
        }
    }
    (void)Manager();
    // Calls made during the setup are forgotten, so the counts below belong to HideBannerAds
    // alone.
    host_->ClearCalls();
    AdsController::HideBannerAds();
    EXPECT_EQ(CallCount("hideBannerView"), c.hides ? 1u : 0u);
    EXPECT_EQ(CallCount("showBannerView"), 0u);
    if (noManager) {
        EXPECT_FALSE(ServerManager::Exist()) << "asking does not make a service client";
    }
}

// Each row goes one level deeper into the record until the banner switch is reached. Only the
// value 1 hides: 0 and 2 do not, and an interstitial switch of 1 makes no difference. The last row
// shows that the success field is not consulted.
INSTANTIATE_TEST_SUITE_P(
    Records, HideBanner,
    ::testing::Values(BannerCase{"NoServerManager", "-", false}, BannerCase{"NoRecord", nullptr, false},
                      BannerCase{"NoData", R"({"success":"true"})", false},
                      BannerCase{"NoInit", R"({"success":"true","data":{}})", false},
                      BannerCase{"NoAdSwitches", R"({"data":{"init":{}}})", false},
                      BannerCase{"BannerOff", R"({"data":{"init":{"use_admob":{"banner":0,"interstitial":1}}}})", false},
                      BannerCase{"BannerTwo", R"({"data":{"init":{"use_admob":{"banner":2}}}})", false},
                      BannerCase{"BannerOn", R"({"data":{"init":{"use_admob":{"banner":1}}}})", true},
                      BannerCase{"FailedSuccessStillCounts", R"({"success":"false","data":{"init":{"use_admob":{"banner":1}}}})",
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
