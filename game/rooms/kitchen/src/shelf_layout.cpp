/*
 * Turns tables of places and items into the live shelf scene. RegisterShelfScene hands the engine
 * a callback; when it runs, Build takes the Default layout, creates the ShelfScene controller and
 * then adds board, positions, tray, items and effects, filling the controller's lists as it goes.
 * The order in the tables matters, because the controller later finds positions and effects by
 * index. Build ends by logging what the filled lists lack, so a bad layout is reported, not
 * refused.
 */
#include "game/rooms/kitchen/src/shelf_layout.h"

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
#include "game/rooms/kitchen/shelf_item.h"
#include "game/rooms/kitchen/shelf_position.h"
#include "game/rooms/kitchen/shelf_scene.h"

// The dish shelf seen from the front: a wall shelf on the left with the plate rack and two bowl
// stacks on its board and the ladle hooks under it, the spoon jar, the cup stand and the pot mat
// on the worktop below, and on the right the tray of clean items that leaves at the end.
namespace shelf_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;
using namespace shelf_kind;

namespace {

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

/// Items on the tray draw over it; a held one over everything (ShelfItem::kFrontOrder).
constexpr int kTrayOrder = 0;
constexpr int kItemOrder = 3;

// Slots and items have to match per kind: three plates for three rack slots, two big bowls, one
// small bowl, three spoons, one cup, two ladles and one pot, 13 of each in all. DataShortfalls
// reports a kind whose counts differ, so add or remove an item together with its slot.
Layout MakeDefault() {
    Layout l;
    l.board = {-2.4f, 0.4f, 0};
    l.tray = {4.1f, -0.65f, 0};
    // Entries 0..2 on the board (its top 0.22 above its centre); 3, 4, 5 the targets the spoons,
    // cups and ladles pulse; the pot's mat last.
    l.spots = {
        {kDishes,
         "shelf_plate_rack",
         {-2.2f, 0.72f, 0},
         true,
         0,
         {1.8f, 1.5f},
         {0, 0.1f},
         {{-0.45f, 0.07f, 0}, {0, 0.07f, 0}, {0.45f, 0.07f, 0}}},
        {kBowls,
         "shelf_bowl_mat",
         {0, 0.32f, 0},
         true,
         0,
         {1.6f, 1.4f},
         {0, 0.45f},
         {{0, 0.33f, 0}, {0, 0.63f, 0}}},
        {kSmallBowls,
         "shelf_small_bowl_mat",
         {1.95f, 0.32f, 0},
         true,
         0,
         {1.3f, 1.1f},
         {0, 0.4f},
         {{0, 0.28f, 0}}},
        {kSpoons,
         "shelf_spoon_jar",
         {-5.0f, -1.4f, 0},
         false,
         5,
         {1.3f, 1.9f},
         {0, 0.3f},
         {{-0.22f, 0.55f, 0}, {0, 0.62f, 0}, {0.22f, 0.55f, 0}}},
        {kCups, "shelf_cup_stand", {-3.1f, -1.88f, 0}, false, 0, {1.4f, 1.3f}, {0, 0.5f}, {{0, 0.5f, 0}}},
        // The ladles hang from the hooks' tips.
        {kScoops,
         "shelf_hook_rail",
         {0.75f, 0.0f, 0},
         false,
         0,
         {1.7f, 1.9f},
         {0, -0.8f},
         {{-0.4f, -0.12f, 0}, {0.4f, -0.12f, 0}}},
        {kPots, "shelf_pot_mat", {-1.05f, -1.88f, 0}, false, 0, {1.9f, 1.4f}, {0, 0.6f}, {{0, 0.65f, 0}}},
    };
    // Places are relative to the tray, so moving l.tray moves them all: the blue plate at -1.25,
    // 1.75 on a tray at 4.1, -0.65 starts at 2.85, 1.1 in the world.
    l.items = {
        {kDishes, "shelf_plate_blue", {-1.25f, 1.75f, 0}, 0, {1.1f, 1.1f}},
        {kDishes, "shelf_plate_yellow", {0, 1.75f, 0}, 0, {1.1f, 1.1f}},
        {kDishes, "shelf_plate_pink", {1.25f, 1.75f, 0}, 0, {1.1f, 1.1f}},
        {kBowls, "shelf_bowl_green", {-1.1f, 0.7f, 0}, -8, {1.3f, 0.7f}},
        {kBowls, "shelf_bowl_orange", {0.35f, 0.7f, 0}, 6, {1.3f, 0.7f}},
        {kCups, "shelf_cup", {1.45f, 0.7f, 0}, 0, {0.9f, 0.8f}},
        {kSmallBowls, "shelf_small_bowl", {-1.25f, -0.3f, 0}, 0, {1.0f, 0.55f}},
        {kPots, "shelf_pot", {0.6f, -0.2f, 0}, 0, {1.7f, 1.1f}},
        {kSpoons, "shelf_spoon", {-1.55f, -1.6f, 0}, 12, {0.45f, 1.4f}},
        {kSpoons, "shelf_spoon", {-1.1f, -1.6f, 0}, 4, {0.45f, 1.4f}},
        {kSpoons, "shelf_spoon", {-0.65f, -1.6f, 0}, -6, {0.45f, 1.4f}},
        {kScoops, "shelf_ladle", {0.5f, -1.6f, 0}, -10, {0.6f, 1.7f}},
        {kScoops, "shelf_ladle", {1.2f, -1.6f, 0}, 8, {0.6f, 1.7f}},
    };
    return l;
}

// The index in the table becomes the index in listShelfPosition, so inserting a spot in the middle
// shifts the guide targets behind it.
void BuildSpots(engine::Scene& scene, const Layout& layout, engine::Object& board, ShelfScene& controller) {
    for (size_t i = 0; i < layout.spots.size(); ++i) {
        const Spot& spot = layout.spots[i];
        // With the board as parent the place is local, so the bowl mat at 0, 0.32 ends at -2.4,
        // 0.72 in the world and follows the board's dip.
        engine::Object& object =
            SpriteObject(scene, spot.onBoard ? &board : nullptr, "position_" + std::to_string(i),
                         Path(spot.picture), spot.place, spot.order);
        StaticBox(object, kPositionLayer, spot.area, spot.areaOffset);
        // StaticBox has to come first, since the collider is used here without a null check.
        object.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        auto& position = object.AddComponent<ShelfPosition>();
        position.nType = spot.kind;
        // Slots are filled in this order, so for the bowls the lower one at 0.33 must precede the
        // upper one at 0.63.
        for (size_t k = 0; k < spot.slots.size(); ++k) {
            engine::Object& slot = object.CreateChild("slot_" + std::to_string(k));
            slot.SetLocalPosition(spot.slots[k]);
            position.listPosition.emplace_back(&slot);
        }
        controller.listShelfPosition.emplace_back(&position);
    }
}

// listShelfObject starts with every item and shrinks as PutItem takes them; the hint picks from
// what is left.
void BuildItems(engine::Scene& scene, const Layout& layout, engine::Object& tray, ShelfScene& controller) {
    for (size_t i = 0; i < layout.items.size(); ++i) {
        const Item& spec = layout.items[i];
        engine::Object& object = SpriteObject(scene, &tray, "item_" + std::to_string(i), Path(spec.picture),
                                              spec.place, kItemOrder);
        object.SetEuler({0, 0, spec.angle});
        Touchable(object, spec.touch).touchCollider->SetTrigger(true);
        Kinematic(object);
        auto& item = object.AddComponent<ShelfItem>();
        item.nType = spec.kind;
        item.layerOver = kPositionLayer;
        controller.listShelfObject.emplace_back(&object);
    }
}

void BuildParticles(engine::Scene& scene, const Layout& layout, ShelfScene& controller) {
    // By landing kind: any other, ladles, cups, the pot; the last one is the finish.
    const engine::Color colours[ShelfScene::kParticles] = {
        {1, 1, 1, 1}, {0.75f, 0.9f, 1, 1}, {1, 0.9f, 0.6f, 1}, {0.8f, 1, 0.8f, 1}, {1, 0.85f, 0.3f, 1}};
    // The second bound keeps i inside colours when a layout asks for more than kParticles; a
    // smaller number leaves the list short, which DataShortfalls reports.
    for (int i = 0; i < layout.particles && i < ShelfScene::kParticles; ++i) {
        const bool finish = i == ShelfScene::kParticles - 1;
        // The landing effects stay at the origin because PutParticle copies them to the slot; the
        // finish effect is shown itself and so gets its place here.
        engine::ParticleSystem& effect = Effect(scene, nullptr, "particle_put_" + std::to_string(i),
                                                finish ? Vec3{-2.4f, 0.5f, 0} : Vec3{}, colours[i], 0,
                                                finish ? 120 : 16, false, finish ? 4.0f : 0.4f);
        controller.particlesPut.emplace_back(&effect.Owner());
    }
}

}  // namespace

// Built once, on the first call, and then shared; a caller that wants changes has to copy it.
const Layout& Default() {
    static const Layout layout = MakeDefault();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("shelf_bg"), {}, -10);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<ShelfScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, ShelfScene::kHubScene, ShelfScene::kHubScene);

    // Drawn behind the positions on it (-1 against 0) and in front of the background at -10. It
    // has to exist before BuildSpots, which parents to it.
    engine::Object& board = SpriteObject(scene, nullptr, "Shelf", Path("shelf_board"), layout.board, -1);
    controller.transformShelf = &board;
    BuildSpots(scene, layout, board, controller);

    engine::Object& tray = SpriteObject(scene, nullptr, "Tray", Path("shelf_tray"), layout.tray, kTrayOrder);
    controller.transformTray = &tray;
    BuildItems(scene, layout, tray, controller);
    BuildParticles(scene, layout, controller);

    // Runs last, once every list and both transforms are set; earlier it would report things not
    // built yet.
    for (const std::string& line : controller.DataShortfalls())
        engine::LogError("ShelfScene: " + line);
}

}  // namespace shelf_layout

void RegisterShelfScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(ShelfScene::kSceneName,
                         [](engine::Scene& scene) { shelf_layout::Build(scene, shelf_layout::Default()); });
}
