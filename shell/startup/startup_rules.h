#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/server/server_records.h"

namespace Norvu::Module::CommonScene {

// The start-up decisions taken on the service's init record, apart from the scene that acts on
// them. A record, or a nested object of it, that is missing means "nothing due".

/// A dotted version: two to four parts, each a non-negative integer that fits an int; none
/// otherwise ("", "abc", "1", "1..2", "1.2.3.4.5", "1.99999999999").
std::optional<std::vector<int>> ParseDottedVersion(std::string_view text);

/// Part by part from the left; a missing part is lower than any present one ("1.2" < "1.2.0").
bool IsVersionLower(const std::vector<int>& version, const std::vector<int>& than);

/// The store asks for an update: the app's version below force_version (when both parse), or
/// the host's version code below force_code. No init object: no update.
bool IsUpdateRequired(const Server::InitResponse* record, std::string_view appVersion, int32_t versionCode);

/// maintenance is 1 and start_date <= nowMs < end_date. No init or maintenance_info: none.
bool IsMaintenance(const Server::InitResponse* record, int64_t nowMs);

/// The local notifications to schedule, in array order: every entry whose tbl_key is neither
/// empty nor "0".
std::vector<Server::LocalPush> LocalPushesToSchedule(const Server::InitResponse* record);

/// Fills {0} year, {1} month, {2} day, {3} hour, {4} minute (the last four with two digits) of
/// `format` from `endDateMs` in the device's local time zone.
std::string FormatMaintenanceText(std::string_view format, int64_t endDateMs);

/// Replaces every "{i}" of `format` by arguments[i]; other braces stay as they are.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& arguments);

/// The consent text with the service's links: each `<link="{i}">` ... `</link>` of `terms` links
/// urls[i] when it is a web link (MoreApp::IsWebLink), with the characters that could end the
/// tag or its value percent-escaped; a link that is not one leaves that part unlinked. Any other
/// "{i}" becomes urls[i] as plain text. So a service adds neither text markup nor links.
std::string ConsentBody(std::string_view terms, const std::vector<std::string>& urls);

}  // namespace Norvu::Module::CommonScene
