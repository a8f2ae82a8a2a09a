#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"

namespace engine {
class AnalyticsBackend;
}

namespace Norvu::Module::Analytics {

/// Usage events of the app for the mobile analytics service (the engine's AnalyticsBackend
/// service). Until the service's dependency check has passed every event is dropped, not queued.
class AnalyticsManager final : public Core::PersistentSingleton<AnalyticsManager> {
public:
    static constexpr std::string_view kObjectName = "AnalyticsManager";

    /// Starts the asynchronous dependency check; its worker-thread continuation makes the
    /// manager available. Without an AnalyticsBackend service analytics stays off (logged).
    void Init();
    /// Event "game_entry_" + name.
    void GameEntry(std::string_view name);
    /// Events "contents_click_all" and "contents_click_" + contentName; remembers the content and
    /// the wall-clock Unix seconds.
    void ContentsClick(std::string_view contentName);
    /// Event "contents_playtime_" + the last clicked content with "play_time" and the standard
    /// value parameter, both the whole wall-clock seconds since that click; nothing without a click.
    void ContentsPlaytime();

    /// The dependency check has passed (read with acquire ordering).
    bool IsAvailable() const;

protected:
    /// Reports a failed dependency check on the main thread.
    void OnFrame() override;

private:
    // Shared with the worker thread, which may finish after the manager has gone.
    struct Readiness {
        std::atomic<bool> _available{false};
        std::atomic<engine::AnalyticsBackend*> _app{nullptr};
        std::atomic<int> failedStatus{-1};
    };

    engine::AnalyticsBackend* App() const;

    std::string _contentName;
    int64_t _startTime = 0;
    bool clicked_ = false;
    bool failureReported_ = false;
    std::shared_ptr<Readiness> readiness_ = std::make_shared<Readiness>();
};

}  // namespace Norvu::Module::Analytics
