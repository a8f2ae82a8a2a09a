/*
 * Builds the two shelf scenes, toys and books, from a Layout table. RegisterKidsShelfScenes ties
 * each scene name to Build with the matching default table. Build creates the controller first and
 * passes it on, and spots, baskets and objects are appended to its lists. The order of those
 * appends matters, because the scene finds baskets by position and numbers objects by their place
 * in the list.
 */
#include "game/rooms/playroom/src/kids_shelf_layout.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/kids_shelf_bin.h"
#include "game/rooms/playroom/kids_shelf_object.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/src/kids_shelf_objects.h"

// A wall of the playroom with the open shelf on the left (toys on the toy shelf, books on the
// book shelf) and the basket that comes in at the bottom right.
namespace kids_shelf_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// The middle column of spots in MakeDefault shares this x of -1.6, so moving the shelf means
// moving the spots too.
constexpr Vec3 kShelf{-1.6f, -0.2f, 0};

Layout MakeDefault(bool isBook) {
    Layout l;
    l.isBook = isBook;
    // Two boards of three spots (one spare); the boards' tops are at y 0.95 and -1.05.
    const float lift = isBook ? 0.55f : 0.5f;
    // The board is the outer loop, so spots 0..2 lie on the upper board and 3..5 on the lower,
    // left to right. The lift raises the resting point above the board: the first toy spot is at y
    // 0.95 + 0.5 = 1.45. For books the lift of 0.55 is half their height of 1.1.
    for (const float board : {0.95f, -1.05f})
        for (const float x : {-3.9f, -1.6f, 0.7f})
            l.spots.push_back({x, board + lift, 0});
    // Columns are 2.3 apart and boards 2.0, so areas of 1.6 by 1.5 never overlap each other.
    l.spotArea = {1.6f, 1.5f};
    // Positions are local to the basket. DataShortfalls expects exactly five in each basket.
    l.basketSpots = {
        {-0.45f, 0.35f, 0}, {0.45f, 0.35f, 0}, {-0.8f, 0.75f, 0}, {0, 0.8f, 0}, {0.8f, 0.75f, 0}};
    return l;
}

// The basket is created off to the side at x 4.7 + 5.5 = 10.2 with the default table. InOutObject
// gets the same slide as its distance, so the two must stay equal for the basket to end at
// layout.basket.
KidsShelfBin& BuildBasket(engine::Scene& scene, const Layout& layout, bool books) {
    const std::string kind = books ? "shelf_basket_book" : "shelf_basket_toy";
    engine::Object& basket = SpriteObject(scene, nullptr, books ? "BookBasket" : "ToyBasket", Path(kind),
                                          layout.basket + Vec3{layout.slide, 0, 0}, 1);
    // Order 4 lies above the objects' 2 and the basket's own 1, so an object in the basket shows
    // between its back and its front.
    SpriteObject(scene, &basket, "front", Path(kind + "_front"), {0, -0.45f, 0}, 4);
    Touchable(basket, {2.6f, 2.0f}, {0, 0.2f}, false);
    auto& slide = basket.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Horizontal;
    slide.movingDistance = layout.slide;
    auto& bin = basket.AddComponent<KidsShelfBin>();
    bin._inOut = &slide;
    bin.isBiggerOnClick = false;
    for (size_t i = 0; i < layout.basketSpots.size(); ++i) {
        // The spots are children of the basket and so travel with it as it slides.
        engine::Object& spot = basket.CreateChild("spot_" + std::to_string(i));
        spot.SetLocalPosition(layout.basketSpots[i]);
        bin.listPosition.emplace_back(&spot);
    }
    return bin;
}

// Both scenes get all ten objects, parked at y -10. They are appended in table order because
// BeforeFade turns the place in listObject into the index: the duck must come out as 0 and the
// torn book as 9.
void BuildObjects(engine::Scene& scene, KidsShelfScene& controller) {
    for (const auto& kind : kids_shelf_objects::kObjects) {
        engine::Object& object =
            SpriteObject(scene, nullptr, kind.picture, Path(kind.picture), {0, -10, 0}, 2);
        auto& input = Touchable(object, kind.size);
        input.touchCollider->SetTrigger(true);
        Kinematic(object);
        object.AddComponent<CollisionObject>().layerOver = kSpotLayer;
        object.AddComponent<RenderingObject>();
        auto& tool = object.AddComponent<KidsShelfObject>();
        tool.layerOver = kSpotLayer;
        controller.listObject.emplace_back(&tool);
    }
}

// A spot counts as free while its collider is enabled; KidsShelfObject switches the collider off
// to claim the spot.
void BuildSpots(engine::Scene& scene, const Layout& layout, KidsShelfScene& controller) {
    for (size_t i = 0; i < layout.spots.size(); ++i) {
        engine::Object& spot = scene.CreateObject("shelf_spot_" + std::to_string(i));
        spot.SetPosition(layout.spots[i]);
        StaticBox(spot, kSpotLayer, layout.spotArea);
        spot.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        controller.listSpot.emplace_back(&spot);
    }
}

}  // namespace

// Each table is built once, on first use, and lives until the program ends, so the returned
// reference stays valid. Changed layouts have to be copies.
const Layout& Default(bool isBook) {
    static const Layout toys = MakeDefault(false);
    static const Layout books = MakeDefault(true);
    return isBook ? books : toys;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("shelf_bg"), {}, -10);
    SpriteObject(scene, nullptr, "Shelf", Path(layout.isBook ? "shelf_book_shelf" : "shelf_toy_shelf"),
                 kShelf, -5);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<KidsShelfScene>();
    controller.bgmKey = "bgm_cutting";
    controller.isBook = layout.isBook;
    // The first target is the hub in both scenes. The second leads from the toys to the books, and
    // from the books to the hub.
    activity_buttons::CornerButtons(
        scene, controller, KidsShelfScene::kHubScene,
        layout.isBook ? KidsShelfScene::kHubScene : KidsShelfScene::kBookSceneName);
    BuildSpots(scene, layout, controller);
    // Toys first, then books: GetBin takes entry 0 or 1 by isBook. Both baskets exist in both
    // scenes, though only the one GetBin picks is moved in.
    controller.listBin.emplace_back(&BuildBasket(scene, layout, false));
    controller.listBin.emplace_back(&BuildBasket(scene, layout, true));
    BuildObjects(scene, controller);
    const engine::Color colours[3] = {{1, 1, 1, 1}, {1, 0.85f, 0.3f, 1}, {0.7f, 0.9f, 1, 1}};
    const Vec3 places[3] = {{}, {-1.6f, 0, 0}, {0, 0, 0}};
    // The bound of 3 keeps i inside the two arrays whatever layout.particles says. Effect 0 is the
    // template copied where an object lands, and effect 1 is shown when the step is finished.
    for (int i = 0; i < layout.particles && i < 3; ++i) {
        engine::ParticleSystem& effect = Effect(scene, nullptr, "particle_" + std::to_string(i), places[i],
                                                colours[i], 0, i == 0 ? 16 : 90, false, i == 0 ? 0.4f : 3.0f);
        controller.particles.emplace_back(&effect.Owner());
    }
    BuildPopups(scene, controller);
    // Runs after BuildPopups because the popups, their tools and the hand are part of the check.
    // Shortfalls are only logged; the scene still starts.
    for (const std::string& line : controller.DataShortfalls())
        engine::LogError("KidsShelfScene: " + line);
}

}  // namespace kids_shelf_layout

void RegisterKidsShelfScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(KidsShelfScene::kToySceneName, [](engine::Scene& scene) {
        kids_shelf_layout::Build(scene, kids_shelf_layout::Default(false));
    });
    engine.RegisterScene(KidsShelfScene::kBookSceneName, [](engine::Scene& scene) {
        kids_shelf_layout::Build(scene, kids_shelf_layout::Default(true));
    });
}
