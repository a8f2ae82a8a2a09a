/*
 * Turns the text of a service answer into a typed record, or into nullptr with a reason.
 * ParseRecord parses the body, creates a default record and hands both to the ReadRecord overload
 * for its type. That overload calls Read for its fields, Read picks the Reader for the field's
 * type, and a Reader for a nested record calls ReadRecord again. A mismatch travels up as
 * WrongType, either to the nearest enclosing list, which drops that entry, or to ParseRecord,
 * which drops the whole record.
 */
#include "services/server/server_records.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <type_traits>

#include "engine/core/log.h"

namespace Norvu::Module::Server {
namespace {

using nlohmann::json;

// Field by field over the defaults: an absent or null key keeps the default, a wrong type throws
// (the whole answer is then not the expected record), except inside a list entry, which is skipped.
template <class T>
void Read(const json& j, const char* key, T& field);

// A type derived from ResponseBase without an overload of its own still compiles, because it binds
// to this one, but then only "success" is read.
void ReadRecord(const json& j, ResponseBase& r) {
    Read(j, "success", r.success);
}
void ReadRecord(const json& j, UseMores& r) {
    Read(j, "youtube", r.youtube);
    Read(j, "home_apps", r.home_apps);
    Read(j, "more_apps", r.more_apps);
}
void ReadRecord(const json& j, UseAds& r) {
    Read(j, "banner", r.banner);
    Read(j, "interstitial", r.interstitial);
}
void ReadRecord(const json& j, MaintenanceInfo& r) {
    Read(j, "start_date", r.start_date);
    Read(j, "end_date", r.end_date);
}
void ReadRecord(const json& j, NoticeInfo& r) {
    Read(j, "tbl_key", r.tbl_key);
    Read(j, "text", r.text);
    Read(j, "interval", r.interval);
}
void ReadRecord(const json& j, AffiliateEvent& r) {
    Read(j, "tbl_key", r.tbl_key);
    Read(j, "event_name", r.event_name);
    Read(j, "interval", r.interval);
    Read(j, "event_link", r.event_link);
    Read(j, "img_url", r.img_url);
    Read(j, "btn_text", r.btn_text);
    Read(j, "fix_date", r.fix_date);
}
void ReadRecord(const json& j, Init& r) {
    Read(j, "version", r.version);
    Read(j, "code", r.code);
    Read(j, "force_version", r.force_version);
    Read(j, "force_code", r.force_code);
    Read(j, "use_popup", r.use_popup);
    Read(j, "reset_popup", r.reset_popup);
    Read(j, "admob_interval", r.admob_interval);
    Read(j, "store_link", r.store_link);
    Read(j, "use_mores", r.use_mores);
    Read(j, "use_admob", r.use_admob);
    Read(j, "maintenance", r.maintenance);
    Read(j, "maintenance_info", r.maintenance_info);
    Read(j, "notice_info", r.notice_info);
    Read(j, "event_info", r.event_info);
}
void ReadRecord(const json& j, App& r) {
    Read(j, "tbl_key", r.tbl_key);
    Read(j, "view_order", r.view_order);
    Read(j, "package_name", r.package_name);
    Read(j, "apple_id", r.apple_id);
    Read(j, "img_url", r.img_url);
    Read(j, "ad_name", r.ad_name);
}
void ReadRecord(const json& j, Popup& r) {
    Read(j, "view_order", r.view_order);
    Read(j, "package_name", r.package_name);
    Read(j, "apple_id", r.apple_id);
    Read(j, "img_url", r.img_url);
    Read(j, "img_text", r.img_text);
    Read(j, "fix_date", r.fix_date);
}
void ReadRecord(const json& j, Youtube& r) {
    Read(j, "link", r.link);
    Read(j, "img", r.img);
}
void ReadRecord(const json& j, LocalPush& r) {
    Read(j, "tbl_key", r.tbl_key);
    Read(j, "duration", r.duration);
    Read(j, "renew_time", r.renew_time);
    Read(j, "title", r.title);
    Read(j, "text", r.text);
}
void ReadRecord(const json& j, InitData& r) {
    Read(j, "service_url", r.service_url);
    Read(j, "privacy_url", r.privacy_url);
    Read(j, "time", r.time);
    Read(j, "init", r.init);
    Read(j, "apps", r.apps);
    Read(j, "popup", r.popup);
    Read(j, "youtube", r.youtube);
    Read(j, "localpush", r.localpush);
    Read(j, "personalInfoGet", r.personalInfoGet);
}
void ReadRecord(const json& j, InitResponse& r) {
    // The cast picks the ResponseBase overload; without it this function would call itself without
    // end.
    ReadRecord(j, static_cast<ResponseBase&>(r));
    Read(j, "data", r.data);
}
void ReadRecord(const json& j, Banner& r) {
    Read(j, "tbl_key", r.tbl_key);
    Read(j, "view_order", r.view_order);
    Read(j, "package_name", r.package_name);
    Read(j, "apple_id", r.apple_id);
    Read(j, "img_text", r.img_text);
    Read(j, "img_url", r.img_url);
}
void ReadRecord(const json& j, MoreAppData& r) {
    Read(j, "time", r.time);
    Read(j, "last_key", r.last_key);
    Read(j, "apps", r.apps);
    Read(j, "use_banner", r.use_banner);
    Read(j, "banners", r.banners);
    Read(j, "web_site", r.web_site);
}
void ReadRecord(const json& j, MoreAppResponse& r) {
    ReadRecord(j, static_cast<ResponseBase&>(r));
    Read(j, "data", r.data);
}
void ReadRecord(const json& j, ReviewResponse& r) {
    ReadRecord(j, static_cast<ResponseBase&>(r));
    Read(j, "data", r.data);
}
void ReadRecord(const json& j, LogResponse& r) {
    ReadRecord(j, static_cast<ResponseBase&>(r));
    Read(j, "data", r.data);
}

// A type of its own lets the catch blocks below take shape mismatches only. The message names the
// innermost key, not the path: a bad "version" inside "init" is reported as "version".
struct WrongType : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes the field types that no specialisation below matches and treats them as records, so each
// needs a ReadRecord overload. A double field, for one, would land here and fail to compile.
template <class T>
struct Reader {
    static void Get(const json& v, const char* key, T& field) {
        if (!v.is_object())
            throw WrongType(std::string("\"") + key + "\" is not an object");
        ReadRecord(v, field);
    }
};
template <>
struct Reader<std::string> {
    static void Get(const json& v, const char* key, std::string& field) {
        if (!v.is_string())
            throw WrongType(std::string("\"") + key + "\" is not a text");
        field = v.get<std::string>();
    }
};
template <class N>
requires std::is_integral_v<N>
struct Reader<N> {
    // bool is integral too and is read here, so JSON true is refused as not a number, just like a
    // quoted "3".
    static void Get(const json& v, const char* key, N& field) {
        if (!v.is_number()) throw WrongType(std::string("\"") + key + "\" is not a number");
        // A field never silently wraps a wider value, nor takes a fraction beyond its range.
        const auto outOfRange = [key] { return WrongType(std::string("\"") + key + "\" is out of range"); };
        // Must come before the next test: is_number_integer is also true for unsigned values, and
        // one above the int64_t range would be misread there. With a 32-bit signed N, 3000000000
        // exceeds 2147483647 and throws.
        if (v.is_number_unsigned()) {
            const uint64_t value = v.get<uint64_t>();
            if (value > static_cast<uint64_t>(std::numeric_limits<N>::max())) throw outOfRange();
            field = static_cast<N>(value);
        } else if (v.is_number_integer()) {
            const int64_t value = v.get<int64_t>();
            if (value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max()) throw outOfRange();
            field = static_cast<N>(value);
        } else {
            // Both bounds are powers of two, so exact as doubles; max + 1 is excluded.
            const double value = v.get<double>();
            const double lowest = static_cast<double>(std::numeric_limits<N>::min());
            const double beyond = static_cast<double>(std::numeric_limits<N>::max()) + 1.0;
            // The negated form also refuses NaN, which fails both comparisons. For a 32-bit signed
            // N, 2147483647.5 is below 2147483648.0 and passes, and the cast then drops the
            // fraction to give 2147483647.
            if (!(value >= lowest && value < beyond)) throw outOfRange();
            field = static_cast<N>(value);
        }
    }
};
template <class T>
struct Reader<std::optional<T>> {
    static void Get(const json& v, const char* key, std::optional<T>& field) {
        // Filled apart from the field, so a throw leaves the optional as it was instead of holding
        // a half-read value.
        T value;
        Reader<T>::Get(v, key, value);
        field = std::move(value);
    }
};
template <class T>
struct Reader<std::vector<T>> {
    static void Get(const json& v, const char* key, std::vector<T>& field) {
        if (!v.is_array())
            throw WrongType(std::string("\"") + key + "\" is not an array");
        field.clear();
        // Lists hold optional entries (promotions, events, notifications): a bad one is left out
        // rather than costing the whole answer.
        size_t index = 0;
        // Entries go straight to Reader, not through Read, so a null entry does not count as
        // absent but is refused and skipped. In a list of integers, [1, "x", 3] gives 1 and 3,
        // with a warning for entry 1.
        for (const json& item : v) {
            T value;
            try {
                Reader<T>::Get(item, key, value);
                field.push_back(std::move(value));
            } catch (const WrongType& e) {
                engine::LogWarning(std::string("Server: \"") + key + "\" entry " + std::to_string(index) +
                                   " skipped: " + e.what());
            }
            ++index;
        }
    }
};

// The one place where an absent or null value is accepted. j has to be an object, which
// ParseRecord checks for the top level and Reader for nested records.
template <class T>
void Read(const json& j, const char* key, T& field) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null())
        return;
    Reader<T>::Get(*it, key, field);
}

}  // namespace

// An empty body is not JSON and gives nullptr. error may be null and is written only on failure,
// so success is told by the returned pointer.
template <class T>
std::shared_ptr<T> ParseRecord(std::string_view body, std::string* error) {
    const json j = json::parse(body, nullptr, false);
    auto fail = [&](std::string why) -> std::shared_ptr<T> {
        if (error != nullptr)
            *error = std::move(why);
        return nullptr;
    };
    if (j.is_discarded())
        return fail("not JSON");
    if (!j.is_object())
        return fail("not a JSON object");
    auto record = std::make_shared<T>();
    try {
        ReadRecord(j, *record);
    } catch (const WrongType& e) {
        // Fields read before the throw are already set in the record, so it is dropped here rather
        // than returned half filled.
        return fail(e.what());
    }
    return record;
}

// The template's body is visible only in this file, so each record type that callers parse needs
// an instantiation here, or linking fails.
template std::shared_ptr<InitResponse> ParseRecord<InitResponse>(std::string_view, std::string*);
template std::shared_ptr<MoreAppResponse> ParseRecord<MoreAppResponse>(std::string_view, std::string*);
template std::shared_ptr<ReviewResponse> ParseRecord<ReviewResponse>(std::string_view, std::string*);
template std::shared_ptr<LogResponse> ParseRecord<LogResponse>(std::string_view, std::string*);

}  // namespace Norvu::Module::Server
