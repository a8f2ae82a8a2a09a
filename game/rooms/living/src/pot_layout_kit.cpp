/*
 * Creates the objects that the pot and sun scenes are laid out from: camera, pictures, skeletons,
 * touch areas, effects and corner buttons. World objects go through one placing helper, then get
 * their components, and the caller receives a reference for further set-up. Effects and buttons
 * are kept inactive while they are being configured, so that they do not start half set up.
 */
#include "game/rooms/living/src/pot_layout_kit.h"

#include "engine/core/engine.h"
#include "engine/particles/particle_renderer.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/scene_mng.h"

namespace pot_layout {

using Norvu::Module::Input::UserInput;

void MainCamera(engine::Scene& scene) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    // Scene objects lie around z = 0, so the camera stands back from them.
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().SetBackground({0.98f, 0.95f, 0.88f, 1});
    camera.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();
}

// The default pivot returns the loaded sprite unchanged. Another pivot builds a second sprite on
// the same texture, pixel area and scale, so just the anchor point differs. The exact comparison
// works because 0.5 has an exact float value.
engine::Sprite Picture(engine::Engine& engine, const std::string& path, engine::Vec2 pivot) {
    engine::Sprite whole = engine::PictureSprite(engine, path);
    if (pivot == engine::Vec2{0.5f, 0.5f})
        return whole;
    return engine::Sprite(whole.GetTexture(), whole.RectPx(), pivot, whole.PixelsPerUnit());
}

namespace {

// The position is local to the parent; without a parent it is the scene position.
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

// Returns the animation, not the object; callers reach the object through Owner().
engine::SkeletonAnimation& SkeletonObject(engine::Scene& scene, engine::Object* parent,
                                          const std::string& name, const std::string& dataPath,
                                          engine::Vec3 position, int order) {
    engine::Object& object = Place(scene, parent, name, position);
    auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
    skeleton.SetDataPath(dataPath);
    object.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(order);
    return skeleton;
}

// Adds the collider itself, then leaves the input to TouchableBy with the matching type.
UserInput& Touchable(engine::Object& object, engine::Vec2 size, engine::Vec2 offset) {
    auto& box = object.AddComponent<engine::BoxCollider2D>(size);
    box.SetOffset(offset);
    return TouchableBy(object, box, Norvu::Module::Input::EColliderType::Box);
}

// The type must describe the collider passed as area; nothing here checks that they agree.
UserInput& TouchableBy(engine::Object& object, engine::Collider2D& area,
                       Norvu::Module::Input::EColliderType type) {
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.useDrag = true;
    input.colliderType = type;
    input.touchCollider = &area;
    return input;
}

void Kinematic(engine::Object& object) {
    object.AddComponent<engine::Rigidbody2D>(engine::BodyType::Kinematic);
}

// Static because no rigid body is added. The layer is set on the whole object, so it applies to
// its other colliders too.
void StaticBox(engine::Object& object, int layer, engine::Vec2 size, engine::Vec2 offset) {
    object.SetLayer(layer);
    object.AddComponent<engine::BoxCollider2D>(size).SetOffset(offset);
}

// Prepares an effect that is played by activating its object.
engine::ParticleSystem& Effect(engine::Scene& scene, engine::Object* parent, const std::string& name,
                               engine::Vec3 position, engine::Color color, float rate, int burst,
                               bool looping) {
    engine::Object& object = Place(scene, parent, name, position);
    // Switched off before the particle system is added; otherwise it could start playing with
    // unfinished settings.
    object.SetActive(false);
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.looping = looping;
    // A looping effect repeats its burst every second. A single one lasts 1.2 seconds, as long as
    // the longest particle life.
    system.duration = looping ? 1.0f : 1.2f;
    system.startLifetime = engine::FloatRange{0.6f, 1.2f};
    system.startSpeed = engine::FloatRange{1.0f, 2.5f};
    system.startSize = engine::FloatRange{0.12f, 0.3f};
    system.startColor = color;
    system.rateOverTime = rate;
    system.shape.angle = 60;
    system.shape.radius = 0.3f;
    // Particles already emitted stay where they are when the object moves on.
    system.simulationSpace = engine::SimulationSpace::World;
    // With lives of up to 1.2 seconds, a steady rate of about 166 per second fills this limit; a
    // burst above 200 would be cut.
    system.maxParticles = 200;
    // Without this test, a burst of 0 would add an empty entry.
    if (burst > 0)
        system.bursts.push_back({0, burst});
    object.AddComponent<engine::ParticleRenderer>().SetSortingOrder(20);
    return system;
}

// Builds the screen canvas with both buttons and connects them to the controller. It creates the
// event system too, which the buttons need to receive clicks.
void BackAndSkip(engine::Scene& scene, SceneMNG& controller, const std::string& backScene,
                 const std::string& skipScene) {
    engine::Engine& engine = scene.GetEngine();
    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "GameCanvas", 10);
    // Halfway between fitting the width and fitting the height, so neither alone decides the
    // scale.
    canvas.Owner().AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    // The listeners test this reference, so a click that arrives after the controller is gone is
    // ignored.
    engine::Ref<SceneMNG> ref(&controller);
    // Makes a button that is still inactive; the caller adds its listener and then activates it.
    // It captures locals by reference, so it must not outlive this function.
    auto make = [&](const char* name, const char* picture, engine::Vec2 size, engine::Vec2 anchor,
                    engine::Vec2 at) -> engine::Object& {
        engine::UiImage& image = engine::CreateImage(canvas.Owner(), name, size, {1, 1, 1, 1});
        image.SetSprite(Picture(engine, picture));
        // Both anchors are the same point, so the button keeps its size and its distance from that
        // corner on any screen.
        image.Rect()->SetAnchors(anchor, anchor);
        image.Rect()->SetAnchoredPosition(at);
        image.Owner().SetActive(false);
        auto& button = image.Owner().AddComponent<Norvu::Module::Core::CustomUIButton>();
        button.scaleTarget = &image;
        return image.Owner();
    };
    engine::Object& back =
        make("BackButton", "03_contents/source/common/contents_btn_back", {120, 120}, {0, 1}, {90, -90});
    // The scene name is captured by value, because the listener outlives the caller's string.
    back.GetComponent<Norvu::Module::Core::CustomUIButton>()->onComplete.AddListener([ref, backScene] {
        if (ref)
            ref->OnBackButtonPressed(backScene);
    });
    // Just this button gets the key component; skipping stays a matter of touch.
    back.AddComponent<Norvu::Module::Core::BackKey>();
    back.SetActive(true);
    engine::Object& skip =
        make("SkipButton", "game01_livingroom/source/01_pot/pot_btn_skip", {150, 84}, {1, 1}, {-105, -80});
    skip.GetComponent<Norvu::Module::Core::CustomUIButton>()->onComplete.AddListener([ref, skipScene] {
        if (ref)
            ref->SkipScene(skipScene);
    });
    skip.SetActive(true);
}

}  // namespace pot_layout
