/*
 * Builds the menu, opening and result scenes in code and registers each builder under its scene's
 * name. Each builder sets up a camera, adds the scene's controller to an object named "SceneMNG",
 * then creates pictures, figures and effects and stores references to them in the controller's
 * public fields. The controllers find their parts by position in those lists, so the order in
 * which a builder appends is part of the contract. Whatever must wait for a choice of opponent or
 * race is created inactive.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "framework/input/collider_pointer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/playground/mini_menu.h"
#include "game/playground/mini_opening.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"

// The authored data of the menu, the opening and the result: the figures of the four
// characters, the three game buttons, backgrounds and effects.
namespace frame_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;
using playground_art::Picture;

namespace {

// A higher order draws in front: backgrounds lie at the back, then buttons, then figures, and the
// versus sign covers the figures that slide in beside it.
constexpr int kOrderBg = -10, kOrderButton = 5, kOrderFigure = 20, kOrderSign = 30;

// The RenderingObject goes on the same object as the skeleton, so callers can reach that object
// through Owner() to hide it or add more components. `index` follows playground::Token: -1 is the
// player, 0..2 the opponents.
RenderingObject& Figure(engine::Scene& scene, int index, Vec3 at, int order) {
    auto& skeleton = SkeletonObject(scene, nullptr, "figure_" + playground::Token(index),
                                    playground_art::FigureSkeleton(index), at, order);
    auto& rendering = skeleton.Owner().AddComponent<RenderingObject>();
    return rendering;
}

void BuildMenu(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.62f, 0.86f, 0.98f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<MiniGameContents>();
    controller.bgmKey = "bgm_contents";
    activity_buttons::BackButton(scene, controller, playground::kHouseHub);
    SpriteObject(scene, nullptr, "background", Picture("01_mini_contents/mini_bg"), {0, 0, 0}, kOrderBg);

    // Same order as playground::Races(): the position in listInteractive is also the game index,
    // so names and x positions must be moved together.
    const char* buttons[3] = {"mini_btn_mowing", "mini_btn_vacuum", "mini_btn_run"};
    const float xs[3] = {-3.9f, 0, 3.9f};
    for (int i = 0; i < 3; ++i) {
        engine::Object& object =
            SpriteObject(scene, nullptr, buttons[i], Picture(std::string("01_mini_contents/") + buttons[i]),
                         {xs[i], 1.0f, 0}, kOrderButton);
        Touchable(object, {3.2f, 2.6f}, {}, false);
        // Reports the pointer entering and leaving the collider. MiniGameInteractive needs this
        // for _isMouseOver, without which a release would never start a game.
        object.AddComponent<Norvu::Module::Input::ColliderPointerEvents>();
        auto& button = object.AddComponent<MiniGameInteractive>();
        button.layerOver = -1;
        controller.listInteractive.emplace_back(&button);
    }

    RenderingObject& figure = Figure(scene, -1, {0, -3.5f, 0}, kOrderFigure);
    // The offset of 1.3 is half the height of 2.6, which lifts the touch area onto the body
    // instead of centring it on the figure's origin.
    Touchable(figure.Owner(), {2.0f, 2.6f}, {0, 1.3f}, false);
    auto& tami = figure.Owner().AddComponent<MiniTami>();
    tami.layerOver = -1;
    tami._rendering = &figure;
    controller.tami = &tami;

    controller.particleTemplate =
        &Effect(scene, nullptr, "particle_pressed", {0, 0, 0}, {1, 0.9f, 0.35f, 1}, 0, 40, false, 1.2f)
             .Owner();
}

void BuildOpening(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.98f, 0.8f, 0.45f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<MiniOpening>();
    SpriteObject(scene, nullptr, "background", Picture("02_opening/opening_bg"), {0, 0, 0}, kOrderBg);
    SpriteObject(scene, nullptr, "versus", Picture("02_opening/opening_vs"), {0, 0.6f, 0}, kOrderSign);
    // The figures wait off screen and slide in by MiniOpening::kSlide.
    controller.listRendering.emplace_back(
        &Figure(scene, -1, {-3.2f - MiniOpening::kSlide, -3.2f, 0}, kOrderFigure));
    // Each opponent waits at 3.2 + 7 = 10.2, mirroring the player at -10.2, and ends the slide at
    // 3.2. All share that spot, so they stay hidden until one is picked; opponent i lands at
    // listRendering[i + 1].
    for (int i = 0; i < playground::kOpponents; ++i) {
        RenderingObject& figure = Figure(scene, i, {3.2f + MiniOpening::kSlide, -3.2f, 0}, kOrderFigure);
        figure.Owner().SetActive(false);
        controller.listRendering.emplace_back(&figure);
    }
}

void BuildEnding(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.7f, 0.9f, 0.7f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<MiniEnding>();
    activity_buttons::BackButton(scene, controller, playground::kHouseHub);
    // Listed by race index, since the result scene picks its background by that number. All three
    // fill the same place at the same order, so they start hidden.
    const char* backgrounds[3] = {"ending_bg_grass", "ending_bg_vacuum", "ending_bg_run"};
    for (const char* name : backgrounds) {
        engine::Object& bg = SpriteObject(scene, nullptr, name, Picture(std::string("06_ending/") + name),
                                          {0, 0, 0}, kOrderBg);
        bg.SetActive(false);
        controller.listBG.emplace_back(&bg);
    }
    // One order above the backgrounds, so the podium shows over whichever is active and still
    // behind the figures.
    SpriteObject(scene, nullptr, "podium", Picture("06_ending/ending_podium"), {-2.2f, -3.0f, 0},
                 kOrderBg + 1, {0.5f, 0});
    // Both stand on the podium; the loser steps down by MiniEnding::kLoserShift.
    controller.listRendering.emplace_back(&Figure(scene, -1, {-2.2f, -1.5f, 0}, kOrderFigure));
    // One order above the player, because both figures share a position until the loser is
    // shifted: from (-2.2, -1.5) by (3.5, -1.5) to (1.3, -3.0).
    for (int i = 0; i < playground::kOpponents; ++i) {
        RenderingObject& figure = Figure(scene, i, {-2.2f, -1.5f, 0}, kOrderFigure + 1);
        figure.Owner().SetActive(false);
        controller.listRendering.emplace_back(&figure);
    }
    // The three effects are appended in the order win, confetti, lose, matching the indexes that
    // MiniEnding::particles documents.
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_win", {-2.2f, 0.5f, 0}, {1, 0.85f, 0.3f, 1}, 0, 80, false, 1.5f)
             .Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_confetti", {0, -3.4f, 0}, {0.95f, 0.45f, 0.6f, 1}, 30, 60, true, 6)
             .Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_lose", {0, 2.5f, 0}, {0.6f, 0.75f, 1, 1}, 8, 10, true, 4).Owner());
}

}  // namespace
}  // namespace frame_layout

// The names come from the controllers' kSceneName, while playground_frame.h repeats the same
// strings as kMenuScene, kOpeningScene and kEndingScene; a rename has to change both.
void RegisterPlaygroundFrameScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(MiniGameContents::kSceneName, frame_layout::BuildMenu);
    engine.RegisterScene(MiniOpening::kSceneName, frame_layout::BuildOpening);
    engine.RegisterScene(MiniEnding::kSceneName, frame_layout::BuildEnding);
}
