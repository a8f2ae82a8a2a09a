#include <functional>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/input/user_input.h"
#include "framework/resolution/camera_auto_fit.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/in_out_object.h"
#include "game/rooms/living/sofa_dust_mask.h"
#include "game/rooms/living/sofa_roller.h"
#include "game/rooms/living/sofa_scene.h"
#include "game/rooms/living/sofa_vacuum.h"
#include "game/rooms/living/src/sofa_layout.h"

// The sofa scene's authored data: the sofa seen from the room (camera at y 4.8) and its seat
// close up below it (camera at y -4.8), the tools and where they rest, the effects.
namespace sofa_layout {

using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Input::UserInput;

engine::Sprite Picture(engine::Engine& engine, std::string_view name, int width, int height) {
    const std::string path = std::string(kFolder) + std::string(name);
    if (auto* resources = engine.FindService<engine::Resources>())
        return engine::Sprite::FromTexture(
            engine::Texture::Create(*resources->Picture(path, {width, height})));
    return engine::Sprite::FromTexture(
        engine::Texture::Create(engine::Image(width > 0 ? width : 64, height > 0 ? height : 64)));
}

engine::SpriteRenderer& AddPicture(engine::Object& parent, const char* objectName, std::string_view picture,
                                   Vec3 localPosition, int order, int sortingLayer) {
    engine::Object& object = parent.CreateChild(objectName);
    object.SetLocalPosition(localPosition);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(Picture(parent.GetEngine(), picture));
    renderer.SetSortingOrder(order);
    renderer.SetSortingLayer(sortingLayer);
    return renderer;
}

engine::Object& Sparkle(engine::Object& parent, const char* name, engine::Color colour, int count,
                        float radius) {
    engine::Object& object = parent.CreateChild(name);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.duration = 1;
    particles.looping = false;
    particles.rateOverTime = 0;
    particles.bursts = {{0, count}};
    particles.startLifetime = {0.6f, 1.2f};
    particles.startSpeed = {1.5f, 4};
    particles.startSize = {0.12f, 0.3f};
    particles.startColor = colour;
    particles.gravityModifier = 0.2f;
    particles.shape.type = engine::ParticleShapeType::Circle;
    particles.shape.radius = radius;
    particles.sizeOverLifetime = {1, 0.2f};
    particles.colorOverLifetime = engine::ColorGradient::Between(colour, {colour.r, colour.g, colour.b, 0});
    auto& renderer = object.AddComponent<engine::ParticleRenderer>();
    renderer.SetSortingLayer(kEffectLayer);
    renderer.SetSortingOrder(10);
    object.SetActive(false);
    return object;
}

namespace {

constexpr const char* kDustPicture = "sofa_b_dust";
constexpr const char* kBackButtonPicture = "03_contents/source/common/contents_btn_back";
constexpr int kDustWidth = 900, kDustHeight = 480;
// The dust thins out towards the seat's edge instead of ending in a straight cut.
constexpr int kDustFeatherPx = 70;
constexpr int kNozzleBrush = 110;
constexpr int kFeathers = 10;

// A tool's own effect, silent until the tool sets its rate.
engine::ParticleSystem& Emitter(engine::Object& tool, const char* name, Vec3 local, engine::Color colour,
                                float radius) {
    engine::Object& object = tool.CreateChild(name);
    object.SetLocalPosition(local);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.rateOverTime = 0;
    particles.startLifetime = {0.3f, 0.7f};
    particles.startSpeed = {1, 2.5f};
    particles.startSize = {0.08f, 0.22f};
    particles.startColor = colour;
    particles.shape.type = engine::ParticleShapeType::Circle;
    particles.shape.radius = radius;
    particles.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    object.AddComponent<engine::ParticleRenderer>().SetSortingOrder(6);
    return particles;
}

engine::Image RoundBrush(int size) {
    engine::Image image(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Vec2{x + 0.5f - r, y + 0.5f - r}.Length() < r)
                image.At(x, y) = {255, 255, 255, 255};
    return image;
}

// A button that rides with the camera in the top corner, over the popup too.
void CornerButton(engine::Object& camera, const char* name, const std::string& picture, float x,
                  std::function<void()> onTap) {
    engine::Object& object = camera.CreateChild(name);
    object.SetLocalPosition({x, 3.0f, 10});
    auto* resources = camera.GetEngine().FindService<engine::Resources>();
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    if (resources != nullptr)
        sprite.SetSprite(
            engine::Sprite::FromTexture(engine::Texture::Create(*resources->Picture(picture, {90, 90}))));
    sprite.SetSortingLayer(kEffectLayer);
    sprite.SetSortingOrder(20);
    object.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 0.9f});
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.onRelease.AddListener([onTap](UserInput* released) {
        if (released != nullptr && released->IsEnter)
            onTap();
    });
}

void BuildButtons(engine::Object& camera, SofaScene& controller) {
    engine::Ref<SofaScene> ref(&controller);
    CornerButton(camera, "BackButton", kBackButtonPicture, -5.8f, [ref] {
        if (ref)
            ref->OnBackButtonPressed(SofaScene::kHubScene);
    });
    // Skipping the activity is for the developers' builds.
    const auto* application = camera.GetEngine().FindService<engine::Application>();
    if (application == nullptr || !application->IsDebugBuild())
        return;
    CornerButton(camera, "SkipButton", std::string(kFolder) + "sofa_btn_skip", 5.8f, [ref] {
        if (ref)
            ref->SkipScene(SofaScene::kHubScene);
    });
}

engine::Object& BuildCamera(engine::Scene& scene) {
    engine::Object& object = scene.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.SetPosition(SofaScene::kCameraSofa);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(3.6f);
    camera.SetBackground({0.99f, 0.91f, 0.78f, 1});
    object.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();
    return object;
}

Vacuum& BuildVacuum(engine::Scene& scene, SofaScene& controller) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& seat = scene.CreateObject("seat_closeup");
    seat.SetPosition(SofaScene::kCameraSeat + Vec3{0, 0, 10});
    seat.AddComponent<engine::SpriteRenderer>(Picture(engine, "sofa_b_seat")).SetSortingOrder(-10);

    // Stroke points are read against the world origin, so the layer stays there and its picture
    // sits on the seat.
    engine::Object& dustObject = scene.CreateObject("dust");
    auto& dust = dustObject.AddComponent<DustMask>();
    dust.sketchTexture = engine::Texture::Create(engine::Image(1, 1));
    if (auto* resources = engine.FindService<engine::Resources>())
        dust.sketchTexture = engine::Texture::Create(DustMask::SoftEdged(
            *resources->Picture(std::string(kFolder) + kDustPicture, {kDustWidth, kDustHeight}),
            kDustFeatherPx));
    dust.brushTexture = engine::Texture::Create(RoundBrush(kNozzleBrush));
    dust.sketchLocalPos = {SofaScene::kCameraSeat.x, SofaScene::kCameraSeat.y};
    dust.sketchOrder = 2;

    engine::Object& object = scene.CreateObject("vacuum");
    object.SetPosition({9, -5.2f, 0});
    auto& animation = object.AddComponent<engine::SkeletonAnimation>();
    animation.SetDataPath(std::string(kFolder) + "sofa_vacuum");
    animation.SetAnimation(0, "idle", true);
    object.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(5);
    object.AddComponent<engine::BoxCollider2D>(Vec2{2.4f, 1.4f}).SetOffset({0, 0.7f});
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.useDrag = true;
    // In by 5 from its place off the right edge; out past the right edge from wherever it is.
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = 5;
    slide.direction = InOutObject::Direction::Horizontal;
    slide.isChangeable = true;
    slide.offsetFromLimit = 2.5f;
    auto& vacuum = object.AddComponent<Vacuum>();
    vacuum.dustMask = &dust;
    vacuum.offset = {-85, 30};
    vacuum.layerOver = -1;

    vacuum.particle = &Emitter(object, "suction", {-0.85f, 0.3f, 0}, {0.62f, 0.55f, 0.45f, 0.9f}, 0.5f);

    controller.vacuum = &vacuum;
    controller.objectVacuum = &object;
    controller.particleDustDone = &Sparkle(seat, "particle_dust_done", {1, 0.95f, 0.6f, 1}, 60, 3);
    return vacuum;
}

void BuildRoom(engine::Scene& scene, SofaScene& controller) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& room = scene.CreateObject("room");
    room.SetPosition(SofaScene::kCameraSofa + Vec3{0, 0, 10});
    room.AddComponent<engine::SpriteRenderer>(Picture(engine, "sofa_bg")).SetSortingOrder(-10);
    AddPicture(room, "sofa", "sofa_a_sofa", {0, -1.3f, 0}, 0);

    engine::Object& rollerObject = scene.CreateObject("roller");
    rollerObject.SetPosition({9, 1.9f, 0});
    auto& animation = rollerObject.AddComponent<engine::SkeletonAnimation>();
    animation.SetDataPath(std::string(kFolder) + "sofa_roller");
    animation.SetAnimation(0, "idle", false);
    rollerObject.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(2);
    rollerObject.AddComponent<engine::BoxCollider2D>(Vec2{2, 2.4f}).SetOffset({0, 1.2f});
    rollerObject.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
    auto& input = rollerObject.AddComponent<UserInput>();
    input.useClick = true;
    input.useDrag = true;
    input.SetEnabled(false);  // until the Roller step has slid it in
    auto& slide = rollerObject.AddComponent<InOutObject>();
    slide.movingDistance = 4;
    slide.isChangeable = true;
    slide.offsetFromLimit = 2.5f;
    auto& roller = rollerObject.AddComponent<Roller>();
    roller.inOut = &slide;
    roller.layerOver = -1;

    engine::Object& innerObject = rollerObject.CreateChild("inner");
    innerObject.SetLocalPosition({0, 0.6f, 0});
    auto& innerBox = innerObject.AddComponent<engine::BoxCollider2D>(Vec2{1.8f, 1.1f});
    innerBox.SetTrigger(true);
    auto& inner = innerObject.AddComponent<RollerInner>();
    inner.roller = &roller;
    inner.collider2D = &innerBox;
    inner.layerOver = kFeatherLayer;
    roller.inner = &inner;

    roller.particleRoller = &Emitter(rollerObject, "puff", {0, 0.6f, 0}, {1, 1, 1, 1}, 0.6f);

    // Feathers on the seat and the back of the sofa, within the roller's reach.
    const Vec3 places[kFeathers] = {{-3.6f, 3.2f, 0}, {-2.0f, 2.6f, 0}, {-0.6f, 3.4f, 0}, {0.8f, 2.5f, 0},
                                    {2.2f, 3.1f, 0},  {3.5f, 2.6f, 0},  {-3.0f, 4.7f, 0}, {-0.9f, 5.1f, 0},
                                    {1.3f, 4.6f, 0},  {3.3f, 5.0f, 0}};
    const float angles[kFeathers] = {20, -35, 60, -10, 40, -60, 15, -25, 70, -45};
    for (int i = 0; i < kFeathers; ++i) {
        engine::Object& feather = scene.CreateObject("feather_" + std::to_string(i));
        feather.SetPosition(places[i]);
        feather.SetEuler({0, 0, angles[i]});
        feather.SetLayer(kFeatherLayer);
        feather.AddComponent<engine::SpriteRenderer>(Picture(engine, "sofa_feather")).SetSortingOrder(4);
        auto& box = feather.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.3f});
        box.SetTrigger(true);
        box.SetEnabled(false);
        feather.AddComponent<Feather>();
        roller.listFeather.emplace_back(&box);
    }
    rollerObject.SetActive(false);

    engine::Object& hand = scene.CreateObject("tami_hand");
    hand.SetPosition({5.4f, -4.6f, 0});
    hand.AddComponent<engine::SpriteRenderer>(Picture(engine, "sofa_tami_hand")).SetSortingOrder(30);
    hand.SetActive(false);

    controller.roller = &roller;
    controller.tamiHand = &hand;
    controller.particleSceneDone = &Sparkle(room, "particle_scene_done", {1, 0.85f, 0.3f, 1}, 120, 4);
}

void Build(engine::Scene& scene) {
    engine::Object& camera = BuildCamera(scene);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<SofaScene>();
    controller.bgmKey = "bgm_cutting";
    BuildButtons(camera, controller);
    BuildVacuum(scene, controller);
    BuildRoom(scene, controller);
    BuildPopup(scene, controller);
}

}  // namespace
}  // namespace sofa_layout

void RegisterSofaScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(SofaScene::kSceneName, sofa_layout::Build);
}
