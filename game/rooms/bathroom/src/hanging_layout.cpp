/*
 * Turns a table of places and picture names into the playable hanging scene. Build creates the
 * controller first, because the helper functions append what they make to its lists: the sun, the
 * hangers, the baskets with their clothes, and the effect templates. It ends by logging what the
 * controller finds missing, and the scene stays built even then. Registration ties the scene name
 * to a Build with the default table, while another caller can pass its own.
 */
#include "game/rooms/bathroom/src/hanging_layout.h"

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
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/bathroom/hanging_laundry.h"
#include "game/rooms/bathroom/hanging_scene.h"
#include "game/rooms/bathroom/hanging_sun.h"

// A sunny yard seen from the bathroom door: a line between two posts with six hangers, the two
// baskets of wet washing on the grass below, clouds drifting and the sun waiting beyond the top
// right corner.
namespace hanging_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// Prefixes the folder of this scene's own pictures. The sun's two assets lie in another room's
// folder, so their constants are full paths and skip this.
std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

constexpr const char* kSunSkeleton = "game01_livingroom/source/01_pot/sun_SkeletonData";
constexpr const char* kSunLight = "game01_livingroom/source/01_pot/sun_light";
constexpr float kSunScale = 0.8f;
constexpr float kSunDrop = 0.95f;
constexpr Vec3 kLightScale{0.75f, 0.66f, 1};
constexpr int kLineOrder = 1;
constexpr int kHangerOrder = 2;
constexpr int kBasketOrder = 2;
/// The first cloth of a basket lies on top.
constexpr int kTopClothOrder = 8;
constexpr int kLightOrder = 9;
constexpr float kBasketOutDistance = 5;

Layout MakeDefault() {
    Layout l;
    l.baskets = {
        {"hanging_basket_white",
         {-3.3f, -2.55f, 0},
         {{"hanging_shirt_SkeletonData", {0, 0.75f, 0}, 0},
          {"hanging_towel_SkeletonData", {-0.5f, 0.55f, 0}, -14},
          {"hanging_pants_SkeletonData", {0.5f, 0.5f, 0}, 12}}},
        {"hanging_basket_colour",
         {3.3f, -2.55f, 0},
         {{"hanging_dress_SkeletonData", {0, 0.75f, 0}, 0},
          {"hanging_shirt_blue_SkeletonData", {-0.5f, 0.55f, 0}, 12},
          {"hanging_towel_red_SkeletonData", {0.5f, 0.5f, 0}, -12}}},
    };
    // Neighbours are at least 1.8 apart (-0.9 to 0.9), and the drop boxes built on them are 1.5
    // wide, so two boxes leave a gap of 0.3 or more.
    for (float x : {-4.6f, -2.75f, -0.9f, 0.9f, 2.75f, 4.6f})
        l.hangers.push_back({x, 2.0f, 0});
    l.sunStart = {8.4f, 4.8f, 0};
    l.clouds = {{-3.0f, 2.75f, 0}, {2.2f, 2.3f, 0}, {6.8f, 2.9f, 0}};
    return l;
}

// A cloth is two objects. The outer one is touched and moved; its pivot child carries the
// skeleton, the tilt and a second box that senses hangers and later the sun. HangingCloth looks
// for CollisionObject and RenderingObject on the pivot, so they must be added there.
void BuildCloth(engine::Scene& scene, engine::Object& basketObject, HangingBasket& basket, const Cloth& spec,
                size_t index, HangingScene& controller) {
    engine::Object& object = basketObject.CreateChild("cloth_" + std::to_string(index));
    object.SetLocalPosition(spec.place);
    auto& input = Touchable(object, {1.15f, 1.05f});
    input.touchCollider->SetTrigger(true);
    Kinematic(object);
    // Earlier clothes are drawn higher: indices 0, 1 and 2 get orders 8, 7 and 6, all above the
    // basket's 2 and below the light's 9.
    auto& skeleton = SkeletonObject(scene, &object, "pivot", Path(spec.skeleton), {},
                                    kTopClothOrder - static_cast<int>(index));
    engine::Object& pivot = skeleton.Owner();
    // Tilting the pivot rather than the outer object lets a press straighten the picture without
    // turning the touch box.
    pivot.SetLocalEuler({0, 0, spec.angle});
    pivot.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 0.8f}).SetTrigger(true);
    pivot.AddComponent<CollisionObject>().layerOver = kHangerLayer;
    pivot.AddComponent<RenderingObject>();
    auto& cloth = object.AddComponent<HangingCloth>();
    cloth.hangerLayer = kHangerLayer;
    cloth.pivot = &pivot;
    cloth.basket = &basket;
    // The order of this list decides which cloth is activated next, so clothes must be built in
    // taking order.
    basket.listCloth.emplace_back(&cloth);
    // Only the cloth on top can be taken; the next one is switched on when it is hung.
    if (index == 0)
        controller.inputs.emplace_back(&input);
    else
        input.SetEnabled(false);
}

// Clothes are children of their basket, so any still lying there move with it when it slides.
void BuildBaskets(engine::Scene& scene, const Layout& layout, HangingScene& controller) {
    for (size_t b = 0; b < layout.baskets.size(); ++b) {
        const Basket& spec = layout.baskets[b];
        engine::Object& object = SpriteObject(scene, nullptr, "basket_" + std::to_string(b),
                                              Path(spec.picture), spec.place, kBasketOrder);
        auto& slide = object.AddComponent<InOutObject>();
        slide.direction = InOutObject::Direction::Vertical;
        slide.movingDistance = kBasketOutDistance;
        auto& basket = object.AddComponent<HangingBasket>();
        for (size_t c = 0; c < spec.clothes.size(); ++c)
            BuildCloth(scene, object, basket, spec.clothes[c], c, controller);
        controller.listBasket.emplace_back(&basket);
    }
}

void BuildLine(engine::Scene& scene, const Layout& layout, HangingScene& controller) {
    SpriteObject(scene, nullptr, "Line", Path("hanging_line"), {0, -0.75f, 0}, kLineOrder);
    for (size_t i = 0; i < layout.hangers.size(); ++i) {
        // The last argument puts the sprite's origin at its top centre, so the hanger's position
        // is its hook and the swing turns around it.
        engine::Object& object =
            SpriteObject(scene, nullptr, "hanger_" + std::to_string(i), Path("hanging_hanger"),
                         layout.hangers[i], kHangerOrder, {0.5f, 1});
        // Where a carried cloth is let go to hang: the space under the hanger.
        StaticBox(object, kHangerLayer, {1.5f, 1.7f}, {0, -0.95f});
        // This same box is what HangingHanger reads and switches off to mark itself taken, so a
        // hanger needs it to be usable.
        object.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        controller.listHanger.emplace_back(&object.AddComponent<HangingHanger>());
    }
}

// The sun object carries the contact area, and its LightPivot child carries the light picture. The
// later swing turns the pivot alone, so the area that meets the clothes does not tilt with it.
void BuildSun(engine::Scene& scene, const Layout& layout, HangingScene& controller) {
    engine::Object& object = scene.CreateObject("Sun");
    object.SetPosition(layout.sunStart);
    // Hung clothes watch for this layer; on another one the light would pass without drying them.
    object.SetLayer(HangingScene::kSunLayer);
    Kinematic(object);
    auto& area = object.AddComponent<engine::BoxCollider2D>(layout.lightArea);
    area.SetOffset(layout.lightAreaOffset);
    area.SetTrigger(true);
    // The area starts off and SetLight enables it once the light has faded in, so an unlit sun
    // makes no contacts.
    area.SetEnabled(false);
    engine::Object& pivot = object.CreateChild("LightPivot");
    engine::Object& light =
        SpriteObject(scene, &pivot, "SunLight", kSunLight, {0, -0.2f, 0}, kLightOrder, {0.5f, 1});
    light.SetLocalScale(kLightScale);
    auto& skeleton = SkeletonObject(scene, &object, "SunPicture", kSunSkeleton, {0, -kSunDrop, 0}, 0);
    skeleton.Owner().SetLocalScale(Vec3{kSunScale, kSunScale, 1});
    skeleton.SetAnimation(0, "game01_livingroom/idle", true);
    auto& sun = object.AddComponent<HangingSun>();
    sun._animation = &skeleton;
    sun.rendererSunLight = light.GetComponent<engine::SpriteRenderer>();
    sun._collider2D = &area;
    sun.trPivot = &pivot;
    controller.sun = &sun;
}

void BuildParticles(engine::Scene& scene, const Layout& layout, HangingScene& controller) {
    // The landing burst, the drying puff, the finish.
    const engine::Color colours[HangingScene::kParticles] = {
        {0.7f, 0.88f, 1, 1}, {1, 1, 0.85f, 1}, {1, 0.85f, 0.3f, 1}};
    // The loop stops at whichever is smaller, the requested count or kParticles. A larger request
    // therefore cannot read past the colours, and a smaller one leaves a short list, which
    // PutParticle tolerates.
    for (int i = 0; i < layout.particles && i < HangingScene::kParticles; ++i) {
        // The last slot is the finish effect and gets 120 and 4.0 where the others get 14 and
        // 0.45.
        const bool finish = i == HangingScene::kParticles - 1;
        engine::ParticleSystem& effect =
            Effect(scene, nullptr, "particle_" + std::to_string(i), {}, colours[i], 0, finish ? 120 : 14,
                   false, finish ? 4.0f : 0.45f);
        controller.particles.emplace_back(&effect.Owner());
    }
}

}  // namespace

// The table is made on the first call and kept for the rest of the program, so the returned
// reference stays valid.
const Layout& Default() {
    static const Layout layout = MakeDefault();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("hanging_bg"), {}, -10);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<HangingScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, HangingScene::kHubScene, HangingScene::kHubScene);

    // Order -5 keeps the clouds in front of the background at -10 and behind the line at 1.
    for (size_t i = 0; i < layout.clouds.size(); ++i)
        controller.listCloud.emplace_back(&SpriteObject(scene, nullptr, "Cloud" + std::to_string(i),
                                                        Path("hanging_cloud"), layout.clouds[i], -5));
    BuildSun(scene, layout, controller);
    BuildLine(scene, layout, controller);
    BuildBaskets(scene, layout, controller);
    BuildParticles(scene, layout, controller);

    // This check has to come after the helpers, since they fill the lists it reports on.
    for (const std::string& line : controller.DataShortfalls())
        engine::LogError("HangingScene: " + line);
}

}  // namespace hanging_layout

void RegisterHangingScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(HangingScene::kSceneName, [](engine::Scene& scene) {
        hanging_layout::Build(scene, hanging_layout::Default());
    });
}
