/*
 * Registers two scenes that give the hand-driven test components something to act on. BuildTween
 * lays out balls and boxes for SpeedTest and connects two buttons to TestSceneMNG. BuildRoutine
 * loads a skeleton, puts a collider and pointer input on it, and forwards press and release to
 * SkeletonTest, next to the routine keys. Both share the camera, picture and canvas helpers, and
 * their listeners hold references that are tested when the event arrives.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/input/input_manager.h"
#include "framework/input/user_input.h"
#include "tools/dev_scenes/dev_test_components.h"

namespace tools {
namespace {

using engine::Vec2;
using engine::Vec3;

void Camera(engine::Scene& scene) {
    // An orthographic size of 3.6 makes the view 7.2 units high, which the positions in both
    // scenes are chosen for.
    engine::Object& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.SetPosition({0, 0, -10});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(3.6f);
    camera.SetBackground({0.9f, 0.92f, 0.95f, 1});
}

// Returns the object so that the caller can put it in a component's list.
engine::Object& Picture(engine::Scene& scene, const std::string& name, const char* picture, Vec3 at) {
    engine::Object& o = scene.CreateObject(name);
    o.SetPosition(at);
    o.SetLocalScale({0.4f, 0.4f, 1});
    o.AddComponent<engine::SpriteRenderer>().SetSprite(engine::PictureSprite(scene.GetEngine(), picture));
    return o;
}

// Creates the event system along with the canvas, since the buttons need one to receive clicks.
engine::Canvas& Ui(engine::Scene& scene) {
    engine::CreateEventSystem(scene.GetEngine());
    return engine::CreateCanvas(scene.GetEngine(), "Canvas");
}

// Expects a component on a UI object: the RectTransform is used without a test.
void Place(engine::Component& c, Vec2 at) { c.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition(at); }

// Balls to slide, boxes to punch, a measured text, and the punch and capture buttons.
void BuildTween(engine::Scene& scene) {
    Camera(scene);
    auto& speed = scene.CreateObject("SpeedTest").AddComponent<SpeedTest>();
    // Three of each, as many as SpeedTest animates for one key.
    for (int i = 0; i < 3; ++i) {
        // The rows are at y = 2, 0.8 and -0.4. The balls start at x = -4, the same place to which
        // key A returns them.
        const float y = 2.0f - 1.2f * static_cast<float>(i);
        speed.listTransform.push_back(&Picture(scene, "ball " + std::to_string(i), "dev/ball", {-4, y, 0}));
        speed.listTransformScale.push_back(&Picture(scene, "box " + std::to_string(i), "dev/box", {3, y, 0}));
    }
    auto& manager = scene.CreateObject("TestSceneMNG").AddComponent<TestSceneMNG>();
    scene.CreateObject("BtnTest").AddComponent<BtnTest>();
    engine::Canvas& canvas = Ui(scene);
    auto& help = engine::CreateText(canvas.Owner(), "help", {900, 40},
                                    "A: to the left   S: slide   D, F: punch   Q: 3 s routine   W: stop it", 24);
    Place(help, {0, 320});
    // Goes on the text's own object, because TextEllipsis looks there for the text it measures.
    help.Owner().AddComponent<TextEllipsis>();
    auto& punch = engine::CreateButton(canvas.Owner(), "punch", {200, 56}, "punch");
    Place(punch, {-160, -300});
    // The first box, at (3, 2), is the one that the button punches.
    engine::Ref<engine::Object> box = speed.listTransformScale.front();
    engine::Ref<TestSceneMNG> target(&manager);
    // The references are captured by value, as the locals here are gone when a click comes. They
    // are tested then in case the object no longer exists.
    punch.OnClick().AddListener([target, box] {
        if (target && box) target->CommonTest(*box);
    });
    auto& capture = engine::CreateButton(canvas.Owner(), "capture", {200, 56}, "capture");
    Place(capture, {160, -300});
    capture.OnClick().AddListener([target] {
        if (target) target->Capture();
    });
}

// A skeleton to scrub by dragging away from where it was pressed, and the routine keys.
void BuildRoutine(engine::Scene& scene) {
    Camera(scene);
    engine::Object& rig = scene.CreateObject("skeleton");
    rig.SetPosition({-2, -1.5f, 0});
    auto& animation = rig.AddComponent<engine::SkeletonAnimation>();
    animation.SetDataPath("dev/skeleton_rig");
    // Calling front() on an empty list is undefined, so a file without animations simply plays
    // nothing.
    if (!animation.Data().animations.empty()) animation.SetAnimation(0, animation.Data().animations.front().name, false);
    rig.AddComponent<engine::SkeletonRenderer>();
    // The offset lifts the box's centre from the rig's origin at (-2, -1.5) to (-2, 0), over the
    // body rather than the feet.
    rig.AddComponent<engine::BoxCollider2D>(Vec2{3, 4}).SetOffset({0, 1.5f});
    // Finds the SkeletonAnimation on this same object when it starts, so both must stay together
    // on the rig.
    auto& test = rig.AddComponent<SkeletonTest>();
    auto& input = rig.AddComponent<Norvu::Module::Input::UserInput>();
    input.useClick = true;
    // Drag events are not needed: between press and release SkeletonTest reads the mouse position
    // itself every frame.
    input.useDrag = false;
    input.SetInteractable(true);
    engine::Ref<SkeletonTest> scrub(&test);
    // The start is taken from the same mouse position that SkeletonTest later measures against, so
    // the distance begins at zero.
    input.onPress.AddListener([scrub](Norvu::Module::Input::UserInput*) {
        if (scrub) scrub->Press(engine::Input::Get(scrub->GetEngine()).MousePosition());
    });
    input.onRelease.AddListener([scrub](Norvu::Module::Input::UserInput*) {
        if (scrub) scrub->Release();
    });
    // Uses A and D as SpeedTest does, but the two are in separate scenes and do not meet.
    scene.CreateObject("RoutineTest").AddComponent<RoutineTest>();
    scene.CreateObject("MyPopup").AddComponent<MyPopup>();
    scene.CreateObject("LoadBundleEditorOnly").AddComponent<LoadBundleEditorOnly>();
    scene.CreateObject("PreferencesEditorUtility").AddComponent<PreferencesEditorUtility>();
    engine::Canvas& canvas = Ui(scene);
    auto& help = engine::CreateText(canvas.Owner(), "help", {1000, 80},
                                    "drag away from the skeleton to scrub it; let go to play it back\n"
                                    "A: start the routine   C: where it stands   B: stop it   D: let it end",
                                    24);
    Place(help, {0, 300});
}

}  // namespace

// Each name is paired with the function that fills that scene.
void RegisterDevTestScenes(engine::Engine& engine) {
    engine.RegisterScene("dev_test_tween", BuildTween);
    engine.RegisterScene("dev_test_routine", BuildRoutine);
}

}  // namespace tools
