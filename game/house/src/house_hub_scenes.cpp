/*
 * Registers the hub's scenes with the engine and builds the intro. The intro's builder lays out a
 * background, the character skeleton and a canvas with a skip button, then hands pointers to the
 * skeleton and the button to the IntroScene component, which runs the show from there.
 */
#include "game/house/house_hub_scenes.h"

#include <string>

#include "engine/core/engine.h"
#include "framework/core/custom_ui_button.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/rendering_object.h"
#include "game/house/intro_scene.h"
#include "game/house/src/contents_select_scene.h"
#include "game/house/src/house_scene_parts.h"
#include "game/house/src/room_hub_authoring.h"

namespace {

constexpr const char* kIntroFolder = "00_intro/source/";

void BuildIntro(engine::Scene& scene) {
    const std::string folder = kIntroFolder;
    room_hub_authoring::RoomBackground(scene, folder + "intro_bg");
    auto& intro = scene.CreateObject("IntroScene").AddComponent<IntroScene>();
    intro.tami =
        &room_hub_authoring::Skeleton(scene, nullptr, "IntroTami", folder + "intro_tami", {0, -3.4f, 0}, 10);

    engine::Object& canvas = house_detail::CameraCanvas(scene, "UICanvas", 10).Owner();
    auto& skip = house_detail::PictureButton(canvas, "ButtonSkip", folder + "intro_btn_skip", {1, 0},
                                             {-130, 70}, {190, 84});
    // The listener keeps a checked Ref instead of the plain reference, so a click that arrives
    // after the component is gone does nothing.
    engine::Ref<IntroScene> ref(&intro);
    skip.onComplete.AddListener([ref] {
        if (ref)
            ref->Skip();
    });
    intro.buttonSkip = &skip.Owner();
}

}  // namespace

void RegisterHouseHubScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    house_detail::RegisterContentsSelectScene(engine);
    engine.RegisterScene(IntroScene::kSceneName, BuildIntro);
}
