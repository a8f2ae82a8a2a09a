/*
 * Builds the common parts of an activity scene in code: the camera, sprites, skeletons, touch
 * areas, colliders, the guide hand and particle effects. The builders create an object through
 * Place or extend one they are given, and return a reference for further setup. Effects are
 * created inactive and serve as templates or one-shots: Show switches one on, CopyAt clones it
 * elsewhere, and StopEmitting and SetRate steer a running system. Celebrate and ClearActivity
 * close an activity, the latter recording the result before it asks for the hub scene.
 */
#include "game/core/activity_kit.h"

#include "engine/core/engine.h"
#include "engine/particles/particle_renderer.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "services/analytics/analytics_manager.h"

namespace activity_kit {

using Norvu::Module::Input::UserInput;

// The tag set here is how other code finds the camera; activity_buttons searches the scene's roots
// for it, so the camera must stay a root object.
engine::Object& MainCamera(engine::Scene& scene, engine::Vec3 position, engine::Color background) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition(position);
    camera.AddComponent<engine::Camera>().SetBackground(background);
    camera.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();
    return camera;
}

// The picture loads with a centred pivot. For another pivot a second Sprite is built over the same
// texture, rectangle and pixel density, so the image itself is not loaded again.
engine::Sprite Picture(engine::Engine& engine, const std::string& path, engine::Vec2 pivot,
                       engine::PictureSize size) {
    engine::Sprite whole = engine::PictureSprite(engine, path, size);
    if (pivot == engine::Vec2{0.5f, 0.5f})
        return whole;
    return engine::Sprite(whole.GetTexture(), whole.RectPx(), pivot, whole.PixelsPerUnit());
}

namespace {

// The position is local: relative to the parent when there is one, and equal to the world position
// for a root object.
engine::Object& Place(engine::Scene& scene, engine::Object* parent, const std::string& name,
                      engine::Vec3 position) {
    engine::Object& object = parent != nullptr ? parent->CreateChild(name) : scene.CreateObject(name);
    object.SetLocalPosition(position);
    return object;
}

}  // namespace

engine::Object& SpriteObject(engine::Scene& scene, engine::Object* parent, const std::string& name,
                             const std::string& path, engine::Vec3 position, int order, engine::Vec2 pivot) {
    engine::Object& object = Place(scene, parent, name, position);
    object.AddComponent<engine::SpriteRenderer>(Picture(scene.GetEngine(), path, pivot))
        .SetSortingOrder(order);
    return object;
}

// The data path is set before the renderer is added, and the returned animation component is what
// callers use to play clips.
engine::SkeletonAnimation& SkeletonObject(engine::Scene& scene, engine::Object* parent,
                                          const std::string& name, const std::string& dataPath,
                                          engine::Vec3 position, int order) {
    engine::Object& object = Place(scene, parent, name, position);
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetDataPath(dataPath);
    object.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(order);
    return skeleton;
}

// Adds a box as the touch area and delegates the rest to TouchableBy. Clicks are always on;
// dragging is up to the caller.
UserInput& Touchable(engine::Object& object, engine::Vec2 size, engine::Vec2 offset, bool drag) {
    auto& box = object.AddComponent<engine::BoxCollider2D>(size);
    box.SetOffset(offset);
    UserInput& input = TouchableBy(object, box, Norvu::Module::Input::EColliderType::Box);
    // Has to follow TouchableBy, which turns dragging on regardless.
    input.useDrag = drag;
    return input;
}

// For an object that already has its collider. The input keeps a pointer to the area, so the
// collider must live as long as the input uses it, and type must match its real shape.
UserInput& TouchableBy(engine::Object& object, engine::Collider2D& area,
                       Norvu::Module::Input::EColliderType type) {
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.useDrag = true;
    input.colliderType = type;
    input.touchCollider = &area;
    return input;
}

// Gives the world point where a finger would hold the tool if the tool stood at place. The
// collider's offset is scaled by the tool's world scale: offset (0.5, 0) at scale 2 moves the
// point 1 unit right. Without an input or a collider, place itself is returned.
engine::Vec2 GrabPointAt(engine::Object& tool, engine::Vec3 place) {
    auto* input = tool.GetComponent<UserInput>();
    const engine::Collider2D* collider = input != nullptr ? input->TouchCollider() : nullptr;
    if (collider == nullptr)
        return place.XY();
    const engine::Vec2 offset = collider->Offset();
    const engine::Vec3 scale = tool.WorldScale();
    return place.XY() + engine::Vec2{offset.x * scale.x, offset.y * scale.y};
}

void Kinematic(engine::Object& object) {
    object.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
}

void StaticBox(engine::Object& object, int layer, engine::Vec2 size, engine::Vec2 offset) {
    object.SetLayer(layer);
    object.AddComponent<engine::BoxCollider2D>(size).SetOffset(offset);
}

// The hand starts out of sight and on its own sorting layer; fingertip is handed to GuideHand,
// which does the aiming.
engine::Object& GuideHandObject(engine::Scene& scene, const std::string& name, const std::string& picture,
                                engine::Vec2 fingertip) {
    // Far below any view until aimed.
    engine::Object& hand = SpriteObject(scene, nullptr, name, picture, {0, -50, 0}, 30);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    hand.AddComponent<GuideHand>().fingertip = fingertip;
    return hand;
}

// The defaults suit small sparkles that shrink to 0.3 of their size and fade out. Callers choose
// colour, rate, burst, looping and radius; a burst of 0 or less adds none, leaving emission to the
// rate alone.
engine::ParticleSystem& Effect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                               engine::Vec3 position, engine::Color color, float rate, int burst,
                               bool looping, float radius) {
    engine::Object& object = Place(scene, parent, name, position);
    // Switched off before the particle system is added, so nothing plays until Show or CopyAt
    // activates the object.
    object.SetActive(false);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.looping = looping;
    system.duration = looping ? 1.0f : 1.2f;
    system.startLifetime = engine::FloatRange{0.6f, 1.2f};
    system.startSpeed = engine::FloatRange{1.0f, 2.5f};
    system.startSize = engine::FloatRange{0.12f, 0.3f};
    system.startColor = color;
    system.rateOverTime = rate;
    system.shape.angle = 60;
    system.shape.radius = radius;
    system.sizeOverLifetime = {1, 0.3f};
    system.colorOverLifetime = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    // Particles already emitted stay where they are in the world when the emitter moves, which
    // leaves a trail behind a dragged tool.
    system.simulationSpace = engine::SimulationSpace::World;
    system.maxParticles = 200;
    if (burst > 0)
        system.bursts.push_back({0, burst});
    auto& renderer = object.AddComponent<engine::ParticleRenderer>();
    renderer.SetSortingLayer(kEffectLayer);
    renderer.SetSortingOrder(20);
    return system;
}

// An empty handle is ignored, so an activity without an effect can call this freely.
void Show(const engine::Ref<engine::Object>& effect) {
    if (effect)
        effect->SetActive(true);
}

// The template stays as it is, normally inactive, and can be copied again. The copy is placed
// before it is activated, so it never plays at the template's position. Returns null when the
// template is gone.
engine::Object* CopyAt(const engine::Ref<engine::Object>& templ, engine::Vec3 position) {
    if (!templ)
        return nullptr;
    engine::Object& copy = templ->Clone();
    copy.SetPosition(position);
    copy.SetActive(true);
    return &copy;
}

// The rate is zeroed as well as the system stopped, so a later restart emits by rate again only
// after SetRate.
void StopEmitting(const engine::Ref<engine::ParticleSystem>& system) {
    if (!system)
        return;
    system->rateOverTime = 0;
    system->Stop();
}

void SetRate(const engine::Ref<engine::ParticleSystem>& system, float rate) {
    if (system)
        system->rateOverTime = rate;
}

// An empty narration is skipped, while the effect sound is requested every time.
void Celebrate(std::string_view narration, std::string_view effectSound,
               const engine::Ref<engine::Object>& effect) {
    if (!narration.empty())
        GameSounds::RowSound(narration);
    GameSounds::RowSound(effectSound);
    Show(effect);
}

// The stage flags are set before LoadScene because it reads and may change them. It rewrites
// STAGE_FROM from the active scene's name, and keeps STAGE_CLEAR when that scene has type 0 and an
// index of 99 or less.
void ClearActivity(int sceneIndex, const std::string& hubScene) {
    Norvu::Module::Analytics::AnalyticsManager::Instance().ContentsPlaytime();
    DataMNG::STAGE_FROM = sceneIndex;
    DataMNG::STAGE_CLEAR = true;
    CommonOwn::LoadScene(hubScene, false);
}

}  // namespace activity_kit
