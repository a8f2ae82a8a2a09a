/*
 * Exercises the simulated dependency check of AnalyticsBackend, its event file and its text
 * settings. The check answers through a callback on another thread, so the tests pass results back
 * through promises and wait with a time limit. Logged events end up as one JSON object per line,
 * which ReadLines parses again for comparison. Backends live in inner scopes where a test depends
 * on what happens at destruction or on opening the same file twice.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "tests/engine/platform/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

using engine::AnalyticsBackend;
using engine::AnalyticsSettings;
using engine::DependencyStatus;
using lumeko::testing::LogCapture;
using lumeko::testing::TempDir;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    // An incomplete or torn line makes parse throw, which fails the calling test. A file that
    // cannot be opened yields an empty list, so callers check the size.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(AnalyticsBackend, CheckReportsTheConfiguredResultOnAWorkerThread) {
    for (auto result : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                        DependencyStatus::UnavailableUpdateRequired}) {
        SCOPED_TRACE(engine::DependencyStatusName(result));
        AnalyticsSettings settings;
        settings.checkDelaySeconds = 0.05;
        settings.checkResult = result;
        AnalyticsBackend backend(settings);
        std::promise<std::pair<DependencyStatus, std::thread::id>> reported;
        backend.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
            // The thread id travels with the status, so the comparison with the test's own thread
            // can happen after the wait.
            reported.set_value({status, std::this_thread::get_id()});
        });
        auto future = reported.get_future();
        // The time limit turns a callback that does not come into a failure instead of a hang; the
        // configured delay is just 0.05 seconds.
        ASSERT_EQ(future.wait_for(std::chrono::seconds(20)), std::future_status::ready);
        const auto [status, thread] = future.get();
        EXPECT_EQ(status, result);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
}

TEST(AnalyticsBackend, DestroyedDuringTheCheckNeverCallsBack) {
    bool called = false;
    {
        AnalyticsSettings settings;
        // Ten minutes keep the check pending when the scope ends, so the destructor has to abandon
        // it and not sit it out. The flag is declared outside the scope and can still be read
        // afterwards.
        settings.checkDelaySeconds = 600;
        AnalyticsBackend backend(settings);
        backend.CheckAndFixDependenciesAsync([&](DependencyStatus) { called = true; });
    }
    EXPECT_FALSE(called);
}

TEST(AnalyticsBackend, EventsAreJsonLinesWithUpToTwoIntegerParameters) {
    TempDir dir;
    AnalyticsSettings settings = AnalyticsSettings::InFolder(dir / "persistent");
    {
        AnalyticsBackend backend(settings);
        EXPECT_TRUE(backend.LogEvent("game_entry_Norvu_logo"));
        EXPECT_TRUE(backend.LogEvent("contents_click_yard_pool", {{"count", -3}}));
        // The second value does not fit in 32 bits, so reading it back unchanged shows that
        // parameters keep 64-bit width.
        EXPECT_TRUE(backend.LogEvent("contents_playtime_yard_pool",
                                     {{"play_time", 205}, {AnalyticsBackend::kParameterValue, 4102444800123}}));
        LogCapture log;
        // Three parameters are one too many and an empty name is refused as well. Neither call may
        // add to Events, which stays at the three accepted ones.
        EXPECT_FALSE(backend.LogEvent("too_many", {{"a", 1}, {"b", 2}, {"c", 3}}));
        EXPECT_FALSE(backend.LogEvent(""));
        EXPECT_TRUE(log.Contains("too_many"));
        EXPECT_EQ(backend.Events().size(), 3u);
    }
    AnalyticsBackend reopened(settings);  // appends, never truncates
    reopened.LogEvent("game_entry_home_start");

    // The second backend is still alive here, so its event must already be in the file when
    // LogEvent returns. The expected total is three lines from the first backend plus this one.
    const auto lines = ReadLines(dir / "persistent/analytics_events.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["name"], "game_entry_Norvu_logo");
    EXPECT_TRUE(lines[0]["params"].empty());
    EXPECT_EQ(lines[1]["params"]["count"], -3);
    EXPECT_EQ(lines[2]["params"]["play_time"], 205);
    EXPECT_EQ(lines[2]["params"]["value"].get<int64_t>(), 4102444800123);
    EXPECT_EQ(lines[3]["name"], "game_entry_home_start");
    // A time written in seconds would be about a thousand times too small to pass, so this also
    // pins the unit.
    EXPECT_GT(lines[3]["time_ms"].get<int64_t>(), 1700000000000);
}

TEST(AnalyticsBackend, WorkerAndMainThreadEventsNeverInterleaveWithinALine) {
    TempDir dir;
    AnalyticsSettings settings;
    settings.eventsFile = dir / "events.jsonl";
    // Without a delay the worker starts logging while the loop on the main thread is still
    // running, which gives the two a chance to collide.
    settings.checkDelaySeconds = 0;
    {
        AnalyticsBackend backend(settings);
        std::promise<void> workerDone;
        backend.CheckAndFixDependenciesAsync([&](DependencyStatus) {
            for (int i = 0; i < 500; ++i) backend.LogEvent("worker_" + std::string(200, 'w'), {{"i", i}});
            workerDone.set_value();
        });
        for (int i = 0; i < 500; ++i) backend.LogEvent("main_" + std::string(200, 'm'), {{"i", i}});
        // Waiting inside the scope lets the worker finish its 500 events before the backend is
        // destroyed.
        ASSERT_EQ(workerDone.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    }
    const auto lines = ReadLines(settings.eventsFile);  // a torn line would not parse
    EXPECT_EQ(lines.size(), 1000u);
}

TEST(AnalyticsSettings, OverridesFromSettings) {
    AnalyticsSettings settings;
    EXPECT_TRUE(settings.Apply("analytics_delay", "1.5"));
    EXPECT_TRUE(settings.Apply("analytics_result", "UnavailableDisabled"));
    LogCapture log;
    // Both bad values must be turned down without touching what the earlier calls stored, as the
    // last two checks confirm.
    EXPECT_FALSE(settings.Apply("analytics_result", "Sometimes"));
    EXPECT_FALSE(settings.Apply("analytics_delay", "-1"));
    EXPECT_EQ(settings.checkDelaySeconds, 1.5);
    EXPECT_EQ(settings.checkResult, DependencyStatus::UnavailableDisabled);
}

}  // namespace
