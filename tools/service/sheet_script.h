#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace lumeko::service {

/// The stand-in of the sound spreadsheet's web script: sheets of rows kept in memory by name.
/// Safe to call from the server's threads.
class SheetScript {
public:
    /// The rows of `sheet` as {"datas": [...]}; a non-empty category keeps only rows whose
    /// "category1" / "category2" equals it. An unknown sheet has no rows.
    nlohmann::json Read(const std::string& sheet, const std::string& category1, const std::string& category2) const;
    /// Replaces the rows of `sheet` with the "datas" of a posted sheet and answers
    /// {"success": "true", "data": "<n> rows saved"}; nullopt when the body is no sheet.
    std::optional<nlohmann::json> Write(const std::string& sheet, const std::string& body);

private:
    mutable std::mutex mutex_;
    std::map<std::string, nlohmann::json> sheets_;
};

/// Removes the member a JSON pointer names, when it exists (the stand-in's "drop" scenario).
void DropMember(nlohmann::json& answer, const std::string& pointer);

}  // namespace lumeko::service
