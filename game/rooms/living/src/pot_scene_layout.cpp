/*
 * Builds the pot scene's objects and wires their components to each other and to the PotScene
 * controller. RegisterPotScenes hands BuildPotScene to the engine, and BuildPotScene calls one
 * builder for each group of objects. The controller is created first because the builders store
 * its address or fill its fields, and the pots come before the dead plants and bugs that are
 * parented to them. Many start positions lie outside the play area and fit the relative moves made
 * by the scene's steps, so a changed position usually calls for a changed distance as well.
 */
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/rooms/living/plant_seed.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_pincette.h"
#include "game/rooms/living/pot_plant.h"
#include "game/rooms/living/pot_scene.h"
#include "game/rooms/living/pourer.h"
#include "game/rooms/living/src/sun_scene_layout.h"

// The pot scene's authored data: two pots on a shelf, the bin, the seed bar, the watering can,
// the bugs, the tongs on the guide hand and the jar, with where each rests and comes in.
namespace {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

const std::string kFolder = "game01_livingroom/source/01_pot/";
// The order matters: a kind's index is stored in its seed and is also its place in each pot's
// listDataAsset, and 0 is the fallback for a pot left unplanted. A new order has to suit all of
// these.
const char* const kKinds[] = {"pansy", "tulip", "white"};
constexpr float kPotX = 2.6f;
constexpr float kPotY = -2.0f;
// The pot picture's outline around its centre: the rim, then the body tapering to its foot.
const std::vector<Vec2> kPotOutline = {{-0.68f, -0.92f}, {0.68f, -0.92f}, {0.89f, 0.42f},  {1.06f, 0.42f},
                                       {1.06f, 0.82f},   {-1.06f, 0.82f}, {-1.06f, 0.42f}, {-0.89f, 0.42f}};
// The shelf's top where the pots stand: their foot line.
constexpr float kShelfTopY = kPotY - 0.92f;
// Where the bugs sit on the grown plants, by pot.
constexpr Vec3 kBugPlaces[2][3] = {{{-0.7f, 0.7f, 0}, {0.1f, 1.9f, 0}, {0.6f, 1.0f, 0}},
                                   {{-0.6f, 1.3f, 0}, {0.3f, 0.6f, 0}, {0.7f, 1.8f, 0}}};
// Slot centres in the jar's own space, two to a row and filled from the bottom: rows at y -0.55,
// -0.05 and 0.45, with columns at x -0.42 and 0.42.
constexpr Vec3 kJarSlots[PotScene::kBugCount] = {{-0.42f, -0.55f, 0}, {0.42f, -0.55f, 0}, {-0.42f, -0.05f, 0},
                                                 {0.42f, -0.05f, 0},  {-0.42f, 0.45f, 0}, {0.42f, 0.45f, 0}};

std::string Path(const std::string& name) {
    return kFolder + name;
}

Pot& BuildPot(engine::Scene& scene, PotScene& controller, int side) {
    // Side 0 is the left pot at x -2.6 and side 1 the right one at x 2.6.
    const float x = side == 0 ? -kPotX : kPotX;
    engine::Object& object =
        SpriteObject(scene, nullptr, side == 0 ? "PotLeft" : "PotRight", Path("pot_pot"), {x, kPotY, 0}, 3);
    // Seeds are dropped and water lands where the pot is drawn.
    object.SetLayer(PotScene::kPotLayer);
    object.AddComponent<engine::PolygonCollider2D>(kPotOutline);
    auto& pot = object.AddComponent<Pot>();
    pot.potScene = &controller;
    // Filled in kKinds order, so the first entry is pot_grow_pansy_SkeletonData and a seed's index
    // finds its own growth animation.
    for (const char* kind : kKinds)
        pot.listDataAsset.push_back(Path(std::string("pot_grow_") + kind + "_SkeletonData"));
    auto& grow = SkeletonObject(scene, &object, "Plant", pot.listDataAsset[0], {0, 0.55f, 0}, 1);
    // The plant starts hidden with its time stopped, so the growth animation does not run on
    // before a seed is planted. The first kind's asset is only a starting value.
    grow.SetTimeScale(0);
    grow.Owner().SetActive(false);
    pot.animationSeed = &grow;
    auto& planted =
        Effect(scene, &object, "ParticlePlant", {0, 0.9f, 0}, {0.55f, 0.85f, 0.35f, 1}, 8, 12, true);
    pot.particlePot = &planted.Owner();
    pot.particleSystemPlant = &planted;
    auto& grown =
        Effect(scene, &object, "ParticleWaterDone", {0, 1.6f, 0}, {1, 0.85f, 0.3f, 1}, 10, 16, true);
    pot.particleWaterDone = &grown.Owner();
    pot.particleSystemWater = &grown;
    return pot;
}

void BuildDeadPlant(engine::Scene& scene, PotScene& controller, Pot& pot, int side) {
    engine::Object& object = SpriteObject(scene, &pot.Owner(), side == 0 ? "DeadPlantLeft" : "DeadPlantRight",
                                          Path("pot_dead_plant"), {0, 0.55f, 0}, 1, {0.5f, 0});
    // The box is centred 1 above the plant's origin and 2 high, so it reaches from the plant's
    // base to 2 above it. PullOut later replaces both size and offset.
    Touchable(object, {1.4f, 2.0f}, {0, 1.0f});
    auto& plant = object.AddComponent<PotPlant>();
    // PotPlant sets the scale itself on press and drag, so the base class's own click scaling is
    // turned off.
    plant.isBiggerOnClick = false;
    plant.layerOver = PotScene::kNoTargetLayer;
    plant.pot = &pot.Owner();
    // Parented to the pot and not to the plant, so the burst stays at the pot when the plant is
    // pulled away.
    plant.particle =
        &Effect(scene, &pot.Owner(), "ParticlePlantOut", {0, 0.8f, 0}, {0.6f, 0.45f, 0.3f, 1}, 0, 14, false)
             .Owner();
    // A separate trigger looks for the bin, with a target layer of its own, while the plant itself
    // has no target. As a child it travels with the plant.
    engine::Object& collision = object.CreateChild("Collision");
    collision.SetLocalPosition({0, 1.0f, 0});
    collision.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.2f}).SetTrigger(true);
    Kinematic(collision);
    auto& tracker = collision.AddComponent<PotPlantCollision>();
    tracker.layerOver = PotScene::kBinLayer;
    plant.potPlantCollision = &tracker;
    // The idle hint picks from this list, and a thrown plant takes itself out of it.
    controller.listObjectFlower.emplace_back(&object);
}

void BuildSeedBar(engine::Scene& scene, PotScene& controller) {
    engine::Object& bar = SpriteObject(scene, nullptr, "SeedBar", Path("pot_seedbar"), {13, 2.55f, 0}, 5);
    auto& inOut = bar.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Horizontal;
    // Equal to the bar's start x of 13, so moving in brings its centre to x 0.
    inOut.movingDistance = 13;
    controller.inoutStickerbar = &inOut;
    for (int kind = 0; kind < 3; ++kind) {
        auto& skeleton = SkeletonObject(scene, &bar, std::string("Seed_") + kKinds[kind],
                                        Path(std::string("pot_seed_") + kKinds[kind] + "_SkeletonData"),
                                        {(kind - 1) * 2.0f, -0.6f, 0}, 6);
        engine::Object& object = skeleton.Owner();
        Touchable(object, {1.2f, 1.2f}, {0, 0.6f});
        Kinematic(object);
        auto& seed = object.AddComponent<PlantSeed>();
        seed.index = kind;
        // A seed is dropped on a pot, so its target is the layer that BuildPot gives the pots.
        seed.layerOver = PotScene::kPotLayer;
        seed.potScene = &controller;
        controller.listObjectSticker.emplace_back(&object);
    }
}

void BuildShelf(engine::Scene& scene) {
    engine::Object& shelf = scene.CreateObject("Shelf");
    shelf.SetLayer(PotScene::kShelfLayer);
    // The edge lies at y -2.92, the pots' foot line, which is the pot centre at -2.0 less 0.92. It
    // runs from x -7 to 7, so drops that miss the pots still land.
    shelf.AddComponent<engine::EdgeCollider2D>().SetPoints({{-7, kShelfTopY}, {7, kShelfTopY}});
}

void BuildPourer(engine::Scene& scene, PotScene& controller) {
    engine::Object& can =
        SpriteObject(scene, nullptr, "WateringCan", Path("pot_watering_can"), {10.5f, 1.4f, 0}, 10);
    Touchable(can, {2.0f, 1.6f});
    auto& inOut = can.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Horizontal;
    // From x 10.5 this distance brings the can to x 4.
    inOut.movingDistance = 6.5f;
    auto& spray = Effect(scene, &can, "Spray", {-1.0f, 0.35f, 0}, {0.35f, 0.65f, 1, 0.9f}, 0, 0, true);
    spray.Owner().SetLocalEuler({0, 0, 110});
    spray.startSpeed = engine::FloatRange{2.6f, 3.4f};
    spray.startLifetime = engine::FloatRange{1.1f};
    spray.startSize = engine::FloatRange{0.1f, 0.18f};
    spray.gravityModifier = 0.25f;
    spray.shape.angle = 10;
    spray.shape.radius = 0.05f;
    // Drops end where they land: in a pot or on the shelf.
    spray.collision.enabled = true;
    // One bit per layer, joined into a mask; drops pass through objects on other layers.
    spray.collision.collidesWith = 1u << PotScene::kPotLayer | 1u << PotScene::kShelfLayer;
    spray.collision.lifetimeLoss = 1;
    spray.Owner().SetActive(true);
    // Sits on the spray's object, beside the particle system whose hits it handles, and passes
    // them on through the pourer link set below once the Pourer exists.
    auto& hits = spray.Owner().AddComponent<PourerParticle>();
    auto& pourer = can.AddComponent<Pourer>();
    pourer.particle = &spray;
    pourer.layerOver = PotScene::kNoTargetLayer;
    hits.pourer = &pourer;
    controller.pourer = &pourer;
}

// Places three bugs on each pot, left pot first, six in all. Places are in the pot's space: the
// first, at -0.7 and 0.7, is at world x -3.3 and y -1.3.
void BuildBugs(engine::Scene& scene, PotScene& controller, Pot* pots[2]) {
    for (int side = 0; side < 2; ++side)
        for (const Vec3& place : kBugPlaces[side]) {
            auto& skeleton =
                SkeletonObject(scene, &pots[side]->Owner(), "Bug", Path("pot_bug_SkeletonData"), place, 5);
            engine::Object& bug = skeleton.Owner();
            bug.SetLayer(PotScene::kBugLayer);
            // Zero width and height keep the bug out of sight, and its box is off below so it
            // cannot be caught. ShowBugs undoes both.
            bug.SetLocalScale({0, 0, 1});
            skeleton.SetAnimation(0, "idle", true);
            auto& box = bug.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.6f});
            box.SetOffset({0, 0.3f});
            box.SetEnabled(false);
            controller.listBug.emplace_back(&bug);
        }
}

void BuildTongsAndJar(engine::Scene& scene, PotScene& controller) {
    // Starts below the view; ShowJar adds 5.2 to this height.
    engine::Object& jar = SpriteObject(scene, nullptr, "Jar", Path("pot_jar"), {-5.0f, -6.6f, 0}, 2);
    StaticBox(jar, PotScene::kJarLayer, {1.8f, 2.0f});
    // The mask is 0.2 smaller than the jar's box each way, a margin of 0.1 on every side.
    jar.CreateChild("Mask").AddComponent<engine::SpriteMask>().SetRectSize({1.6f, 1.8f});
    controller.objectJar = &jar;

    controller.tamiHand = &GuideHandObject(scene, "TamiHand", Path("pot_tami_hand"), {-0.12f, 0.94f});
    // Off the right edge until the CatchBug step brings them in with the hand.
    engine::Object& tongs = scene.CreateObject("Tongs");
    tongs.SetPosition({8.5f, -4.9f, 0});
    Touchable(tongs, {1.1f, 2.6f});
    auto& pincette = tongs.AddComponent<PotPincette>();
    pincette.potScene = &controller;
    pincette.layerOver = PotScene::kNoTargetLayer;
    pincette.objectOpen = &SpriteObject(scene, &tongs, "Open", Path("pot_tongs_open"), {0, 0, 0}, 10);
    pincette.objectClose = &SpriteObject(scene, &tongs, "Close", Path("pot_tongs_close"), {0, 0, 0}, 10);
    // The tongs start open; just one of the two pictures is active at the outset.
    pincette.objectClose->SetActive(false);
    controller.potPincette = &pincette;

    // Only this small trigger, 1.2 below the tongs' origin, looks for bugs, so touching one with
    // the handle does not count.
    engine::Object& tip = tongs.CreateChild("Tip");
    tip.SetLocalPosition({0, -1.2f, 0});
    tip.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f}).SetTrigger(true);
    Kinematic(tip);
    auto& front = tip.AddComponent<PotPincetteFront>();
    front.pincette = &pincette;
    front.layerOver = PotScene::kBugLayer;
    front.objectJar = &jar;
    // One slot per bug, made as children of the jar so that they rise and fall with it.
    for (int i = 0; i < PotScene::kBugCount; ++i) {
        engine::Object& slot = jar.CreateChild("Slot" + std::to_string(i));
        slot.SetLocalPosition(kJarSlots[i]);
        front.listBugPosition.emplace_back(&slot);
    }
    front.particlePut =
        &Effect(scene, nullptr, "ParticleBugPut", {}, {1, 0.9f, 0.4f, 1}, 0, 10, false).Owner();
    pincette.pincetteFront = &front;
}

void BuildPotScene(engine::Scene& scene) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("pot_bg"), {}, -10);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<PotScene>();
    controller.bgmKey = "bgm_contents";

    Pot* pots[2];
    for (int side = 0; side < 2; ++side) {
        pots[side] = &BuildPot(scene, controller, side);
        // Index 0 is the left pot and 1 the right. The scene stores the chosen plants in tempPot
        // in this order.
        controller.listPot.emplace_back(pots[side]);
        BuildDeadPlant(scene, controller, *pots[side], side);
    }
    engine::Object& bin =
        SpriteObject(scene, nullptr, "TrashBin", Path("pot_trash_bin"), {5.0f, -7.2f, 0}, 6);
    StaticBox(bin, PotScene::kBinLayer, {1.5f, 1.7f});
    controller.objectTrashBin = &bin;
    controller.particlePlantThrow =
        &Effect(scene, nullptr, "ParticlePlantThrow", {}, {0.75f, 0.6f, 0.4f, 1}, 0, 16, false).Owner();

    BuildSeedBar(scene, controller);
    BuildShelf(scene);
    BuildPourer(scene, controller);
    BuildBugs(scene, controller, pots);
    BuildTongsAndJar(scene, controller);
    controller.particleFull =
        &Effect(scene, nullptr, "ParticleFull", {0, 1, 0}, {1, 0.8f, 0.9f, 1}, 0, 80, false).Owner();
    activity_buttons::CornerButtons(scene, controller, PotScene::kHubScene, PotScene::kNextScene);
}

}  // namespace

// One call also registers the screen effect templates and the sun scene, so the caller need not do
// so separately.
void RegisterPotScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(PotScene::kSceneName, BuildPotScene);
    RegisterSunScene(engine);
}
