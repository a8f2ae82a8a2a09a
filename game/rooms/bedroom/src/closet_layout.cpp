/*
 * Turns the layout tables into the playable closet: Build creates the controller, then the places,
 * dust, duster, hand and bar, and fills the controller's lists and references as it goes. The bar
 * knows nothing of the closet's rules; BuildBar gives it callbacks that lead to ClosetHanger and
 * ClosetScene. List order matters, because the scene pairs places with guides by index and picks
 * effects by index. The finished scene goes through CheckClosetScene last.
 */
#include "game/rooms/bedroom/src/closet_layout.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/closet_stickerbar.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scrolling_tray_layout.h"
#include "game/rooms/bedroom/closet_duster.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "game/rooms/bedroom/closet_scene.h"

// The open closet fills the left of the screen: five hangers on the rail, three spots on the
// shelf below; dust lies all over it. The duster comes in from the right with the guide hand
// under it; later the bar of items slides in on the right.
namespace closet_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr Vec3 kClosetPlace{-1.6f, -0.25f, 0};
constexpr Vec3 kDusterStart{8.4f, -1.2f, 0};
constexpr float kDusterSlide = 3.6f;
constexpr Vec2 kDusterTouch{1.2f, 2.4f};
constexpr Vec3 kHandStart{9.4f, -3.0f, 0};
constexpr float kHandSlide = 4.0f;
constexpr Vec3 kBarHome{9.5f, -0.2f, 0};
constexpr float kBarSlideIn = 1.2f;
// Narrow, so an item held over one hanger does not touch its neighbours.
constexpr Vec2 kHangerTouch{0.9f, 1.8f};
constexpr Vec2 kSpotTouch{1.5f, 1.2f};
constexpr Vec2 kDustSize{1.1f, 0.8f};
// Sorting orders, back to front.
constexpr int kOrderBg = -20, kOrderCloset = -10, kOrderGuide = -6, kOrderPlace = -5, kOrderDust = 5,
              kOrderDuster = 20, kOrderHand = 21;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

void BuildDust(engine::Scene& scene, ClosetScene& controller, const Layout& layout) {
    int n = 0;
    for (const Vec3& at : layout.dust) {
        engine::Object& object =
            SpriteObject(scene, nullptr, "dust_" + std::to_string(n++), Path("closet_dust"), at, kOrderDust);
        // Gives each patch a fixed tilt between -25 and 24 degrees, so the closet looks the same
        // on each visit. n was already raised above: the first patch has n = 1 and gets 37 - 25 =
        // 12, the second 74 % 50 - 25 = -1.
        object.SetEuler({0, 0, static_cast<float>((n * 37) % 50 - 25)});
        StaticBox(object, kDustLayer, kDustSize);
        object.GetComponent<engine::Collider2D>()->SetTrigger(true);
        // Added before ClosetDust, whose OnStart looks for this component to fade the patch.
        object.AddComponent<RenderingObject>();
        controller.listDust.emplace_back(&object.AddComponent<ClosetDust>());
    }
}

ClosetDuster& BuildDuster(engine::Scene& scene, const Layout& layout) {
    auto& skeleton =
        SkeletonObject(scene, nullptr, "duster", Path("closet_duster"), kDusterStart, kOrderDuster);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    object.AddComponent<RenderingObject>();
    // The touch box is moved up by half its height, 1.2, so it stands on the object's origin
    // instead of being centred on it.
    auto& input = Touchable(object, kDusterTouch, {0, kDusterTouch.y / 2});
    input.touchCollider->SetTrigger(true);
    input.SetEnabled(layout.dusterInputOn);
    Kinematic(object);
    auto& collision = object.AddComponent<CollisionObject>();
    // Ties the duster to the dust patches, which BuildDust puts on this same layer.
    collision.layerOver = kDustLayer;
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = kDusterSlide;
    // Out past the right edge from wherever the child left it.
    slide.isChangeable = true;
    slide.offsetFromLimit = 1.5f;
    // Comes after the rendering, collision and slide components, which ClosetDuster fetches from
    // its owner in StartAdditional.
    auto& duster = object.AddComponent<ClosetDuster>();
    duster.layerOver = -1;
    engine::ParticleSystem& dust =
        Effect(scene, &object, "particle_dust", {0, 2.0f, 0}, {0.72f, 0.68f, 0.62f, 0.9f}, 0, 0, true, 0.7f);
    dust.startSpeed = engine::FloatRange{0.3f, 0.9f};
    // The emitter object stays active; CShake controls the cloud only through the emission rate,
    // raising it for a shake and setting it to 0 afterwards.
    dust.Owner().SetActive(true);
    duster.particle = &dust;
    return duster;
}

// Builds the places in table order and gives each a touch box, a drop point and, while n is below
// layout.guides, a hidden guide. Guides are left out only at the end, so listGuide[i] still
// belongs to listHanger[i], which ShowGuide relies on.
void BuildPlaces(engine::Scene& scene, ClosetScene& controller, const Layout& layout) {
    int n = 0;
    for (const Place& place : layout.places) {
        const std::string name = "place_" + std::to_string(n);
        engine::Object* object = nullptr;
        if (place.isCloth) {
            object = &SkeletonObject(scene, nullptr, name, Path("closet_hanger"), place.position, kOrderPlace)
                          .Owner();
            // A hanger's garment hangs below the rail, so the box is moved down by 0.9; a spot's
            // box is moved up by 0.6, as its item stands on the shelf.
            StaticBox(*object, kPlaceLayer, kHangerTouch, {0, -kHangerTouch.y / 2});
        } else {
            object = &SpriteObject(scene, nullptr, name, Path("closet_spot"), place.position, kOrderPlace,
                                   {0.5f, 0});
            StaticBox(*object, kPlaceLayer, kSpotTouch, {0, kSpotTouch.y / 2});
        }
        // Off until HangingStep calls Activate, once the bar is in.
        object->GetComponent<engine::Collider2D>()->SetEnabled(false);
        auto& hanger = object->AddComponent<ClosetHanger>();
        hanger.isCloth = place.isCloth;
        engine::Object& put = object->CreateChild(name + "_put");
        put.SetLocalPosition(place.isCloth ? Vec3{0, -1.2f, 0} : Vec3{0, 0.6f, 0});
        // Where PutItem sends the item and what it parents it to; without it the place itself
        // would serve.
        hanger.trPut = &put;
        controller.listHanger.emplace_back(&hanger);
        if (n < layout.guides) {
            const Vec3 at = place.position + (place.isCloth ? Vec3{0, -1.15f, 0} : Vec3{0, 0.6f, 0});
            engine::Object& guide = SpriteObject(
                scene, nullptr, name + "_guide",
                Path(place.isCloth ? "closet_guide_hanger" : "closet_guide_spot"), at, kOrderGuide);
            guide.SetActive(false);
            controller.listGuide.emplace_back(&guide);
        }
        ++n;
    }
}

ClosetStickerbar& BuildBar(engine::Scene& scene, ClosetScene& controller, const Layout& layout) {
    ScrollingTrayLayout bar;
    bar.name = "Stickerbar";
    bar.position = kBarHome;
    bar.bodyPicture = Path("closet_bar");
    bar.targetLayer = kPlaceLayer;
    bar.bodyOrder = 30;
    bar.itemOrder = 32;
    for (const std::string& item : layout.items)
        bar.pictures.push_back(Path("closet_item_" + item));
    ClosetStickerbar& tray = BuildClosetStickerbar(scene, bar, kBarSlideIn);
    // The bar's callbacks may outlive the controller, so they hold a Ref and do nothing once it is
    // gone.
    engine::Ref<ClosetScene> scene_(&controller);
    tray.showGuide = [scene_](bool clothes) {
        if (scene_)
            scene_->ShowGuide(clothes);
    };
    tray.hideGuide = [scene_] {
        if (scene_)
            scene_->HideGuide();
    };
    // Decides whether a place takes the item: an object without a ClosetHanger is turned down, as
    // is a filled place or one of the other kind.
    tray.accepts = [](ClosetSticker& item, engine::Object& place) {
        auto* hanger = place.GetComponent<ClosetHanger>();
        return hanger != nullptr && hanger->IsPutAble(item.index);
    };
    // Looks up the hanger without a test, so it may only be called for a place that accepts has
    // approved.
    tray.put = [](ClosetSticker& item, engine::Object& place) {
        return place.GetComponent<ClosetHanger>()->PutItem(item);
    };
    tray.sceneHooks.killHint = [scene_] {
        if (scene_)
            scene_->KillNonTouchSequence();
    };
    tray.sceneHooks.rearmHint = controller.HintAgain();
    // The bar decides when everything is hung; this hook then starts the finish step.
    tray.sceneHooks.finish = [scene_] {
        if (scene_)
            scene_->SetStep(3);
    };
    return tray;
}

}  // namespace

// Built on the first call and shared afterwards. Callers get a const reference, so a test that
// wants changes has to copy it.
const Layout& Default() {
    static const Layout layout = [] {
        Layout l;
        l.dust = {{-4.9f, 2.9f, 0}, {-2.6f, 3.0f, 0}, {-0.2f, 2.9f, 0},  {1.8f, 2.2f, 0},   {-4.2f, 0.0f, 0},
                  {-1.3f, 0.5f, 0}, {1.4f, -0.3f, 0}, {-5.0f, -1.7f, 0}, {-2.6f, -2.9f, 0}, {0.9f, -2.9f, 0}};
        // The position in this list is the item's kind. The five garments come first because
        // GetSkinName numbers them from 0 in this order.
        l.items = {"suit", "jacket", "skirt", "jean", "dress", "hat", "bag", "shoes"};
        // Hangers are 1.4 apart and their boxes 0.9 wide, which leaves 0.5 free between
        // neighbours. They are added before the spots, since the scene takes the first
        // kClothPlaces entries as clothes places.
        for (float x : {-4.7f, -3.3f, -1.9f, -0.5f, 0.9f})
            l.places.push_back({{x, 2.45f, 0}, true});
        // Spots are 2.4 apart with boxes 1.5 wide, leaving 0.9 between them.
        for (float x : {-4.0f, -1.6f, 0.8f})
            l.places.push_back({{x, -1.42f, 0}, false});
        return l;
    }();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.95f, 0.91f, 0.86f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<ClosetScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, ClosetScene::kHubScene, ClosetScene::kHubScene);
    SpriteObject(scene, nullptr, "background", Path("closet_bg"), {0, 0, 0}, kOrderBg);
    SpriteObject(scene, nullptr, "closet", Path("closet_wardrobe"), kClosetPlace, kOrderCloset);
    BuildPlaces(scene, controller, layout);
    BuildDust(scene, controller, layout);
    controller.duster = &BuildDuster(scene, layout);
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("closet_hand"), kHandStart, kOrderHand);
    auto& handSlide = hand.AddComponent<InOutObject>();
    handSlide.movingDistance = kHandSlide;
    controller.tamiHand = &handSlide;
    controller.stickerbar = &BuildBar(scene, controller, layout);
    // Order matters: PutItem copies entry 0 when an item lands, and FinishStep uses entry 1 for
    // the celebration.
    controller.particles = {
        &Effect(scene, nullptr, "particle_put", {}, {1, 0.95f, 0.6f, 1}, 0, 30, false, 0.8f).Owner(),
        &Effect(scene, nullptr, "particle_finish", {}, {1, 0.85f, 0.95f, 1}, 0, 140, false, 4).Owner()};
    // Has to stay last, as it reads all the lists and references filled above. The returned list
    // is dropped here; the log and the two corrections are what count.
    CheckClosetScene(controller);
}

}  // namespace closet_layout

void RegisterClosetScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // Only the recipe is registered here; the objects are created when the engine runs the builder
    // with a scene.
    engine.RegisterScene(ClosetScene::kSceneName,
                         [](engine::Scene& scene) { closet_layout::Build(scene, closet_layout::Default()); });
}
