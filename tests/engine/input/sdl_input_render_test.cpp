/*
 * Pushes raw SDL events into SDL's queue and checks that one engine step carries them into the
 * input service's state for that frame. A finger press and an Escape press go in before the first
 * step, the finger's release before the second. The test skips where there is no display or no GL
 * context.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/render/render_system.h"
#include "tests/support/display.h"
#include "tests/support/test_engine.h"

namespace {

// SDL events pushed into the window's queue come out of the input service in the same frame.
TEST(SdlInputRenderTest, WindowEventsReachTheSnapshot) {
    std::string why;
    if (!lumeko::testing::EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
    lumeko::testing::TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    settings.width = 128;
    settings.height = 72;
    // Input first: the window is still read before the snapshot of the same frame.
    auto& input = engine::Input::Install(*engine);
    auto& render = engine::RenderSystem::Install(*engine, settings);
    if (!render.CanDraw()) GTEST_SKIP() << "no GL context";
    engine::AttachSdlInput(input, render);

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    engine.Step();

    EXPECT_TRUE(input.MousePresent()) << "a desktop window has a mouse";
    ASSERT_EQ(input.TouchCount(), 1);
    // The service hands out small ids of its own: SDL's 77 comes out as 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Began);
    // SDL gives fractions from the top left: 0.25 * 128 = 32, and y is turned up: (1 - 0.75) * 72
    // = 18.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 32);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 18);
    EXPECT_TRUE(input.BackPressed());

    finger.type = SDL_FINGERUP;
    ASSERT_EQ(SDL_PushEvent(&finger), 1);
    engine.Step();
    // An ended touch is still counted in the frame that ends it, so its last phase can be read.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
}

}  // namespace
