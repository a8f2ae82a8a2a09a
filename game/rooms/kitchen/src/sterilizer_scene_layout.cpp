#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/rooms/kitchen/sterilizer_button.h"
#include "game/rooms/kitchen/sterilizer_head.h"
#include "game/rooms/kitchen/sterilizer_scene.h"

// The sterilizer scene's authored data: the machine standing on the kitchen counter with the
// washed dishes in its open chamber, its lid hinged along the chamber's top edge, the start
// button on the front panel, the arrow over the lid and the effects of the run.
namespace sterilizer_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr std::string_view kFolder = "game02_kitchen/source/02_sterilizer/";

std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

/// The machine's feet on the counter; the rest is placed from there.
constexpr Vec3 kMachine{0, -2.95f, 0};
/// The lid's hinge, along the top of the chamber.
constexpr Vec3 kHinge{0, 3.4f, 0};
/// The open lid stands 1.5 above its hinge, 4.9 wide.
constexpr Vec2 kLidTouch{5.2f, 2.0f};
constexpr Vec2 kLidTouchOffset{0, 0.75f};
constexpr Vec3 kButton{1.85f, 0.62f, 0};
constexpr Vec3 kLamp{-1.85f, 0.62f, 0};
constexpr Vec3 kArrow{0, 1.75f, 0};

struct Dish {
    const char* name;
    const char* picture;
    Vec3 place;  // bottom centre, on the chamber's rack
    int order;
};
// Plates behind, cups and the bowl in front of them.
constexpr Dish kDishes[] = {
    {"plate_0", "sterilizer_plate_blue", {-1.35f, 1.2f, 0}, 1},
    {"plate_1", "sterilizer_plate_yellow", {-0.45f, 1.2f, 0}, 1},
    {"plate_2", "sterilizer_plate_blue", {0.45f, 1.2f, 0}, 1},
    {"plate_3", "sterilizer_plate_pink", {1.35f, 1.2f, 0}, 1},
    {"cup_0", "sterilizer_cup_red", {-1.6f, 1.2f, 0}, 2},
    {"bowl", "sterilizer_bowl", {0.1f, 1.2f, 0}, 2},
    {"cup_1", "sterilizer_cup_green", {1.65f, 1.2f, 0}, 2},
};

void BuildMachine(engine::Scene& scene, SterilizerScene& controller) {
    engine::Object& machine = scene.CreateObject("sterilizer");
    machine.SetPosition(kMachine);
    controller.sterilizerParent = &machine;

    controller.animBack =
        &SkeletonObject(scene, &machine, "back", Path("sterilizer_back_SkeletonData"), {}, 0);
    for (const Dish& dish : kDishes)
        SpriteObject(scene, &machine, dish.name, Path(dish.picture), dish.place, dish.order, {0.5f, 0});
    controller.animFront =
        &SkeletonObject(scene, &machine, "front", Path("sterilizer_front_SkeletonData"), {}, 5);

    // The door starts frozen open on the first moment of "close": its check runs from the first
    // frame and must not find an animation at its end before the child has pulled.
    engine::SkeletonAnimation& head =
        SkeletonObject(scene, &machine, "head", Path("sterilizer_head_SkeletonData"), kHinge, 6);
    head.SetAnimation(0, SterilizerHead::kClose, false);
    head.SetTimeScale(0);
    engine::Object& door = head.Owner();
    Touchable(door, kLidTouch, kLidTouchOffset).SetEnabled(false);  // until the first Open step
    auto& tool = door.AddComponent<SterilizerHead>();
    // The lid is part of the machine: it swings, it does not grow under the finger.
    tool.isBiggerOnClick = false;
    tool.layerOver = -1;
    controller.animHead = &head;

    engine::Object& buttonObject =
        SpriteObject(scene, &machine, "button", Path("sterilizer_button_idle"), kButton, 7);
    Touchable(buttonObject, {0.95f, 0.95f}, {0, 0}, false);
    auto& button = buttonObject.AddComponent<BtnSterilizer>();
    button.layerOver = -1;
    button.listSprite = {Picture(scene.GetEngine(), Path("sterilizer_button_idle")),
                         Picture(scene.GetEngine(), Path("sterilizer_button_pressed"))};
    controller.btn = &button;
    controller.rendererBtn = buttonObject.GetComponent<engine::SpriteRenderer>();

    controller.particlePower =
        &Effect(scene, &machine, "particle_power", kLamp, {0.55f, 0.95f, 0.45f, 1}, 6, 12, true, 0.12f)
             .Owner();
    // Steam for as long as the machine runs, rising off the lid and drifting up.
    engine::ParticleSystem& steam = Effect(scene, &machine, "particle_steam", kHinge + Vec3{0, 0.1f, 0},
                                           {1, 1, 1, 0.8f}, 22, 8, false, 2.1f);
    steam.duration = SterilizerScene::kRunSeconds;
    steam.startSpeed = engine::FloatRange{0.5f, 1.2f};
    steam.startSize = engine::FloatRange{0.35f, 0.7f};
    steam.startLifetime = engine::FloatRange{1.2f, 2.0f};
    steam.shape.angle = 25;
    steam.sizeOverLifetime = {0.6f, 1.6f};
    controller.particleSteam = &steam.Owner();
    controller.particleFull =
        &Effect(scene, nullptr, "particle_full", {0, -0.6f, 0}, {1, 0.86f, 0.32f, 1}, 0, 120, false, 3)
             .Owner();
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.93f, 0.96f, 0.97f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<SterilizerScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, SterilizerScene::kHubScene,
                                    SterilizerScene::kNextScene);
    SpriteObject(scene, nullptr, "kitchen", Path("sterilizer_bg"), {0, 0, 0}, -10);
    BuildMachine(scene, controller);
    engine::Object& arrow = SpriteObject(scene, nullptr, "arrow", Path("sterilizer_arrow"), kArrow, 9);
    arrow.SetActive(false);
    controller.arrow = &arrow;
    CheckSterilizerScene(controller);
}

}  // namespace
}  // namespace sterilizer_layout

void RegisterSterilizerScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(SterilizerScene::kSceneName, sterilizer_layout::Build);
}
