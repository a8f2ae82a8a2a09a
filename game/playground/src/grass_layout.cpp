/*
 * Registers two scenes whose builders share the Build template, which takes the controller type as
 * its parameter. Build creates the camera and the controller, then fills the controller's fields
 * with finished objects and with factory lambdas. Tiles, mowers and lightning come into being when
 * those lambdas are called, not while the layout is built. The order of the gauge lists and of the
 * particles matters, because the gauge and scene code pick entries by index.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/collider_pointer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/common_object.h"
#include "game/playground/grass_scene.h"
#include "game/playground/src/playground_art.h"
#include "game/playground/src/race_layout.h"

// The lawn race's and the tutorial's authored data: the lawn under the game root (which the
// finish zooms out), the tile, mower and lightning templates, the gauge riding with the
// camera, the countdown, the entrance effect and the tutorial's overlay.
namespace grass_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;
using playground_art::Picture;

namespace {

constexpr const char* kFolder = "05_mini_grass/";
// The lawn's corner tiles; the camera's highest place then shows the top row at the screen's top.
constexpr Vec3 kTileOrigin{-9.9f, -8.1f, 0};
// The gauge bars' empty and full places in the frame.
constexpr float kBarEmpty = -2.9f, kBarFull = 3.3f;
constexpr int kOrderThunder = 30, kOrderGauge = 60, kOrderOverlay = 80;

// Prefixes the race's folder: Art("mini_grass_bg") asks Picture for "05_mini_grass/mini_grass_bg".
// Shared art such as the gauge goes to Picture directly.
std::string Art(const std::string& name) {
    return Picture(std::string(kFolder) + name);
}

// Puts the RenderingObject on the same object as the skeleton, so moving or hiding its owner
// affects both.
RenderingObject& Rendering(engine::Scene& scene, engine::Object* parent, const std::string& name,
                           const std::string& path, Vec3 at, int order) {
    auto& skeleton = SkeletonObject(scene, parent, name, path, at, order);
    return skeleton.Owner().AddComponent<RenderingObject>();
}

// Makes one tile with its possible looks as children. The badge, tree and hedgehog start inactive,
// and the tile keeps references through which it can reach them. The position is left to the
// caller, which knows the cell.
GrassTile& MakeTile(engine::Scene& scene, engine::Object& parent) {
    engine::Object& object = parent.CreateChild("tile");
    // The collider is as wide as the distance between tiles, so neighbours touch and a tap between
    // two tiles still lands on one.
    object.AddComponent<engine::BoxCollider2D>(Vec2{GrassScene::kTileStep, GrassScene::kTileStep});
    object.AddComponent<Norvu::Module::Input::ColliderPointerEvents>();
    auto& tile = object.AddComponent<GrassTile>();
    tile.renderingGrass = &Rendering(scene, &object, "grass", Art("mini_grass_tile"), {0, 0, 0}, 0);
    engine::Object& badge =
        SpriteObject(scene, &object, "owner", Art("mini_grass_b_face_tami"), {0.5f, -0.5f, 0}, 0);
    badge.SetActive(false);
    tile.rendererOwner = badge.GetComponent<engine::SpriteRenderer>();
    engine::Object& tree =
        SpriteObject(scene, &object, "tree", Art("mini_grass_tree"), {0, -0.7f, 0}, 0, {0.5f, 0});
    tree.SetActive(false);
    tile.spriteTree = tree.GetComponent<engine::SpriteRenderer>();
    RenderingObject& hedgehog =
        Rendering(scene, &object, "hedgehog", Art("mini_grass_hedgehog"), {0, -0.6f, 0}, 0);
    hedgehog.Owner().SetActive(false);
    tile.renderingTree = &hedgehog;
    return tile;
}

GrassCharacter& MakeMower(engine::Scene& scene, engine::Object& parent) {
    engine::Object& object = parent.CreateChild("mower");
    auto& mower = object.AddComponent<GrassCharacter>();
    // The skeleton for index -1 is just a start: GrassCharacter::Init swaps in the one for the
    // mower's real index.
    mower.renderingCharacter =
        &Rendering(scene, &object, "figure", playground_art::MowerSkeleton(-1), {0, -0.55f, 0}, 50);
    return mower;
}

engine::Object& MakeThunder(engine::Scene& scene, engine::Object& tile) {
    return SpriteObject(scene, &tile, "thunder", Art("mini_grass_thunder"), {0, 0.1f, 0}, kOrderThunder);
}

GrassGauge& BuildGauge(engine::Scene& scene) {
    // Above the screen until it drops in; right of the back button.
    engine::Object& object =
        SpriteObject(scene, nullptr, "gauge", Picture("common/gauge_frame"), {0.8f, 5, 0}, kOrderGauge);
    auto& gauge = object.AddComponent<GrassGauge>();
    // The bars show only inside the frame's window.
    engine::Object& window = object.CreateChild("window");
    // The mask spans the bars' whole travel: its centre is (-2.9 + 3.3) / 2 = 0.2 and its width
    // 3.3 + 2.9 = 6.2.
    window.SetLocalPosition({(kBarEmpty + kBarFull) / 2, 0, 0});
    window.AddComponent<engine::SpriteMask>().SetRectSize({kBarFull - kBarEmpty, 0.9f});
    const char* icons[2] = {"common/gauge_icon_tami", "common/gauge_icon_ruvo"};
    const char* fills[2] = {"common/gauge_fill_tami", "common/gauge_fill_other"};
    // Bar 0 is the player's and bar 1 the opponent's. Each pass adds one entry to all four lists,
    // so the same index reaches the start, end, fill and icon of one bar, as GrassGauge::CutGrass
    // expects.
    for (int bar = 0; bar < 2; ++bar) {
        const float y = bar == 0 ? 0.22f : -0.22f;
        const std::string k = std::to_string(bar);
        engine::Object& start = object.CreateChild("start_" + k);
        start.SetLocalPosition({kBarEmpty, y, 0});
        engine::Object& end = object.CreateChild("end_" + k);
        end.SetLocalPosition({kBarFull, y, 0});
        // The fill's right edge marks the count.
        engine::Object& fill = SpriteObject(scene, &object, "fill_" + k, Picture(fills[bar]),
                                            {kBarEmpty, y, 0}, kOrderGauge - 1, {1, 0.5f});
        // At the empty place the fill lies wholly left of the mask and is hidden; sliding it right
        // uncovers it. It is ordered one below the frame and the icon one above.
        fill.GetComponent<engine::SpriteRenderer>()->SetMaskInteraction(
            engine::MaskInteraction::VisibleInsideMask);
        engine::Object& icon = SpriteObject(scene, &object, "icon_" + k, Picture(icons[bar]),
                                            {kBarEmpty - 0.3f, y, 0}, kOrderGauge + 1);
        gauge.listStartPosition.emplace_back(&start);
        gauge.listEndPosition.emplace_back(&end);
        gauge.listSpriteFill.emplace_back(&fill);
        gauge.listSpriteIcon.emplace_back(icon.GetComponent<engine::SpriteRenderer>());
    }
    return gauge;
}

// Forwards the release of the overlay's button to the tutorial. The reference is tested first,
// since the tutorial may be gone by then.
class TutorialClose : public CommonControlObject {
public:
    engine::Ref<GrassTutorial> tutorial;
    void OnReleasedAdditional() override {
        if (tutorial)
            tutorial->CloseTutorial();
    }
};

// Hangs the panel on the camera so that it stays in view wherever the camera goes. The camera sits
// at z -10, so the local z of 10 puts the panel at world z 0. The button is a child of the panel
// and is hidden and shown with it.
void BuildOverlay(engine::Scene& scene, engine::Object& camera, GrassTutorial& tutorial) {
    engine::Object& overlay =
        SpriteObject(scene, &camera, "tutorial", Art("mini_grass_tutorial_panel"), {0, 0, 10}, kOrderOverlay);
    overlay.SetActive(false);
    engine::Object& ok = SpriteObject(scene, &overlay, "close", Art("mini_grass_tutorial_ok"), {0, -2.1f, 0},
                                      kOrderOverlay + 2);
    Touchable(ok, {1.6f, 1.0f}, {}, false);
    auto& close = ok.AddComponent<TutorialClose>();
    close.layerOver = -1;
    close.tutorial = &tutorial;
    tutorial.objTutorial = &overlay;
}

// Returns the concrete controller type, which lets BuildTutorial attach its overlay afterwards
// without a cast. A controller used here needs the fields assigned below.
template <class Controller>
Controller& Build(engine::Scene& scene) {
    engine::Object& camera = MainCamera(scene, {0, 0, -10}, {0.55f, 0.8f, 0.45f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<Controller>();
    controller.bgmKey = "bgm_cutting";
    controller.cam = &camera.AddComponent<GrassCamera>();
    activity_buttons::BackButton(scene, controller, playground::kMenuScene);
    SpriteObject(scene, nullptr, "background", Art("mini_grass_bg"), {0, -3.6f, 0}, -20);

    engine::Object& game = scene.CreateObject("game");
    controller.trGame = &game;
    engine::Object& tiles = game.CreateChild("tiles");
    tiles.SetLocalPosition(kTileOrigin);
    controller.trTileParent = &tiles;
    // These lambdas hold the scene by reference, so they must not be called after the scene is
    // gone. Each call makes a new object under the given parent.
    controller.tileTemplate = [&scene](engine::Object& parent) -> GrassTile& {
        return MakeTile(scene, parent);
    };
    controller.characterTemplate = [&scene](engine::Object& parent) -> GrassCharacter& {
        return MakeMower(scene, parent);
    };
    controller.thunderTemplate = [&scene](engine::Object& tile) -> engine::Object& {
        return MakeThunder(scene, tile);
    };
    controller.gauge = &BuildGauge(scene);
    race_layout::BuildCountdown(scene, camera, controller);

    // Repeats the sum that places the tiles, origin plus step times cell, so the effect appears on
    // the opponent's starting tile. A change to how BuildBoard spaces the tiles has to be made
    // here as well.
    const Vec3 opponentStart = kTileOrigin + Vec3{GrassScene::kTileStep * grass_board::kOpponentStart.x,
                                                  GrassScene::kTileStep * grass_board::kOpponentStart.y, 0};
    auto& magic = SkeletonObject(scene, nullptr, "anim_magic", Art("mini_grass_magic"), opponentStart, 55);
    magic.Owner().SetActive(false);
    controller.animMagic = &magic;

    // The order is fixed: GrassScene copies entry 0 when the player cuts a tile and entry 1 at the
    // finish.
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_cut", {}, {0.45f, 0.8f, 0.3f, 1}, 0, 14, false, 0.5f).Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_finish", {0, 0, 0}, {1, 0.85f, 0.3f, 1}, 0, 160, false, 5).Owner());
    return controller;
}

void BuildRace(engine::Scene& scene) {
    Build<GrassScene>(scene);
}

void BuildTutorial(engine::Scene& scene) {
    GrassTutorial& tutorial = Build<GrassTutorial>(scene);
    BuildOverlay(scene, tutorial.cam->Owner(), tutorial);
}

}  // namespace
}  // namespace grass_layout

void RegisterGrassScenes(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(GrassScene::kSceneName, grass_layout::BuildRace);
    engine.RegisterScene(GrassTutorial::kSceneName, grass_layout::BuildTutorial);
}
