#include "services/native/push_data.h"

#include <nlohmann/json.hpp>

namespace Norvu::Module::Core {

PushData::PushData(std::string key, std::string title, std::string contents, float duration, float renewTime,
                   bool isTest)
    : key(std::move(key)), title(std::move(title)), contents(std::move(contents)), duration(duration),
      renewTime(renewTime), isTest(isTest) {}

std::string PushData::SaveToJson() const {
    nlohmann::ordered_json json;
    json["key"] = key;
    json["title"] = title;
    json["contents"] = contents;
    json["duration"] = duration;
    json["renewTime"] = renewTime;
    json["isTest"] = isTest;
    // Texts from the service may hold any bytes; invalid UTF-8 is replaced rather than thrown.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Norvu::Module::Core
