/*
 * Puts a back button, and on request a skip button, into the upper corners of a scene, on a canvas
 * made for them. Both entry points follow the same path: build the canvas, create the buttons
 * inactive, connect their completion to the SceneMNG controller, and activate them last. The
 * listeners hold the controller through a Ref and copy the target scene's name, so a press after
 * the controller is gone does nothing.
 */
#include "game/core/activity_buttons.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/activity_kit.h"
#include "game/core/scene_mng.h"

namespace activity_buttons {
namespace {

using Norvu::Module::Core::CustomUIButton;

// Looks at root objects, not at children, and stops at the first one tagged MainCamera. The result
// is null when no root has the tag or when that root has no Camera component.
engine::Camera* SceneCamera(engine::Scene& scene) {
    for (int i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i)->Tag() == "MainCamera")
            return scene.Root(i)->GetComponent<engine::Camera>();
    return nullptr;
}

// Makes a new canvas on each call, so buttons that belong together must share the one returned
// here. Without a main camera the buttons still appear; a warning is logged.
engine::Canvas& CameraCanvas(engine::Scene& scene) {
    engine::CreateEventSystem(scene.GetEngine());
    engine::Object& object = scene.CreateObject("ActivityCanvas");
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::CanvasMode::ScreenCamera);
    if (engine::Camera* camera = SceneCamera(scene))
        canvas.SetCamera(camera);
    else
        engine::LogWarning("activity buttons: no main camera in the scene, the buttons sit on the screen");
    object.AddComponent<engine::CanvasScaler>();
    object.AddComponent<Norvu::Module::Resolution::CanvasScalerMatch>();
    return canvas;
}

// Returns with the button's object inactive. The caller has to activate it, once its listeners are
// in place.
CustomUIButton& Button(engine::Canvas& canvas, const char* name, const char* picture, engine::Vec2 anchor,
                       engine::Vec2 at) {
    engine::Engine& engine = canvas.GetEngine();
    const engine::PictureSize px{static_cast<int>(kSize), static_cast<int>(kSize)};
    engine::UiImage& image = engine::CreateImage(canvas.Owner(), name, {kSize, kSize}, {1, 1, 1, 1});
    image.SetSprite(activity_kit::Picture(engine, picture, {0.5f, 0.5f}, px));
    image.SetSortingLayer(activity_kit::kButtonLayer);
    image.Rect()->SetFixed(anchor, {kSize, kSize}, at);
    engine::Object& object = image.Owner();
    // Added while inactive, so the button takes its resting size from the laid-out image.
    object.SetActive(false);
    auto& button = object.AddComponent<CustomUIButton>();
    button.scaleTarget = &image;
    return button;
}

}  // namespace

namespace {

// Leaves the button inactive, as Button does, so that the entry points decide when it goes live.
CustomUIButton& AddBack(engine::Canvas& canvas, SceneMNG& controller, const std::string& backScene) {
    engine::Ref<SceneMNG> ref(&controller);
    // The anchor is the upper left corner, so the inset goes right (+x) and down (-y).
    CustomUIButton& back = Button(canvas, kBackName, kBackPicture, {0, 1}, {kInset, -kInset});
    back.onComplete.AddListener([ref, backScene] {
        if (ref)
            ref->OnBackButtonPressed(backScene);
    });
    back.Owner().AddComponent<Norvu::Module::Core::BackKey>();
    return back;
}

}  // namespace

void BackButton(engine::Scene& scene, SceneMNG& controller, const std::string& backScene) {
    AddBack(CameraCanvas(scene), controller, backScene).Owner().SetActive(true);
}

void CornerButtons(engine::Scene& scene, SceneMNG& controller, const std::string& backScene,
                   const std::string& skipScene) {
    engine::Canvas& canvas = CameraCanvas(scene);
    engine::Ref<SceneMNG> ref(&controller);
    CustomUIButton& back = AddBack(canvas, controller, backScene);
    // At the right edge the x inset turns negative too, which keeps the button inside the canvas.
    CustomUIButton& skip = Button(canvas, kSkipName, kSkipPicture, {1, 1}, {-kInset, -kInset});
    skip.onComplete.AddListener([ref, skipScene] {
        if (ref)
            ref->SkipScene(skipScene);
    });
    back.Owner().SetActive(true);
    skip.Owner().SetActive(true);
}

}  // namespace activity_buttons
