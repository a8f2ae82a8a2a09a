/*
 * Tests that the back and skip buttons keep one size and place on the screen whatever the camera
 * does, and that taps on them reach the scene controller. Open builds and loads a small scene with
 * a given camera and a controller that records calls. ScreenRect and TapScreen then work in screen
 * pixels, converting through the canvas and the camera. UI input has to be connected with
 * FeedUiFromInput before the first tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "tests/game/core/game_core_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

/// Records which button was used, with its target scene.
class ButtonRecordingScene : public SceneMNG {
public:
    std::vector<std::string> calls;
    void OnBackButtonPressed(const std::string& scene) override { calls.push_back("back " + scene); }
    void SkipScene(const std::string& scene) override { calls.push_back("skip " + scene); }
};

struct CameraCase {
    const char* name;
    engine::Vec3 position;
    float size;  // 0: fitted to the screen by the camera's own fitting
};

class ActivityButtonsTest : public GameCoreTest {
protected:
    void Open(const CameraCase& c) {
        // The case is captured by value because the engine keeps this builder, while the caller's
        // case may be a temporary.
        engine_->RegisterScene("kit_scene", [c](engine::Scene& scene) {
            engine::Object& camera = activity_kit::MainCamera(scene, c.position);
            if (c.size > 0) {
                // The automatic fitting is switched off before the size is set, so that it cannot
                // replace the case's own zoom.
                camera.GetComponent<Norvu::Module::Resolution::CameraAutoAspect>()->SetEnabled(false);
                camera.GetComponent<engine::Camera>()->SetOrthographicSize(c.size);
            }
            auto& controller = scene.CreateObject("SceneMNG").AddComponent<ButtonRecordingScene>();
            activity_buttons::CornerButtons(scene, controller, "hub", "next");
        });
        engine_.LoadNow("kit_scene");
        engine_.Step();  // the scene's start blocks touch until its screen has opened
        ASSERT_TRUE(child.WaitForTouch());
    }
    // Looked up at each call, because every Open loads a new scene and a reference from the
    // previous one would no longer be valid.
    ButtonRecordingScene& Controller() { return *engine_->FindFirst<ButtonRecordingScene>(); }
    engine::Camera& Camera() { return *engine_->FindFirst<engine::Camera>(); }
    /// The button's rectangle in screen pixels, through its canvas.
    engine::Rect ScreenRect(const char* name) {
        engine::Object& button = *engine_->Find(name);
        const engine::Canvas& canvas = *engine_->FindFirst<engine::Canvas>();
        // WorldRect is in world units, which cover a different number of pixels at each zoom, so
        // two opposite corners are converted and the rectangle is rebuilt from them.
        const engine::Rect world = button.GetComponent<engine::RectTransform>()->WorldRect();
        return engine::Rect::MinMax(canvas.WorldToScreen(engine::Vec3(world.Min())),
                                    canvas.WorldToScreen(engine::Vec3(world.Max())));
    }
    /// A press and release at a screen pixel, through the input path.
    void TapScreen(engine::Vec2 px) {
        // The player presses at world points, so the pixel goes back through the current camera
        // and lands in the same place on the screen at any position or zoom. PressAt must return
        // false here.
        ASSERT_TRUE(child.PressAt(Camera().ScreenToWorld(engine::Vec3(px)).XY()) == false)
            << "a corner button takes the press, no scene object";
        child.Release();
        engine_.Step();
    }

    ChildPlayer child{engine_};
};

TEST_F(ActivityButtonsTest, OneSizeAndPlaceInTheViewsCornersAndTapsGoBackOrSkip) {
    const CameraCase cases[] = {{"still", {0, 0, -10}, 0},
                                {"moved to the sofa's seat", {0, -4.8f, -10}, 0},
                                {"zoomed in and moved", {3, 1.5f, -10}, 2.0f},
                                {"zoomed out", {-1, 0, -10}, 6.0f}};
    const float s = activity_buttons::kSize, inset = activity_buttons::kInset;
    const engine::Vec2 screen{1280, 720};
    // The inset runs from the screen edge to the button's centre, and y counts up from the bottom.
    // An inset of 60, for example, would put back at (60, 660) and skip at (1220, 660).
    const engine::Vec2 backAt{inset, screen.y - inset}, skipAt{screen.x - inset, screen.y - inset};
    // Connected once, ahead of the loop; the connection carries over the scene loads of the later
    // cases.
    engine::FeedUiFromInput(*engine_);
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c);
        engine_.Step();
        for (const auto& [name, at] : {std::pair{activity_buttons::kBackName, backAt},
                                       std::pair{activity_buttons::kSkipName, skipAt}}) {
            const engine::Rect rect = ScreenRect(name);
            EXPECT_NEAR(rect.width, s, 0.5f) << name;
            EXPECT_NEAR(rect.height, s, 0.5f) << name;
            EXPECT_NEAR(rect.Center().x, at.x, 0.5f) << name;
            EXPECT_NEAR(rect.Center().y, at.y, 0.5f) << name;
        }
        TapScreen(backAt);
        engine_.StepSeconds(1.1);  // a button takes one press a second
        TapScreen(skipAt);
        // Each case has a fresh controller, so the list holds just this case's two calls, in the
        // order of the taps.
        EXPECT_EQ(Controller().calls, (std::vector<std::string>{"back hub", "skip next"}));
    }
}

TEST_F(ActivityButtonsTest, ButtonsStayInTheCornersWhileTheCameraMoves) {
    Open({"still", {0, 4.8f, -10}, 0});
    engine::Object& camera = Camera().Owner();
    const engine::Vec2 backAt{activity_buttons::kInset, 720 - activity_buttons::kInset};
    for (float y : {2.0f, -1.0f, -4.8f}) {
        // Unlike the cases above, the camera moves after the scene is built, and a single step
        // must be enough for the buttons to follow.
        camera.SetPosition({0, y, -10});
        engine_.Step();
        EXPECT_NEAR(ScreenRect(activity_buttons::kBackName).Center().y, backAt.y, 0.5f) << y;
    }
    engine::FeedUiFromInput(*engine_);
    // Tapping after the last move shows that the area taking the press has moved along with the
    // button.
    TapScreen(backAt);
    EXPECT_EQ(Controller().calls, (std::vector<std::string>{"back hub"}));
}

}  // namespace
}  // namespace lumeko::testing
