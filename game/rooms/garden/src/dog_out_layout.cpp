/*
 * Builds the scene in code: each builder makes one piece with its touch boxes and components, and
 * Build hangs the pieces on the DogOutScene controller. Tools that slide in are made at their
 * hidden place, with an InOutObject holding how far they travel. Physics layers tie pieces
 * together: the hammer's head looks for kNailLayer, the foods for kBowlLayer. The controller comes
 * before the pieces because BuildBar fills its food list, and CheckDogOutScene runs last because
 * it reads the finished wiring.
 */
#include "game/rooms/garden/src/dog_out_layout.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/dog_out_tools.h"

// The garden with the dog house on the left and the dog beside it. The roof close-up opens in
// the middle over a dimmed scene; the hammer comes in from the right. Later the bowl rises in
// front of the dog and the bar of foods slides in on the right.
namespace dog_out_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr Vec3 kHousePlace{-3.6f, -2.9f, 0};
constexpr Vec3 kDogPlace{0.4f, -3.1f, 0};
// Where the bowl rests after rising. BuildBowl starts it kBowlRise lower, at y = -3.15 - 2.4 =
// -5.55.
constexpr Vec3 kBowlShown{2.3f, -3.15f, 0};
constexpr float kBowlRise = 2.4f;
constexpr Vec2 kBowlTouch{1.8f, 1.0f};
// The hammer waits at the right; x 8.9 less the slide of 4.4 leaves it at 4.5 once it is in.
constexpr Vec3 kHammerStart{8.9f, -1.4f, 0};
constexpr float kHammerSlide = 4.4f;
constexpr Vec2 kHammerTouch{2.2f, 1.0f};
// The head's striking face is the hammer's origin; the handle runs off to the right.
constexpr Vec2 kHeadTouch{0.6f, 0.6f};
constexpr Vec3 kHandStart{9.6f, -2.7f, 0};
// The same distance as kHammerSlide, since NailStep brings hand and hammer in together.
constexpr float kHandSlide = 4.4f;
constexpr Vec3 kBarHome{9.1f, 0, 0};
constexpr float kBarSlide = 3.3f;
constexpr float kFoodGap = 1.85f;
constexpr Vec2 kFoodTouch{1.2f, 1.5f};
constexpr Vec2 kWindow{6.4f, 4.6f};
// The board's nails in its own units: the first where the first blow lands, the second where
// the fourth lands once the board has tilted 10 degrees and slid 5 along its up axis.
constexpr Vec3 kNailPlaces[] = {{1.75f, 0.75f, 0}, {-0.16f, -3.9f, 0}};
constexpr Vec2 kNailTouch{0.5f, 0.5f};
// The board turns and slides about a point near its top, so both nails lie on it.
constexpr Vec2 kBoardPivot{0.233f, 0.662f};
const Vec3 kCloudPlaces[] = {{-4.5f, 3.2f, 0}, {0.8f, 3.6f, 0}, {5.2f, 3.1f, 0}};
// Sorting orders, back to front (the popup's on its own layer).
constexpr int kOrderSky = -30, kOrderCloud = -25, kOrderGround = -20, kOrderHouse = 0, kOrderDog = 4,
              kOrderBowl = 6, kOrderBar = 30, kOrderFood = 32, kOrderHammer = 40, kOrderHand = 41;
// The patch is drawn over the nail and the nail over the board; with patch and nail swapped, a
// sinking nail would stay in full view.
constexpr int kPopupDim = 0, kPopupFrame = 1, kPopupRoof = 2, kPopupBoard = 3, kPopupNail = 4,
              kPopupPatch = 5;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Puts the sprite on the popup's sorting layer, so its order counts against the other popup parts
// and not against the garden. SpriteObject has to supply a SpriteRenderer, because it is used
// straight away.
engine::Object& PopupSprite(engine::Scene& scene, engine::Object& parent, const std::string& name, Vec3 at,
                            int order, bool masked, Vec2 pivot = {0.5f, 0.5f}) {
    engine::Object& object = SpriteObject(scene, &parent, name, Path(name), at, order, pivot);
    auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    sprite->SetSortingLayer(kPopupLayer);
    if (masked)
        sprite->SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    return object;
}

// Takes the children's renderers along too, so a piece made of several parts isn't split between
// two sorting layers.
void OnLayer(engine::Object& object, int layer) {
    for (auto* renderer : object.GetComponentsInChildren<engine::Renderer>(true))
        renderer->SetSortingLayer(layer);
}

// Nails and patches are children of the board, so its tilt and slide carry them along. A patch
// doesn't hang on its nail, because it must stay put on the board while the nail sinks.
DogOutPopup& BuildPopup(engine::Scene& scene, const Layout& layout) {
    engine::Object& popup = scene.CreateObject("popup");
    engine::Object& dim = PopupSprite(scene, popup, "dogout_popup_dim", {}, kPopupDim, false);
    dim.SetLocalScale({3, 3, 1});
    auto* bg = dim.GetComponent<engine::SpriteRenderer>();
    // Clear at first; Open fades the alpha up to kBgAlpha and Close takes it back to 0.
    bg->SetColor({1, 1, 1, 0});
    PopupSprite(scene, popup, "dogout_popup_frame", {}, kPopupFrame, false);
    // The roof and its board show only inside the frame's window.
    engine::Object& window = popup.CreateChild("window");
    window.AddComponent<engine::SpriteMask>().SetRectSize(kWindow);
    PopupSprite(scene, popup, "dogout_popup_roof", {}, kPopupRoof, true);
    engine::Object& board =
        PopupSprite(scene, popup, "dogout_popup_board", {0, 0, 0}, kPopupBoard, true, kBoardPivot);
    auto& component = popup.AddComponent<DogOutPopup>();
    component.bg = bg;
    component.roof = &board;
    // kNailPlaces has two entries, so a larger count is capped at 2. With fewer nails, SinkNail
    // and SetNailCollider skip the ones that aren't in the list.
    for (int i = 0; i < layout.nails && i < 2; ++i) {
        // The second place, worked through: (-0.16, -3.9) turned by 10 degrees is about (0.52,
        // -3.87), and a slide of 5 along the tilted axis adds (-0.87, 4.92). The sum is (-0.35,
        // 1.05), which is HitPosition(3). A change to the tilt, the slide or either place means
        // doing this sum again.
        const Vec3 at = kNailPlaces[i];
        engine::Object& nail =
            PopupSprite(scene, board, "dogout_popup_nail", at, kPopupNail, true, {0.5f, 0.92f});
        nail.SetName("nail_" + std::to_string(i));
        StaticBox(nail, kNailLayer, kNailTouch, {0, -0.1f});
        nail.GetComponent<engine::Collider2D>()->SetTrigger(true);
        // Board-coloured wood in front of the nail's shaft: what sinks goes behind it.
        PopupSprite(scene, board, "dogout_popup_patch", at + Vec3{0, -1.35f, 0}, kPopupPatch, true);
        component.listNail.emplace_back(&nail);
    }
    popup.SetActive(false);
    return component;
}

DogOutHammer& BuildHammer(engine::Scene& scene) {
    auto& skeleton =
        SkeletonObject(scene, nullptr, "hammer", Path("dogout_hammer"), kHammerStart, kOrderHammer);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    // This is the row of MoveHammerOn at zero blows, 5 x 0 + 20, so the first turn, to 25, is one
    // even step.
    object.SetEuler({0, 0, kHammerStartAngle});
    OnLayer(object, kEffectLayer);
    object.AddComponent<RenderingObject>();
    // The touch box lies mostly over the handle: its centre is at x = 1.1 - 0.3 = 0.8, so it
    // reaches from -0.3 to 1.9.
    Touchable(object, kHammerTouch, {kHammerTouch.x / 2 - 0.3f, 0.2f}).touchCollider->SetTrigger(true);
    Kinematic(object);
    engine::Object& head = object.CreateChild("head");
    head.SetLocalPosition({0, 0, 0});
    // A small box of its own, apart from the touch box, so it is the striking face that finds a
    // nail and not the handle under the finger.
    head.AddComponent<engine::BoxCollider2D>(kHeadTouch).SetTrigger(true);
    auto& collision = head.AddComponent<CollisionObject>();
    collision.layerOver = kNailLayer;
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = kHammerSlide;
    slide.isChangeable = true;
    slide.offsetFromLimit = 1.5f;
    auto& hammer = object.AddComponent<DogOutHammer>();
    hammer.layerOver = -1;
    hammer.collision = &collision;
    hammer.head = &head;
    return hammer;
}

DogOutBowl& BuildBowl(engine::Scene& scene) {
    auto& skeleton = SkeletonObject(scene, nullptr, "bowl", Path("dogout_bowl"),
                                    kBowlShown - Vec3{0, kBowlRise, 0}, kOrderBowl);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    object.AddComponent<RenderingObject>();
    // Raised by half its height, the box stands on the bowl's origin, from y 0 to 1. Box and
    // DogOutBowl must sit on one object, because a released food looks for the component on the
    // very object it touched.
    StaticBox(object, kBowlLayer, kBowlTouch, {0, kBowlTouch.y / 2});
    object.GetComponent<engine::Collider2D>()->SetTrigger(true);
    auto& slide = object.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Vertical;
    slide.movingDistance = kBowlRise;
    return object.AddComponent<DogOutBowl>();
}

DogOutStickerBar& BuildBar(engine::Scene& scene, DogOutScene& controller, const Layout& layout) {
    engine::Object& bar =
        SpriteObject(scene, nullptr, "food_bar", Path("dogout_food_bar"), kBarHome, kOrderBar);
    auto& slide = bar.AddComponent<InOutObject>();
    slide.movingDistance = kBarSlide;
    auto& component = bar.AddComponent<DogOutStickerBar>();
    // With three foods top is 1.85 x 2 / 2 = 1.85; after the drop of 0.7 they stand at y 1.15,
    // -0.7 and -2.55.
    const float top = kFoodGap * static_cast<float>(layout.foods.size() - 1) / 2;
    int n = 0;
    for (const std::string& name : layout.foods) {
        auto& skeleton = SkeletonObject(scene, &bar, "food_" + name, Path("dogout_food_" + name),
                                        {0, top - kFoodGap * static_cast<float>(n++) - 0.7f, 0}, kOrderFood);
        skeleton.SetAnimation(0, "idle", false);
        engine::Object& object = skeleton.Owner();
        auto& rendering = object.AddComponent<RenderingObject>();
        // 52, above the bar at 30 and the other foods at 32, so a food brought forward passes in
        // front of them.
        rendering.sortingOrderFront = kOrderFood + 20;
        Touchable(object, kFoodTouch, {0, kFoodTouch.y / 2}).touchCollider->SetTrigger(true);
        Kinematic(object);
        object.AddComponent<CollisionObject>().layerOver = kBowlLayer;
        auto& food = object.AddComponent<DogOutSticker>();
        food.layerOver = -1;
        food.isBiggerOnClick = true;
        // One name serves twice, in the skeleton's path and later as the bowl's skin, so a new
        // food needs both under the same name.
        food.foodName = name;
        // The bar's list switches the foods on and off; the controller's list is the one the idle
        // hint bounces.
        component.stickers.emplace_back(&food);
        controller.listSticker.emplace_back(&food);
    }
    return component;
}

RenderingObject& Animated(engine::Scene& scene, const std::string& name, Vec3 at, int order,
                          const char* idle) {
    auto& skeleton = SkeletonObject(scene, nullptr, name, Path("dogout_" + name), at, order);
    skeleton.SetAnimation(0, idle, true);
    return skeleton.Owner().AddComponent<RenderingObject>();
}

}  // namespace

const Layout& Default() {
    // Made on the first call and shared by later ones; it is const, so a changed layout starts
    // from a copy.
    static const Layout layout = [] {
        Layout l;
        l.foods = {"kibble", "meat", "milk"};
        return l;
    }();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.62f, 0.84f, 0.96f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<DogOutScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, DogOutScene::kHubScene, DogOutScene::kHubScene);
    SpriteObject(scene, nullptr, "sky", Path("dogout_sky"), {0, 0, 0}, kOrderSky);
    for (size_t i = 0; i < std::size(kCloudPlaces); ++i)
        controller.listCloud.emplace_back(&SpriteObject(scene, nullptr, "cloud_" + std::to_string(i),
                                                        Path("dogout_cloud"), kCloudPlaces[i], kOrderCloud));
    SpriteObject(scene, nullptr, "ground", Path("dogout_ground"), {0, 0, 0}, kOrderGround);
    controller.renderingDogHouse = &Animated(scene, "house", kHousePlace, kOrderHouse, "idle");
    controller.renderingDog = &Animated(scene, "dog", kDogPlace, kOrderDog, "idle_02");
    controller.bowl = &BuildBowl(scene);
    controller.stickerBar = &BuildBar(scene, controller, layout);
    controller.popup = &BuildPopup(scene, layout);
    controller.hammer = &BuildHammer(scene);
    // Set here, so the popup's OnStart finds the field filled and doesn't look the hammer up.
    controller.popup->_hammer = controller.hammer;
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("dog_hand"), kHandStart, kOrderHand);
    OnLayer(hand, kEffectLayer);
    auto& handSlide = hand.AddComponent<InOutObject>();
    handSlide.movingDistance = kHandSlide;
    controller.tamiHand = &handSlide;
    // The order matters: HitHammer copies entry 0 at a blow, and EatStep gives entry 1 to the
    // celebration.
    controller.particles = {
        &Effect(scene, nullptr, "particle_hammer", {}, {1, 0.9f, 0.5f, 1}, 0, 18, false, 0.3f).Owner(),
        &Effect(scene, nullptr, "particle_finish", {0, 0.5f, 0}, {1, 0.92f, 0.55f, 1}, 0, 140, false, 4)
             .Owner()};
    CheckDogOutScene(controller);
}

}  // namespace dog_out_layout

void RegisterDogOutScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(DogOutScene::kSceneName, [](engine::Scene& scene) {
        dog_out_layout::Build(scene, dog_out_layout::Default());
    });
}
