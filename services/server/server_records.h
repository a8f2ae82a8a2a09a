#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Norvu::Module::Server {

// Answer records of the maker's service. A key missing from an answer (or null) leaves its field
// at the default here; a nested object that is missing stays none; unknown keys are ignored.
// Times are Unix milliseconds.

struct ResponseBase {
    std::string success;  ///< "true" when the service succeeded; judged by the caller
};

struct UseMores {
    int32_t youtube = 0;
    int32_t home_apps = 0;
    int32_t more_apps = 0;
};

/// The JSON object under "use_admob".
struct UseAds {
    int32_t banner = 0;
    int32_t interstitial = 0;
};

struct MaintenanceInfo {
    int64_t start_date = 0;
    int64_t end_date = 0;
};

struct NoticeInfo {
    std::string tbl_key;  ///< no notice when empty
    std::string text;
    int64_t interval = 0;
};

struct AffiliateEvent {
    std::string tbl_key;
    std::string event_name;
    int64_t interval = 0;
    std::string event_link;
    std::string img_url;
    std::string btn_text;
    int64_t fix_date = 0;
};

struct Init {
    std::string version;
    int32_t code = 0;
    std::string force_version;
    int32_t force_code = 0;
    int32_t use_popup = 0;
    int64_t reset_popup = 0;
    int64_t admob_interval = 0;
    std::string store_link;
    std::optional<UseMores> use_mores;
    std::optional<UseAds> use_admob;
    int32_t maintenance = 0;
    std::optional<MaintenanceInfo> maintenance_info;
    std::optional<NoticeInfo> notice_info;
    std::vector<AffiliateEvent> event_info;
};

struct App {
    std::string tbl_key;
    int32_t view_order = 0;
    std::string package_name;
    std::string apple_id;
    std::string img_url;
    std::string ad_name;
};

struct Popup {
    int32_t view_order = 0;
    std::string package_name;
    std::string apple_id;
    std::string img_url;
    std::string img_text;
    int64_t fix_date = 0;
};

struct Youtube {
    std::string link;
    std::string img;
};

struct LocalPush {
    std::string tbl_key;  ///< empty or "0": not scheduled
    int64_t duration = 0;
    int64_t renew_time = 0;
    std::string title;
    std::string text;
};

struct InitData {
    std::string service_url;
    std::string privacy_url;
    int64_t time = 0;
    std::optional<Server::Init> init;
    std::vector<App> apps;
    std::vector<Popup> popup;
    std::optional<Server::Youtube> youtube;
    std::vector<LocalPush> localpush;
    int32_t personalInfoGet = 0;
};

struct InitResponse : ResponseBase {
    std::optional<InitData> data;
};

struct Banner {
    std::string tbl_key;
    int32_t view_order = 0;
    std::string package_name;
    std::string apple_id;
    std::string img_text;
    std::string img_url;
};

struct MoreAppData {
    int64_t time = 0;
    std::string last_key;  ///< empty: no further page
    std::vector<App> apps;
    int32_t use_banner = 0;
    std::vector<Banner> banners;
    std::string web_site;
};

struct MoreAppResponse : ResponseBase {
    std::optional<MoreAppData> data;
};

struct ReviewResponse : ResponseBase {
    std::string data;
};

struct LogResponse : ResponseBase {
    std::string data;
};

/// Mirrors of the request forms; nothing builds or sends them.
struct InitRequest {
    std::string package_name;
    std::string os;
    std::string langauge;
    std::string version;
    int32_t code = 0;
};

struct MoreAppRequest : InitRequest {
    std::string last_key;
};

/// Reads an answer body over the record's defaults; null (with `error` set) when the body is
/// not JSON, not an object, or a known key holds a value of the wrong type. A list entry with a
/// wrong type is left out of its list with a log line instead.
template <class T>
std::shared_ptr<T> ParseRecord(std::string_view body, std::string* error = nullptr);

extern template std::shared_ptr<InitResponse> ParseRecord<InitResponse>(std::string_view, std::string*);
extern template std::shared_ptr<MoreAppResponse> ParseRecord<MoreAppResponse>(std::string_view, std::string*);
extern template std::shared_ptr<ReviewResponse> ParseRecord<ReviewResponse>(std::string_view, std::string*);
extern template std::shared_ptr<LogResponse> ParseRecord<LogResponse>(std::string_view, std::string*);

}  // namespace Norvu::Module::Server
