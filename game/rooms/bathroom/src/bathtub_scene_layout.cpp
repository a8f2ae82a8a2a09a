/*
 * Builds the scene's objects in code and wires them into the BathtubScene controller. Build makes
 * the camera and controller first, then the tub with toys and basket, the floor with puddles and
 * towel, the popup and the effects. Each of these helpers fills in the controller's references, so
 * the closing check has to come after them. Parts for later steps mostly start inactive or with
 * their input off, and the scene's sequences switch them on.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/rooms/bathroom/bathtub_mop.h"
#include "game/rooms/bathroom/bathtub_plug.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/bathtub_toy.h"
#include "game/rooms/bathroom/src/bathtub_layout.h"

// The bathtub scene: the bathroom wall with the tub seen from the front (camera at y 4.8) and
// the wet floor below it (camera at y -4.8); the towel waits on the bath mat out of view, the
// popup shows the tub's drain close up, the basket waits 5 below its place beside the tub.
namespace bathtub_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr std::string_view kFolder = "game03_bathroom/source/02_bathtub/";
// Each of these layers is set on the targets and again as layerOver on what is moved over them: 22
// on the puddles and the towel's inner part, 23 on the basket and the toys. Both sides must use
// the same constant.
constexpr int kSpotLayer = 22;
constexpr int kBasketLayer = 23;

constexpr Vec3 kCameraStart{0, BathtubScene::kCameraTubY, -10};
constexpr Vec3 kTub{-0.6f, 0, 0};
constexpr float kTubBackY = 5.0f, kWaterY = 4.85f, kTubFrontY = 3.05f;
/// The towel rests on the bath mat; it waits far enough to the right to leave the view from
/// anywhere on the floor when it slides out.
constexpr Vec3 kTowelIn{4.9f, -6.7f, 0};
// The towel is created at x 4.9 + 14.5 = 19.4, and the same distance goes into movingDistance, so
// that a slide ends at kTowelIn.
constexpr float kTowelSlide = 14.5f;
constexpr Vec3 kPopup{0, BathtubScene::kCameraTubY, 0};
constexpr Vec3 kDrain{0, -1.3f, 0};
constexpr Vec3 kBasketShown{5.2f, 2.5f, 0};

// Puddles across the floor, clear of the corner buttons and of the bath mat.
constexpr Vec3 kSpots[BathtubScene::kWaterSpots] = {
    {-4.4f, -2.9f, 0}, {-2.4f, -3.0f, 0}, {-0.4f, -2.8f, 0}, {1.6f, -3.0f, 0},
    {3.6f, -2.9f, 0},  {-5.2f, -4.3f, 0}, {-3.2f, -4.2f, 0}, {-1.2f, -4.4f, 0},
    {0.8f, -4.2f, 0},  {2.8f, -4.3f, 0},  {-4.4f, -5.6f, 0}, {-2.4f, -5.5f, 0},
    {-0.4f, -5.7f, 0}, {1.6f, -5.5f, 0},  {-5.0f, -6.9f, 0}, {-3.0f, -7.0f, 0}};

// Entry i describes toy i, and its offset lands at the same index in listOffset, which
// SetToyPosition reads together with listToy.
struct Toy {
    const char* picture;
    Vec2 touch;
    float offset;  // from its bone on the water to the picture's centre
};
constexpr Toy kToys[] = {{"bathtub_toy_duck", {1.1f, 1.0f}, 0.4f},
                         {"bathtub_toy_boat", {1.2f, 1.0f}, 0.35f},
                         {"bathtub_toy_ball", {0.9f, 0.9f}, 0.4f},
                         {"bathtub_toy_fish", {1.2f, 0.8f}, 0.3f},
                         {"bathtub_toy_star", {1.0f, 1.0f}, 0.4f}};
// Local to the basket, so the places move with it; they are filled in this order, whichever toy
// comes first.
constexpr Vec3 kBasketSlots[] = {
    {-0.6f, 0.45f, 0}, {0.05f, 0.5f, 0}, {0.65f, 0.45f, 0}, {-0.3f, 0.85f, 0}, {0.35f, 0.9f, 0}};

std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

// Changes only the components on this very object, not its children, which is why each part of the
// popup is passed in separately.
void OnPopupLayer(engine::Object& object) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingLayer(kPopupLayer);
    if (auto* skeleton = object.GetComponent<engine::SkeletonRenderer>())
        skeleton->SetSortingLayer(kPopupLayer);
}

// Layers the tub by sorting order: back at 0, water at 1, front at 3, so the water shows between
// the two halves. Counts from the layout are capped at the table sizes, so a larger count can't
// read past the tables.
void BuildTub(engine::Scene& scene, BathtubScene& controller, const Layout& layout) {
    SpriteObject(scene, nullptr, "tub_back", Path("bathtub_tub_back"), kTub + Vec3{0, kTubBackY, 0}, 0);
    engine::SkeletonAnimation& water = SkeletonObject(
        scene, nullptr, "water", Path("bathtub_water_SkeletonData"), kTub + Vec3{0, kWaterY, 0}, 1);
    controller.animWaterTub = &water;
    SpriteObject(scene, nullptr, "tub_front", Path("bathtub_tub_front"), kTub + Vec3{0, kTubFrontY, 0}, 3);

    engine::Object& toys = scene.CreateObject("toys");
    const int count = std::min<int>(layout.toys, static_cast<int>(std::size(kToys)));
    for (int i = 0; i < count; ++i) {
        const Toy& t = kToys[i];
        // Created without a position; SetToyPosition puts the toy on its water bone when the toy
        // step starts.
        engine::Object& object = SpriteObject(scene, &toys, "toy_" + std::to_string(i), Path(t.picture), {},
                                              BathtubToy::kOrderFloating);
        Touchable(object, t.touch).SetEnabled(false);  // until the toy step
        Kinematic(object);
        auto& toy = object.AddComponent<BathtubToy>();
        toy.layerOver = kBasketLayer;
        controller.listToy.emplace_back(&toy);
    }
    // Counted apart from the toys, so the two lists can differ in length; SetToyPosition checks
    // both.
    for (int i = 0; i < std::min<int>(layout.offsets, static_cast<int>(std::size(kToys))); ++i)
        controller.listOffset.push_back(kToys[i].offset);
    toys.SetActive(false);
    controller.parentToy = &toys;

    // Starts kBasketRise below its shown place, the same distance InOutVertical is given when the
    // basket comes in.
    engine::Object& basketObject = SpriteObject(scene, nullptr, "basket", Path("bathtub_basket"),
                                                kBasketShown - Vec3{0, BathtubScene::kBasketRise, 0}, 3);
    basketObject.SetLayer(kBasketLayer);
    basketObject.AddComponent<engine::BoxCollider2D>(Vec2{2.4f, 1.8f}).SetTrigger(true);
    // A released toy looks for this component on the object it is over, so it sits beside the
    // collider and layer, not on a child.
    auto& basket = basketObject.AddComponent<BathtubBasket>();
    SpriteObject(scene, &basketObject, "front", Path("bathtub_basket_front"), {0, -0.2f, 0}, 6);
    // The number of slots also ends the scene: the finish step starts when as many toys have
    // landed as there are slots. With 5 slots and 4 toys it would not start.
    const int slots = std::min<int>(layout.basketSlots, static_cast<int>(std::size(kBasketSlots)));
    for (int i = 0; i < slots; ++i) {
        engine::Object& slot = basketObject.CreateChild("slot_" + std::to_string(i));
        slot.SetLocalPosition(kBasketSlots[i]);
        basket.listPosition.emplace_back(&slot);
    }
    basketObject.SetActive(false);
    controller.basket = &basket;
}

void BuildFloor(engine::Scene& scene, BathtubScene& controller, const Layout& layout) {
    // kSpots has kWaterSpots entries, so the cap keeps i inside it.
    for (int i = 0; i < std::min(layout.spots, BathtubScene::kWaterSpots); ++i) {
        engine::Object& spot = SpriteObject(scene, nullptr, "water_spot_" + std::to_string(i),
                                            Path("bathtub_spot"), kSpots[i], 1);
        spot.SetLayer(kSpotLayer);
        spot.AddComponent<engine::BoxCollider2D>(Vec2{0.8f, 0.5f}).SetTrigger(true);
    }

    engine::SkeletonAnimation& animation = SkeletonObject(
        scene, nullptr, "towel", Path("bathtub_towel_SkeletonData"), kTowelIn + Vec3{kTowelSlide, 0, 0}, 5);
    animation.SetAnimation(0, "idle", true);
    engine::Object& towel = animation.Owner();
    Touchable(towel, {1.8f, 1.4f}).SetEnabled(false);  // until the towel step
    Kinematic(towel);
    auto& slide = towel.AddComponent<InOutObject>();
    slide.movingDistance = kTowelSlide;
    auto& mop = towel.AddComponent<BathtubMop>();
    mop.layerOver = -1;
    controller.mop = &mop;

    // This child has a collider of its own, 1.0 by 0.8 against the towel's touch area of 1.8 by
    // 1.4, so the part meant for the puddles is smaller than the part the finger can grab.
    engine::Object& innerObject = towel.CreateChild("inner");
    innerObject.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 0.8f}).SetTrigger(true);
    auto& inner = innerObject.AddComponent<BathtubMopInner>();
    inner.mop = &mop;
    inner.layerOver = kSpotLayer;

    engine::ParticleSystem& drops =
        Effect(scene, &towel, "particle_drops", {0, 0, 0}, {0.55f, 0.8f, 1, 0.9f}, 16, 0, true, 0.6f);
    mop.particle = &drops.Owner();
}

void BuildPopup(engine::Scene& scene, BathtubScene& controller, const Layout& layout) {
    // The backdrop is not a child of the popup, so it keeps its full size while the popup scales.
    // It starts with alpha 0, and its fade alone shows or hides it.
    engine::Object& dim = SpriteObject(scene, nullptr, "popup_dim", Path("bathtub_dim"), kPopup, -5);
    OnPopupLayer(dim);
    auto* dimRenderer = dim.GetComponent<engine::SpriteRenderer>();
    dimRenderer->SetColor({1, 1, 1, 0});

    engine::Object& popupObject = SpriteObject(scene, nullptr, "popup", Path("bathtub_popup"), kPopup, 0);
    OnPopupLayer(popupObject);
    auto& popup = popupObject.AddComponent<BathtubPopup>();
    popup.spriteBG = dimRenderer;
    controller.popup = &popup;

    engine::SkeletonAnimation& spiral =
        SkeletonObject(scene, &popupObject, "spiral", Path("bathtub_spiral_SkeletonData"), kDrain, 1);
    OnPopupLayer(spiral.Owner());
    spiral.Owner().SetActive(false);

    engine::Object& plugObject = SpriteObject(scene, &popupObject, "plug", Path("bathtub_plug"),
                                              kDrain + Vec3{0, -0.1f, 0}, 2, {0.5f, 0});
    OnPopupLayer(plugObject);
    engine::Object& knob =
        SpriteObject(scene, &plugObject, "knob", Path("bathtub_plug_knob"), {0, 0.66f, 0}, 3, {0.5f, 0});
    OnPopupLayer(knob);
    auto& input = Touchable(plugObject, {1.6f, 1.8f}, {0, 0.8f});
    input.SetEnabled(layout.plugInputOn);  // until the popup has opened
    auto& plug = plugObject.AddComponent<BathtubPlug>();
    plug.layerOver = -1;
    plug.plug = &knob;
    plug.animSpiral = &spiral;
    controller.inputPlug = &input;

    // The hint resets the arrow to local (0, 0, 0) and moves it from there, so its place in the
    // popup has to come from this parent.
    engine::Object& anchor = popupObject.CreateChild("guide");
    anchor.SetLocalPosition({0, 0.4f, 0});
    engine::Object& arrow = SpriteObject(scene, &anchor, "arrow", Path("bathtub_arrow"), {0, 0, 0}, 4);
    OnPopupLayer(arrow);
    arrow.SetActive(false);
    controller.guideArrow = &arrow;
    popupObject.SetActive(false);
}

// Keeps the effects far below the view at y -20; the scene hands them to CopyAt with the place
// where they are wanted.
void BuildEffects(engine::Scene& scene, BathtubScene& controller) {
    engine::ParticleSystem& dry =
        Effect(scene, nullptr, "particle_floor_dry", {0, -20, 0}, {0.7f, 0.9f, 1, 1}, 0, 80, false, 4.5f);
    engine::ParticleSystem& landed =
        Effect(scene, nullptr, "particle_toy_landed", {0, -20, 0}, {1, 0.9f, 0.35f, 1}, 0, 24, false, 0.4f);
    engine::ParticleSystem& finish =
        Effect(scene, nullptr, "particle_finish", {0, -20, 0}, {1, 0.75f, 0.9f, 1}, 0, 140, false, 4);
    // Users pick by index, so the order is fixed: 0 when the floor is done, 1 when a toy lands in
    // the basket, 2 at the finish.
    controller.particles = {&dry.Owner(), &landed.Owner(), &finish.Owner()};
}

}  // namespace

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, kCameraStart, {0.87f, 0.95f, 0.98f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<BathtubScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, BathtubScene::kHubScene, BathtubScene::kHubScene);
    SpriteObject(scene, nullptr, "bathroom", Path("bathtub_bg"), {0, 0, 0}, -10);
    BuildTub(scene, controller, layout);
    BuildFloor(scene, controller, layout);
    BuildPopup(scene, controller, layout);
    BuildEffects(scene, controller);
    // Gets the capped count, the number of puddles BuildFloor really made.
    CheckBathtubScene(controller, std::min(layout.spots, BathtubScene::kWaterSpots));
}

}  // namespace bathtub_layout

void RegisterBathtubScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // Build runs when the engine makes the scene, not at registration, and uses the default
    // Layout.
    engine.RegisterScene(BathtubScene::kSceneName,
                         [](engine::Scene& scene) { bathtub_layout::Build(scene); });
}
