/*
 * Builds the tent scene in code and then checks the result. Build creates the controller first;
 * BuildTent, BuildRope and BuildPopup then create their objects and store references to them in
 * it. They fix start positions, sorting and what is hidden at first, while the movement and the
 * steps are left to the components they attach. CheckTentScene reads the finished wiring back and
 * logs the gaps it finds. RegisterTentScene hands Build to the engine under the scene's name.
 */
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/rug_pictures.h"
#include "game/rooms/playroom/tent_scene.h"
#include "game/rooms/playroom/tent_tools.h"

// The same playroom floor: the chosen rug lies in the middle with the loose tent standing on it,
// the rope rises in at the lower right with the guide hand. The door popup zooms onto the tent's
// door over a dimmed screen: the left flap first, then the same door mirrored for the right.
namespace tent_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// Joins the tie box on the tent to the rope's CollisionObject: the box sits on this layer and the
// rope watches it. Both must use the same number, or a release over the tent finds nothing to tie
// to.
constexpr int kTentLayer = 14;
constexpr Vec3 kRugPlace{-0.6f, -2.0f, 0};
constexpr Vec3 kTentPlace{-0.6f, -2.5f, 0};
/// Where the rope is tied, from the tent's feet; the tie's sparkle shows here too.
constexpr Vec3 kTiePoint{0, 3.0f, 0};
constexpr Vec2 kTieTouch{2.2f, 1.6f};
// Rope and hand start low and slide up by their rise: the rope from y -6 by 3.8 to -2.2, the hand
// from -6.4 to -2.6. TentRope adds the same distance to its start to find its home.
constexpr Vec3 kRopeStart{4.6f, -6.0f, 0};
constexpr float kRopeRise = 3.8f;
constexpr Vec2 kRopeTouch{1.5f, 1.3f};
constexpr Vec3 kHandStart{5.5f, -6.4f, 0};
constexpr float kHandRise = 3.8f;
constexpr Vec3 kDoorPlace{-0.3f, -2.7f, 0};
// One touch area of the popup. Its position in kFlaps becomes its index in listFoldingArea, which
// is the number TentPopup::Open takes.
struct Flap {
    const char* name;
    bool isLeft;
    Vec3 place;  // in the popup
};
// Left first: the steps open entry 0 for the left flap.
constexpr Flap kFlaps[] = {{"flap_left", true, {-1.5f, -0.6f, 0}}, {"flap_right", false, {0.9f, -0.6f, 0}}};
// The flap centres at x -1.5 and 0.9 lie 1.2 to either side of the door's -0.3, the line the door
// is mirrored on. If the door moves, both flaps have to move with it.
constexpr Vec2 kFlapTouch{2.4f, 3.2f};
// Sorting orders, back to front; the popup's on its own layer.
constexpr int kOrderBg = -20, kOrderRug = -10, kOrderTent = 0, kOrderGuide = 5, kOrderRope = 20,
              kOrderHand = 22, kOrderBackdrop = 0, kOrderDoor = 5, kOrderArrow = 10;

std::string Path(const std::string& name) {
    return std::string(rug_pictures::kTentFolder) + name;
}

// Serves sprite and skeleton objects alike; a renderer the object lacks is skipped. A popup part
// that misses this call would be sorted among the room's own orders, where 0 and 5 already belong
// to the tent and its guide.
void OnPopupLayer(engine::Object& object) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingLayer(kPopupLayer);
    if (auto* skeleton = object.GetComponent<engine::SkeletonRenderer>())
        skeleton->SetSortingLayer(kPopupLayer);
}

void BuildTent(engine::Scene& scene, engine::Engine& engine, TentScene& controller) {
    // Rug 0 is only the first picture; TentScene::BeforeFade swaps in the chosen one from
    // listSpriteRug.
    engine::Object& rug =
        SpriteObject(scene, nullptr, "rug", rug_pictures::RugPicture(0), kRugPlace, kOrderRug);
    controller.rendererRug = rug.GetComponent<engine::SpriteRenderer>();
    // Filled in number order, because BeforeFade uses the rug number directly as the index.
    for (int i = 0; i < rug_pictures::kRugCount; ++i)
        controller.listSpriteRug.push_back(Picture(engine, rug_pictures::RugPicture(i)));
    auto& tent = SkeletonObject(scene, nullptr, "tent", Path("tent_tent"), kTentPlace, kOrderTent);
    controller.animationTent = &tent;
    // The tie box is a child of the tent and so is placed from the tent's feet. The guide below
    // has no parent and needs the sum: -2.5 + 3 puts it at y 0.5.
    engine::Object& top = scene.CreateObject("tent_top");
    top.SetParent(&tent.Owner(), false);
    top.SetLocalPosition(kTiePoint);
    StaticBox(top, kTentLayer, kTieTouch);
    engine::Object& guide =
        SpriteObject(scene, nullptr, "tent_guide", Path("tent_guide"), kTentPlace + kTiePoint, kOrderGuide);
    guide.SetActive(false);  // shown while the rope is held
    controller.guide = guide.GetComponent<engine::SpriteRenderer>();
}

// Slide and collision watcher sit on the rope's own object because TentRope::StartAdditional looks
// them up there. The hand is not on that object; the rope gets it through controller.tamiHand.
void BuildRope(engine::Scene& scene, TentScene& controller) {
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("tent_hand"), kHandStart, kOrderHand);
    auto& handSlide = hand.AddComponent<InOutObject>();
    handSlide.direction = InOutObject::Direction::Vertical;
    handSlide.movingDistance = kHandRise;
    controller.tamiHand = &handSlide;

    engine::Object& object = SpriteObject(scene, nullptr, "rope", Path("tent_rope"), kRopeStart, kOrderRope);
    Touchable(object, kRopeTouch);
    Kinematic(object);
    // TentRope reads this component's listOver on release to choose between tying and flying home.
    object.AddComponent<CollisionObject>().layerOver = kTentLayer;
    auto& slide = object.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Vertical;
    slide.movingDistance = kRopeRise;
    auto& rope = object.AddComponent<TentRope>();
    rope.layerOver = -1;
    controller.rope = &rope;
}

// Everything hangs under one root, so scaling or hiding that object takes backdrop, door, flaps
// and arrow along. The root is left active here; TentScene::BeforeFade hides it.
void BuildPopup(engine::Scene& scene, TentScene& controller) {
    engine::Object& root = scene.CreateObject("popup");
    auto& popup = root.AddComponent<TentPopup>();
    engine::Object& backdrop =
        SpriteObject(scene, &root, "popup_bg", Path("tent_popup_bg"), {}, kOrderBackdrop);
    OnPopupLayer(backdrop);
    popup.bg = backdrop.GetComponent<engine::SpriteRenderer>();
    // Clear at first, as Open fades the backdrop in from alpha 0.
    popup.bg->SetColor({1, 1, 1, 0});
    auto& door = SkeletonObject(scene, &root, "door", Path("tent_door"), kDoorPlace, kOrderDoor);
    door.SetAnimation(0, "idle", false);
    OnPopupLayer(door.Owner());
    popup.animTent = &door;
    // One RenderingObject on the door serves both flaps, since Open mirrors this same door for the
    // second one.
    auto& doorRendering = door.Owner().AddComponent<RenderingObject>();
    for (const Flap& spec : kFlaps) {
        engine::Object& area = root.CreateChild(spec.name);
        area.SetLocalPosition(spec.place);
        Touchable(area, kFlapTouch);
        auto& flap = area.AddComponent<TentFoldingArea>();
        flap.layerOver = -1;
        flap.isLeft = spec.isLeft;
        flap.rendering = &doorRendering;
        area.SetActive(false);  // shown by the popup's opening for it
        popup.listFoldingArea.emplace_back(&flap);
    }
    // A child of the popup, so kArrowLeft and the moves of the hint are in popup space. It stays
    // hidden until a hint runs.
    engine::Object& arrow =
        SpriteObject(scene, &root, "arrow", Path("tent_arrow"), TentScene::kArrowLeft, kOrderArrow);
    OnPopupLayer(arrow);
    arrow.SetActive(false);
    controller.arrow = &arrow;
    controller.popup = &popup;
}

void Build(engine::Scene& scene) {
    engine::Engine& engine = engine::Engine::Current();
    MainCamera(scene, {0, 0, -10}, {0.97f, 0.93f, 0.86f, 1});
    // Created before the parts, because the builders write their references into it.
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<TentScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, TentScene::kHubScene, TentScene::kHubScene);
    SpriteObject(scene, nullptr, "playroom", std::string(rug_pictures::kRugFolder) + "rug_bg", {}, kOrderBg);
    BuildTent(scene, engine, controller);
    BuildRope(scene, controller);
    BuildPopup(scene, controller);
    // These are templates: activity_kit::CopyAt is given a place for each burst. Only the finish
    // effect's own position is used, read back in step 4; the tools supply the places for the
    // other two.
    controller.particles = {
        &Effect(scene, nullptr, "particle_tie", {}, {1, 0.92f, 0.5f, 1}, 0, 40, false, 0.8f).Owner(),
        &Effect(scene, nullptr, "particle_zip", {}, {1, 0.8f, 0.9f, 1}, 0, 40, false, 0.8f).Owner(),
        &Effect(scene, nullptr, "particle_finish", {-0.6f, 0, 0}, {1, 0.86f, 0.32f, 1}, 0, 140, false, 3.5f)
             .Owner()};
    // Comes last, because it reads references that all three builders have set.
    CheckTentScene(controller);
}

}  // namespace
}  // namespace tent_layout

using Norvu::Module::Input::UserInput;

// Collects problems instead of stopping at the first, so one run lists them together. It changes
// nothing in the scene, and Build goes on whatever the result.
std::vector<std::string> CheckTentScene(TentScene& scene) {
    std::vector<std::string> problems;
    auto report = [&problems](const std::string& line) {
        engine::LogError("TentScene: " + line);
        problems.push_back(line);
    };
    if (scene.listSpriteRug.size() != static_cast<std::size_t>(rug_pictures::kRugCount))
        report("listSpriteRug holds " + std::to_string(scene.listSpriteRug.size()) + " rugs, not " +
               std::to_string(rug_pictures::kRugCount) + " (the rug scene's stickers)");
    if (scene.particles.size() != 3)
        report("particles holds " + std::to_string(scene.particles.size()) +
               " effects, not 3 (tie, zip, finish)");
    // The input test needs a rope to look at, so it runs only when rope and CollisionObject are
    // both present.
    if (!scene.rope || !scene.rope->Owner().GetComponent<CollisionObject>())
        report("rope has no CollisionObject: it could never be tied");
    else if (auto* input = scene.rope->Owner().GetComponent<UserInput>();
             input == nullptr || !input->Enabled())
        report("rope's touch input starts off; no step switches it on");
    if (!scene.guide)
        report("guide is missing");
    if (!scene.arrow)
        report("arrow is missing: the flap steps show no hint");
    if (!scene.rendererRug)
        report("rendererRug is missing: the chosen rug is not shown");
    if (!scene.animationTent) {
        report("animationTent is missing");
    } else {
        // Tie plays the first of these once; steps 2 and 3 loop the other two after the popup has
        // opened.
        for (const char* name : {"tent/fix", "tent/idle_03", "tent/idle_04"})
            if (scene.animationTent->Data().FindAnimation(name) == nullptr)
                report(std::string("animationTent lacks the animation \"") + name + "\"");
    }
    // The remaining checks all read through the popup, which makes this the one early return.
    if (!scene.popup) {
        report("popup is missing: the flap steps could never end");
        return problems;
    }
    if (!scene.popup->animTent || scene.popup->animTent->Data().FindAnimation("idle") == nullptr)
        report("popup's animTent lacks the door animation \"idle\"");
    const auto& areas = scene.popup->listFoldingArea;
    if (areas.size() != 2)
        report("the popup's listFoldingArea holds " + std::to_string(areas.size()) +
               " flaps, not 2 (left, right)");
    for (std::size_t i = 0; i < areas.size(); ++i) {
        TentFoldingArea* area = areas[i].Get();
        if (area == nullptr) {
            report("the popup's listFoldingArea entry " + std::to_string(i) + " is empty");
            continue;
        }
        // The area's object is inactive at this point, so the test is on the input component's own
        // switch. Open activates the object but does not touch that switch.
        if (auto* input = area->Owner().GetComponent<UserInput>(); input == nullptr || !input->Enabled())
            report("the popup's listFoldingArea entry " + std::to_string(i) +
                   "'s touch input starts off; only its popup's opening shows it");
        // Entry 0 must have isLeft set and entry 1 must not: a second entry marked left gives true
        // != false and is reported. A wrong flag would reverse the drag direction in RateAt and
        // make Zip go on to the wrong step.
        if (area->isLeft != (i == 0))
            report("the popup's listFoldingArea entry " + std::to_string(i) + " must be the " +
                   (i == 0 ? "left" : "right") + " flap");
        const RenderingObject* rendering = area->rendering.Get();
        const auto* skeleton =
            rendering ? rendering->Owner().GetComponent<engine::SkeletonAnimation>() : nullptr;
        // The fold must play on the very skeleton that Open flips, so the last test compares the
        // components themselves and not their data.
        if (skeleton == nullptr || skeleton->Data().FindAnimation("fold") == nullptr)
            report("the popup's listFoldingArea entry " + std::to_string(i) +
                   " has no door skeleton with \"fold\"");
        else if (skeleton != scene.popup->animTent.Get())
            report("the popup's listFoldingArea entry " + std::to_string(i) +
                   " folds another skeleton than the popup's door, which the mirroring would miss");
    }
    return problems;
}

// Build is passed as a function and not run here, so registering creates no tent objects.
void RegisterTentScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(TentScene::kSceneName, tent_layout::Build);
}
