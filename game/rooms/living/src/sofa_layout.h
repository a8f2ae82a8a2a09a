#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene.h"

class SofaScene;

// What the sofa's two builder files share; the building blocks are the activity kit's.
namespace sofa_layout {

inline constexpr std::string_view kFolder = "game01_livingroom/source/02_sofa/";
/// Physics layers: the cotton's hole and the feathers on the sofa.
inline constexpr int kHoleLayer = 8;
inline constexpr int kFeatherLayer = 9;

/// The sofa's picture or skeleton data `name`.
inline std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

/// The popup with the torn seat, the cotton basket and the needle, wired into the controller.
void BuildPopup(engine::Scene& scene, SofaScene& controller);

}  // namespace sofa_layout
