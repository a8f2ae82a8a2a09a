/*
 * Builds the laundry scene's objects in code and wires them to a LaundryScene controller. Build
 * creates the camera and the controller, then runs one builder per area, each adding objects,
 * linking their components and filling controller fields or lists. List order matters, because
 * play code finds baskets, detergent boxes and effects by index. Layout values can cut lists short
 * or swap the baskets, and the finished controller goes through CheckLaundryScene. Things that
 * must wait their turn are built with their input or collider off, and the scene's steps enable
 * them.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/laundry_sorting.h"
#include "game/rooms/bathroom/laundry_stickerbar.h"
#include "game/rooms/bathroom/src/laundry_layout.h"

// The washing machine scene: the machine stands in the middle of the bathroom wall, the dirty
// clothes lie in a heap on the floor in front of it, the baskets wait off the sides and the
// detergent bar off the right edge.
namespace laundry_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;
namespace order = laundry_order;

namespace {

constexpr std::string_view kFolder = "game03_bathroom/source/03_laundry/";
// Physics layers, unrelated to the sorting orders given to pictures. A cloth's inner trigger looks
// for the basket layer, piles and detergent boxes for the machine layer, so a changed number must
// reach both sides.
constexpr int kBasketLayer = 24;
constexpr int kMachineLayer = 25;

constexpr Vec3 kMachine{0.2f, 0.9f, 0};
/// The case on the machine's top left; the detergent pours just right of it.
constexpr Vec3 kCase{-1.0f, 1.7f, 0};
constexpr Vec3 kButton{1.0f, 1.7f, 0};
constexpr Vec3 kGuideAnchor{0, -1.2f, 0};
constexpr float kBasketY = -2.3f;
constexpr float kBasketSortX = 4.3f;
constexpr float kBasketSlide = 6.5f;
constexpr Vec3 kBarShown{5.3f, 0.6f, 0};
constexpr float kBarSlide = 3.5f;

// One row per cloth. BuildClothes derives the object name and both the dry and the wet picture
// from the picture field.
struct Cloth {
    const char* picture;
    bool white;
    Vec2 touch;
    Vec3 place;  // in the heap on the floor; the first one lies on top
};
// Taken in this order, white and coloured mixed.
constexpr Cloth kClothes[] = {{"white_shirt", true, {1.7f, 1.3f}, {-0.2f, -2.5f, 0}},
                              {"red_shirt", false, {1.7f, 1.3f}, {0.5f, -2.7f, 0}},
                              {"white_sock", true, {1.1f, 1.3f}, {-0.7f, -2.9f, 0}},
                              {"blue_pants", false, {1.5f, 1.3f}, {0.7f, -2.3f, 0}},
                              {"white_towel", true, {1.7f, 1.3f}, {-0.5f, -2.2f, 0}},
                              {"yellow_dress", false, {1.5f, 1.3f}, {0.1f, -2.9f, 0}}};

std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

void BuildMachine(engine::Scene& scene, LaundryScene& controller, const Layout& layout) {
    engine::Object& root = scene.CreateObject("machine");
    root.SetPosition(kMachine);
    auto& machine = root.AddComponent<LaundryMachine>();
    const char* parts[] = {"laundry_machine_back_SkeletonData", "laundry_machine_front_SkeletonData"};
    const int orders[] = {0, 25};
    // The clamp keeps the index inside the two-entry arrays. The back is drawn at 0 and the front
    // at 25, so whatever has an order from 1 to 24 shows between them, inside the machine.
    for (int i = 0; i < std::clamp(layout.machineSkeletons, 0, 2); ++i) {
        engine::SkeletonAnimation& anim =
            SkeletonObject(scene, &root, i == 0 ? "machine_back" : "machine_front", Path(parts[i]), {0, 0, 0}, orders[i]);
        machine.listAnimMachine.emplace_back(&anim);
    }
    // Piles and detergent boxes test against the whole body; the pour goes to the case.
    engine::Object& contact = root.CreateChild("contact");
    contact.SetLocalPosition(kCase);
    // The object sits at the case, so the collider is shifted back: (0, 0) - (-1.0, 1.7) + (0,
    // 0.3) = (1.0, -1.4), which puts its centre at (0, 0.3) from the machine's origin. LaundryPile
    // climbs from this child to its parent to find the machine.
    StaticBox(contact, kMachineLayer, {3.0f, 3.6f}, Vec2{0, 0} - kCase.XY() + Vec2{0, 0.3f});
    controller.machine = &machine;

    engine::Object& buttonObject = SpriteObject(scene, &root, "button", Path("laundry_button_off"), kButton, 27);
    Touchable(buttonObject, {0.8f, 0.8f}, {0, 0}, false).SetEnabled(layout.buttonInputOn);
    auto& button = buttonObject.AddComponent<LaundryButton>();
    button.layerOver = -1;
    button.listSprite = {Picture(scene.GetEngine(), Path("laundry_button_off")),
                         Picture(scene.GetEngine(), Path("laundry_button_on"))};
    button.spriteRenderer = buttonObject.GetComponent<engine::SpriteRenderer>();
    controller.button = &button;

    engine::Object& anchor = root.CreateChild("guide_anchor");
    anchor.SetLocalPosition(kGuideAnchor);
    // Subtracting the anchor turns a position on the machine into one local to the anchor: (-1.0,
    // 1.7) - (0, -1.2) + (0, 0.7) = (-1.0, 3.6), which is 0.7 above the case.
    engine::Object& guide = SpriteObject(scene, &anchor, "guide", Path("laundry_guide"), kCase - kGuideAnchor + Vec3{0, 0.7f, 0}, 28);
    // Hidden until SetGuideAlpha turns it on.
    guide.SetActive(false);
    controller.rendererGuide = guide.GetComponent<engine::SpriteRenderer>();
}

void BuildBaskets(engine::Scene& scene, LaundryScene& controller, const Layout& layout) {
    struct Kind {
        const char* name;
        bool white;
        float side;
    };
    // White comes first because PutStep and LaundryCloth take index 0 as the white basket.
    // Swapping the kinds changes only the list order; each basket keeps its own side.
    Kind kinds[] = {{"white", true, -1}, {"color", false, 1}};
    if (layout.colorBasketFirst)
        std::swap(kinds[0], kinds[1]);
    for (int i = 0; i < std::clamp(layout.baskets, 0, 2); ++i) {
        const Kind& k = kinds[i];
        const std::string name = std::string("basket_") + k.name;
        // For white, home x is -1 * (4.3 + 6.5) = -10.8. The slide distance has the same sign,
        // -6.5, so home minus distance gives -4.3, the sorting spot. The coloured basket mirrors
        // this with 10.8 and 4.3.
        const Vec3 home{k.side * (kBasketSortX + kBasketSlide), kBasketY, 0};
        engine::Object& object =
            SpriteObject(scene, nullptr, name, Path("laundry_" + name), home, order::kBasketBack);
        StaticBox(object, kBasketLayer, {2.2f, 1.8f}, {0, 0.2f});
        SpriteObject(scene, &object, "front", Path("laundry_" + name + "_front"), {0, -0.35f, 0}, order::kBasketFront);
        auto& slide = object.AddComponent<InOutObject>();
        slide.movingDistance = k.side * kBasketSlide;
        auto& basket = object.AddComponent<LaundryBasket>();
        basket.isWhite = k.white;
        basket._inout = &slide;

        engine::Object& pileObject = object.CreateChild("pile");
        // PutInItem aims clothes at the basket's position plus kDrop, which is this same point, so
        // they land on the pile's origin.
        pileObject.SetLocalPosition({0, LaundryBasket::kDrop, 0});
        auto& input = Touchable(pileObject, {2.0f, 1.4f});
        input.SetEnabled(false);  // until a loading step
        auto* collider = pileObject.GetComponent<engine::BoxCollider2D>();
        // The collider is off too; LaundryPile::Activate enables it when a loading step begins.
        collider->SetEnabled(false);
        Kinematic(pileObject);
        auto& pile = pileObject.AddComponent<LaundryPile>();
        pile.isWhite = k.white;
        pile.basket = &basket;
        pile._collider = collider;
        pile.layerOver = kMachineLayer;
        basket.pile = &pile;
        controller.pileInputs.emplace_back(&input);
        controller.listBasket.emplace_back(&basket);
    }
}

void BuildClothes(engine::Scene& scene, LaundryScene& controller) {
    const int n = static_cast<int>(std::size(kClothes));
    for (int i = 0; i < n; ++i) {
        const Cloth& c = kClothes[i];
        const std::string picture = std::string("laundry_cloth_") + c.picture;
        // The order falls with the index: of six clothes the first gets kWaiting + 6 and the last
        // kWaiting + 1. The cloth drawn on top is thus the one that can be picked up.
        engine::Object& object = SpriteObject(scene, nullptr, std::string("cloth_") + c.picture, Path(picture),
                                              c.place, order::kWaiting + n - i);
        auto& input = Touchable(object, c.touch);
        auto* collider = object.GetComponent<engine::BoxCollider2D>();
        collider->SetEnabled(i == 0);  // one at a time, in order
        Kinematic(object);
        auto& cloth = object.AddComponent<LaundryCloth>();
        cloth.isWhite = c.white;
        cloth.layerOver = -1;
        cloth.spriteWet = Picture(scene.GetEngine(), Path(picture + "_wet"));
        engine::Object& innerObject = object.CreateChild("inner");
        // This small trigger in the middle decides which basket the cloth is over, so a basket
        // merely grazed by the larger touch box does not count.
        innerObject.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.6f}).SetTrigger(true);
        auto& inner = innerObject.AddComponent<CollisionObject>();
        inner.layerOver = kBasketLayer;
        cloth.collisionInner = &inner;
        // Holds colliders rather than clothes. The list is the queue of laundry still to sort, and
        // PutClothInBasket switches on the collider at its front.
        controller.listCloth.emplace_back(collider);
        controller.clothInputs.emplace_back(&input);
    }
}

void BuildBar(engine::Scene& scene, LaundryScene& controller, const Layout& layout) {
    engine::Object& barObject =
        SpriteObject(scene, nullptr, "detergent_bar", Path("laundry_bar"), kBarShown + Vec3{kBarSlide, 0, 0}, 30);
    auto& slide = barObject.AddComponent<InOutObject>();
    // The bar starts at x = 5.3 + 3.5 = 8.8, so a slide of 3.5 covers exactly the way to its shown
    // place.
    slide.movingDistance = kBarSlide;
    auto& bar = barObject.AddComponent<LaundryStickerbar>();
    bar._inout = &slide;
    struct Box {
        const char* name;
        bool white;
        float y;
    };
    // White has to come first: the powder hint takes listSticker[0] as the white box.
    for (const Box& b : {Box{"white", true, 1.1f}, Box{"color", false, -1.1f}}) {
        engine::SkeletonAnimation& anim = SkeletonObject(scene, &barObject, std::string("detergent_") + b.name,
                                                         Path(std::string("laundry_detergent_") + b.name + "_SkeletonData"),
                                                         {0, b.y, 0}, 31);
        anim.SetAnimation(0, "idle", false);
        engine::Object& object = anim.Owner();
        auto& input = Touchable(object, {1.1f, 1.5f});
        input.SetEnabled(false);  // until a detergent step
        Kinematic(object);
        auto& boxSlide = object.AddComponent<InOutObject>();
        boxSlide.movingDistance = kBarSlide + 3;
        auto& box = object.AddComponent<LaundrySticker>();
        box.isWhite = b.white;
        box.layerOver = kMachineLayer;
        box._localPosOrg = {0, b.y, 0};
        bar.listSticker.emplace_back(&box);
        // A box past the limit keeps its disabled input, and as PowderStep enables listed inputs
        // only, it stays untouchable.
        if (static_cast<int>(controller.stickerInputs.size()) < layout.stickerInputs)
            controller.stickerInputs.emplace_back(&input);
    }
    controller.stickerbar = &bar;
}

void BuildEffects(engine::Scene& scene, LaundryScene& controller, const Layout& layout) {
    // Templates parked at y = -20, away from the play area, to be copied to where they are needed.
    // Their order is the index given to Particle. All four are created even when the layout lists
    // fewer.
    engine::Object* effects[] = {
        &Effect(scene, nullptr, "particle_cloth_landed", {0, -20, 0}, {0.75f, 0.9f, 1, 1}, 0, 20, false, 0.5f).Owner(),
        &Effect(scene, nullptr, "particle_button", {0, -20, 0}, {0.5f, 0.95f, 0.55f, 1}, 0, 16, false, 0.3f).Owner(),
        &Effect(scene, nullptr, "particle_bubbles", {0, -20, 0}, {0.7f, 0.9f, 1, 0.9f}, 0, 60, false, 1.4f).Owner(),
        &Effect(scene, nullptr, "particle_finish", {0, -20, 0}, {1, 0.8f, 0.95f, 1}, 0, 140, false, 4).Owner()};
    for (int i = 0; i < std::clamp(layout.particles, 0, 4); ++i)
        controller.particles.emplace_back(effects[i]);
}

}  // namespace

std::vector<std::string> Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.81f, 0.93f, 0.98f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<LaundryScene>();
    controller.bgmKey = "bgm_cutting";
    // Skipping the machine still leaves the laundry to hang.
    activity_buttons::CornerButtons(scene, controller, LaundryScene::kHubScene, LaundryScene::kNextScene);
    SpriteObject(scene, nullptr, "bathroom", Path("laundry_bg"), {0, 0, 0}, -10);
    BuildMachine(scene, controller, layout);
    BuildBaskets(scene, controller, layout);
    BuildClothes(scene, controller);
    BuildBar(scene, controller, layout);
    BuildEffects(scene, controller, layout);
    // Comes last because it is given the controller that the builders above fill.
    return CheckLaundryScene(controller);
}

}  // namespace laundry_layout

void RegisterLaundryScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // The scene is built with the default layout, and the list that Build returns is dropped here.
    engine.RegisterScene(LaundryScene::kSceneName, [](engine::Scene& scene) { laundry_layout::Build(scene); });
}
