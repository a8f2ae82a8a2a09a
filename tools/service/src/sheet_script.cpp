/*
 * Keeps posted sheets in memory and gives their rows back, filtered by category. Write replaces a
 * whole sheet and Read copies the matching rows, both under one mutex, so a reader sees a sheet
 * entirely before or after a write.
 */
#include "tools/service/sheet_script.h"

namespace lumeko::service {

using nlohmann::json;

json SheetScript::Read(const std::string& sheet, const std::string& category1, const std::string& category2) const {
    std::lock_guard lock(mutex_);
    json rows = json::array();
    const auto it = sheets_.find(sheet);
    if (it == sheets_.end()) return json{{"datas", rows}};
    const auto matches = [](const json& row, const char* name, const std::string& wanted) {
        // A row whose category is missing or no string fails a non-empty filter.
        return wanted.empty() || (row.contains(name) && row[name].is_string() && row[name] == wanted);
    };
    for (const json& row : it->second)
        if (matches(row, "category1", category1) && matches(row, "category2", category2)) rows.push_back(row);
    return json{{"datas", rows}};
}

std::optional<json> SheetScript::Write(const std::string& sheet, const std::string& body) {
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("datas") || !doc["datas"].is_array())
        return std::nullopt;
    // Counted before the move below empties the array.
    const size_t count = doc["datas"].size();
    std::lock_guard lock(mutex_);
    sheets_[sheet] = std::move(doc["datas"]);
    return json{{"success", "true"}, {"data", std::to_string(count) + " rows saved"}};
}

void DropMember(json& answer, const std::string& pointer) {
    if (pointer.empty()) return;
    const json::json_pointer at(pointer);
    if (!answer.contains(at)) return;
    json& parent = answer[at.parent_pointer()];
    // Members of objects are removed; an element of an array stays where it is.
    if (parent.is_object()) parent.erase(at.back());
}

}  // namespace lumeko::service
