/*
 * Turns a comma-separated list such as "slow=1.5, maintenance" into settings of a ServiceScenario.
 * ApplyScenario works through the items from left to right, trims blanks, splits each at its first
 * equals sign and sets the field it names. What the list does not mention keeps its value, so
 * lists can be applied on top of each other. The first bad item ends the work with false, and the
 * items before it stay applied.
 */
#include "tools/service/service_scenario.h"

#include <charconv>
#include <cstdlib>

namespace lumeko::service {

bool ApplyScenario(std::string_view list, ServiceScenario& scenario, std::string* error) {
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // The rest of the list is cut off before any continue, so the loop always comes to an end.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        // Empty items are allowed, as in "consent,,http500" or after a trailing comma.
        if (item.empty())
            continue;
        const auto equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        // A std::string rather than a view, because strtod below needs a terminated text.
        const std::string value(equals == std::string_view::npos ? std::string_view()
                                                                 : item.substr(equals + 1));
        bool ok = true;
        if (name == "maintenance")
            scenario.maintenance = true;
        else if (name == "forced_update")
            scenario.forcedUpdate = true;
        else if (name == "consent")
            scenario.consentRequested = true;
        else if (name == "http500")
            scenario.http500 = true;
        else if (name == "not_json")
            scenario.notJson = true;
        else if (name == "out_of_order")
            scenario.outOfOrder = true;
        else if (name == "success" && equals != std::string_view::npos)
            scenario.success = value;
        else if (name == "drop" && value.starts_with("/"))
            scenario.dropPointer = value;
        else if (name == "text" && value.starts_with("/") && value.find('=') != std::string::npos) {
            // Split at the first equals sign, so the text may hold more of them:
            // "text=/data/note=a=b" puts "a=b" at "/data/note".
            const auto split = value.find('=');
            scenario.texts.emplace_back(value.substr(0, split), value.substr(split + 1));
        } else if (name == "slow" || name == "stall_images") {
            char* end = nullptr;
            const double seconds = std::strtod(value.c_str(), &end);
            // The number must take up the whole value: "2s" and an empty value are refused, and
            // the old delay stays.
            ok = !value.empty() && end == value.c_str() + value.size() && seconds >= 0;
            if (ok)
                (name == "slow" ? scenario.delaySeconds : scenario.imageDelaySeconds) = seconds;
        } else if (name == "oversize") {
            size_t bytes = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), bytes);
            ok = ec == std::errc() && end == value.data() + value.size();
            if (ok)
                scenario.oversizeBytes = bytes;
        } else if (name == "probe") {
            int status = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), status);
            ok = ec == std::errc() && end == value.data() + value.size() && status >= 100 && status <= 599;
            if (ok)
                scenario.probeStatus = status;
        } else {
            ok = false;
        }
        if (!ok) {
            if (error)
                *error = "unknown scenario item '" + std::string(item) + "'";
            return false;
        }
    }
    return true;
}

}  // namespace lumeko::service
