/*
 * Maps sorting layer names to order numbers in one process-wide list and applies them to
 * renderers. A renderer copies the number when its layer is set, so registering the name again
 * with another order does not move it until the name is set again.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<std::pair<std::string, int>>& SortingLayers() {
    static std::vector<std::pair<std::string, int>> layers{{"Default", 0}};
    return layers;
}

}  // namespace

void RegisterSortingLayer(std::string name, int order) {
    auto& layers = SortingLayers();
    auto it = std::find_if(layers.begin(), layers.end(), [&](const auto& l) { return l.first == name; });
    if (it != layers.end()) {
        it->second = order;
    } else {
        layers.emplace_back(std::move(name), order);
    }
}

std::optional<int> FindSortingLayer(std::string_view name) {
    for (const auto& [layerName, order] : SortingLayers())
        if (layerName == name) return order;
    return std::nullopt;
}

void Renderer::SetSortingLayerName(std::string_view name) {
    if (auto order = FindSortingLayer(name)) {
        sortingLayer_ = *order;
        return;
    }
    // An unknown name keeps the previous layer and is logged once, not on every call.
    static std::set<std::string, std::less<>> reported;
    if (reported.emplace(name).second) LogWarning("Renderer: unknown sorting layer '" + std::string(name) + "'");
}

}  // namespace engine
