/*
 * Holds the decisions and text building of the start-up phase as functions that work on their
 * arguments, apart from the local time zone and a log warning. The first group reads the init
 * record to decide on updates, maintenance and pushes, and treats missing parts as nothing to do.
 * The second fills numbered placeholders, with FormatIndexed as the shared last step for the
 * maintenance and consent texts.
 */
#include "shell/startup/startup_rules.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "shell/more_apps/store_links.h"
#include "shell/popup/plain_text.h"

namespace Norvu::Module::CommonScene {

namespace {

// Checks each level of the record in turn, so callers test a single pointer. The result points
// into the record and is valid only as long as that is.
const Server::Init* InitOf(const Server::InitResponse* record) {
    if (record == nullptr || !record->data || !record->data->init) return nullptr;
    return &*record->data->init;
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// Accepts two to four numeric parts: "1.2" gives {1, 2}, while "1", "1.2.", "1.2b" and "1.2.3.4.5"
// give no value.
std::optional<std::vector<int>> ParseDottedVersion(std::string_view text) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // The digit test also rejects a sign, since from_chars alone would accept "-1".
        if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;  // beyond an int
        parts.push_back(value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    return parts;
}

bool IsVersionLower(const std::vector<int>& version, const std::vector<int>& than) {
    // Parts are compared as numbers from the left, so 1.9 is lower than 1.10. A shorter version
    // that matches so far is lower too: {1, 2} comes before {1, 2, 0}.
    return std::lexicographical_compare(version.begin(), version.end(), than.begin(), than.end());
}

bool IsUpdateRequired(const Server::InitResponse* record, std::string_view appVersion, int32_t versionCode) {
    const Server::Init* init = InitOf(record);
    if (init == nullptr) return false;
    const auto app = ParseDottedVersion(appVersion);
    const auto forced = ParseDottedVersion(init->force_version);
    // The names are compared only if both parse; an unreadable one leaves the decision to the
    // version code. App 1.2.0 against forced 1.10 already requires the update, whatever the codes
    // say.
    if (app && forced && IsVersionLower(*app, *forced)) return true;
    return versionCode < init->force_code;
}

bool IsMaintenance(const Server::InitResponse* record, int64_t nowMs) {
    const Server::Init* init = InitOf(record);
    if (init == nullptr || init->maintenance != 1 || !init->maintenance_info) return false;
    // The start belongs to the window and the end does not, so at exactly end_date maintenance is
    // over.
    return init->maintenance_info->start_date <= nowMs && nowMs < init->maintenance_info->end_date;
}

std::vector<Server::LocalPush> LocalPushesToSchedule(const Server::InitResponse* record) {
    std::vector<Server::LocalPush> pushes;
    if (record == nullptr || !record->data) return pushes;
    for (const Server::LocalPush& push : record->data->localpush)
        if (!push.tbl_key.empty() && push.tbl_key != "0") pushes.push_back(push);
    return pushes;
}

std::string FormatMaintenanceText(std::string_view format, int64_t endDateMs) {
    // Floor division, so a date before 1970 still lands on the right second.
    int64_t seconds = endDateMs / 1000;
    // Division truncates towards zero: -1500 gives -1 with remainder -500, and the step down makes
    // it -2.
    if (endDateMs % 1000 < 0) --seconds;
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return FormatIndexed(format, {"", "", "", "", ""});
    // The arguments are year, month, day, hour and minute in the device's time zone. tm_year
    // counts from 1900 and tm_mon from 0, hence the additions.
    return FormatIndexed(format, {std::to_string(local.tm_year + 1900), TwoDigits(local.tm_mon + 1),
                                  TwoDigits(local.tm_mday), TwoDigits(local.tm_hour), TwoDigits(local.tm_min)});
}

// Replaces {0}, {1} and so on in a single pass, so braces inside an inserted argument are not
// expanded again. Anything else stays as written: with two arguments, "{0} {5} {}" changes only
// its first part.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view digits = format.substr(i + 1, close - i - 1);
                size_t index = 0;
                const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                if (error == std::errc() && end == digits.data() + digits.size() && index < arguments.size()) {
                    out += arguments[index];
                    i = close;
                    continue;
                }
            }
        }
        out += format[i];
    }
    return out;
}

namespace {

// A link's value ends at '"' and its tag at '<' or '>'; '{' and '}' would read as placeholders.
std::string EscapeLinkTarget(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : url) {
        if (std::string_view("<>\"'{}\\").find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        // Writes the character as a percent sign and two hex digits: '{' is 0x7B, so 7 and 11 give
        // "%7B".
        out += '%';
        out += kHex[static_cast<unsigned char>(c) >> 4];
        out += kHex[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

}  // namespace

// Handles the link tags first and the visible placeholders last. An accepted address goes into its
// tag in escaped form, without braces, so the final FormatIndexed leaves it alone and fills only
// the remaining {0} and {1} with the plain text of the addresses.
std::string ConsentBody(std::string_view terms, const std::vector<std::string>& urls) {
    std::string text(terms);
    for (size_t i = 0; i < urls.size(); ++i) {
        const std::string open = "<link=\"{" + std::to_string(i) + "}\">";
        const bool linked = MoreApp::IsWebLink(urls[i]);
        if (!linked)
            engine::LogWarning("consent: a link that is not a web address is shown unlinked");
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            if (linked) {
                const std::string tag = "<link=\"" + EscapeLinkTarget(urls[i]) + "\">";
                text.replace(at, open.size(), tag);
                // The search resumes behind the inserted tag, so the new text is not scanned
                // again.
                at += tag.size();
                continue;
            }
            // For an address that is not a web link the opening tag goes, and so does the next
            // closing tag, 7 characters long. The words between them stay as ordinary text.
            text.erase(at, open.size());
            if (const size_t close = text.find("</link>", at); close != std::string::npos)
                text.erase(close, 7);
        }
    }
    std::vector<std::string> plain;
    for (const std::string& url : urls)
        plain.push_back(Popup::PlainText(url));
    return FormatIndexed(text, plain);
}

}  // namespace Norvu::Module::CommonScene
