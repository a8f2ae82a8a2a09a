#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace tools {

/// "dev_scene_change_contents" (a room hub: blue, music "bgm_contents") and "dev_scene_change"
/// (an activity: green, music "bgm_run"), each with a SceneMNG controller whose idle hint
/// pulses the square tool. The hub's button loads the activity behind the loading screen; the
/// activity's buttons go back (white fade) or finish (loading screen, STAGE_CLEAR true). A
/// status line shows STAGE_FROM, STAGE_CLEAR and whether touches are blocked.
void RegisterDevSceneChangeScene(engine::Engine& engine);

/// Runs a button of the loaded scene from code: "Play", "Back" or "Finish"; false when the
/// loaded scene has no such button.
bool DevSceneChangeRun(engine::Engine& engine, std::string_view action);

}  // namespace tools
