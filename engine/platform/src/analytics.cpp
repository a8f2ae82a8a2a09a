/*
 * Records named events as JSON lines, in memory and in a file opened for appending, and stands in
 * for a dependency check by reporting a configured status after a configured delay.
 * AnalyticsSettings supplies the status, the delay and the file path, and the backend keeps its
 * own copy of them. Each check waits on its own thread; one mutex guards the thread list, the stop
 * flag, the event list and the file writes.
 */
#include "engine/platform/analytics.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {
namespace {

// Each name sits at the index equal to its DependencyStatus value, because the two functions below
// cast between index and enumerator. A reordered or added enumerator needs the same change here.
constexpr std::array kStatusNames{
    "Available", "UnavailableDisabled", "UnavailableInvalid", "UnavailableMissing", "UnavailablePermission",
    "UnavailableUpdating", "UnavailableUpdateRequired", "UnavailableOther",
};

}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
    const auto index = static_cast<size_t>(status);
    return index < kStatusNames.size() ? kStatusNames[index] : "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

AnalyticsSettings AnalyticsSettings::InFolder(const std::filesystem::path& persistentDataPath) {
    AnalyticsSettings settings;
    settings.eventsFile = persistentDataPath / "analytics_events.jsonl";
    return settings;
}

bool AnalyticsSettings::Apply(std::string_view key, std::string_view value) {
    if (key == "analytics_delay") {
        const std::string text(value);
        char* end = nullptr;
        const double seconds = std::strtod(text.c_str(), &end);
        // The whole text must be a number: "2.5" passes, while "2.5s" stops strtod at the 's' and
        // is refused. The empty check is needed because strtod consumes nothing there, so end
        // would already equal the end of the text.
        if (!text.empty() && end == text.c_str() + text.size() && seconds >= 0) {
            checkDelaySeconds = seconds;
            return true;
        }
    } else if (key == "analytics_result") {
        if (auto status = ParseDependencyStatus(value)) {
            checkResult = *status;
            return true;
        }
    }
    LogWarning("AnalyticsSettings: ignored '" + std::string(key) + "=" + std::string(value) + "'");
    return false;
}

AnalyticsBackend::AnalyticsBackend(AnalyticsSettings settings) : settings_(std::move(settings)) {
    if (settings_.eventsFile.empty()) return;
    std::error_code ec;
    if (settings_.eventsFile.has_parent_path()) std::filesystem::create_directories(settings_.eventsFile.parent_path(), ec);
    file_.open(settings_.eventsFile, std::ios::app);
    if (!file_) {
        LogError("Analytics: cannot write " + settings_.eventsFile.string() + "; events are kept in memory only");
        fileErrorLogged_ = true;
    }
}

AnalyticsBackend::~AnalyticsBackend() {
    {
        // The flag changes under the mutex so that a check which has just tested it and is about
        // to sleep cannot miss the wake-up. The lock is released before the joins, since a woken
        // thread needs it to return.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    for (auto& thread : checks_) thread.join();
}

void AnalyticsBackend::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    const auto delay = std::chrono::duration<double>(settings_.checkDelaySeconds);
    const DependencyStatus result = settings_.checkResult;
    std::lock_guard lock(mutex_);
    checks_.emplace_back([this, delay, result, continuation = std::move(continuation)] {
        {
            std::unique_lock wait(mutex_);
            if (stop_.wait_for(wait, delay, [this] { return stopping_; })) return;
        }
        // Runs on this worker thread, not the caller's, and with the mutex released, so a
        // continuation may call LogEvent. A stop during the delay returns above without calling
        // it.
        if (continuation) continuation(result);
    });
}

bool AnalyticsBackend::LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
    return LogEvent(name, std::vector<AnalyticsParameter>(parameters));
}

bool AnalyticsBackend::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    if (name.empty() || parameters.size() > 2) {
        LogError("Analytics: refused event '" + std::string(name) + "' with " + std::to_string(parameters.size()) +
                 " parameters");
        return false;
    }
    nlohmann::json line;
    line["time_ms"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
    line["name"] = std::string(name);
    line["params"] = nlohmann::json::object();
    // A parameter name given twice keeps only its last value.
    for (const auto& parameter : parameters) line["params"][parameter.name] = parameter.value;
    const std::string text = line.dump();

    std::lock_guard lock(mutex_);
    events_.push_back(text);
    if (file_.is_open()) {
        file_ << text << '\n';
        file_.flush();
        // After a failed write the stream stays in its failed state, so later events reach memory
        // only and the error is logged once.
        if (!file_ && !fileErrorLogged_) {
            fileErrorLogged_ = true;
            LogError("Analytics: writing " + settings_.eventsFile.string() + " failed");
        }
    }
    return true;
}

std::vector<std::string> AnalyticsBackend::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace engine
