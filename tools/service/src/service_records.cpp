/*
 * Builds the JSON answers from two data files that Load reads once. Init, MoreApps and Simple each
 * work on a copy, put in what depends on the call, and pass it to Finish, which applies the parts
 * of the scenario common to them. The stored records therefore stay as loaded, and one scenario
 * leaves no trace in the next answer. Load must succeed before Init or MoreApps can give useful
 * answers.
 */
#include "tools/service/service_records.h"

#include <algorithm>
#include <fstream>

#include "tools/service/sheet_script.h"

namespace lumeko::service {
namespace {

using nlohmann::json;

bool ReadJson(const std::filesystem::path& file, json& out, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    // With exceptions switched off, a syntax error gives a discarded value, which the next check
    // catches.
    out = json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        if (error) *error = file.string() + " is not a JSON object";
        return false;
    }
    return true;
}

void ReplaceBase(json& value, const std::string& baseUrl) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        // The search resumes behind the inserted URL, so the inserted text is never searched
        // again.
        for (size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at + baseUrl.size()))
            text.replace(at, 6, baseUrl);
        value = text;
    } else if (value.is_structured()) {
        for (auto& child : value) ReplaceBase(child, baseUrl);
    }
}

}  // namespace

bool ServiceRecords::Load(const std::filesystem::path& dataDir, std::string* error) {
    json init, moreApps;
    if (!ReadJson(dataDir / "init.json", init, error) || !ReadJson(dataDir / "more_apps.json", moreApps, error))
        return false;
    if (!moreApps.contains("apps") || !moreApps["apps"].is_array()) {
        if (error) *error = "more_apps.json has no \"apps\" array";
        return false;
    }
    // Stored after both files have passed, so a failed Load leaves the earlier records untouched.
    init_ = std::move(init);
    moreApps_ = std::move(moreApps);
    return true;
}

json ServiceRecords::Finish(json answer, const ServiceScenario& scenario, const std::string& baseUrl) const {
    answer["success"] = scenario.success;
    // The order matters: a dropped member can be put back by a text, and "{base}" inside a
    // scenario text stays as written.
    ReplaceBase(answer, baseUrl);
    DropMember(answer, scenario.dropPointer);
    for (const auto& [where, text] : scenario.texts) {
        const json::json_pointer pointer(where);
        // The parent must exist, but the member itself need not: the assignment then adds it.
        if (answer.contains(pointer.parent_pointer()))
            answer[pointer] = text;
    }
    return answer;
}

json ServiceRecords::Init(const ServiceScenario& scenario, int64_t nowMs, const std::string& baseUrl) const {
    json answer = init_;
    json& data = answer["data"];
    data["time"] = nowMs;
    json& init = data["init"];
    if (scenario.maintenance) {
        init["maintenance"] = 1;
        // The window surrounds the present: it began an hour ago and ends in two hours.
        init["maintenance_info"] = {{"start_date", nowMs - 3600000}, {"end_date", nowMs + 7200000}};
    }
    if (scenario.forcedUpdate) {
        init["force_version"] = "999.0.0";
        init["force_code"] = 999999;
    }
    if (scenario.consentRequested) data["personalInfoGet"] = 1;
    return Finish(std::move(answer), scenario, baseUrl);
}

// Gives one page of apps, starting behind the app whose key is lastKey. With 25 apps and a count
// of 20, the first call gives 20 and the key of the 20th; passing that key gives the last 5 and an
// empty last_key.
json ServiceRecords::MoreApps(const ServiceScenario& scenario, int count, const std::string& lastKey, int64_t nowMs,
                              const std::string& baseUrl) const {
    const json& apps = moreApps_["apps"];
    size_t start = apps.size();  // an unknown key: past the end, an empty last page
    if (lastKey == "0" || lastKey.empty()) {
        start = 0;
    } else {
        for (size_t i = 0; i < apps.size(); ++i)
            if (apps[i].value("tbl_key", "") == lastKey) start = i + 1;
    }
    // At least one app a page keeps paging moving and makes end - 1 below a valid index.
    const size_t size = static_cast<size_t>(std::clamp(count, 1, 100));
    const size_t end = std::min(apps.size(), start + size);
    json page = json::array();
    for (size_t i = start; i < end; ++i) page.push_back(apps[i]);

    json data = moreApps_;
    data["apps"] = std::move(page);
    data["time"] = nowMs;
    data["last_key"] = end < apps.size() ? apps[end - 1].value("tbl_key", "") : "";
    return Finish(json{{"data", std::move(data)}}, scenario, baseUrl);
}

json ServiceRecords::Simple(const ServiceScenario& scenario, const std::string& data) const {
    return Finish(json{{"data", data}}, scenario, "");
}

size_t ServiceRecords::AppCount() const { return moreApps_.contains("apps") ? moreApps_["apps"].size() : 0; }

}  // namespace lumeko::service
