/*
 * Drives a hub button with scripted pointer input, and the sliding and layering components with
 * direct calls. The button tests tap or drag in world coordinates, then step time and look at the
 * scale, the icon's alpha, the sound sources and two static flags that tell whether a scene load
 * has begun. The sliding tests give an object a home position, run a frame, then call MoveIn and
 * MoveOut and compare positions after each slide has had time to end. Nothing advances between the
 * Step and StepSeconds calls, so the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/input_manager.h"
#include "framework/input/user_input.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/in_out_object.h"
#include "game/core/interactive_object.h"
#include "framework/sound/source_object.h"
#include "tests/framework/sound/sound_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Input::UserInput;

class HubButtonTest : public SoundFixture {
protected:
    void SetUp() override {
        AddRow("living_praise", ESoundType::Effect, 2.0f);
        AddRow("living_sofa", ESoundType::Effect, 0.5f);
        Install();
        // The button's sceneName refers to this registration, so the two names must stay the same.
        engine_->RegisterScene("sofa", [](engine::Scene& scene) { scene.CreateObject("sofa_root"); });
        auto& camera = engine_->CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera.Owner().SetPosition({0, 0, -10});
        camera.SetOrthographicSize(3.6f);
        camera_ = &camera;
        // Both flags are static and outlive a test. They start at the opposite of what a load
        // leaves behind, so a change can be seen and an earlier test cannot influence a later one.
        CommonOwn::SCENE_LOADING = false;
        DataMNG::STAGE_CLEAR = true;
    }

    // Builds a 1 x 1 button at the origin and hands it back ready to be tapped. The fields are
    // filled in before the first Step, and Init follows that Step, with `done` choosing between
    // the loading and the praising behaviour.
    InteractiveObject& Button(bool done) {
        engine::Object& obj = engine_->CreateObject("sofa_button");
        obj.AddComponent<engine::BoxCollider2D>(engine::Vec2{1, 1});
        auto& input = obj.AddComponent<UserInput>();
        input.useClick = true;
        auto& button = obj.AddComponent<InteractiveObject>();
        button.sceneName = "sofa";
        button.soundKey = "living_sofa";
        engine::Object& iconObj = obj.CreateChild("icon");
        button.icon = &iconObj.AddComponent<engine::SpriteRenderer>();
        engine_.Step();
        button.Init(done);
        engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
        // Lets the tests give pointer positions in world units: a tap at (0.1, 0.1) falls inside
        // the box, which reaches 0.5 from the origin. The conversion goes through camera_, so
        // SetUp must have stored it first.
        script.SetWorldToScreen([this](engine::Vec2 w) { return camera_->WorldToScreen(engine::Vec3(w)).XY(); });
        return button;
    }

    // Counts the sources with this key under the effect root, whether or not they are still
    // sounding. Without a root the loop does not run and the result is 0.
    int Live(const char* key) {
        int n = 0;
        engine::Object* root = SoundManager::Instance().Root(ESoundType::Effect);
        for (int i = 0; root && i < root->ChildCount(); ++i)
            if (auto* s = root->Child(i)->GetComponent<Norvu::Module::Sound::SourceObject>(); s && s->sourceData.key == key) ++n;
        return n;
    }

    engine::ScriptedInput& Script() { return engine::Input::Get(*engine_).Script(); }
    engine::Camera* camera_ = nullptr;
};

// Follows one tap through time. After 5 frames the button is held and enlarged; by frame 13 it is
// released, with touch blocked and the sound started. The callback and the icon's fade are checked
// 0.25 s later, and the load at 0.25 + 0.35 = 0.6 s.
TEST_F(HubButtonTest, ValidReleaseBlocksTouchFadesTheIconAndLoadsAfterTheWait) {
    InteractiveObject& button = Button(false);
    int told = 0;
    button.InitAction([&told](InteractiveObject*) { ++told; });
    Script().Tap({0.1f, 0.1f}, 10, engine::PointerKind::Mouse);
    engine_.Step(5);
    EXPECT_TRUE(button.isPressed);
    EXPECT_GT(button.Owner().LocalScale().x, 1.0f);
    engine_.Step(8);
    EXPECT_FALSE(button.isPressed);
    EXPECT_EQ(Live("living_sofa"), 1);
    auto& effects = Norvu::Module::ScreenEffect::ScreenEffectManager::Instance();
    EXPECT_TRUE(effects.IsTouchBlocked()) << "a second hub tap is not possible";
    // The release itself must not start the load, or the fade would have no time to show.
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);
    engine_.StepSeconds(0.25);
    EXPECT_EQ(told, 1);
    EXPECT_LT(button.icon->GetColor().a, 0.01f);
    engine_.StepSeconds(0.35);
    EXPECT_TRUE(CommonOwn::SCENE_LOADING);
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
}

TEST_F(HubButtonTest, DoneButtonPraisesOnceAndLoadsNothing) {
    InteractiveObject& button = Button(true);
    EXPECT_FLOAT_EQ(button.rateBigger, 1);
    // The second tap shows that the praise does not pile up: one source remains after both.
    for (int tap = 0; tap < 2; ++tap) {
        Script().Tap({0, 0}, 3, engine::PointerKind::Mouse);
        engine_.Step(8);
    }
    EXPECT_EQ(Live("living_praise"), 1);
    EXPECT_EQ(Live("living_sofa"), 0);
    // Longer than the 0.6 s within which an unfinished button begins its load, so a late load
    // would be caught.
    engine_.StepSeconds(1);
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);
}

TEST_F(HubButtonTest, ReleaseOutsideOnlyScalesBack) {
    InteractiveObject& button = Button(false);
    // The drag ends at (2.5, 1.5), well outside the box, so the press is valid but the release is
    // not.
    Script().Drag({0, 0}, {{2.5f, 1.5f}}, 6, engine::PointerKind::Mouse);
    engine_.Step(10);
    engine_.StepSeconds(1);
    EXPECT_FLOAT_EQ(button.Owner().LocalScale().x, 1.0f);
    EXPECT_EQ(Live("living_sofa"), 0);
    EXPECT_FALSE(CommonOwn::SCENE_LOADING);
}

class InOutTest : public ::testing::Test {
protected:
    TestEngine engine_;
};

TEST_F(InOutTest, TrayStopsShortOfTheRightEdgeAndReturnsHomeFromAnywhere) {
    auto& resolution = Norvu::Module::Resolution::ResolutionManager::Instance();
    // The tray's stop is worked out from this half width: 6.4 - 1.5 = 4.9, whatever its starting x
    // was.
    resolution.SetGameRealSize({6.4f, 3.6f});
    engine::Object& tray = engine_->CreateObject("tray");
    // This becomes the home position. MoveOut must bring back both coordinates, even after a drag
    // has changed y as well.
    tray.SetPosition({9, -2, 0});
    auto& slide = tray.AddComponent<InOutObject>();
    slide.isStickerBar = true;
    slide.offsetFromLimit = 1.5f;
    engine_.Step();
    (void)slide.MoveIn(0.5f);
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(tray.Position().x, 6.4f - 1.5f, 1e-4f);
    EXPECT_NEAR(tray.Position().y, -2, 1e-4f);
    tray.SetPosition({-3, 1, 0});  // dragged far away
    (void)slide.MoveOut();
    engine_.StepSeconds(0.6);
    EXPECT_NEAR(tray.Position().x, 9, 1e-4f);
    EXPECT_NEAR(tray.Position().y, -2, 1e-4f);
}

TEST_F(InOutTest, ToolsSlideByTheirDistanceAlongTheirAxis) {
    struct Case {
        InOutObject::Direction direction;
        engine::Vec3 in, out;
    };
    // The signs differ by axis: a distance of 2 takes a horizontal tool to x = -2 but a vertical
    // one to y = +2. Both start at the origin, which is also where MoveOut must return them.
    for (const Case c : {Case{InOutObject::Direction::Horizontal, {-2, 0, 0}, {0, 0, 0}},
                         Case{InOutObject::Direction::Vertical, {0, 2, 0}, {0, 0, 0}}}) {
        engine::Object& tool = engine_->CreateObject("tool");
        auto& slide = tool.AddComponent<InOutObject>();
        slide.direction = c.direction;
        slide.movingDistance = 2;
        engine_.Step();
        (void)slide.MoveIn(0.3f);
        engine_.StepSeconds(0.4);
        EXPECT_NEAR(engine::Distance(tool.Position(), c.in), 0, 1e-4f);
        (void)slide.MoveOut();
        engine_.StepSeconds(0.6);
        EXPECT_NEAR(engine::Distance(tool.Position(), c.out), 0, 1e-4f);
    }
}

TEST_F(InOutTest, SortingOrderObjectBringsForwardOnPressAndPutsBack) {
    engine::Object& obj = engine_->CreateObject("cup");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.SetSortingOrder(7);
    auto& input = obj.AddComponent<UserInput>();
    auto& order = obj.AddComponent<SortingOrderObject>();
    engine_.Step();
    // Raising the event by hand stands in for a pointer press, so the object needs no collider.
    input.onPress.Invoke(&input);
    // 50 is the order used while an object is held in front; 7 is the sprite's own, which PutBack
    // has to restore.
    EXPECT_EQ(sprite.SortingOrder(), 50);
    order.PutBack();
    EXPECT_EQ(sprite.SortingOrder(), 7);
}

}  // namespace
}  // namespace lumeko::testing
