#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/scene.h"

class SceneMNG;

// The back and skip buttons of every activity scene: one size, one look, in the top corners of
// what the scene's main camera shows wherever it moves or zooms, over everything the scene draws.
namespace activity_buttons {

/// Button size and the distance of its centre from the view's top and side edges, in canvas
/// units (pixels of a 1280 x 720 screen).
inline constexpr float kSize = 120;
inline constexpr float kInset = 84;
inline constexpr const char* kBackPicture = "03_contents/source/common/contents_btn_back";
inline constexpr const char* kSkipPicture = "03_contents/source/common/contents_btn_skip";
inline constexpr const char* kBackName = "BackButton";
inline constexpr const char* kSkipName = "SkipButton";

/// A canvas facing the scene's main camera (built before) with the back button top left, also
/// on the device back key, calling `controller.OnBackButtonPressed(backScene)`, and the skip
/// button top right calling `controller.SkipScene(skipScene)`. Both show in every build from
/// the scene's start; a scene that is not the last of its activity skips to the next one.
void CornerButtons(engine::Scene& scene, SceneMNG& controller, const std::string& backScene,
                   const std::string& skipScene);
/// The back button alone, as in CornerButtons, for scenes that offer no skip.
void BackButton(engine::Scene& scene, SceneMNG& controller, const std::string& backScene);

}  // namespace activity_buttons
