/*
 * Plays scripted mouse input into the dev input scene and checks the outcome in both object state
 * and pixels. A drag must move only the front shape, a tap must complete the button, and three
 * screen sizes must show bars or backdrop where expected. The steps share one running scene, so
 * each starts from the state the previous one left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "framework/input/input_manager.h"
#include "framework/resolution/resolution_manager.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_input_scene.h"

namespace lumeko::testing {
namespace {

// Converts a row counted from the bottom into the image's top-down rows: 0 becomes height - 1.
engine::Rgba8 Pixel(const engine::Image& frame, int x, int yFromBottom) {
    return frame.At(x, frame.height - 1 - yFromBottom);
}

// Screenshots go to $LUMEKO_SCREENSHOT_DIR/<name>.png when it is set.
void MaybeSave(engine::RenderSystem& render, const char* name) {
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + name));
    }
}

TEST_F(DevSceneTest, DevInputDragsTheFrontShapeCompletesTheButtonAndLetterboxes) {
    Load(tools::RegisterDevInputScene, "dev_input");
    engine_.Step(3);
    auto* camera = engine_->FindFirst<engine::Camera>();
    engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
    // The script is given world points, while input arrives in screen pixels, so it needs the
    // scene camera to convert them.
    script.SetWorldToScreen([camera](engine::Vec2 w) { return camera->WorldToScreen(engine::Vec3(w)).XY(); });
    engine::Object* red = engine_->Find("RedSquare");
    engine::Object* blue = engine_->Find("BlueDisc");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    const engine::Vec3 blueAt = blue->Position();

    // In the overlap the red square (sorting order 10) is in front of the disc (5).
    script.Drag({-0.6f, -0.4f}, {{0.5f, 0.5f}, {2.4f, 1.0f}}, 12, engine::PointerKind::Mouse);
    // Six of the drag's twelve frames: the button is still held, so the manager must report the
    // red square as pressed.
    engine_.Step(6);
    ASSERT_EQ(Norvu::Module::Input::InputManager::Instance().PressedTarget(), red->GetComponent<Norvu::Module::Input::UserInput>());
    MaybeSave(*render_, "dev_input_dragging.png");
    engine_.Step(12);
    // The square moves by the pointer's whole path, from (-0.6, -0.4) to (2.4, 1.0), which is
    // (3.0, 1.4).
    EXPECT_NEAR(red->Position().x, -0.2f + 3.0f, 1e-2f);
    EXPECT_NEAR(red->Position().y, -0.4f + 1.4f, 1e-2f);
    EXPECT_EQ(blue->Position(), blueAt) << "the disc behind was not pressed";

    const engine::Vec2 button = camera->ScreenToWorld({1060, 140, 0}).XY();
    script.Tap(button, 20, engine::PointerKind::Mouse);
    // Twelve frames fall inside the 20-frame tap, so the screenshot shows the button held; the
    // next 30 let the tap end and the status line update.
    engine_.Step(12);
    MaybeSave(*render_, "dev_input_button_pressed.png");
    engine_.Step(30);
    engine::Object* line = engine_->Find("StatusLine");
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->GetComponent<engine::UiText>()->GetText().find("completes: 1"), std::string::npos)
        << line->GetComponent<engine::UiText>()->GetText();
    MaybeSave(*render_, "dev_input.png");

    struct Screen {
        int width, height;
        int barX, barYFromBottom;  // a pixel inside the expected bar
        const char* shot;
    };
    // Bars are expected at the left for 2400 x 1080 and at the top for 1080 x 1080; -1 marks the
    // size that must have none.
    for (const Screen& s : {Screen{2400, 1080, 10, 540, "dev_input_20x9.png"},
                            Screen{1080, 1080, 540, 1070, "dev_input_1x1.png"},
                            Screen{2160, 1080, -1, -1, "dev_input_2x1.png"}}) {
        render_->SetSize(s.width, s.height);
        // The new size needs frames to reach the layout and the picture before pixels are read.
        engine_.Step(3);
        engine::Image frame;
        ASSERT_TRUE(render_->ReadPixels(frame));
        MaybeSave(*render_, s.shot);
        const engine::Rgba8 centre = Pixel(frame, s.width / 2, s.height / 2 + 300);
        EXPECT_GT(centre.r, 200) << s.shot << ": the safe area is visible";
        if (s.barX >= 0) {
            const engine::Rgba8 bar = Pixel(frame, s.barX, s.barYFromBottom);
            EXPECT_LT(bar.r + bar.g + bar.b, 30) << s.shot << ": black bar";
        } else {
            const engine::Rgba8 edge = Pixel(frame, 5, s.height / 2);
            EXPECT_GT(edge.b, 100) << s.shot << ": the backdrop beyond the safe area, no bar";
        }
    }
}

}  // namespace
}  // namespace lumeko::testing
