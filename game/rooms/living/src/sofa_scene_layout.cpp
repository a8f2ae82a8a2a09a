/*
 * Lays out the sofa scene in code and registers it with the engine. Build() sets up the camera and
 * the controller, then the vacuum part, the room part and the popup each fill in the controller's
 * references. Both views exist at the same time, one above the other, and the steps only move the
 * camera between them. The tools' slides are measured from their starting positions, so changing a
 * start also moves the place where the tool comes to rest.
 */
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_mask.h"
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
using namespace activity_kit;

namespace {

constexpr const char* kDustPicture = "sofa_b_dust";
constexpr int kDustWidth = 900, kDustHeight = 480;
// The dust thins out towards the seat's edge instead of ending in a straight cut.
constexpr int kDustFeatherPx = 70;
constexpr int kNozzleBrush = 110;
// Sizes both tables in BuildRoom() and the number of boxes in listFeather, which is the count the
// roller waits for. Raised without new table entries, it would put the extra feathers at the
// origin, since C++ fills missing entries with zeros.
constexpr int kFeathers = 10;

// A tool's own effect, silent until the tool sets its rate.
engine::ParticleSystem& Emitter(engine::Scene& scene, engine::Object& tool, const char* name, Vec3 local,
                                engine::Color colour, float radius) {
    // Unlike the celebration effects, the object is switched on right here, so a tool only has to
    // change rateOverTime, as Roller::SetRollerEmission() does.
    engine::ParticleSystem& particles = Effect(scene, &tool, name, local, colour, 0, 0, true, radius);
    particles.Owner().SetActive(true);
    return particles;
}

Vacuum& BuildVacuum(engine::Scene& scene, SofaScene& controller) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& seat = SpriteObject(scene, nullptr, "seat_closeup", Path("sofa_b_seat"),
                                        SofaScene::kCameraSeat + Vec3{0, 0, 10}, -10);

    // Stroke points are read against the world origin, so the layer stays there and its picture
    // sits on the seat.
    engine::Object& dustObject = scene.CreateObject("dust");
    auto& dust = dustObject.AddComponent<DustMask>();
    // A 1 by 1 image is set first, so the mask has a texture even when there is no Resources
    // service to load the dust picture.
    dust.sketchTexture = engine::Texture::Create(engine::Image(1, 1));
    if (auto* resources = engine.FindService<engine::Resources>())
        dust.sketchTexture = engine::Texture::Create(
            DustMask::SoftEdged(*resources->Picture(Path(kDustPicture), {kDustWidth, kDustHeight}), kDustFeatherPx));
    dust.brushTexture = engine::Texture::Create(RoundBrush(kNozzleBrush));
    dust.sketchLocalPos = {SofaScene::kCameraSeat.x, SofaScene::kCameraSeat.y};
    dust.sketchOrder = 2;

    auto& animation = SkeletonObject(scene, nullptr, "vacuum", Path("sofa_vacuum"), {9, -5.2f, 0}, 5);
    animation.SetAnimation(0, "idle", true);
    engine::Object& object = animation.Owner();
    Touchable(object, {2.4f, 1.4f}, {0, 0.7f});
    // In by 5 from its place off the right edge; out past the right edge from wherever it is.
    auto& slide = object.AddComponent<InOutObject>();
    // From x 9 this brings the vacuum to x 4.
    slide.movingDistance = 5;
    slide.direction = InOutObject::Direction::Horizontal;
    slide.isChangeable = true;
    slide.offsetFromLimit = 2.5f;
    auto& vacuum = object.AddComponent<Vacuum>();
    vacuum.dustMask = &dust;
    vacuum.offset = {-85, 30};
    vacuum.layerOver = -1;

    vacuum.particle =
        &Emitter(scene, object, "suction", {-0.85f, 0.3f, 0}, {0.62f, 0.55f, 0.45f, 0.9f}, 0.5f);

    // Stored twice on purpose of use: the steps call the Vacuum component, while the idle hint
    // scales the plain object.
    controller.vacuum = &vacuum;
    controller.objectVacuum = &object;
    controller.particleDustDone =
        &Effect(scene, &seat, "particle_dust_done", {}, {1, 0.95f, 0.6f, 1}, 0, 60, false, 3).Owner();
    return vacuum;
}

void BuildRoom(engine::Scene& scene, SofaScene& controller) {
    engine::Object& room =
        SpriteObject(scene, nullptr, "room", Path("sofa_bg"), SofaScene::kCameraSofa + Vec3{0, 0, 10}, -10);
    SpriteObject(scene, &room, "sofa", Path("sofa_a_sofa"), {0, -1.3f, 0}, 0);

    auto& animation = SkeletonObject(scene, nullptr, "roller", Path("sofa_roller"), {9, 1.9f, 0}, 2);
    animation.SetAnimation(0, "idle", false);
    engine::Object& rollerObject = animation.Owner();
    Touchable(rollerObject, {2, 2.4f}, {0, 1.2f}).SetEnabled(false);  // until the Roller step has slid it in
    Kinematic(rollerObject);
    auto& slide = rollerObject.AddComponent<InOutObject>();
    // From x 9 to x 5. SofaScene::RollerStep() subtracts this same value to aim the guide hand, so
    // hand and roller stay matched when it changes.
    slide.movingDistance = 4;
    slide.isChangeable = true;
    slide.offsetFromLimit = 2.5f;
    auto& roller = rollerObject.AddComponent<Roller>();
    roller.inOut = &slide;
    roller.layerOver = -1;

    engine::Object& innerObject = rollerObject.CreateChild("inner");
    innerObject.SetLocalPosition({0, 0.6f, 0});
    // The part that picks up feathers is smaller than the touch area, 1.8 by 1.1 against 2 by 2.4,
    // so holding the roller over a feather's edge need not collect it. As a trigger it reports
    // contact without pushing anything.
    auto& innerBox = innerObject.AddComponent<engine::BoxCollider2D>(Vec2{1.8f, 1.1f});
    innerBox.SetTrigger(true);
    auto& inner = innerObject.AddComponent<RollerInner>();
    inner.roller = &roller;
    inner.collider2D = &innerBox;
    // The same layer the feathers get below; the two have to stay equal for the roller to find
    // them.
    inner.layerOver = kFeatherLayer;
    // Linked both ways: the roller activates the inner part on the first press, and the inner part
    // reports touched feathers back to the roller.
    roller.inner = &inner;

    roller.particleRoller = &Emitter(scene, rollerObject, "puff", {0, 0.6f, 0}, {1, 1, 1, 1}, 0.6f);

    // Feathers on the seat and the back of the sofa, within the roller's reach.
    const Vec3 places[kFeathers] = {{-3.6f, 3.2f, 0}, {-2.0f, 2.6f, 0}, {-0.6f, 3.4f, 0}, {0.8f, 2.5f, 0},
                                    {2.2f, 3.1f, 0},  {3.5f, 2.6f, 0},  {-3.0f, 4.7f, 0}, {-0.9f, 5.1f, 0},
                                    {1.3f, 4.6f, 0},  {3.3f, 5.0f, 0}};
    const float angles[kFeathers] = {20, -35, 60, -10, 40, -60, 15, -25, 70, -45};
    for (int i = 0; i < kFeathers; ++i) {
        // Built without a parent, so the table holds world positions; Roller::SetFeather() makes
        // the feather a child of the roller when it is picked up.
        engine::Object& feather =
            SpriteObject(scene, nullptr, "feather_" + std::to_string(i), Path("sofa_feather"), places[i], 4);
        feather.SetEuler({0, 0, angles[i]});
        feather.SetLayer(kFeatherLayer);
        auto& box = feather.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.3f});
        box.SetTrigger(true);
        box.SetEnabled(false);
        feather.AddComponent<Feather>();
        // A box left out of this list would stay disabled, because Roller::Activate() switches on
        // only the listed ones, and its feather could not be collected.
        roller.listFeather.emplace_back(&box);
    }
    // Hides the roller with its inner part and emitter, but not the feathers, which are separate
    // objects and lie on the sofa from the start.
    rollerObject.SetActive(false);

    engine::Object& hand = GuideHandObject(scene, "tami_hand", Path("sofa_tami_hand"), {-0.05f, 0.69f});
    hand.SetActive(false);

    controller.roller = &roller;
    controller.tamiHand = &hand;
    controller.particleSceneDone =
        &Effect(scene, &room, "particle_scene_done", {}, {1, 0.85f, 0.3f, 1}, 0, 120, false, 4).Owner();
}

// The controller is created before the three builders because they write their tools and effects
// into it. SofaScene tests the vacuum, popup and roller before using them, so a tool left unset
// drops out of its step instead of crashing it.
void Build(engine::Scene& scene) {
    MainCamera(scene, SofaScene::kCameraSofa, {0.99f, 0.91f, 0.78f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<SofaScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, SofaScene::kHubScene, SofaScene::kHubScene);
    BuildVacuum(scene, controller);
    BuildRoom(scene, controller);
    BuildPopup(scene, controller);
}

}  // namespace
}  // namespace sofa_layout

// Build() sits in an unnamed namespace and cannot be called by name from other source files;
// passing it here under kSceneName is what makes the scene available.
void RegisterSofaScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(SofaScene::kSceneName, sofa_layout::Build);
}
