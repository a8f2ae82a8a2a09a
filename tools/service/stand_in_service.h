#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/service/service_scenario.h"

namespace lumeko::service {

/// One form POST (or image GET, or probe) the stand-in received, fields in arrival order.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string Field(const std::string& key) const;  ///< first value of `key`, "" when absent
};

/// The path of the sound sheet's web script on the stand-in (GET reads a sheet, POST writes it).
inline constexpr const char* kSheetScriptPath = "/sheet";

/// A local stand-in of the maker's service: the six form POST paths, the promotion images by
/// GET under /images/, GET or HEAD "/" as the connection probe, and the sound sheet's web
/// script (kSheetScriptPath; its query fields are recorded like form fields). Listens on 127.0.0.1 only,
/// on its own threads; everything here may be called from any thread.
class StandInService {
public:
    /// `dataDir` holds init.json, more_apps.json and, optionally, images/ (files there replace the
    /// drawn pictures of the same name, service_pictures.h).
    explicit StandInService(std::filesystem::path dataDir);
    ~StandInService();
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    /// Reads the data and starts listening (once per object); `port` 0 takes a free one. False, with Error(),
    /// when the data is bad or the port is taken.
    bool Start(int port = 0);
    /// Stops listening; answers held back by a delay are released first.
    void Stop();
    bool Running() const;
    int Port() const;
    /// "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    const std::string& Error() const;

    void SetScenario(const ServiceScenario& scenario);
    ServiceScenario Scenario() const;

    /// Everything received so far, in arrival order.
    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();
    /// Called (on a server thread) for every request as it arrives.
    void SetRequestObserver(std::function<void(const RecordedRequest&)> observer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumeko::service
