#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

/// Outcome of the analytics service's dependency check.
enum class DependencyStatus {
    Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission,
    UnavailableUpdating, UnavailableUpdateRequired, UnavailableOther,
};

/// "Available", "UnavailableMissing", ...
std::string DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

struct AnalyticsParameter {
    std::string name;
    int64_t value = 0;
};

struct AnalyticsSettings {
    std::filesystem::path eventsFile;  ///< JSON lines, appended; empty: nothing written
    double checkDelaySeconds = 0.25;   ///< how long the dependency check takes
    DependencyStatus checkResult = DependencyStatus::Available;

    /// Events go to "analytics_events.jsonl" in the app's persistent folder.
    static AnalyticsSettings InFolder(const std::filesystem::path& persistentDataPath);

    /// Overrides from settings: "analytics_delay" (seconds) and "analytics_result" (a status
    /// name); false, logged, for another key or a bad value.
    bool Apply(std::string_view key, std::string_view value);
};

/// Stand-in of the mobile analytics service. The dependency check completes on a worker
/// thread, as the real one does; events are written one JSON line each:
/// {"time_ms":..., "name":"contents_playtime_yard_pool", "params":{"play_time":205,"value":205}}.
/// LogEvent may be called from any thread.
class AnalyticsBackend {
public:
    /// Name of the service's standard value parameter.
    static constexpr const char* kParameterValue = "value";

    explicit AnalyticsBackend(AnalyticsSettings settings);
    /// Waits for running checks; one still in its delay ends without calling back.
    ~AnalyticsBackend();
    AnalyticsBackend(const AnalyticsBackend&) = delete;
    AnalyticsBackend& operator=(const AnalyticsBackend&) = delete;

    /// After the configured delay, calls `continuation` with the configured result on a
    /// worker thread (never on the caller's).
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    /// Records an event with up to two 64-bit parameters; false (logged) for an empty name or
    /// more than two parameters.
    bool LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters = {});
    bool LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

    /// Events recorded so far, as the JSON lines written.
    std::vector<std::string> Events() const;
    const AnalyticsSettings& Settings() const { return settings_; }

private:
    AnalyticsSettings settings_;
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::vector<std::thread> checks_;
    std::vector<std::string> events_;
    std::ofstream file_;
    bool fileErrorLogged_ = false;
};

}  // namespace engine
