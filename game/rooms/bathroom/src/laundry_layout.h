#pragma once

#include <string>
#include <vector>

#include "engine/core/scene.h"

// The washing machine scene's authored data, with what a variant may cut short or switch on
// wrongly (tests of the scene's data checks).
namespace laundry_layout {

struct Layout {
    int baskets = 2;
    bool colorBasketFirst = false;
    int machineSkeletons = 2;
    int particles = 4;
    int stickerInputs = 2;
    bool buttonInputOn = false;
};

/// Builds the scene; returns the data check's lines.
std::vector<std::string> Build(engine::Scene& scene, const Layout& layout = {});

}  // namespace laundry_layout
