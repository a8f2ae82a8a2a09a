#pragma once

#include <string>

namespace Norvu::Module::Core {

/// A local notification as the plug-in receives it.
struct PushData {
    std::string key;
    std::string title;
    std::string contents;
    float duration = 0;
    float renewTime = 0;
    bool isTest = false;

    PushData() = default;
    PushData(std::string key, std::string title, std::string contents, float duration, float renewTime, bool isTest);

    /// One compact JSON object with the keys key, title, contents, duration, renewTime, isTest in
    /// that order; texts are escaped by the serialiser.
    std::string SaveToJson() const;
};

}  // namespace Norvu::Module::Core
