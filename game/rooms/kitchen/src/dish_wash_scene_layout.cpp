/*
 * Builds the scene's objects and wires them to the controller and to each other. The order of the
 * dish list is the order of washing, and the effects made for finished dishes follow the same
 * indexes. Things that enter during play are created away from their place by the very distance
 * the controller later moves them, so a change to a start position must keep to those shared
 * constants. Parts used later, such as the rinse animations, the arrow and the later dishes, start
 * inactive.
 */
#include <array>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/rooms/kitchen/dish_wash_dish.h"
#include "game/rooms/kitchen/dish_wash_scene.h"
#include "game/rooms/kitchen/dish_wash_sponge.h"

// The dish-washing scene's authored data: the sink seen from the front, the dish held up over
// it where the tap's water falls, the sponge to the right, the foam around the basin.
namespace dish_wash_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr const char* kFolder = "game02_kitchen/source/01_dishwash/";
// Set on each bubble and named again as the layer the sponge's inner part looks for; the two must
// match or no bubble is uncovered.
constexpr int kBubbleLayer = 21;
// Where a dish is scrubbed; every dish and the hand start kRiseDistance below their place.
constexpr Vec3 kDishPlace{0, -0.2f, 0};
constexpr Vec3 kHandPlace{-1.15f, -3.35f, 0};
// The place after sliding in; the sponge is created kSlideInDistance to the right of it.
constexpr Vec3 kSpongeIn{4.2f, 0.4f, 0};
// Brush width in pixels. Against the 300-pixel layer of a 3.0 dish, one dab spans about 60 percent
// of the width.
constexpr int kBrushPx = 181;
// Sorting orders, back to front.
constexpr int kOrderWater = -6, kOrderDish = 5, kOrderStain = 6, kOrderBubble = 7, kOrderDirt = 8,
              kOrderRinse = 9, kOrderTap = 12, kOrderHand = 14, kOrderArrow = 16, kOrderSponge = 20;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// A point on a circle around the dish's centre, with 0 degrees to the right and angles running
// counter-clockwise. For radius 1.8, 90 degrees gives (0, 1.8) and 210 gives about (-1.56, -0.9).
Vec3 OnRing(float radius, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    return {radius * std::cos(a), radius * std::sin(a), 0};
}

// The diameter is in world units; the bubble and dirt positions are relative to the dish's centre.
struct DishArt {
    float diameter;
    std::vector<Vec3> bubbles;
    std::vector<Vec3> dirt;
};

// Dishes 0 to 2 are scrubbed freely; dish 3's bubbles and dirt lie on the ring the sponge
// draws when it turns 1.8 round the pivot.
std::array<DishArt, DishWashScene::kDishes> Dishes() {
    // Taken from the sponge's own offset, so the spots stay under its path if that offset changes.
    // Bubbles at 30, 150 and 270 degrees alternate with dirt at 90, 210 and 330, one spot every 60
    // degrees.
    const float ring = DishWashScene::kAbovePivot.y;
    return {{
        {3.0f,
         {{-0.6f, 0.4f, 0}, {0.5f, -0.5f, 0}, {0.2f, 0.75f, 0}},
         {{0.6f, 0.3f, 0}, {-0.5f, -0.4f, 0}, {-0.1f, -0.85f, 0}}},
        {3.0f,
         {{-0.4f, -0.6f, 0}, {0.7f, 0.2f, 0}, {-0.7f, 0.5f, 0}},
         {{0.1f, 0.55f, 0}, {0.5f, -0.6f, 0}, {-0.85f, -0.1f, 0}, {0.25f, -0.05f, 0}}},
        {3.0f,
         {{0, 0, 0}, {-0.7f, -0.3f, 0}, {0.6f, 0.6f, 0}, {0.4f, -0.75f, 0}},
         {{-0.4f, 0.6f, 0}, {0.85f, -0.1f, 0}, {-0.2f, -0.6f, 0}}},
        {4.0f,
         {OnRing(ring, 30), OnRing(ring, 150), OnRing(ring, 270)},
         {OnRing(ring, 90), OnRing(ring, 210), OnRing(ring, 330)}},
    }};
}

void AddBubble(engine::Scene& scene, engine::Object& dishObject, DishWashing& dish, Vec3 local, int n) {
    engine::Object& object = dishObject.CreateChild("bubble_" + std::to_string(n));
    object.SetLocalPosition(local);
    object.SetLayer(kBubbleLayer);
    auto& box = object.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.6f});
    // A trigger reports the touch without pushing the sponge away.
    box.SetTrigger(true);
    auto& bubble = object.AddComponent<BubbleHide>();
    bubble.collider2D = &box;
    bubble.layerOver = -1;
    // Skeleton 0 only fills the slot; the bubble picks a random one for itself when it starts, and
    // hides it until it is uncovered.
    bubble.animationBubble =
        &SkeletonObject(scene, &object, "anim", BubbleHide::GetAssetName(0), {}, kOrderBubble);
    // Only bubbles in this list count towards the dish being clean and fade in the rinse.
    dish.listBubbleHide.emplace_back(&bubble);
}

// Dirt has three pictures, so the fourth piece on dish 1 (n = 3) uses picture 0 again.
void AddDirt(engine::Scene& scene, engine::Object& dishObject, DishWashing& dish, Vec3 local, int n) {
    engine::Object& object = SpriteObject(scene, &dishObject, "dirt_" + std::to_string(n),
                                          Path("dishwash_dirt_" + std::to_string(n % 3)), local, kOrderDirt);
    // Gives each piece a fixed tilt between -45 and 44 degrees that looks irregular: n = 0, 1, 2,
    // 3 give -45, 2, -41 and 6.
    object.SetEuler({0, 0, static_cast<float>(n * 47 % 90) - 45});
    auto& box = object.AddComponent<engine::BoxCollider2D>(Vec2{0.45f, 0.45f});
    box.SetTrigger(true);
    // Held in place until the sponge flicks it off.
    auto& body = object.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
    // The body is dynamic from the start but weightless and frozen; FlyOff lifts both, after which
    // it falls like any other body.
    body.SetGravityScale(0);
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    auto& dirt = object.AddComponent<DishWashDirt>();
    dirt._renderer = object.GetComponent<engine::SpriteRenderer>();
    dirt._boxCollider = &box;
    dirt._rigid = &body;
    // The link goes both ways: the dirt reports to this dish when it flies off, and the dish waits
    // for its list to empty.
    dirt.dish = &dish;
    dish.listDirt.emplace_back(&dirt);
}

DishWashing& BuildDish(engine::Scene& scene, int index, const DishArt& art) {
    const std::string k = std::to_string(index);
    // Lower by the same distance that Carry adds, so the dish comes to rest exactly at kDishPlace.
    const Vec3 start = kDishPlace - Vec3{0, DishWashScene::kRiseDistance, 0};
    engine::Object& object =
        SpriteObject(scene, nullptr, "dish_" + k, Path("dishwash_dish_" + k), start, kOrderDish);
    auto& dish = object.AddComponent<DishWashing>();
    dish.layerOver = -1;

    engine::Object& stain =
        SpriteObject(scene, &object, "stain", Path("dishwash_stain_" + k), {}, kOrderStain);
    auto* stainRenderer = stain.GetComponent<engine::SpriteRenderer>();
    // Drawn only inside the mask, which lets scrubbing remove the stain without changing its
    // picture.
    stainRenderer->SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    dish.listStain.emplace_back(stainRenderer);

    // The layer covers the whole dish; the stain shows where the sponge has not been yet.
    engine::Object& maskObject = object.CreateChild("mask");
    maskObject.AddComponent<engine::SpriteMask>();
    auto& mask = maskObject.AddComponent<DishWashMask>();
    // 100 pixels per unit: a 3.0 dish gets a 300-pixel layer and the 4.0 dish one of 400.
    const int px = static_cast<int>(art.diameter * 100);
    mask.sketchTexture = engine::Texture::Create(RoundBrush(px));
    mask.brushTexture = engine::Texture::Create(RoundBrush(kBrushPx));
    // The raised place, not the start position, because scrubbing happens only when the dish is
    // up.
    mask.sketchLocalPos = kDishPlace.XY();
    mask.sketchOrder = kOrderStain;
    dish.mask = &mask;

    for (size_t i = 0; i < art.bubbles.size(); ++i)
        AddBubble(scene, object, dish, art.bubbles[i], static_cast<int>(i));
    for (size_t i = 0; i < art.dirt.size(); ++i)
        AddDirt(scene, object, dish, art.dirt[i], static_cast<int>(i));

    auto& rinse = SkeletonObject(scene, &object, "rinse", Path("dishwash_rinse"), {}, kOrderRinse);
    // The animation fits a dish of 3.0 at scale 1; the 4.0 dish stretches it to about 1.33.
    rinse.Owner().SetLocalScale(Vec3::One() * (art.diameter / 3.0f));
    rinse.Owner().SetActive(false);
    dish.animWash = &rinse;
    // The others stay off until NextDish brings each one up.
    object.SetActive(index == 0);
    return dish;
}

// The sponge has two colliders. The outer one takes the touch and meets the dirt; the smaller
// inner one meets the bubbles, so a bubble has to be closer to the middle of the sponge to be
// uncovered.
Sponge& BuildSponge(engine::Scene& scene, DishWashScene& controller) {
    auto& animation = SkeletonObject(scene, nullptr, "sponge", Path("dishwash_sponge"),
                                     kSpongeIn + Vec3{DishWashScene::kSlideInDistance, 0, 0}, kOrderSponge);
    animation.SetAnimation(0, "idle_01", true);
    engine::Object& object = animation.Owner();
    object.SetLayer(Sponge::kLayer);
    Touchable(object, {1.5f, 1.0f}).SetEnabled(false);  // until the first dish is up
    Kinematic(object);
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = DishWashScene::kSlideInDistance;
    slide.isChangeable = true;
    slide.offsetFromLimit = 2.5f;
    // Has to sit on the object that carries the outer collider, since dirt looks for a Sponge on
    // the very object touching it.
    auto& sponge = object.AddComponent<Sponge>();
    sponge.layerOver = -1;

    engine::Object& innerObject = object.CreateChild("inner");
    auto& box = innerObject.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 0.6f});
    box.SetTrigger(true);
    innerObject.AddComponent<CollisionObject>().layerOver = kBubbleLayer;
    // Sponge and inner part each hold the other, so both links must be set.
    auto& inner = innerObject.AddComponent<DishwashSpongeInner>();
    inner.sponge = &sponge;
    sponge.inner = &inner;

    engine::ParticleSystem& follow =
        Effect(scene, &object, "particle_follow", {0, 0.3f, 0}, {1, 1, 1, 0.9f}, 14, 0, true, 0.5f);
    follow.startSpeed = engine::FloatRange{0.3f, 0.8f};
    sponge.particleFollow = &follow.Owner();
    engine::ParticleSystem& foam =
        Effect(scene, &object, "particle_foam", {0, 0.4f, 0}, {0.85f, 0.95f, 1, 0.9f}, 5, 4, true, 0.6f);
    sponge.particleGlobalBubble = &foam.Owner();
    // Listed with the basin's foam so that the last rinse switches off all of it together.
    controller.particleGlobalBubble.emplace_back(&foam);
    return sponge;
}

void BuildSink(engine::Scene& scene, DishWashScene& controller) {
    SpriteObject(scene, nullptr, "background", Path("dishwash_bg"), {0, 0, 0}, -10);
    auto& water =
        SkeletonObject(scene, nullptr, "sink_water", Path("dishwash_sink"), {0, -3.6f, 0}, kOrderWater);
    water.SetAnimation(0, "idle", true);
    controller.animSink = &water;

    // The tap stands on the counter's back left and reaches over the dish.
    auto& tap = SkeletonObject(scene, nullptr, "tap", Path("dishwash_tap"), {-2.64f, -0.95f, 0}, kOrderTap);
    tap.Owner().SetLocalScale({1.1f, 1.1f, 1});
    tap.SetAnimation(0, "idle", true);
    controller.animWaterTab = &tap;

    // Created with a rate of 0, so nothing flows until the rinse raises it.
    engine::ParticleSystem& jet =
        Effect(scene, nullptr, "particle_water", {0, 1.9f, 0}, {0.45f, 0.78f, 1, 0.9f}, 0, 0, true, 0.15f);
    // Turned upside down so that the jet points down from the tap onto the dish.
    jet.Owner().SetEuler({0, 0, 180});
    jet.shape.angle = 8;
    jet.startSpeed = engine::FloatRange{3.5f, 5};
    jet.startLifetime = engine::FloatRange{0.4f, 0.6f};
    jet.maxParticles = 400;
    jet.Owner().SetActive(true);
    controller.particleWater = &jet;

    // One foam source at each side of the basin, running from the start until the last rinse.
    for (float x : {-3.0f, 3.0f}) {
        engine::ParticleSystem& foam = Effect(scene, nullptr, x < 0 ? "foam_left" : "foam_right",
                                              {x, -2.5f, 0}, {1, 1, 1, 0.85f}, 4, 3, true, 0.8f);
        foam.startSpeed = engine::FloatRange{0.2f, 0.6f};
        foam.startLifetime = engine::FloatRange{1.0f, 1.8f};
        foam.Owner().SetActive(true);
        controller.particleGlobalBubble.emplace_back(&foam);
    }
}

void BuildEffects(engine::Scene& scene, DishWashScene& controller) {
    const engine::Color sparkle[DishWashScene::kDishes] = {
        {0.6f, 0.85f, 1, 1}, {1, 0.85f, 0.4f, 1}, {1, 0.65f, 0.8f, 1}, {0.55f, 0.95f, 0.7f, 1}};
    // One effect per dish, at the same index. Its own position does not matter, because the rinse
    // places a copy where the dish is.
    for (int i = 0; i < DishWashScene::kDishes; ++i)
        controller.particlesWashDone.emplace_back(&Effect(scene, nullptr,
                                                          "particle_wash_done_" + std::to_string(i), {},
                                                          sparkle[i], 0, 40, false, 1.4f)
                                                       .Owner());
    controller.particleSceneDone =
        &Effect(scene, nullptr, "particle_scene_done", {0, -0.5f, 0}, {1, 0.9f, 0.35f, 1}, 0, 140, false, 4)
             .Owner();
}

void BuildHandAndPivot(engine::Scene& scene, DishWashScene& controller) {
    // The hand starts as far below its place as the dish does, because Carry shifts both by one
    // shared distance.
    auto& hand = SkeletonObject(scene, nullptr, "tami_hand", Path("dishwash_tami_hand"),
                                kHandPlace - Vec3{0, DishWashScene::kRiseDistance, 0}, kOrderHand);
    hand.SetAnimation(0, "idle", true);
    controller.tamiHand = &hand.Owner();

    engine::Object& pivot = scene.CreateObject("pivot");
    // The same point as the raised dish's centre, so the circle the sponge turns on matches the
    // ring of bubbles and dirt.
    pivot.SetPosition(kDishPlace);
    controller.pivotPosition = &pivot;

    // The arrow goes round the pivot, so it sits on its own arm outside the dish's rim.
    engine::Object& arrow = scene.CreateObject("arrow_nontouch");
    arrow.SetPosition(kDishPlace);
    // The offset puts the picture about 2.64 from the centre, clear of the last dish's radius of
    // 2.0. Only the parent turns, and that swings the picture round the rim.
    engine::Object& picture =
        SpriteObject(scene, &arrow, "arrow", Path("dishwash_arrow"), {0.7f, 2.55f, 0}, kOrderArrow);
    picture.SetEuler({0, 0, -12});
    arrow.SetActive(false);
    controller.arrowNontouch = &arrow;
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.85f, 0.95f, 0.92f, 1});
    // Made first, because the builders below store their objects in it.
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<DishWashScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, DishWashScene::kHubScene, DishWashScene::kNextScene);
    BuildSink(scene, controller);
    const auto dishes = Dishes();
    for (int i = 0; i < DishWashScene::kDishes; ++i)
        controller.listDish.emplace_back(&BuildDish(scene, i, dishes[static_cast<size_t>(i)]));
    BuildHandAndPivot(scene, controller);
    controller.sponge = &BuildSponge(scene, controller);
    BuildEffects(scene, controller);
    // Runs last, when both lists are filled. Its result is not used: a shortfall is logged and the
    // scene still starts.
    controller.CheckAuthoredLists();
}

}  // namespace
}  // namespace dish_wash_layout

void RegisterDishWashScene(engine::Engine& engine) {
    // The shared screen-effect templates are registered before the scene itself.
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(DishWashScene::kSceneName, dish_wash_layout::Build);
}
