/*
 * Sends named usage events to the engine's analytics backend once an asynchronous dependency check
 * has passed. Init starts the check, and its continuation writes the outcome into the shared
 * Readiness block. Event methods ask App() for the backend and give up on null, while OnFrame
 * polls the same block for a failure. ContentsClick stores the name and start time that
 * ContentsPlaytime later reads, so a click has to come first.
 */
#include "services/analytics/analytics_manager.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/analytics.h"

namespace Norvu::Module::Analytics {

void AnalyticsManager::Init() {
    auto* backend = GetEngine().FindService<engine::AnalyticsBackend>();
    if (backend == nullptr) {
        engine::LogError("AnalyticsManager: no analytics service; analytics stays off");
        return;
    }
    // The continuation holds its own reference to the Readiness block and does not capture the
    // manager, so a late answer writes to live memory.
    backend->CheckAndFixDependenciesAsync([readiness = readiness_, backend](engine::DependencyStatus status) {
        if (status == engine::DependencyStatus::Available) {
            // The pointer goes in before the flag: a reader that sees _available true through its
            // acquire load also sees this backend.
            readiness->_app.store(backend, std::memory_order_release);
            readiness->_available.store(true, std::memory_order_release);
        } else {
            readiness->failedStatus.store(static_cast<int>(status), std::memory_order_release);
        }
    });
}

bool AnalyticsManager::IsAvailable() const { return readiness_->_available.load(std::memory_order_acquire); }

engine::AnalyticsBackend* AnalyticsManager::App() const {
    if (!IsAvailable()) return nullptr;
    return readiness_->_app.load(std::memory_order_acquire);
}

void AnalyticsManager::OnFrame() {
    if (failureReported_) return;
    // The initial -1 means no failure so far, so negative values are skipped.
    const int failed = readiness_->failedStatus.load(std::memory_order_acquire);
    if (failed < 0) return;
    failureReported_ = true;
    engine::LogError("AnalyticsManager: the analytics dependency check failed: " +
                     engine::DependencyStatusName(static_cast<engine::DependencyStatus>(failed)));
}

void AnalyticsManager::GameEntry(std::string_view name) {
    engine::AnalyticsBackend* app = App();
    if (app == nullptr) return;
    const std::string event = "game_entry_" + std::string(name);
    engine::LogInfo(event);
    app->LogEvent(event);
}

void AnalyticsManager::ContentsClick(std::string_view contentName) {
    engine::AnalyticsBackend* app = App();
    if (app == nullptr) return;
    const std::string event = "contents_click_" + std::string(contentName);
    engine::LogInfo(event);
    app->LogEvent("contents_click_all");
    app->LogEvent(event);
    // Reached only when the events were sent; a later click replaces both name and start time.
    _contentName = std::string(contentName);
    _startTime = GetEngine().Time().UnixSeconds();
    clicked_ = true;
}

void AnalyticsManager::ContentsPlaytime() {
    engine::AnalyticsBackend* app = App();
    if (app == nullptr) return;
    // Without a click the play time would be the whole Unix time.
    if (!clicked_) {
        engine::LogWarning("contents_playtime_ without a content click: not sent");
        return;
    }
    // A click at second 1000 and a call at second 1090 give 90.
    const int64_t elapsed = GetEngine().Time().UnixSeconds() - _startTime;
    const std::string event = "contents_playtime_" + _contentName;
    engine::LogInfo(event);
    app->LogEvent(event, std::vector<engine::AnalyticsParameter>{
                             {"play_time", elapsed}, {engine::AnalyticsBackend::kParameterValue, elapsed}});
}

}  // namespace Norvu::Module::Analytics
