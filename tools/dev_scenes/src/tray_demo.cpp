/*
 * Builds a small scene for trying out the scrolling tray: two drop targets on the left and a tray
 * of foods on the right. The tray finds the targets through a shared layer number and asks the
 * tryPut hook whether a dropped food is accepted. A second hook runs when the tray is finished and
 * gives the screen back. The scene registered at the end wraps the same builder with a camera.
 */
#include "tools/dev_scenes/tray_demo.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/fridge_stickerbar.h"
#include "game/core/scrolling_tray_layout.h"

namespace tools {
namespace {

using engine::Vec3;

constexpr int kFoods = 5;
constexpr int kTargetLayer = 9;

// The name serves twice, as the object's name and as its picture under tray_demo/, so renaming a
// target also needs a matching picture. The collider is fetched without a null check and relies on
// StaticBox having added it.
engine::Object& Target(engine::Scene& scene, const char* name, Vec3 at) {
    engine::Object& target =
        activity_kit::SpriteObject(scene, nullptr, name, std::string("tray_demo/") + name, at, 0);
    activity_kit::StaticBox(target, kTargetLayer, {2.4f, 2.4f});
    target.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    return target;
}

}  // namespace

void BuildTrayDemo(engine::Scene& scene, Vec3 where) {
    Norvu::Module::ScreenEffect::RegisterTemplates(scene.GetEngine());
    engine::Object& evens = Target(scene, "evens_only", where + Vec3{-3.0f, 1.6f, 0});
    Target(scene, "any_food", where + Vec3{-3.0f, -1.8f, 0});

    ScrollingTrayLayout layout;
    layout.name = "DemoTray";
    layout.position = where + Vec3{3.5f, 0, 0};
    // Must be the layer the targets were built on.
    layout.targetLayer = kTargetLayer;
    layout.bodyPicture = "tray_demo/tray_body";
    for (int i = 0; i < kFoods; ++i)
        layout.pictures.push_back("tray_demo/food_" + std::to_string(i));
    FridgeStickerbar& tray = BuildFridgeStickerbar(scene, layout);

    engine::Ref<engine::Object> evensRef(&evens);
    // The hook outlives this function, so it keeps its own Ref to the upper target. Returning
    // false refuses the food before anything has been changed: index 3 over evens_only leaves
    // remainder 1 and is refused, while index 2, or any index over the other target, goes on to be
    // reparented and placed.
    tray.tryPut = [evensRef](FridgeFood& food, engine::Object& guide) {
        if (&guide == evensRef.Get() && food.index % 2 != 0)
            return false;
        food.Owner().SetParent(&guide, true);
        food.Inactivate(false);
        food.PlayRelease();
        CommonOwn::PutInItem(guide, food.Owner(), engine::tween::Sequence(food.GetEngine().Tweens()), 0.6f,
                             1.2f);
        return true;
    };
    tray.sceneHooks.finish = [] {
        engine::LogInfo("tray demo: the tray is empty");
        // The fridge keeps the blocker up for its finish; the demo hands the screen back.
        Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
    };
}

void RegisterDevTrayScene(engine::Engine& engine) {
    engine.RegisterScene("dev_tray", [](engine::Scene& scene) {
        activity_kit::MainCamera(scene);
        BuildTrayDemo(scene, {});
    });
}

}  // namespace tools
