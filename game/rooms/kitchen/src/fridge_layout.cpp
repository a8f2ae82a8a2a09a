/*
 * Builds the fridge scene from a Layout: plain data for places, pictures and angles goes in, and
 * game objects wired to one FridgeScene controller come out. Build creates the controller first,
 * then lets the builders add their parts and append to its lists. The order of those calls
 * matters, because the inputs list must start with the rotten foods, followed here by the racks
 * and the cloth. CheckFridgeScene runs last, over the finished lists. RegisterFridgeScene ties the
 * default layout to the scene's name.
 */
#include "game/rooms/kitchen/src/fridge_layout.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/fridge_stickerbar.h"
#include "game/core/scrolling_tray_layout.h"
#include "game/rooms/kitchen/fridge_food_guide.h"
#include "game/rooms/kitchen/fridge_rotten.h"
#include "game/rooms/kitchen/fridge_scene.h"
#include "game/rooms/kitchen/fridge_shelf.h"
#include "game/rooms/kitchen/fridge_wipe.h"

// The open fridge seen from the front: on the left three shelves (two racks and the floor) for
// the small foods, on the right one rack with a place above and below it for the big ones, the
// door open on the far right. The bin, the cleanser, the cloth and the food tray come in from
// the right-hand edge, each in its step.
namespace fridge_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// The bin's back and front have separate orders, 5 and 8, so a picture drawn at 6 or 7 shows
// between them. Tools and the hand lie above the tray, which BuildTray puts at 10 and 12.
constexpr int kOrderBody = -5, kOrderStain = -3, kOrderGuide = -2, kOrderRack = 2, kOrderRotten = 4,
              kOrderBin = 5, kOrderBinFront = 8, kOrderTool = 20, kOrderHand = 24;
// These are resting places. BuildBin and BuildTools create the objects kIn away from them: the
// bin, cloth and hand below, the cleanser to the right.
constexpr Vec3 kBinPlace{4.3f, -2.05f, 0};
constexpr Vec3 kCleanserPlace{4.5f, 0.2f, 0};
constexpr Vec3 kClothPlace{4.2f, -2.3f, 0};
constexpr Vec3 kHandPlace{5.1f, -3.75f, 0};
constexpr float kTrayStartX = 8.2f;
constexpr float kIn = FridgeScene::kInOutDistance;

// Counts here depend on one another. The eight rotten foods need eight bin slots, made as two rows
// of four with x at -0.54, -0.18, 0.18 and 0.54 and y at 0.15 and 0.45; CheckRotten reports a
// mismatch.
Layout MakeDefault() {
    Layout l;
    l.rotten = {
        {"fridge_rotten_apple", {-3.7f, 1.55f, 0}},  {"fridge_rotten_bread", {-1.8f, 1.5f, 0}},
        {"fridge_rotten_fish", {-3.4f, -0.4f, 0}},   {"fridge_rotten_banana", {-1.6f, -0.45f, 0}},
        {"fridge_rotten_cheese", {-3.9f, -2.4f, 0}}, {"fridge_rotten_egg", {-2.3f, -2.45f, 0}},
        {"fridge_rotten_tomato", {0.55f, 0.65f, 0}}, {"fridge_rotten_milk", {0.6f, -2.25f, 0}},
    };
    // Two rows inside the bin, under its front lip.
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 4; ++k)
            l.binSlots.push_back(
                {-0.54f + 0.36f * static_cast<float>(k), 0.15f + 0.3f * static_cast<float>(row), 0});
    // The first number picks the picture, 0 to 3, and the last is the turn in degrees. The length
    // of this list becomes the cloth's stainCount, so removing stains can take it below what the
    // cloth needs.
    l.stains = {
        {0, {-4.2f, 2.5f, 0}, 0},    {1, {-2.9f, 2.7f, 0}, 20},   {2, {-1.3f, 2.35f, 0}, -15},
        {3, {0.9f, 2.6f, 0}, 0},     {1, {-4.05f, 0.2f, 0}, -30}, {0, {-2.4f, 0.15f, 0}, 40},
        {2, {-1.35f, -1.75f, 0}, 0}, {3, {-3.3f, -1.65f, 0}, 70}, {0, {0.2f, -1.3f, 0}, -20},
        {1, {1.3f, 1.6f, 0}, 10},
    };
    // In order: pivot, the rack's place relative to it, starting tilt, angle offset, right side or
    // not, and the guide's place. A tilt must not be 0, or CheckRacks drops the rack. For the left
    // racks pivot plus place gives the guide's spot, as in -4.6 + 1.9 = -2.7; for the right one,
    // 84.1 is 90 less the 5.9 degrees of atan2(0.2, 1.95).
    l.racks = {
        {{-4.6f, 0.9f, 0}, {1.9f, 0, 0}, -11, 90, false, {-2.7f, 0.9f, 0}},
        {{-4.6f, -1.0f, 0}, {1.9f, 0, 0}, 9, 90, false, {-2.7f, -1.0f, 0}},
        // Its centre sits 5.9 degrees above the pivot's line, so the finger's angle is offset by that.
        {{-1.14f, -0.19f, 0}, {1.95f, 0.2f, 0}, 13, 84.1f, true, {0.6f, -0.4f, 0}},
    };
    // The place is the shelf line and the last number lifts picture and foods above it: the first
    // guide sits at y 1.0 and its foods at 1.55.
    l.guides = {
        {true, {-2.7f, 1.0f, 0}, 0.55f},  {true, {-2.7f, -0.9f, 0}, 0.55f}, {true, {-2.7f, -2.9f, 0}, 0.55f},
        {false, {0.6f, -0.3f, 0}, 0.62f}, {false, {0.6f, -2.9f, 0}, 0.62f},
    };
    // Position in this list matters: the left-shelf foods come first and the big right-shelf ones
    // last. Three left guides with three foods each and two right guides with one each make room
    // for these eleven.
    l.foods = {"fridge_food_apple",    "fridge_food_orange", "fridge_food_grapes", "fridge_food_carrot",
               "fridge_food_broccoli", "fridge_food_tomato", "fridge_food_cheese", "fridge_food_egg",
               "fridge_food_yogurt",   "fridge_food_milk",   "fridge_food_juice"};
    return l;
}

void BuildRotten(engine::Scene& scene, const Layout& layout, FridgeScene& controller) {
    for (size_t i = 0; i < layout.rotten.size(); ++i) {
        engine::Object& object =
            SpriteObject(scene, nullptr, "rotten_" + std::to_string(i), Path(layout.rotten[i].picture),
                         layout.rotten[i].place, kOrderRotten);
        auto& input = Touchable(object, {1.1f, 1.0f});
        // The collider is a trigger, so the food can overlap the bin's box without being pushed
        // away by it.
        input.touchCollider->SetTrigger(true);
        Kinematic(object);
        auto& food = object.AddComponent<FridgeObject>();
        // Matches the layer BuildBin gives the bin's box; the two have to change together.
        food.layerOver = kBinLayer;
        controller.listRottenFood.emplace_back(&food);
        // Food i and input i must belong together, as CheckRotten compares them by position. With
        // the flag off, the list starts with the racks' inputs and the check reports it.
        if (layout.rottenInputsListed)
            controller.inputs.emplace_back(&input);
    }
}

FridgeBin& BuildBin(engine::Scene& scene, const Layout& layout, FridgeScene& controller) {
    engine::Object& object = SpriteObject(scene, nullptr, "trash_bin", Path("fridge_bin_back"),
                                          kBinPlace - Vec3{0, kIn, 0}, kOrderBin);
    SpriteObject(scene, &object, "front", Path("fridge_bin_front"), {0, -0.25f, 0}, kOrderBinFront);
    StaticBox(object, kBinLayer, {1.8f, 1.7f});
    object.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto& bin = object.AddComponent<FridgeBin>();
    for (size_t i = 0; i < layout.binSlots.size(); ++i) {
        // Slots are children of the bin, so they travel with it from below. Once the bin is at its
        // place, the first slot lies at (4.3 - 0.54, -2.05 + 0.15), or (3.76, -1.9).
        engine::Object& slot = object.CreateChild("slot_" + std::to_string(i));
        slot.SetLocalPosition(layout.binSlots[i]);
        bin.listPosition.emplace_back(&slot);
    }
    controller.transformTrashBin = &object;
    return bin;
}

// Stains are not handed to the controller. The cloth finds them through kStainLayer and knows
// their number from the layout.
void BuildStains(engine::Scene& scene, const Layout& layout) {
    for (size_t i = 0; i < layout.stains.size(); ++i) {
        const Stain& spec = layout.stains[i];
        engine::Object& object =
            SpriteObject(scene, nullptr, "stain_" + std::to_string(i),
                         Path("fridge_stain_" + std::to_string(spec.picture)), spec.place, kOrderStain);
        object.SetEuler({0, 0, spec.angle});
        StaticBox(object, kStainLayer, {0.8f, 0.8f});
        object.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        object.AddComponent<FridgeStain>();
    }
}

void BuildRacks(engine::Scene& scene, const Layout& layout, FridgeScene& controller) {
    for (size_t i = 0; i < layout.racks.size(); ++i) {
        const Rack& spec = layout.racks[i];
        const std::string n = std::to_string(i);
        const char* picture = spec.right ? "fridge_rack_right" : "fridge_rack_left";
        engine::Object& guide = SpriteObject(scene, nullptr, "rack_guide_" + n,
                                             Path(std::string(picture) + "_guide"), spec.guide, kOrderGuide);
        guide.SetActive(false);
        // The tilt is set on the pivot and the rack hangs from it as a child, so turning the pivot
        // swings the rack around its hinge. A pivot angle of 0 brings the rack level.
        engine::Object& pivot = scene.CreateObject("rack_pivot_" + n);
        pivot.SetPosition(spec.pivot);
        pivot.SetEuler({0, 0, spec.tilt});
        engine::Object& object =
            SpriteObject(scene, &pivot, "rack_" + n, Path(picture), spec.place, kOrderRack);
        const Vec2 size = spec.right ? Vec2{2.5f, 0.9f} : Vec2{3.9f, 0.9f};
        auto& input = Touchable(object, size);
        // Starts switched off although it is listed in inputs, as the cloth's input does in
        // BuildTools.
        input.SetEnabled(false);
        auto& rack = object.AddComponent<FridgeShelf>();
        // Turned, not lifted: a press leaves its size alone.
        rack.isBiggerOnClick = false;
        rack.transformPivot = &pivot;
        rack.angleOffset = spec.angleOffset;
        rack.bRight = spec.right;
        rack.rendererGuide = guide.GetComponent<engine::SpriteRenderer>();
        // The rack and its sprite are appended together, so as built they share an index in the
        // two lists.
        controller.listShelf.emplace_back(&rack);
        controller.listShelfSprite.emplace_back(object.GetComponent<engine::SpriteRenderer>());
        controller.inputs.emplace_back(&input);
    }
}

void BuildGuides(engine::Scene& scene, const Layout& layout, FridgeScene& controller) {
    for (size_t i = 0; i < layout.guides.size(); ++i) {
        const FoodGuide& spec = layout.guides[i];
        // The guide's point is the shelf line; its picture stands on it where the foods go.
        engine::Object& object = scene.CreateObject("food_guide_" + std::to_string(i));
        object.SetPosition(spec.place);
        engine::Object& picture = SpriteObject(
            scene, &object, "picture", Path(spec.left ? "fridge_food_guide_left" : "fridge_food_guide_right"),
            {0, spec.offsetY, 0}, kOrderGuide);
        // The box is raised by the same offsetY as the picture, so the area that catches a food
        // covers what the player sees. The guide object itself stays on the shelf line, where
        // TryPut adds the offset again for the food.
        StaticBox(object, kGuideLayer, spec.left ? Vec2{3.7f, 1.4f} : Vec2{2.1f, 1.6f}, {0, spec.offsetY});
        object.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto& guide = object.AddComponent<FridgeFoodGuide>();
        guide.bLeft = spec.left;
        guide.offsetY = spec.offsetY;
        // Has to be set here: the fallback in FridgeFoodGuide::OnStart searches the guide's own
        // object, while the renderer is on its child.
        guide._spriteRenderer = picture.GetComponent<engine::SpriteRenderer>();
        controller.listFoodGuide.emplace_back(&guide);
    }
}

void BuildTray(engine::Scene& scene, const Layout& layout, FridgeScene& controller) {
    ScrollingTrayLayout tray;
    tray.name = "FoodTray";
    tray.position = {kTrayStartX, 0, 0};
    tray.skeletons.reserve(layout.foods.size());
    for (const std::string& food : layout.foods)
        tray.skeletons.push_back(Path(food));
    tray.itemSize = {1.15f, 1.15f};
    tray.bodyPicture = Path("fridge_tray");
    // The same layer as the boxes from BuildGuides, which are the targets for dragged foods.
    tray.targetLayer = kGuideLayer;
    tray.bodyOrder = 10;
    tray.itemOrder = 12;
    FridgeStickerbar& bar = BuildFridgeStickerbar(scene, tray);
    // The callbacks are stored in the bar and may be called after the controller has gone, so they
    // hold a Ref and test it before use. In that case tryPut answers false and the food counts as
    // not placed.
    engine::Ref<FridgeScene> self(&controller);
    bar.showGuides = [self](int index) {
        if (self)
            self->ShowFoodGuide(index);
    };
    bar.hideGuides = [self] {
        if (self)
            self->HideFoodGuide();
    };
    bar.tryPut = [self](FridgeFood& food, engine::Object& guide) {
        return self && self->TryPutFood(food, guide);
    };
    bar.sceneHooks.killHint = [self] {
        if (self)
            self->KillNonTouchSequence();
    };
    // Unlike its neighbours this calls the controller now and stores what HintAgain returns, so
    // the controller must already exist.
    bar.sceneHooks.rearmHint = controller.HintAgain();
    bar.sceneHooks.finish = [self] {
        if (self)
            self->SetState(FridgeScene::State::Finish);
    };
    // CheckGuides takes the number of foods from this bar and skips its test when it is not set.
    controller.stickerbar = &bar;
}

void BuildTools(engine::Scene& scene, const Layout& layout, FridgeScene& controller) {
    auto& bottle = SkeletonObject(scene, nullptr, "cleanser", Path("fridge_cleanser"),
                                  kCleanserPlace + Vec3{kIn, 0, 0}, kOrderTool);
    bottle.SetAnimation(0, "idle", true);
    // This input is not added to inputs: CheckTools wants it on from the start and unlisted, and
    // mends the scene if the layout says otherwise.
    Touchable(bottle.Owner(), {1.2f, 2.2f}, {0, 1.1f}, false).SetEnabled(layout.cleanserInputOn);
    auto& cleanser = bottle.Owner().AddComponent<FridgeCleanser>();
    cleanser.isBiggerOnClick = true;
    controller.cleanser = &cleanser;

    auto& towel = SkeletonObject(scene, nullptr, "cloth", Path("fridge_cloth"), kClothPlace - Vec3{0, kIn, 0},
                                 kOrderTool + 1);
    towel.SetAnimation(0, "idle", true);
    engine::Object& clothObject = towel.Owner();
    auto& input = Touchable(clothObject, {1.5f, 1.1f}, {0, 0.4f});
    input.touchCollider->SetTrigger(true);
    input.SetEnabled(false);
    Kinematic(clothObject);
    engine::Object& inner = clothObject.CreateChild("inner");
    inner.SetLocalPosition({0, 0.4f, 0});
    // Shares its centre with the touch box, 0.4 above the cloth's origin, but is smaller, 0.8 by
    // 0.6 against 1.5 by 1.1. A stain therefore has to come under the middle of the cloth, while
    // the finger gets a larger area to grab.
    inner.AddComponent<engine::BoxCollider2D>(Vec2{0.8f, 0.6f}).SetTrigger(true);
    inner.AddComponent<CollisionObject>().layerOver = kStainLayer;
    auto& cloth = clothObject.AddComponent<FridgeCloth>();
    // Stain overlaps belong to the inner object, which got kStainLayer above, so the outer one is
    // not given that layer.
    cloth.layerOver = -1;
    // Counts the same list BuildStains walks, which makes 10 in the default layout.
    cloth.stainCount = static_cast<int>(layout.stains.size());
    controller.cloth = &cloth;
    controller.inputs.emplace_back(&input);

    // The hand's picture lies in another folder than the fridge's, so its path is written out
    // whole instead of going through Path.
    auto& hand =
        SkeletonObject(scene, nullptr, "tami_hand", "game02_kitchen/source/01_dishwash/dishwash_tami_hand",
                       kHandPlace - Vec3{0, kIn, 0}, kOrderHand);
    hand.SetAnimation(0, "idle", true);
    hand.Owner().SetEuler({0, 0, 25});
    controller.tamiHand = &hand.Owner();
}

// Appends the effects in the order bin, put, finish. CheckTools reports a list shorter than
// kParticles. The finish effect is centred on x -1.4, the same as the fridge body.
void BuildParticles(engine::Scene& scene, FridgeScene& controller) {
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_bin", {}, {0.7f, 1, 0.6f, 1}, 0, 18, false, 0.5f).Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_put", {}, {1, 0.95f, 0.55f, 1}, 0, 16, false, 0.4f).Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_finish", {-1.4f, 0.3f, 0}, {1, 0.85f, 0.3f, 1}, 0, 140, false, 4)
             .Owner());
}

}  // namespace

// The layout is made on the first call and shared from then on; callers get a const reference that
// stays valid until the program ends.
const Layout& Default() {
    static const Layout layout = MakeDefault();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.93f, 0.96f, 0.98f, 1});
    SpriteObject(scene, nullptr, "Background", Path("fridge_bg"), {}, -10);
    SpriteObject(scene, nullptr, "Fridge", Path("fridge_body"), {-1.4f, 0, 0}, kOrderBody);
    SpriteObject(scene, nullptr, "Door", Path("fridge_door"), {2.85f, 0, 0}, kOrderBody);
    // The controller comes before the parts, since most builders write into its lists and
    // BuildTray and BuildTools set its references.
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<FridgeScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, FridgeScene::kHubScene, FridgeScene::kHubScene);

    BuildStains(scene, layout);
    // Must stay ahead of BuildRacks and BuildTools, which append to the same inputs list;
    // otherwise the rotten foods' inputs would not be its first entries.
    BuildRotten(scene, layout, controller);
    FridgeBin& bin = BuildBin(scene, layout, controller);
    BuildRacks(scene, layout, controller);
    BuildGuides(scene, layout, controller);
    BuildTray(scene, layout, controller);
    BuildTools(scene, layout, controller);
    BuildParticles(scene, controller);
    // Runs after the last builder, because a part not yet built would be reported as missing. The
    // returned lines can be dropped here, as they have already been logged.
    CheckFridgeScene(controller, &bin);
}

}  // namespace fridge_layout

void RegisterFridgeScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // The lambda captures nothing and reads the shared default layout when it runs, so each build
    // of the scene starts from the same data.
    engine.RegisterScene(FridgeScene::kSceneName,
                         [](engine::Scene& scene) { fridge_layout::Build(scene, fridge_layout::Default()); });
}
