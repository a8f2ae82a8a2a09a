#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumeko::service {

/// Switches that make the stand-in misbehave the ways the real service can. The record
/// switches shape the init answer; the transport ones apply to every form POST.
struct ServiceScenario {
    bool maintenance = false;       ///< init: maintenance 1, a window from an hour before now to two after
    bool forcedUpdate = false;      ///< init: force_version and force_code above any build
    bool consentRequested = false;  ///< init: personalInfoGet 1
    std::string success = "true";   ///< the "success" text of every answer
    std::string dropPointer;        ///< JSON pointer removed from every answer, e.g. "/data/init"
    bool http500 = false;           ///< answer 500 with a short text
    bool notJson = false;           ///< answer 200 with a body that is not JSON
    double delaySeconds = 0;        ///< answer this many seconds late
    bool outOfOrder = false;        ///< of each two requests, the first is answered after the second
    int probeStatus = 200;          ///< status of GET and HEAD "/", the connection probe
    double imageDelaySeconds = 0;   ///< pictures under /images/ answered this many seconds late
    size_t oversizeBytes = 0;       ///< every answer and picture this many bytes longer (padding)
    /// JSON pointer -> text, set in every answer that holds the pointer's parent (for example
    /// "/data/init/notice_info/text" or "/data/apps/0/ad_name").
    std::vector<std::pair<std::string, std::string>> texts;

    bool operator==(const ServiceScenario&) const = default;
};

/// Applies a comma-separated list: maintenance, forced_update, consent, success=TEXT,
/// drop=/json/pointer, http500, not_json, slow=SECONDS, out_of_order, probe=STATUS,
/// stall_images=SECONDS, oversize=BYTES, text=/json/pointer=TEXT (TEXT without commas).
/// False with `error` set at the first item it does not know.
bool ApplyScenario(std::string_view list, ServiceScenario& scenario, std::string* error = nullptr);

}  // namespace lumeko::service
