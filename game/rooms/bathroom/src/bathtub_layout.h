#pragma once

#include "engine/core/scene.h"

// The bathtub scene's authored data, with the counts a variant may cut short (tests of the
// scene's data checks).
namespace bathtub_layout {

struct Layout {
    int spots = 16;
    int toys = 5;
    int offsets = 5;
    int basketSlots = 5;
    bool plugInputOn = false;
};

void Build(engine::Scene& scene, const Layout& layout = {});

}  // namespace bathtub_layout
