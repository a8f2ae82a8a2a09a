/*
 * Builds the tap race and its tutorial out of scene objects and hands the controller pointers to
 * the parts it will drive. RegisterRunScenes registers one builder for each scene; both builders
 * start with Build, which makes the camera, controller, track and gauge, and then add their own
 * things. Build has to come first, because the countdown and the instruction picture become
 * children of the camera it creates. Runners are not placed here: the controller gets a function
 * that makes one per call. The lists are filled in a fixed order that the controllers and the
 * gauge read by index.
 */
#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/playground/run_scene.h"
#include "game/playground/src/playground_art.h"

// The tap race's and its tutorial's authored data: the hallway track with its pads, carpets and
// books, the finish line and the firework trigger, the runner template, the gauge riding with
// the camera, the countdown, the entrance effect, the sparkles and the instruction picture.
namespace run_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// Distance between neighbouring track pictures. The race's nine stand at 0 to 102.4 (8 * 12.8),
// past its finish at 97; the tutorial's second stands at 12.8, past its finish at 9. Moving a
// finish further out may need more stretches.
constexpr float kStretch = 12.8f;
// Both lanes lie inside this band, so every thing on the track is crossed by both runners.
constexpr float kTrackY = -1.35f, kTrackHeight = 3.0f;
// The gauge's end marker is placed at the same x as the finish line, so the gauge stays in step
// when these change.
constexpr float kRaceFinishX = 97, kTutorialFinishX = 9;
// Crossed as the first two fireworks come into view.
constexpr float kFireworkTriggerX = 87;
// Higher orders are drawn in front. Runners are built at 0, so the track, lines, things and
// fireworks stay behind them, while the gauge, the entrance effect and the large pictures cover
// them.
constexpr int kOrderTrack = -20, kOrderLine = -15, kOrderThing = -10, kOrderFirework = -8, kOrderFinish = -5;
constexpr int kOrderMagic = 6, kOrderGaugeFrame = 2, kOrderCountdown = 70, kOrderInstruction = 80;

std::string Art(const std::string& name) {
    return playground_art::Picture("run/" + name);
}

// The type also serves as an index into BuildThing's skeleton names, so a new kind needs a name
// there as well as a trigger size.
struct Thing {
    int type;
    float x;
};
constexpr std::array<Thing, 7> kRaceThings = {{
    {RunObject::kBoostPad, 10},
    {RunObject::kCarpet, 22},
    {RunObject::kBook, 30},
    {RunObject::kBoostPad, 38},
    {RunObject::kCarpet, 54},
    {RunObject::kBoostPad, 66},
    {RunObject::kBook, 78},
}};
constexpr std::array<Thing, 1> kTutorialThings = {{{RunObject::kBoostPad, 3}}};

// The box is a trigger, so it reports a runner passing through without stopping it. The offset is
// relative to the object, for things whose own position is not the middle of the track band.
void TriggerBox(engine::Object& object, Vec2 size, Vec2 offset = {0, 0}) {
    auto& box = object.AddComponent<engine::BoxCollider2D>(size);
    box.SetOffset(offset);
    box.SetTrigger(true);
}

// Makes one thing in three steps: the skeleton object, the RunObject that reacts to runners, and a
// trigger sized for its kind.
void BuildThing(engine::Scene& scene, const Thing& thing) {
    static const char* const skeletons[3] = {"run_pad", "run_carpet", "run_book"};
    // A book lies on the floor; it opens from 3.5 before it as a runner comes up.
    const bool book = thing.type == RunObject::kBook;
    // A book is placed at y -2.45, which is 1.1 below the band's middle; its trigger is raised by
    // the same 1.1 below, so it still covers both lanes.
    const Vec3 at = book ? Vec3{thing.x, kTrackY - 1.1f, 0} : Vec3{thing.x, kTrackY, 0};
    auto& skeleton =
        SkeletonObject(scene, nullptr, skeletons[thing.type], Art(skeletons[thing.type]), at, kOrderThing);
    engine::Object& object = skeleton.Owner();
    auto& rendering = object.AddComponent<RenderingObject>();
    auto& runObject = object.AddComponent<RunObject>();
    runObject.type = thing.type;
    runObject._rendering = &rendering;
    switch (thing.type) {
        case RunObject::kBoostPad:
            TriggerBox(object, {1.4f, kTrackHeight});
            break;
        case RunObject::kCarpet:
            TriggerBox(object, {3.4f, kTrackHeight});
            break;
        default:
            // Five wide and shifted back by 1, the trigger runs from 3.5 before the book to 1.5
            // past it: 26.5 to 31.5 for the book at 30. If the book's reach in run_model changes,
            // this box has to follow.
            TriggerBox(object, {5.0f, kTrackHeight}, {-1.0f, 1.1f});
            break;
    }
    skeleton.SetAnimation(0, "idle", true);
}

void BuildTrack(engine::Scene& scene, int stretches, float finishX) {
    for (int i = 0; i < stretches; ++i)
        SpriteObject(scene, nullptr, "track_" + std::to_string(i),
                     Art(i % 2 == 0 ? "run_track_a" : "run_track_b"),
                     {kStretch * static_cast<float>(i), 0, 0}, kOrderTrack);
    SpriteObject(scene, nullptr, "start_line", Art("run_start"),
                 {RunCharacter::kPlayerStart.x + 0.6f, kTrackY, 0}, kOrderLine);
    engine::Object& finish = SpriteObject(scene, nullptr, "finish_line", Art("run_finish"),
                                          {finishX, -3.1f, 0}, kOrderFinish, {0.5f, 0});
    finish.SetLayer(kRunFinishLayer);
    // The line's object sits at y -3.1, so the offset of -1.35 + 3.1 = 1.75 lifts the trigger back
    // to the middle of the band.
    TriggerBox(finish, {0.3f, kTrackHeight}, {0, kTrackY + 3.1f});
}

// Called once for each runner, so whatever is added here applies to the player and the opponent
// alike. The runner is left at the default position; the caller has to follow up with
// InitCharacter, which also receives the opponent's index.
RunCharacter& MakeRunner(engine::Scene& scene) {
    auto& skeleton = SkeletonObject(scene, nullptr, "runner", run_art::RunnerSkeleton(-1), {}, 0);
    engine::Object& object = skeleton.Owner();
    // A little smaller than the figures elsewhere, so the player's head leaves the lane behind in view.
    object.SetLocalScale({0.85f, 0.85f, 1});
    auto& rendering = object.AddComponent<RenderingObject>();
    Kinematic(object);
    // At the feet: the lanes lie 1.7 apart, so the runners never touch each other.
    object.AddComponent<engine::BoxCollider2D>(Vec2{0.6f, 0.5f}).SetOffset({0.2f, 0.25f});
    auto& runner = object.AddComponent<RunCharacter>();
    runner._rendering = &rendering;
    engine::Object& dust = SpriteObject(scene, &object, "dust", Art("run_dust"), {-0.75f, 0.2f, 0}, 0);
    runner.listMask.emplace_back(&dust);
    return runner;
}

RunGauge& BuildGauge(engine::Scene& scene, engine::Object& camera) {
    // Above the screen until it drops in; it rides with the camera.
    engine::Object& object =
        SpriteObject(scene, &camera, "gauge", Art("run_gauge"), {0.6f, 5.5f, 10}, kOrderGaugeFrame);
    auto& inOut = object.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Vertical;
    inOut.movingDistance = -3;  // out is up
    auto& gauge = object.AddComponent<RunGauge>();
    gauge._inOut = &inOut;
    // Start marker first, then end marker: RunGauge measures its length as entry 1 minus entry 0,
    // here 5.8. As children of the gauge they move along with it.
    for (float x : {-2.9f, 2.9f}) {
        engine::Object& marker = object.CreateChild(x < 0 ? "gauge_start" : "gauge_end");
        marker.SetLocalPosition({x, 0, 0});
        gauge.listPositionGauge.emplace_back(&marker);
    }
    const char* icons[2] = {"common/gauge_icon_tami", "common/gauge_icon_ruvo"};
    // Icon 0 belongs to the player and icon 1 to the opponent, matching the order of the gauge's
    // characters. The second picture is a placeholder that RunGauge::Init replaces with the chosen
    // opponent's.
    for (int i = 0; i < 2; ++i) {
        engine::Object& icon =
            SpriteObject(scene, &object, "icon_" + std::to_string(i), playground_art::Picture(icons[i]),
                         {-2.9f, 0.05f, 0}, i == 0 ? RunGauge::kFrontOrder : RunGauge::kBackOrder);
        gauge.listIcon.emplace_back(icon.GetComponent<engine::SpriteRenderer>());
    }
    return gauge;
}

// These markers stand in the world and not under the camera, so the distance between them stays
// the real length of the run. Start has to come before finish, as with the gauge's own markers.
void MarkTrack(engine::Scene& scene, RunGauge& gauge, float finishX) {
    for (float x : {RunCharacter::kPlayerStart.x, finishX}) {
        engine::Object& marker = scene.CreateObject(x < 0 ? "track_start" : "track_end");
        marker.SetPosition({x, kTrackY, 0});
        gauge.listPositionReal.emplace_back(&marker);
    }
}

/// Camera, controller, back button, track, runner template, gauge and sparkles of either scene.
template <class Controller>
Controller& Build(engine::Scene& scene, int stretches, float finishX) {
    engine::Object& camera = MainCamera(scene, {0, 0, -10}, {1, 0.95f, 0.82f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<Controller>();
    controller.bgmKey = "bgm_run";
    controller.runCamera = &camera.AddComponent<RunCamera>();
    activity_buttons::BackButton(scene, controller, playground::kMenuScene);
    BuildTrack(scene, stretches, finishX);
    // The lambda keeps a reference to the scene, so it may be called only while that scene exists.
    controller.runnerTemplate = [&scene]() -> RunCharacter& { return MakeRunner(scene); };
    RunGauge& gauge = BuildGauge(scene, camera);
    MarkTrack(scene, gauge, finishX);
    controller.gauge = &gauge;
    // Sized for the highest index in use. Slots not filled here stay null, and Sparkle and
    // FinishGame check the size before they index.
    controller.particles.resize(RunSceneParts::kFinishBurst + 1);
    controller.particles[RunSceneParts::kSparkle] =
        &Effect(scene, nullptr, "particle_tap", {}, {1, 0.9f, 0.35f, 1}, 0, 12, false, 0.3f).Owner();
    return controller;
}

void BuildRace(engine::Scene& scene) {
    auto& race = Build<RunScene>(scene, 9, kRaceFinishX);
    for (const Thing& thing : kRaceThings)
        BuildThing(scene, thing);
    engine::Object& trigger = scene.CreateObject("firework_trigger");
    trigger.SetPosition({kFireworkTriggerX, kTrackY, 0});
    trigger.SetLayer(kRunFireworkLayer);
    TriggerBox(trigger, {0.3f, kTrackHeight});
    // The fireworks idle from the start; RunScene::FireWork switches them to their burst once a
    // runner reaches the trigger at 87, 2.5 before the first of them.
    for (Vec2 at : {Vec2{89.5f, 0.6f}, Vec2{92, 1.2f}, Vec2{94.5f, 0.5f}}) {
        auto& firework =
            SkeletonObject(scene, nullptr, "firework", Art("run_firework"), {at.x, at.y, 0}, kOrderFirework);
        firework.SetAnimation(0, "idle", true);
        race.listFirework.emplace_back(&firework);
    }
    engine::Object& camera = race.runCamera->Owner();
    // Each picture's index equals the number it shows, with the start sign at 0, so counting down
    // means walking the list from 3 to 0.
    const char* names[4] = {"countdown_start", "countdown_1", "countdown_2", "countdown_3"};
    for (const char* name : names) {
        engine::Object& object =
            SpriteObject(scene, &camera, name, playground_art::Picture(std::string("common/") + name),
                         {0, 0.4f, 10}, kOrderCountdown);
        object.SetActive(false);
        race.listCountDown.emplace_back(&object);
    }
    auto& magic = SkeletonObject(scene, nullptr, "anim_magic", Art("run_magic"), RunCharacter::kOpponentStart,
                                 kOrderMagic);
    // Hidden until the opponent's entrance, and already placed where PlaceOpponent will put that
    // runner.
    magic.Owner().SetActive(false);
    race.animMagic = &magic;
    race.particles[RunSceneParts::kFinishBurst] =
        &Effect(scene, nullptr, "particle_finish", {}, {1, 0.85f, 0.3f, 1}, 0, 160, false, 5).Owner();
}

void BuildTutorial(engine::Scene& scene) {
    auto& tutorial = Build<RunTutorialScene>(scene, 2, kTutorialFinishX);
    for (const Thing& thing : kTutorialThings)
        BuildThing(scene, thing);
    engine::Object& instruction = SpriteObject(scene, &tutorial.runCamera->Owner(), "tutorial",
                                               Art("run_tutorial"), {0, 0.7f, 10}, kOrderInstruction);
    instruction.SetActive(false);
    tutorial.objTutorial = &instruction;
}

}  // namespace
}  // namespace run_layout

void RegisterRunScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(RunScene::kSceneName, run_layout::BuildRace);
    engine.RegisterScene(RunTutorialScene::kSceneName, run_layout::BuildTutorial);
}
