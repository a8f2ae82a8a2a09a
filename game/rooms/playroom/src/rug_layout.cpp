/*
 * Builds the rug scene in code and then checks it. Build creates the controller first, then the
 * dust, pan, brush, hand and rug bar, and stores references to them in its fields. Piles and rug
 * spot have separate physics layers, and the brush head and the rugs each name the layer they look
 * for. CheckRugScene reads the finished references, so it has to run last; it reports problems but
 * does not stop the scene.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/rug_pictures.h"
#include "game/rooms/playroom/rug_scene.h"
#include "game/rooms/playroom/rug_tools.h"

// The playroom floor with the bare rug spot in the middle and dust piles lying on it. The brush
// comes in from the right with the guide hand beside it, the dust pan rises at the lower right;
// later the bar of three rugs slides in on the right.
namespace rug_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// The piles sit on this layer and the brush head looks for it. The rug spot has a layer of its
// own, so the brush never picks up the spot and a held rug never picks up a pile.
constexpr int kDustLayer = 12;
constexpr int kSpotLayer = 13;
constexpr Vec3 kSpotPlace{-0.6f, -1.0f, 0};
constexpr Vec2 kSpotTouch{5.0f, 2.6f};
constexpr Vec3 kDust[] = {
    {-2.6f, -0.5f, 0}, {-1.3f, -1.6f, 0}, {-0.2f, -0.4f, 0}, {0.9f, -1.5f, 0}, {1.5f, -0.3f, 0}};
constexpr Vec2 kDustSize{0.9f, 0.6f};
// The pan starts below the floor and rises by kPanRise, coming to rest at y -6.6 + 4.2 = -2.4.
constexpr Vec3 kPanStart{3.5f, -6.6f, 0};
constexpr float kPanRise = 4.2f;
// Sliding in by kBrushSlide brings the brush to x 9.2 - 4.2 = 5.0.
constexpr Vec3 kBrushStart{9.2f, -1.0f, 0};
constexpr float kBrushSlide = 4.2f;
constexpr Vec2 kBrushTouch{1.6f, 3.0f};
constexpr Vec3 kHeadPlace{0, 0.35f, 0};
constexpr Vec2 kHeadSize{1.4f, 0.6f};
// The hand slides as far as the brush and ends at x 9.6 - 4.2 = 5.4, just beside it. A change to
// one pair of values needs the same change in the other.
constexpr Vec3 kHandStart{9.6f, -1.6f, 0};
constexpr float kHandSlide = 4.2f;
constexpr Vec3 kBarHome{8.6f, -0.5f, 0};
constexpr float kBarOffset = 1.4f;
// Rugs are 1.6 apart and their touch boxes 1.1 high, which leaves 0.5 between neighbours, so a
// touch cannot meet two rugs.
constexpr float kStickerGap = 1.6f;
constexpr Vec2 kStickerTouch{1.7f, 1.1f};
// Sorting orders, back to front.
constexpr int kOrderBg = -20, kOrderSpot = -10, kOrderDust = 0, kOrderPan = 5, kOrderBrush = 20,
              kOrderHand = 22, kOrderBar = 30, kOrderSticker = 32, kOrderHeldSticker = 45;

std::string Path(const std::string& name) {
    return std::string(rug_pictures::kRugFolder) + name;
}

// Each pile needs a collider, as the brush head finds piles by contact; CheckRugScene reports a
// pile without one.
void BuildDust(engine::Scene& scene, RugScene& controller) {
    int n = 0;
    for (const Vec3& at : kDust) {
        engine::Object& object =
            SpriteObject(scene, nullptr, "dust_" + std::to_string(n++), Path("rug_dust"), at, kOrderDust);
        StaticBox(object, kDustLayer, kDustSize);
        // A trigger reports the overlap without blocking, so the brush can pass over the pile.
        object.GetComponent<engine::Collider2D>()->SetTrigger(true);
        controller.listDust.emplace_back(&object.AddComponent<RugDust>());
    }
}

// Puts the brush together from a touchable body and a small head that does the sweeping. The
// returned reference belongs to an object owned by the scene; the caller only stores it.
RugBrush& BuildBrush(engine::Scene& scene) {
    auto& skeleton = SkeletonObject(scene, nullptr, "brush", Path("rug_brush"), kBrushStart, kOrderBrush);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    object.AddComponent<RenderingObject>();
    // The box is shifted up by half its height, 3.0 / 2 = 1.5, so it reaches from the brush's
    // origin up to 3.0 and covers the handle.
    auto& input = Touchable(object, kBrushTouch, {0, kBrushTouch.y / 2});
    input.touchCollider->SetTrigger(true);
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = kBrushSlide;
    // Out past the right edge from wherever the child left it.
    slide.isChangeable = true;
    slide.offsetFromLimit = 1.5f;
    auto& brush = object.AddComponent<RugBrush>();
    // The brush body looks for no layer itself; contacts with dust come from the head.
    brush.layerOver = -1;

    // The head is a separate child with a box of 1.4 by 0.6. Using the large touch box for
    // contacts would sweep piles that only the handle passes over.
    engine::Object& head = scene.CreateObject("brush_head");
    head.SetParent(&object, false);
    head.SetLocalPosition(kHeadPlace);
    head.AddComponent<engine::BoxCollider2D>(kHeadSize).SetTrigger(true);
    Kinematic(head);
    auto& contacts = head.AddComponent<CollisionObject>();
    contacts.layerOver = kDustLayer;
    // This link is how the brush learns what its head touches; CheckRugScene reports a brush
    // without it.
    brush.collision = &contacts;

    // The dust effect is a child of the brush at the head's place, so it moves with the bristles.
    engine::ParticleSystem& dust =
        Effect(scene, &object, "particle_dust", kHeadPlace, {0.74f, 0.68f, 0.6f, 0.9f}, 0, 0, true, 0.6f);
    dust.startSpeed = engine::FloatRange{0.3f, 0.9f};
    dust.Owner().SetActive(true);
    brush.particle = &dust;
    return brush;
}

RugDustPan& BuildPan(engine::Scene& scene) {
    engine::Object& object = SpriteObject(scene, nullptr, "dust_pan", Path("rug_pan"), kPanStart, kOrderPan);
    auto& slide = object.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Vertical;
    slide.movingDistance = kPanRise;
    return object.AddComponent<RugDustPan>();
}

// Builds the bar and its rugs. The rugs are children of the bar and slide in with it.
void BuildBar(engine::Scene& scene, engine::Engine& engine, RugScene& controller) {
    engine::Object& bar = SpriteObject(scene, nullptr, "rug_bar", Path("rug_bar"), kBarHome, kOrderBar);
    auto& slide = bar.AddComponent<InOutObject>();
    slide.isStickerBar = true;
    slide.offsetFromLimit = kBarOffset;
    for (int i = 0; i < rug_pictures::kRugCount; ++i) {
        // Stacks the rugs from top to bottom around the bar's centre: i = 0 gives y 1.6, 1 gives 0
        // and 2 gives -1.6. The 1 in the formula is the middle index of three, so another
        // kRugCount needs another centre.
        const Vec3 at{0, kStickerGap * static_cast<float>(1 - i), 0};
        engine::Object& object = SpriteObject(scene, &bar, std::string("rug_") + rug_pictures::kNames[i],
                                              rug_pictures::StickerPicture(i), at, kOrderSticker);
        auto& input = Touchable(object, kStickerTouch);
        input.SetEnabled(false);  // until the bar is in
        Kinematic(object);
        object.AddComponent<CollisionObject>().layerOver = kSpotLayer;
        // A held rug is drawn at 45, above the bar at 30 and the resting rugs at 32.
        object.AddComponent<RenderingObject>().sortingOrderFront = kOrderHeldSticker;
        auto& sticker = object.AddComponent<RugStcker>();
        sticker.layerOver = -1;
        sticker.index = i;
        // The bar shows the sticker picture, while the full rug picture is kept here apart from
        // it.
        sticker.spriteReal = Picture(engine, rug_pictures::RugPicture(i));
        // Each rug goes into two lists, the bar's by component and the controller's by object.
        // Both must be filled together, because CheckRugScene compares their lengths.
        slide.stickers.emplace_back(&sticker);
        controller.listSticker.emplace_back(&object);
    }
    controller.stickerBar = &slide;
}

// The controller comes first because the later builders write into it.
void Build(engine::Scene& scene) {
    engine::Engine& engine = engine::Engine::Current();
    MainCamera(scene, {0, 0, -10}, {0.97f, 0.93f, 0.86f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<RugScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, RugScene::kHubScene, RugScene::kNextScene);
    SpriteObject(scene, nullptr, "playroom", Path("rug_bg"), {0, 0, 0}, kOrderBg);
    engine::Object& spot = SpriteObject(scene, nullptr, "rug_spot", Path("rug_spot"), kSpotPlace, kOrderSpot);
    StaticBox(spot, kSpotLayer, kSpotTouch);
    spot.SetActive(false);  // shown while a rug is held
    // The guide is stored as a renderer, but its object also carries the collider that a rug must
    // be over when it is let go. Both have to stay on the same object.
    controller.rugGuide = spot.GetComponent<engine::SpriteRenderer>();
    BuildDust(scene, controller);
    controller.dustPan = &BuildPan(scene);
    controller.brush = &BuildBrush(scene);
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("rug_hand"), kHandStart, kOrderHand);
    auto& handSlide = hand.AddComponent<InOutObject>();
    handSlide.movingDistance = kHandSlide;
    controller.tamiHand = &handSlide;
    BuildBar(scene, engine, controller);
    // Placed at the rug spot and stored as entry 0, which CheckRugScene requires as the burst for
    // the laid rug.
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_rug", kSpotPlace, {1, 0.86f, 0.4f, 1}, 0, 140, false, 2.6f)
             .Owner());
    // The returned list is dropped here, since each problem has already been logged.
    CheckRugScene(controller);
}

}  // namespace
}  // namespace rug_layout

using Norvu::Module::Input::UserInput;

// Logs every problem and also returns it, so a caller can inspect the list. It does not stop at
// the first problem, and an empty result means that none of the checks failed.
std::vector<std::string> CheckRugScene(RugScene& scene) {
    std::vector<std::string> problems;
    auto report = [&problems](const std::string& line) {
        engine::LogError("RugScene: " + line);
        problems.push_back(line);
    };
    if (scene.listDust.empty())
        report("listDust is empty: the sweeping step could never end");
    for (std::size_t i = 0; i < scene.listDust.size(); ++i) {
        // An empty entry and a pile without a collider give the same report; the null test comes
        // first so that Owner is not called on nothing.
        RugDust* dust = scene.listDust[i].Get();
        if (dust == nullptr || dust->Owner().GetComponent<engine::Collider2D>() == nullptr)
            report("listDust entry " + std::to_string(i) + " has no collider: the brush cannot sweep it");
    }
    // The head is tested before the input, so the second test can rely on the brush being there.
    // The brush's input must start on, the opposite of the rugs'.
    if (!scene.brush || !scene.brush->collision)
        report("brush has no head collision: no pile could be swept");
    else if (auto* input = scene.brush->Owner().GetComponent<UserInput>();
             input == nullptr || !input->Enabled())
        report("brush's touch input starts off; no step switches it on");
    if (!scene.dustPan)
        report("dustPan is missing: the piles have nowhere to go");
    // A missing bar counts as zero rugs, so it is reported as a wrong count and never
    // dereferenced.
    const std::size_t barCount = scene.stickerBar ? scene.stickerBar->stickers.size() : 0;
    if (barCount != static_cast<std::size_t>(rug_pictures::kRugCount))
        report("the bar's stickers hold " + std::to_string(barCount) + " rugs, not " +
               std::to_string(rug_pictures::kRugCount) +
               " (the tent's rug pictures and the hub's tent skins)");
    if (scene.listSticker.size() != barCount)
        report("listSticker holds " + std::to_string(scene.listSticker.size()) + " rugs, the bar " +
               std::to_string(barCount));
    std::set<int> indices;
    if (scene.stickerBar)
        for (const auto& tool : scene.stickerBar->stickers) {
            // The bar's list may hold other tools, hence the cast. An empty entry also comes out
            // as null here and is reported and skipped before its fields are read.
            auto* sticker = dynamic_cast<RugStcker*>(tool.Get());
            if (sticker == nullptr) {
                report("the bar's stickers hold an entry that is no rug");
                continue;
            }
            // The range is tested first, so an index outside it is never inserted. The insert then
            // fails for a repeat: with indices 0, 1, 1 the third rug is reported.
            if (sticker->index < 0 || sticker->index >= rug_pictures::kRugCount ||
                !indices.insert(sticker->index).second)
                report("the bar's stickers: rug index " + std::to_string(sticker->index) + " is out of 0.." +
                       std::to_string(rug_pictures::kRugCount - 1) + " or repeated");
            // A rug with no touch input at all falls under this report too.
            if (auto* input = sticker->Owner().GetComponent<UserInput>();
                input == nullptr || input->Enabled())
                report("the bar's stickers: rug " + std::to_string(sticker->index) +
                       "'s input starts on; the choosing step switches it on");
            if (!sticker->spriteReal.Valid())
                report("the bar's stickers: rug " + std::to_string(sticker->index) + " has no spriteReal");
        }
    // The collider is looked up only if the guide exists, so a missing guide gives one report and
    // no null access.
    if (!scene.rugGuide)
        report("rugGuide is missing: no rug could be laid");
    else if (scene.rugGuide->Owner().GetComponent<engine::Collider2D>() == nullptr)
        report("rugGuide has no collider: a rug let go over it would not be laid");
    if (scene.particles.empty() || !scene.particles[0])
        report("particles holds no burst for the laid rug");
    return problems;
}

// Only the build function is registered here; the scene's objects are created when the engine
// calls it.
void RegisterRugScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(RugScene::kSceneName, rug_layout::Build);
}
