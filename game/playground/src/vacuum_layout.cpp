/*
 * Builds two scenes in code, the race and the tutorial, with shared helpers for the walls, robots
 * and dust. RegisterVacuumScenes gives the engine the two builder functions. Each builder makes
 * the camera and a controller first, then creates the objects and stores references to them in the
 * controller, and ends with a check of the result. Order matters in the race: the gauge copies the
 * controller's robots, so both must be in place before it. Several parts are built inactive or
 * disabled and wait for play to switch them on.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/playground/src/playground_art.h"
#include "game/playground/src/race_layout.h"
#include "game/playground/vacuum_scene.h"

// The robot race's and the tutorial's authored data: the walled room seen from above, the two
// robots with their bodies, move rings, tails and magnets, the item templates, the cushion, the
// gauge, the countdown, the entrance effect and the tutorial's instruction.
namespace vacuum_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;
using playground_art::Picture;

namespace {

constexpr const char* kFolder = "vacuum/";
// The room's inside (the walls stand just outside it) and the robots' places.
constexpr float kRoomLeft = -4.85f, kRoomRight = 5.95f, kRoomBottom = -2.9f, kRoomTop = 3.1f;
constexpr float kWall = 0.3f;
constexpr Vec3 kPlayerStart{-2.8f, -0.2f, 0}, kOpponentStart{3.8f, -0.2f, 0};
constexpr Vec3 kCushionAt{0.6f, 0.1f, 0};
constexpr float kRobotRadius = 0.55f, kMagnetRadius = 1.8f;
// Higher orders draw on top: a robot at 10 covers the cushion at 8 and the items at 6, while its
// ring at 4 and magnet area at 3 stay beneath the items.
constexpr int kOrderFloor = -20, kOrderRing = 4, kOrderItem = 6, kOrderCushion = 8, kOrderRobot = 10,
              kOrderMagnet = 3, kOrderGauge = 2, kOrderOverlay = 80;

std::string Art(const std::string& name) {
    return Picture(std::string(kFolder) + name);
}

void BuildRoom(engine::Scene& scene) {
    // With these bounds the centre is (0.55, 0.1) and the inside measures 10.8 by 6.
    const Vec3 centre{(kRoomLeft + kRoomRight) / 2, (kRoomBottom + kRoomTop) / 2, 0};
    const Vec2 inside{kRoomRight - kRoomLeft, kRoomTop - kRoomBottom};
    engine::Object& floor = SpriteObject(scene, nullptr, "room", Art("vacuum_room"), centre, kOrderFloor);
    // A press anywhere in the room is a press of its floor; the robot reads the finger itself.
    Touchable(floor, inside + Vec2{2 * kWall, 2 * kWall}, {}, false);
    // A solid box here would push out the robots standing inside it; as a trigger the floor takes
    // presses without blocking.
    floor.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    struct Side {
        const char* name;
        Vec3 at;
        Vec2 size;
    };
    // Each wall is centred half its thickness outside the room, so its inner face lies on the
    // bound: the left one sits at -4.85 - 0.15 = -5. The two extra thicknesses in length, 6 + 0.6
    // = 6.6 for the side walls, close the corners.
    const Side sides[4] = {
        {"wall_left", {kRoomLeft - kWall / 2, centre.y, 0}, {kWall, inside.y + 2 * kWall}},
        {"wall_right", {kRoomRight + kWall / 2, centre.y, 0}, {kWall, inside.y + 2 * kWall}},
        {"wall_bottom", {centre.x, kRoomBottom - kWall / 2, 0}, {inside.x + 2 * kWall, kWall}},
        {"wall_top", {centre.x, kRoomTop + kWall / 2, 0}, {inside.x + 2 * kWall, kWall}},
    };
    for (const Side& side : sides) {
        engine::Object& wall = scene.CreateObject(side.name);
        wall.SetPosition(side.at);
        StaticBox(wall, 0, side.size);
    }
}

VacuumCleanerCharacter& MakeRobot(engine::Scene& scene, const std::string& name, int index, Vec3 at) {
    engine::Object& object = scene.CreateObject(name);
    object.SetPosition(at);
    auto& body = object.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    // The room is seen from above, so gravity is off, and the damping brings a robot that is no
    // longer pulled to rest.
    body.SetGravityScale(0);
    body.SetMass(1);
    body.SetLinearDamping(2.5f);
    // The steering turns the robot itself; bumps must not spin it.
    body.SetFixedRotation(true);
    auto& collider = object.AddComponent<engine::CircleCollider2D>(kRobotRadius);
    // A little bounce off walls, the cushion and the rival, like a bumper.
    collider.SetBounciness(0.3f);
    collider.SetFriction(0);

    // The steering is switched on by the countdown (or the tutorial's first touch).
    auto& robot = object.AddComponent<VacuumCleanerCharacter>();
    robot.SetEnabled(false);
    robot.index = index;

    engine::Object& ring =
        SpriteObject(scene, &object, "move_effect", Art("robot_move_ring"), {}, kOrderRing);
    // SteerPlayer shows the ring while the finger is down.
    ring.SetActive(false);
    robot.objMoveEffect = &ring;

    auto& figure = SkeletonObject(scene, &object, "figure", VacuumCleanerCharacter::SkeletonPath(index), {},
                                  kOrderRobot);
    robot._rendering = &figure.Owner().AddComponent<RenderingObject>();

    robot.particleTail =
        &Effect(scene, &object, "particle_tail", {0, 0.6f, 0}, {1, 0.85f, 0.2f, 1}, 0, 0, true, 0.35f);

    engine::Object& magnet =
        SpriteObject(scene, &object, "magnet_area", Art("robot_magnet_area"), {}, kOrderMagnet);
    // Reaches 1.8 against the body's 0.55, so dust is caught before the robot touches it.
    // PickPowerUp switches the area on and ReleaseMagnet switches it off.
    magnet.AddComponent<engine::CircleCollider2D>(kMagnetRadius).SetTrigger(true);
    magnet.AddComponent<VacuumMagnetArea>().vacuumCleanerCharacter = &robot;
    magnet.SetActive(false);
    robot.magnetArea = &magnet;
    return robot;
}

// The type picks both the picture and the collider size, so it must lie between 0 and 4, the range
// BuildRace loops over.
VacuumCleanerItem& MakeItem(engine::Scene& scene, engine::Object& parent, int type) {
    static const char* const pictures[5] = {"item_dust_a", "item_dust_b", "item_lightning", "item_magnet",
                                            "item_slow"};
    engine::Object& object =
        SpriteObject(scene, &parent, pictures[type], Art(pictures[type]), {}, kOrderItem);
    // As a trigger, an item is driven through instead of bounced off.
    object.AddComponent<engine::CircleCollider2D>(vacuum::IsDust(type) ? 0.3f : 0.35f).SetTrigger(true);
    auto& item = object.AddComponent<VacuumCleanerItem>();
    item.type = type;
    item.sprite = object.GetComponent<engine::SpriteRenderer>();
    return item;
}

VacuumCleanerCushion& BuildCushion(engine::Scene& scene) {
    engine::Object& object = scene.CreateObject(VacuumCleanerCushion::kObjectName);
    object.SetPosition(kCushionAt);
    // No size, so no obstacle, until it grows.
    object.SetLocalScale({0, 0, 1});
    object.AddComponent<engine::BoxCollider2D>(Vec2{1.6f, 1.05f});
    auto& cushion = object.AddComponent<VacuumCleanerCushion>();
    // The picture is a child so that Ggulung can punch its scale while CGrow scales the parent
    // together with the collider.
    cushion.trSprite = &SpriteObject(scene, &object, "sprite", Art("cushion"), {}, kOrderCushion);
    return cushion;
}

VacuumCleanerGauge& BuildGauge(engine::Scene& scene, VacuumCleanerScene& controller) {
    // Off the left edge until it slides in.
    engine::Object& object =
        SpriteObject(scene, nullptr, "gauge", Art("gauge_frame"), {-8, -0.6f, 0}, kOrderGauge);
    auto& inOut = object.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Vertical;
    inOut.movingDistance = 8;
    auto& gauge = object.AddComponent<VacuumCleanerGauge>();
    const float ys[2] = {-2.1f, 2.1f};
    for (int i = 0; i < 2; ++i) {
        engine::Object& marker = object.CreateChild(i == 0 ? "bottom" : "top");
        // SetIcon reads these local positions: -2.1 is its zero line, and the distance of 4.2 up
        // to the top marker is the height it passes to GaugeOffset.
        marker.SetLocalPosition({0, ys[i], 0});
        gauge.listPosition.emplace_back(&marker);
    }
    const char* icons[2] = {"common/gauge_icon_tami", "common/gauge_icon_ruvo"};
    for (int i = 0; i < 2; ++i) {
        // Both icons start at the bottom marker with orders 4 and 3, the same as SetIcon gives on
        // a tie.
        engine::Object& icon = SpriteObject(scene, &object, i == 0 ? "icon_tami" : "icon_other",
                                            Picture(icons[i]), {0, ys[0], 0}, 4 - i);
        gauge.listIcon.emplace_back(icon.GetComponent<engine::SpriteRenderer>());
    }
    // Copied in the controller's order, player first, so that each robot's slot matches its icon.
    for (const auto& robot : controller.characters)
        gauge.listCharacter.push_back(robot);
    return gauge;
}

engine::Object& Sparkle(engine::Scene& scene) {
    return Effect(scene, nullptr, "particle_sparkle", {}, {0.75f, 0.95f, 1, 1}, 0, 16, false, 0.4f).Owner();
}

void BuildRace(engine::Scene& scene) {
    engine::Object& camera = MainCamera(scene, {0, 0, -10}, {0.99f, 0.91f, 0.78f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<VacuumCleanerScene>();
    controller.bgmKey = "bgm_bumper";
    activity_buttons::BackButton(scene, controller, playground::kMenuScene);
    BuildRoom(scene);

    engine::Object& items = scene.CreateObject("items");
    controller.trItems = &items;
    for (int type = 0; type < 5; ++type)
        controller.itemTemplates.emplace_back([&scene, type](engine::Object& parent) -> VacuumCleanerItem& {
            return MakeItem(scene, parent, type);
        });
    controller.listCushion.emplace_back(&BuildCushion(scene));

    // Index -1 marks the player. The rival is built with index 0, and Init can put another in its
    // place.
    controller.characters[0] = &MakeRobot(scene, "robot_tami", -1, kPlayerStart);
    VacuumCleanerCharacter& opponent = MakeRobot(scene, "robot_other", 0, kOpponentStart);
    opponent.Owner().SetActive(false);
    controller.characters[1] = &opponent;

    controller.gauge = &BuildGauge(scene, controller);
    race_layout::BuildCountdown(scene, camera, controller);
    // Stands on the rival's start in order 55, above the robots' 10, so that it covers the rival
    // there.
    auto& magic = SkeletonObject(scene, nullptr, "anim_magic", Art("mini_robot_magic"), kOpponentStart, 55);
    magic.Owner().SetActive(false);
    controller.animMagic = &magic;

    controller.particles.emplace_back(&Sparkle(scene));
    // The empty slot keeps the finish effect at index 2.
    controller.particles.emplace_back();
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_finish", {0.6f, 0.2f, 0}, {1, 0.85f, 0.3f, 1}, 0, 160, false, 5)
             .Owner());
    // Runs last, when the references above have been set.
    CheckVacuumScene(controller);
}

// The tutorial's dust, each at least a robot's reach from the start and from each other.
constexpr Vec3 kTutorialDust[5] = {
    {-0.6f, 1.4f, 0}, {1.0f, -1.5f, 0}, {2.4f, 1.2f, 0}, {3.9f, -0.6f, 0}, {0.6f, 0.1f, 0}};

void BuildTutorial(engine::Scene& scene) {
    engine::Object& camera = MainCamera(scene, {0, 0, -10}, {0.99f, 0.91f, 0.78f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<VacuumCleanerTutorial>();
    controller.bgmKey = "bgm_bumper";
    activity_buttons::BackButton(scene, controller, playground::kMenuScene);
    BuildRoom(scene);
    controller.tami = &MakeRobot(scene, "robot_tami", -1, kPlayerStart);
    engine::Object& items = scene.CreateObject("items");
    for (size_t i = 0; i < std::size(kTutorialDust); ++i) {
        // The remainder alternates the two dust types: 0, 1, 0, 1, 0.
        VacuumCleanerItem& dust = MakeItem(scene, items, static_cast<int>(i % 2));
        dust.Owner().SetPosition(kTutorialDust[i]);
        controller.items.emplace_back(&dust);
    }
    // The panel is a child of the camera, which stands at z -10, so its local z of 10 puts it at
    // world z 0 and it follows the camera.
    engine::Object& overlay =
        SpriteObject(scene, &camera, "tutorial", Art("robot_tutorial_panel"), {0, 0, 10}, kOrderOverlay);
    overlay.SetActive(false);
    controller.tutorial = &overlay;
    controller.particles.emplace_back(&Sparkle(scene));
    CheckVacuumTutorial(controller);
}

}  // namespace
}  // namespace vacuum_layout

void RegisterVacuumScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // Only the function is handed over; it fills whatever scene the engine passes in.
    engine.RegisterScene(VacuumCleanerScene::kSceneName, vacuum_layout::BuildRace);
    engine.RegisterScene(VacuumCleanerTutorial::kSceneName, vacuum_layout::BuildTutorial);
}
