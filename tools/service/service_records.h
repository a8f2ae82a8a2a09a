#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tools/service/service_scenario.h"

namespace lumeko::service {

/// The answer records of the stand-in, built from the JSON files of its data folder:
/// init.json (the init answer) and more_apps.json (every app, the banners, the web site).
/// "{base}" in any text of those files becomes the service's own address. No network here.
class ServiceRecords {
public:
    /// Reads the data folder; false with `error` set when a file is missing or not JSON.
    bool Load(const std::filesystem::path& dataDir, std::string* error = nullptr);

    /// The init answer at service time `nowMs` (Unix milliseconds).
    nlohmann::json Init(const ServiceScenario& scenario, int64_t nowMs, const std::string& baseUrl) const;
    /// One page of at most `count` apps after the app keyed `lastKey` ("0": the first page);
    /// "last_key" is the page's last key while more apps follow, else empty.
    nlohmann::json MoreApps(const ServiceScenario& scenario, int count, const std::string& lastKey, int64_t nowMs,
                            const std::string& baseUrl) const;
    /// The answer of the review and statistics paths.
    nlohmann::json Simple(const ServiceScenario& scenario, const std::string& data) const;
    /// Number of apps in the whole more-apps list.
    size_t AppCount() const;

private:
    nlohmann::json Finish(nlohmann::json answer, const ServiceScenario& scenario, const std::string& baseUrl) const;

    nlohmann::json init_;
    nlohmann::json moreApps_;
};

}  // namespace lumeko::service
