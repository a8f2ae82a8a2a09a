/*
 * Drives two module sample scenes offscreen: one opens popups and sends Escape, the other drags an
 * object with a scripted mouse. Both load through the shared fixture, advance a fixed number of
 * frames, and then read the outcome from on-screen text, object positions or captured log lines.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_module_samples_scene.h"

namespace lumeko::testing {
namespace {

// Screenshots go to $LUMEKO_SCREENSHOT_DIR/<name>.png when it is set.
void MaybeSave(engine::RenderSystem& render, const char* name) {
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + name));
    }
}

TEST_F(DevSceneTest, BackKeySampleCompletesTheCloseButtonOfThePopupShownLast) {
    Load(tools::RegisterDevModuleSamplesScene, "BackKeySampleScene");
    engine_.Step(2);
    engine::Object* canvas = engine_->Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (int i = 0; i < 3; ++i) {
        engine::Object* popup = canvas->Find("testPopup " + std::to_string(i));
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(popup->ActiveSelf()) << "hidden at start";
    }
    // Opened in this order, popup 1 is the one shown last, so Escape has to reach Close 1 and not
    // Close 0. Popup 2 stays unopened.
    for (const char* open : {"popupOpenBtn 0", "popupOpenBtn 1"})
        engine_->Find(open)->GetComponent<engine::Button>()->OnClick().Invoke();
    engine_.Step(2);
    MaybeSave(*render_, "dev_back_key_sample.png");
    engine::Input::Get(*engine_).Script().KeyPress(engine::Key::Escape);
    engine_.Step(4);
    EXPECT_EQ(engine_->Find("Status")->GetComponent<engine::UiText>()->GetText(), "completed: Close 1");
    engine::Input::Get(*engine_).Script().KeyPress(engine::Key::Escape);
    engine_.Step(4);
    EXPECT_EQ(engine_->Find("Status")->GetComponent<engine::UiText>()->GetText(), "completed: Close 1")
        << "completing does not hide (the release does): the same top completes again";
}

TEST_F(DevSceneTest, InputSampleKeepsDragsInsideTheMovableBoundary) {
    Load(tools::RegisterDevModuleSamplesScene, "SampleScene");
    engine_.Step(2);
    auto* camera = engine_->FindFirst<engine::Camera>();
    engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
    // The drag below is given in world units, and the camera turns them into screen points. The
    // lambda keeps the raw camera pointer, so the scene must stay loaded while the script runs.
    script.SetWorldToScreen([camera](engine::Vec2 w) { return camera->WorldToScreen(engine::Vec3(w)).XY(); });
    LogCapture capture;
    script.Drag({-2, 0}, {{-9, 4}}, 8, engine::PointerKind::Mouse);
    engine_.Step(6);
    MaybeSave(*render_, "dev_input_sample.png");
    // The screenshot falls part-way through; these further frames let the drag end before the
    // position is checked.
    engine_.Step(8);
    engine::Object* rect = engine_->Find("rectInput");
    // The drag aims at (-9, 4), outside the area on both axes. The object stops 0.8 short of the
    // left edge at -4.5 and of the top edge at 2.5, so it rests at (-3.7, 1.7).
    EXPECT_NEAR(rect->Position().x, -4.5f + 0.8f, 1e-3f);
    EXPECT_NEAR(rect->Position().y, 2.5f - 0.8f, 1e-3f);
    EXPECT_TRUE(capture.Contains("Press. IsEnter : True"));
    EXPECT_TRUE(capture.Contains("Drag. : rectInput"));
    EXPECT_TRUE(capture.Contains("[input position]  3d: "));
}

}  // namespace
}  // namespace lumeko::testing
