#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace MoreApp {

/// Where a promotion was shown or tapped: the four 0/1 flags of the service's log requests.
struct Placement {
    int home = 0;
    int list = 0;
    int banner = 0;
    int popup = 0;
};

inline constexpr Placement kHome{1, 0, 0, 0};
inline constexpr Placement kList{0, 1, 0, 0};
inline constexpr Placement kListBanners{0, 1, 1, 0};
inline constexpr Placement kBanner{0, 0, 1, 0};
inline constexpr Placement kPopup{0, 0, 0, 1};

/// True when `packageName` is this app's own identifier (the app never promotes itself).
bool IsOwnApp(std::string_view packageName);

/// The records (apps, banners, ...) that promote another app, in their order.
template <class Record>
std::vector<Record> OtherApps(const std::vector<Record>& records) {
    std::vector<Record> others;
    for (const Record& record : records) {
        if (!IsOwnApp(record.package_name))
            others.push_back(record);
    }
    return others;
}

/// Impression log to the service; the answer is ignored.
void LogShow(Placement placement, std::string package = "");
/// Click log to the service; the answer is ignored.
void LogClick(Placement placement, std::string package);
/// A tap on a promoted app: the host opens its store page, then the analytics entry
/// `analyticsEntry` and the click log. A package that is not a package name (it came from the
/// service) is refused with a log line and nothing else happens (see store_links.h).
void OpenPromotedApp(const std::string& package, std::string_view analyticsEntry, Placement placement);

}  // namespace MoreApp
