#include "game/rooms/living/src/sun_scene_layout.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/pot_sun.h"
#include "game/rooms/living/sun_light.h"
#include "game/rooms/living/sun_scene.h"

// The sun scene's authored data: the two pots on the window sill, the sun with its beam
// hanging from (0, 3.7), the clouds, the rainbows and the butterflies.
namespace {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

const std::string kFolder = "game01_livingroom/source/01_pot/";
constexpr float kPotX = 3.0f;
constexpr float kPotY = -3.1f;
// The sun's picture is drawn up from its bottom centre; hung this far below its object the sun is
// centred there, and at its resting height (2.45) the whole picture stays under the safe area's top.
constexpr float kSunDrop = 1.4f;
constexpr float kSunScale = 0.9f;
// The light's picture narrows from its full width at the far end to this share of it at the sun.
constexpr float kBeamRootShare = 0.3f;

std::string Path(const std::string& name) {
    return kFolder + name;
}

void BuildPots(engine::Scene& scene, SunScene& controller) {
    for (int side = 0; side < 2; ++side) {
        engine::Object& object = scene.CreateObject(side == 0 ? "PotLeft" : "PotRight");
        object.SetPosition({side == 0 ? -kPotX : kPotX, kPotY, 0});
        StaticBox(object, SunScene::kPotLayer, {1.4f, 1.8f}, {0, 0.9f});
        auto& pot = object.AddComponent<PotSun>();
        pot.scene = &controller;
        pot.index = side;
        auto& flower = SkeletonObject(scene, &object, "Flower", PotSun::GetAssetName(0), {}, 3);
        flower.SetTimeScale(0);
        pot.animationFlower = &flower;
        (side == 0 ? controller.flowerLeft : controller.flowerRight) = &flower;
        pot.prefabParticle =
            &Effect(scene, nullptr, "SunSparkle", {}, {1, 0.95f, 0.5f, 1}, 6, 0, true).Owner();
        auto& bloom = Effect(scene, &object, "ParticleBloom", {0, 1.6f, 0}, {1, 0.7f, 0.85f, 1}, 0, 0, true);
        bloom.Owner().SetActive(true);
        pot.particleBloom = &bloom;
        controller.listPot.emplace_back(&pot);
    }
    for (int kind = 0; kind < 3; ++kind)
        controller.listDataAsset.push_back(PotSun::GetAssetName(kind));
}

// The beam takes touches and lights pots exactly where its light is drawn: the picture's
// trapezoid, hanging from the pivot (centred on the collider's offset, so the input's screen
// padding measures it right).
engine::PolygonCollider2D& BeamOutline(engine::Object& beam, const engine::Sprite& picture) {
    const Vec2 size = picture.Size();
    const float far = size.x * 0.5f, root = far * kBeamRootShare, half = size.y * 0.5f;
    auto& outline = beam.AddComponent<engine::PolygonCollider2D>(
        std::vector<Vec2>{{-far, -half}, {far, -half}, {root, half}, {-root, half}});
    outline.SetOffset({0, -half});
    return outline;
}

void BuildSun(engine::Scene& scene, SunScene& controller) {
    engine::Object& sunObject = scene.CreateObject("Sun");
    sunObject.SetPosition({-7.5f, 5.2f, 0});
    auto& sun =
        SkeletonObject(scene, &sunObject, "SunPicture", Path("sun_SkeletonData"), {0, -kSunDrop, 0}, 4);
    // Drawn a little smaller, its swelling rays stay under the safe area's top.
    sun.Owner().SetLocalScale(engine::Vec3{kSunScale, kSunScale, 1});
    sun.SetAnimation(0, "game01_livingroom/idle", true);
    controller.objectSun = &sunObject;

    engine::Object& beam =
        SpriteObject(scene, nullptr, "SunLight", Path("sun_light"), Vec3(SunLight::kPivot), 2, {0.5f, 1});
    auto* picture = beam.GetComponent<engine::SpriteRenderer>();
    picture->SetColor({1, 1, 1, 0});
    engine::PolygonCollider2D& outline = BeamOutline(beam, picture->GetSprite());
    TouchableBy(beam, outline, Norvu::Module::Input::EColliderType::Polygon);
    outline.SetEnabled(false);
    Kinematic(beam);
    auto& light = beam.AddComponent<SunLight>();
    light.isBiggerOnClick = false;
    light.layerOver = SunScene::kPotLayer;
    light.rendererSunLight = picture;
    light.animationSun = &sun;
    controller.sunLight = &light;
}

void BuildSky(engine::Scene& scene, SunScene& controller) {
    const Vec3 clouds[] = {{-2.5f, 2.6f, 0}, {4.0f, 1.9f, 0}, {8.0f, 2.8f, 0}};
    for (size_t i = 0; i < std::size(clouds); ++i)
        controller.listCloud.emplace_back(
            &SpriteObject(scene, nullptr, "Cloud" + std::to_string(i), Path("sun_cloud"), clouds[i], -5));
    const Vec3 rainbows[] = {{-3.0f, -1.2f, 0}, {3.0f, -1.2f, 0}};
    for (size_t i = 0; i < std::size(rainbows); ++i)
        controller.listRainbowAnim.emplace_back(&SkeletonObject(
            scene, nullptr, "Rainbow" + std::to_string(i), Path("sun_rainbow_SkeletonData"), rainbows[i], 1));
    for (int i = 0; i < 3; ++i) {
        engine::Object& butterfly =
            SpriteObject(scene, nullptr, "Butterfly" + std::to_string(i), Path("sun_butterfly"),
                         {i == 2 ? 8.0f : -8.0f, -0.5f + 0.6f * i, 0}, 8);
        controller.listButterfly.emplace_back(&butterfly.AddComponent<Butterfly>());
    }
}

void BuildSunScene(engine::Scene& scene) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("sun_bg"), {}, -10);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<SunScene>();
    controller.bgmKey = "bgm_contents";
    BuildSky(scene, controller);
    BuildPots(scene, controller);
    BuildSun(scene, controller);
    controller.particleFull =
        &Effect(scene, nullptr, "ParticleFull", {0, 1, 0}, {1, 0.85f, 0.5f, 1}, 0, 90, false).Owner();
    activity_buttons::CornerButtons(scene, controller, SunScene::kHubScene, SunScene::kHubScene);
}

}  // namespace

void RegisterSunScene(engine::Engine& engine) {
    engine.RegisterScene(SunScene::kSceneName, BuildSunScene);
}
