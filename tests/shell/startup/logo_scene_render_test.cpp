/*
 * Runs the registered logo scene with the desktop native services and checks both the drawn
 * picture and the timing. A stub in place of the splash counts arrivals, which tells the test when
 * the intro has ended. Time advances only through the engine steps made here, including those
 * inside Tap.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/analytics.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "services/native/native_manager.h"
#include "shell/startup/data_initializer.h"
#include "shell/startup/startup_scenes.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::CommonScene::kLogoSceneName;
using Norvu::Module::CommonScene::kSplashSceneName;

/// The product's logo scene on the desktop host as the game starts it, drawn offscreen.
class LogoSceneRenderTest : public DevSceneTest {
protected:
    void SetUp() override {
        DevSceneTest::SetUp();
        // Without a renderer there is no frame to read, so the rest of the set-up is left out.
        if (render_ == nullptr)
            return;
        // The initializer remembers across engines that it has run, so it is reset here and again
        // in TearDown to keep tests independent.
        DataInitializer::ResetForNewProcess();
        engine::ApplicationSettings settings;
        settings.persistentDataPath = ::testing::TempDir() + "logo_scene_render_test";
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        engine_->SetService(std::make_unique<engine::AnalyticsBackend>(engine::AnalyticsSettings{}));
        input_ = &engine::Input::Install(*engine_);
        Norvu::Module::Native::InstallDesktop(*engine_, {});  // the host's own default intro
        RegisterStartupScenes(*engine_);
        // This has to follow RegisterStartupScenes so that the counting stub takes the place of
        // the real splash.
        engine_->RegisterScene(kSplashSceneName, [this](engine::Scene&) { ++arrivals_; });
    }
    void TearDown() override { DataInitializer::ResetForNewProcess(); }

    // Press and release go into separate frames, so the scene gets a frame with the button down
    // and one with it up.
    void Tap(engine::Vec2 screen) {
        input_->Push({.type = engine::InputEvent::Type::MouseDown, .position = screen});
        engine_.Step();
        input_->Push({.type = engine::InputEvent::Type::MouseUp, .position = screen});
        engine_.Step();
    }

    engine::Input* input_ = nullptr;
    int arrivals_ = 0;
};

TEST_F(LogoSceneRenderTest, TheIntroShowsTheMakersLogoForAFewSecondsAndATapDoesNotSkipIt) {
    engine_.LoadNow(kLogoSceneName);
    engine_.StepSeconds(1);
    const engine::Image frame = ReadFrame(*render_, "logo.png");
    // The logo's green badge around the centre, the white background at the corner.
    EXPECT_TRUE(Near(PixelAtWorld(*engine_, frame, {1.5f, -0.75f}), {0x6c, 0xc0, 0x6c, 255}, 8));
    EXPECT_TRUE(Near(frame.At(8, 8), {255, 255, 255, 255}));

    // One tap lands near the logo and one well away from it, and neither may end the intro.
    Tap({640, 360});
    Tap({100, 100});
    engine_.StepSeconds(1.5);
    EXPECT_EQ(arrivals_, 0) << "2.5 s in, a tap later: still the logo";
    EXPECT_EQ(engine_->ActiveSceneName(), kLogoSceneName);

    // The total is now about 3.5 s, so the test accepts an intro that ends between roughly 2.5 and
    // 3.5 s.
    engine_.StepSeconds(1);
    EXPECT_EQ(arrivals_, 1) << "the splash follows the intro's end";
}

}  // namespace
}  // namespace lumeko::testing
