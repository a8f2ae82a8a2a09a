/*
 * Loads skeleton data by path and keeps it for reuse. SetDataPath finds the Resources service and
 * calls LoadSkeletonData, which returns a cached result or reads, parses and stores one. A file
 * that is missing or cannot be parsed ends in the default data, so LoadSkeletonData does not
 * return null.
 */
#include <map>
#include <set>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine {

namespace {

// Parsed data is immutable and shared, so one cache serves every component.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}

void LogOncePerPath(std::string_view path, const std::string& message) {
    static std::set<std::string, std::less<>> logged;
    if (logged.insert(std::string(path)).second)
        LogError("skeleton data " + std::string(path) + ": " + message);
}

}  // namespace

std::shared_ptr<const SkeletonData> LoadSkeletonData(Resources& resources, std::string_view path) {
    // The data root is part of the key, so the same path under two roots gives two entries.
    std::string key = resources.DataRoot().string() + '\n' + std::string(path);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    std::shared_ptr<const SkeletonData> data;
    if (std::optional<std::string> text = resources.Text(path)) {
        std::vector<std::string> problems;
        data = ParseSkeletonData(*text, &problems);
        if (!problems.empty()) {
            std::string joined;
            for (const std::string& p : problems)
                joined += (joined.empty() ? "" : "; ") + p;
            LogOncePerPath(path, joined + (data == nullptr ? " (using the default data)" : ""));
        }
    } else {
        LogOncePerPath(path, "missing, using the default data");
    }
    if (data == nullptr)
        data = SkeletonData::Default();
    // The default data is stored too, so a missing or unparsable file is not read again until
    // ClearSkeletonDataCache runs.
    cache.emplace(std::move(key), data);
    return data;
}

void ClearSkeletonDataCache() {
    // Anyone still holding a shared_ptr keeps that data alive; only later loads read the files
    // again.
    Cache().clear();
}

void SkeletonAnimation::SetDataPath(std::string_view path) {
    Resources* resources = GetEngine().FindService<Resources>();
    if (resources == nullptr) {
        LogOnce("no Resources service to load " + std::string(path) + ", using the default data");
        SetData(nullptr);
        return;
    }
    SetData(LoadSkeletonData(*resources, path));
}

}  // namespace engine
