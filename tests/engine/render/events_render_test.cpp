/*
 * Checks the engine's step against real SDL: one test pushes events into SDL's queue and watches
 * them arrive at the sink, the other opens a small window and reads its pixels back. Both step the
 * engine before they check, and the window test is skipped when there is no display.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

TEST_F(RenderFixture, QuitEventEndsTheLoopAndEveryEventReachesTheSink) {
    std::vector<Uint32> seen;
    // SDL can queue events of its own, such as window changes, so the sink keeps just the two
    // pushed types and the exact list comparisons below stay valid.
    render_->SetEventSink([&](const SDL_Event& e) {
        if (e.type == SDL_QUIT || e.type == SDL_USEREVENT) seen.push_back(e.type);
    });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&user), 1);
    engine_.Step();
    EXPECT_FALSE(engine_->QuitRequested()) << "other events are only passed on";
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_USEREVENT}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    engine_.Step();
    EXPECT_TRUE(engine_->QuitRequested());
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_USEREVENT, SDL_QUIT}));
}

}  // namespace
}  // namespace lumeko::testing

namespace lumeko::testing {
namespace {

// The visible window path: draws into its target, presents, and follows a resize.
TEST(WindowRenderTest, WindowDrawsPresentsAndResizes) {
    std::string why;
    if (!EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
    TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Window;
    settings.width = 160;
    settings.height = 90;
    settings.vsync = false;
    auto& render = engine::RenderSystem::Install(*engine, settings);
    // Install can come back in another mode than the one asked for, so the mode is read back
    // before pixels are checked.
    if (render.Mode() != engine::RenderMode::Window) GTEST_SKIP() << "no window could be opened";
    auto& camera = engine->CreateObject("camera").AddComponent<engine::Camera>();
    camera.SetBackground({1, 0, 0, 1});
    engine.Step(2);
    engine::Image frame;
    ASSERT_TRUE(render.ReadPixels(frame));
    EXPECT_EQ(frame.width, 160);
    EXPECT_TRUE(Near(frame.At(80, 45), {255, 0, 0, 255}));

    render.SetSize(120, 120);
    engine.Step(2);
    EXPECT_EQ(render.Width(), 120);
    // 120 / 120 gives 1; a camera still on the old size would give 160 / 90, about 1.78.
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    ASSERT_TRUE(render.ReadPixels(frame));
    EXPECT_EQ(frame.height, 120);
}

}  // namespace
}  // namespace lumeko::testing
