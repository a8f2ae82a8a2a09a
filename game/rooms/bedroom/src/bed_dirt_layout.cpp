/*
 * Builds the duvet-beating scene and checks it before play. Registering hands the engine a build
 * function, which creates the controller first, then fills it with references to the duvet, the
 * beater, the hand, the clouds and the particle templates. Hit zones and dust spots are children
 * of the duvet, and the beater carries two trigger boxes, one for each of those layers. The check
 * runs last because it reads the finished objects, logs what is wrong and mends the dust indexes
 * so the scene can still be completed.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"

// The duvet scene's authored data: the duvet hung over a line in the garden under three clouds,
// its hit zones in a grid over it, a collider on each of its ten dust spots, and the carpet
// beater waiting past the right edge with the guide hand.
namespace bed_dirt_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr std::string_view kFolder = "game04_bedroom/source/01_bed/";
// Zones and dust spots sit on different layers so that each of the beater's two contact lists
// gathers one kind only. The same constants are used for the colliders and for layerOver, and the
// two uses must stay in step.
constexpr int kCoverLayer = 12;
constexpr int kDustLayer = 13;
constexpr Vec3 kDuvet{0, -2.3f, 0};
/// The beater slides in from past the right edge.
constexpr Vec3 kBeaterOut{9.6f, -1.6f, 0};
// Shared by the beater and the guide hand, so both travel the same distance and keep their
// spacing. The beater goes from x 9.6 to 9.6 - 5.0 = 4.6.
constexpr float kBeaterSlide = 5.0f;

std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

/// The spots, from the duvet's origin (its bottom centre); the skeleton's "dirt_<i>" bones sit there.
constexpr Vec3 kSpots[BedDirtCover::kSpots] = {
    {-2.2f, 3.4f, 0}, {-0.8f, 3.6f, 0}, {0.7f, 3.4f, 0},  {2.1f, 3.5f, 0},  {-1.6f, 2.3f, 0},
    {0.0f, 2.2f, 0},  {1.5f, 2.4f, 0},  {-2.3f, 1.1f, 0}, {-0.6f, 1.0f, 0}, {1.2f, 1.2f, 0},
};

// Zones and spots are parented to the duvet because their places are given from its origin, and
// because CheckBedDirtScene looks for the dust among the duvet's children.
void BuildDuvet(engine::Scene& scene, BedDirtScene& controller) {
    engine::SkeletonAnimation& skeleton =
        SkeletonObject(scene, nullptr, "duvet", Path("bed_dirt_duvet"), kDuvet, 2);
    // The duvet has to start in "idle": BedDirtCover::HitCover turns down a beat while another
    // animation is playing.
    skeleton.SetAnimation(0, "idle", true);
    engine::Object& duvet = skeleton.Owner();
    duvet.AddComponent<RenderingObject>();
    auto& cover = duvet.AddComponent<BedDirtCover>();
    controller.cover = &cover;
    // Six hit zones, three across and two down; the wave follows the zone.
    int position = 0;
    // Counts row by row: 0 to 2 along the top, 3 to 5 below. The x loop must stay the inner one,
    // since the wave is picked from nPosition % 3, which is the column only in this order.
    for (float y : {3.0f, 1.4f})
        for (float x : {-1.9f, 0.0f, 1.9f}) {
            engine::Object& zone = scene.CreateObject("hit_" + std::to_string(position));
            zone.SetParent(&duvet, false);
            zone.SetLocalPosition({x, y, 0});
            // The box numbers equal the grid step, 1.9 across and 3.0 - 1.4 = 1.6 down. Change
            // them together with the positions above.
            StaticBox(zone, kCoverLayer, {1.9f, 1.6f});
            auto& inner = zone.AddComponent<BedDirtCoverInner>();
            inner.cover = &cover;
            inner.nPosition = position++;
        }
    for (int i = 0; i < BedDirtCover::kSpots; ++i) {
        engine::Object& spot = scene.CreateObject("dust_" + std::to_string(i));
        spot.SetParent(&duvet, false);
        spot.SetLocalPosition(kSpots[i]);
        StaticBox(spot, kDustLayer, {0.6f, 0.6f});
        // The index ties the spot to its counter in listCountHit and to the skeleton slot
        // "dirt_<i>", so kSpots has to keep the order of the slots.
        spot.AddComponent<BedDirtDust>().index = i;
    }
}

// The beater is one draggable body with two child triggers at the same point on its head. They are
// separate objects so that each has its own CollisionObject with its own layerOver: one gathers
// dust spots, the other gathers duvet zones.
void BuildBeater(engine::Scene& scene, BedDirtScene& controller) {
    engine::SkeletonAnimation& skeleton =
        SkeletonObject(scene, nullptr, "beater", Path("bed_dirt_beater"), kBeaterOut, 10);
    skeleton.SetAnimation(0, "idle", true);
    engine::Object& beater = skeleton.Owner();
    // Held by the handle; the head (where it beats) is up and to the left.
    Touchable(beater, {1.4f, 3.2f}, {-0.2f, 1.6f});
    Kinematic(beater);
    auto& inOut = beater.AddComponent<InOutObject>();
    inOut.movingDistance = kBeaterSlide;
    beater.AddComponent<RenderingObject>().sortingOrderFront = 20;
    auto& duster = beater.AddComponent<BedDirtDuster>();
    duster.layerOver = -1;
    controller.duster = &duster;

    engine::Object& dust = scene.CreateObject("beater_dust");
    dust.SetParent(&beater, false);
    dust.SetLocalPosition({-0.5f, 2.6f, 0});
    dust.AddComponent<engine::BoxCollider2D>(Vec2{1.0f, 1.0f}).SetTrigger(true);
    Kinematic(dust);
    auto& dustContacts = dust.AddComponent<CollisionObject>();
    dustContacts.layerOver = kDustLayer;

    engine::Object& head = scene.CreateObject("beater_head");
    head.SetParent(&beater, false);
    head.SetLocalPosition({-0.5f, 2.6f, 0});
    head.AddComponent<engine::BoxCollider2D>(Vec2{1.1f, 1.1f}).SetTrigger(true);
    Kinematic(head);
    head.AddComponent<CollisionObject>().layerOver = kCoverLayer;
    // This must sit on the same object as the zone CollisionObject, which it looks up on its owner
    // at start. The dust contacts live on the sibling object and therefore have to be handed over
    // here.
    auto& inner = head.AddComponent<BedDusterInner>();
    inner.duster = &duster;
    inner.collisionDust = &dustContacts;

    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("bed_hand"), kBeaterOut + Vec3{0.9f, 0.6f, 0}, 12);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    hand.AddComponent<InOutObject>().movingDistance = kBeaterSlide;
    controller.tamiHand = hand.GetComponent<InOutObject>();
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.62f, 0.84f, 0.97f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<BedDirtScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, BedDirtScene::kHubScene, BedDirtScene::kNextScene);
    SpriteObject(scene, nullptr, "garden", Path("bed_dirt_bg"), {0, 0, 0}, -10);
    // Three clouds, stepping right and slightly down: x is -3.5, 0.5 and 4.5, while y is 2.4, 2.1
    // and 1.8.
    for (int i = 0; i < 3; ++i)
        controller.listCloud.emplace_back(&SpriteObject(scene, nullptr, "cloud_" + std::to_string(i),
                                                        Path("bed_dirt_cloud"),
                                                        {-3.5f + 4.0f * i, 2.4f - 0.3f * i, 0}, -8));
    BuildDuvet(scene, controller);
    BuildBeater(scene, controller);
    // The order of the templates matters: the beater copies element 0 for each puff, and the
    // controller copies element 1 for the ending.
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_puff", {0, 0, 0}, {0.78f, 0.72f, 0.62f, 1}, 0, 16, false, 0.5f)
             .Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_end", {0, 0, 0}, {1, 0.86f, 0.32f, 1}, 0, 120, false, 3).Owner());
    // The returned list is not used here; the call counts for its log lines and for the mending it
    // does on the live scene.
    CheckBedDirtScene(controller);
}

}  // namespace
}  // namespace bed_dirt_layout

// Collects every problem rather than stopping at the first, logging each as it is found. The
// result is empty when nothing was found. Only dust indexes and hit counts are mended; a missing
// part or animation is just reported.
std::vector<std::string> CheckBedDirtScene(BedDirtScene& scene) {
    std::vector<std::string> problems;
    auto add = [&problems](const std::string& line) {
        engine::LogError("bed_dirt: " + line);
        problems.push_back(line);
    };
    if (scene.particles.size() != 2)
        add("particles has " + std::to_string(scene.particles.size()) + " templates, not 2");
    if (!scene.duster) {
        add("the beater is missing");
    } else if (auto* anim = scene.duster->Owner().GetComponent<engine::SkeletonAnimation>()) {
        for (const char* name : {"hit", "idle"})
            if (anim->Data().FindAnimation(name) == nullptr)
                add(std::string("the beater has no \"") + name + "\" animation");
    }
    if (!scene.cover) {
        add("the duvet is missing");
        // The remaining checks all reach through the cover, so there is nothing more to look at
        // without it.
        return problems;
    }
    auto* duvet = scene.cover->Owner().GetComponent<engine::SkeletonAnimation>();
    if (duvet == nullptr) {
        add("the duvet has no skeleton");
    } else {
        for (const char* name : {"idle", "wave_01", "wave_02", "wave_03"})
            if (duvet->Data().FindAnimation(name) == nullptr)
                add(std::string("the duvet has no \"") + name + "\" animation");
        // CDustOff fades these slots by name, so a spot without its slot would have no picture to
        // fade.
        for (int i = 0; i < BedDirtCover::kSpots; ++i)
            if (duvet->Data().FindSlot("dirt_" + std::to_string(i)) < 0)
                add("the duvet has no slot \"dirt_" + std::to_string(i) + "\"");
        if (duvet->CurrentAnimationName(0) != "idle")
            add("the duvet does not start in \"idle\": no beat could land");
    }
    // Each index once: a missing one could never reach two dust-offs.
    std::array<int, BedDirtCover::kSpots> seen{};
    int spots = 0;
    std::vector<BedDirtDust*> spare;  // a spot whose index is taken or out of range
    for (BedDirtDust* dust : scene.cover->Owner().GetComponentsInChildren<BedDirtDust>(true)) {
        engine::Object* child = &dust->Owner();
        ++spots;
        // The range test has to come before the index is used on seen, because a negative index
        // cast to size_t would land far outside the array.
        if (dust->index < 0 || dust->index >= BedDirtCover::kSpots) {
            add("dust spot \"" + child->Name() + "\" has index " + std::to_string(dust->index) +
                ", not 0..9");
            spare.push_back(dust);
        } else if (++seen[static_cast<std::size_t>(dust->index)] > 1) {
            // The first spot to claim an index keeps it and later claimants become spares. With
            // indexes 0, 1, 1, 3 and so on, the second 1 lands here and can take over 2 below.
            spare.push_back(dust);
        }
    }
    if (spots != BedDirtCover::kSpots)
        add("the duvet has " + std::to_string(spots) + " dust spots, not 10");
    for (int i = 0; i < BedDirtCover::kSpots; ++i) {
        // seen is not updated by the mending, so the counts reported are those of the scene as it
        // was built.
        const int count = seen[static_cast<std::size_t>(i)];
        if (count != 1)
            add("dust spot index " + std::to_string(i) + " appears " + std::to_string(count) + " times, not once");
        if (count > 0)
            continue;
        // The duvet must still come clean: a spare spot takes the missing index, or, with none
        // left, the index counts as dusted off.
        if (!spare.empty()) {
            engine::LogWarning("bed_dirt: dust spot \"" + spare.front()->Owner().Name() + "\" takes index " +
                               std::to_string(i));
            // Spares are used in the order they were found. With ten spots there are exactly as
            // many spares as gaps; with fewer spots the gaps can outnumber them, and the rest fall
            // to the branch below.
            spare.front()->index = i;
            spare.erase(spare.begin());
        } else {
            engine::LogWarning("bed_dirt: dust spot index " + std::to_string(i) + " has no spot and counts as clean");
            // Two is the count IsDone asks of each index, so an index that nothing can hit no
            // longer holds up the ending.
            scene.cover->listCountHit[static_cast<std::size_t>(i)] = 2;
        }
    }
    return problems;
}

// Nothing of the scene is created here; Build is only passed on under the scene's name.
void RegisterBedDirtScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(BedDirtScene::kSceneName, bed_dirt_layout::Build);
}
