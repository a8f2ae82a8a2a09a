/*
 * Covers the manager that owns the effects: what it builds at once, what it builds on demand, and
 * how its touch blocker behaves. First access creates the extension and the canvas with the
 * blocker in the persistent scene, so they outlive scene loads. Each effect is made by its first
 * getter call and put in front of the canvas's other children, which keeps the blocker last and on
 * top. Hit tests through UiRaycast show who would receive a press, and the canvas takes up the
 * main camera of whichever scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/widgets.h"
#include "tests/framework/screen_effect/screen_effect_fixture.h"

namespace lumeko::testing {
namespace {

using namespace Norvu::Module::ScreenEffect;

TEST_F(ScreenEffectTest, CreationBuildsExtensionAndCanvasWithBlockerUnderThePersistentManager) {
    Manager& manager = Effects();
    EXPECT_EQ(manager.Owner().Name(), "ScreenEffectManager");
    EXPECT_EQ(manager.Owner().GetScene(), &engine_->PersistentScene());
    // Asserted rather than expected, because the lines below dereference children by index.
    ASSERT_EQ(manager.Owner().ChildCount(), 3);
    EXPECT_EQ(manager.Owner().Child(0)->Name(), "Extension");
    EXPECT_NE(manager.Owner().Child(0)->GetComponent<ScreenExtension>(), nullptr);
    EXPECT_EQ(manager.Owner().Child(1)->Name(), "Canvas");
    ASSERT_NE(manager.CanvasInstance(), nullptr);
    // The blocker is the canvas's first child only while no effect exists; effects made later push
    // it back.
    EXPECT_EQ(manager.BlockImage(), manager.CanvasInstance()->Owner().Child(0)->GetComponent<engine::UiImage>());
    for (std::string_view path : {Manager::CANVAS_PREFAB_PATH, Manager::FADE_PREFAB_PATH, Manager::FOCUS_PREFAB_PATH,
                                  Manager::LOADINGPROGRESS_PREFAB_PATH, Manager::LOADINGSPRITE_PREFAB_PATH,
                                  Manager::LOADINGSKELETON_PREFAB_PATH, Manager::LOADINGSPRITE_NO_BG_PREFAB_PATH})
        EXPECT_TRUE(engine_->HasTemplate(path)) << path;
}

TEST_F(ScreenEffectTest, TouchableIsNotCountedTheLastCallWins) {
    Manager& manager = Effects();
    const engine::Color look = manager.BlockImage()->GetColor();
    // True means blocked. The blocker is a plain on/off state, so callers that overlap must agree
    // on who lowers it.
    manager.SetTouchable(true);
    manager.SetTouchable(true);
    EXPECT_TRUE(Blocked());
    manager.SetTouchable(false);
    EXPECT_FALSE(Blocked()) << "two raises and one lowering: touches pass";
    EXPECT_EQ(manager.BlockImage()->GetColor(), look) << "the blocker's look never changes";
}

// The game's touch input refuses presses over the interface; the blocker must count as
// interface also in a scene that made no event system of its own.
TEST_F(ScreenEffectTest, RaisedBlockerIsHitInASceneWithoutItsOwnEventSystem) {
    Manager& manager = Effects();
    LoadOther();
    // The loaded scene is empty and the blocker is down, so nothing is hit. This also shows that a
    // lowered blocker does not catch presses.
    EXPECT_EQ(engine::UiRaycast(*engine_, {100, 100}), nullptr);
    manager.SetTouchable(true);
    EXPECT_EQ(engine::UiRaycast(*engine_, {100, 100}), &manager.BlockImage()->Owner());
}

// The blocker shields the game's own interface: a press over a button lands on the blocker.
TEST_F(ScreenEffectTest, RaisedBlockerTakesPressesOverTheGamesInterface) {
    engine::CreateEventSystem(*engine_);
    engine::Canvas& gameCanvas = engine::CreateCanvas(*engine_, "GameCanvas", 100);
    engine::Button& button = engine::CreateButton(gameCanvas.Owner(), "Play", {300, 120}, "Play");
    // The middle of the 1280 x 720 screen, where the button lies.
    const engine::Vec2 centre{640, 360};
    Manager& manager = Effects();
    manager.SetTouchable(false);
    engine::Object* hit = engine::UiRaycast(*engine_, centre);
    ASSERT_NE(hit, nullptr);
    // The ray may stop at the button's label instead of the button, so a child counts as a hit
    // too.
    EXPECT_TRUE(hit == &button.Owner() || hit->IsChildOf(button.Owner()));
    manager.SetTouchable(true);
    EXPECT_EQ(engine::UiRaycast(*engine_, centre), &manager.BlockImage()->Owner());
    // An opaque cover now lies over the button, and a loading screen exists as well. With the
    // blocker down, the press must still reach the button.
    manager.GetFade().SetAlpha(1);
    manager.GetLoadingSprite();
    manager.SetTouchable(false);
    hit = engine::UiRaycast(*engine_, centre);
    EXPECT_TRUE(hit == &button.Owner() || hit->IsChildOf(button.Owner())) << "effects themselves take no touches";
}

TEST_F(ScreenEffectTest, EffectsAreMadeOnFirstUseAsFirstChildrenLoadingScreensHidden) {
    Manager& manager = Effects();
    engine::Object& canvas = manager.CanvasInstance()->Owner();
    // The getters run in this order on purpose for the child check below: each new effect goes to
    // index 0, so the sprite, made first, ends up just under the blocker and the skeleton, made
    // last, is at the back.
    LoadingSprite& sprite = manager.GetLoadingSprite();
    EXPECT_EQ(&manager.GetLoadingSprite(), &sprite) << "read again: the same object";
    EXPECT_EQ(sprite.Owner().Name(), "LoadingSprite");
    EXPECT_FALSE(sprite.Owner().ActiveSelf());
    Fade& fade = manager.GetFade();
    EXPECT_TRUE(fade.Owner().ActiveSelf());
    EXPECT_TRUE(manager.GetFocus().Owner().ActiveSelf());
    EXPECT_FALSE(manager.GetLoadingSpriteNoBG().Owner().ActiveSelf());
    EXPECT_FALSE(manager.GetLoadingProgress().Owner().ActiveSelf());
    LoadingSkeleton& skeleton = manager.GetLoadingSkeleton();
    EXPECT_FALSE(skeleton.Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(skeleton.Owner().LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(skeleton.Owner().LocalScale().y, 0.1f);
    // Made last, drawn first; the blocker, the canvas's first child at the start, ends up on top.
    EXPECT_EQ(canvas.Child(0), &skeleton.Owner());
    EXPECT_EQ(canvas.Child(canvas.ChildCount() - 1), &manager.BlockImage()->Owner());
    // Anchors at opposite corners with no extra size make the cover fill the canvas at whatever
    // size it has.
    auto* rect = fade.Owner().GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vec2{1, 1}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{0, 0}));
}

TEST_F(ScreenEffectTest, EffectsAndTheirStateSurviveSceneLoads) {
    Fade& fade = Effects().GetFade();
    fade.SetColor(engine::Color::White());
    fade.SetAlpha(1);
    LoadOther();
    // The same object with the same colour: the load neither rebuilt the fade nor reset it.
    EXPECT_EQ(&Effects().GetFade(), &fade);
    EXPECT_EQ(fade.GetColor(), engine::Color::White());
}

TEST_F(ScreenEffectTest, CanvasFollowsTheMainCameraOfEachScene) {
    engine_->RegisterScene("with_camera", [](engine::Scene& scene) {
        // Created first and left untagged, so a canvas that took the first camera it found would
        // fail the name check.
        scene.CreateObject("Other Camera").AddComponent<engine::Camera>();
        engine::Object& main = scene.CreateObject("Main Camera");
        main.SetTag("MainCamera");
        main.AddComponent<engine::Camera>();
    });
    // Creates the manager before the load, so the canvas has to pick up a camera that appears
    // later; the step gives it a frame to do so.
    Effects();
    engine_.LoadNow("with_camera");
    engine_.Step();
    engine::Camera* camera = Effects().CanvasInstance()->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Owner().Name(), "Main Camera");
    EXPECT_TRUE(Effects().CanvasInstance()->IsOverlay()) << "an overlay stays one with a world camera";
}

}  // namespace
}  // namespace lumeko::testing
