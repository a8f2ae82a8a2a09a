#include "app/game_app.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "tools/dev_scenes/dev_render_scene.h"
#include "tools/dev_scenes/dev_scenes.h"

namespace app {

void RegisterContent(engine::Engine& engine) {
    tools::RegisterDevScenes(engine);
    tools::RegisterDevRenderScene(engine);
}

int RunGame(const Args& args) {
    engine::Engine engine;
    engine::RenderSettings render;
    render.mode = args.headless ? engine::RenderMode::Headless : engine::RenderMode::Window;
    render.fullscreen = args.fullscreen;
    // A window that cannot open leaves the system headless (logged), so the run goes on.
    const bool windowed = engine::RenderSystem::Install(engine, render).Mode() == engine::RenderMode::Window;
    RegisterContent(engine);
    const std::string scene = args.scene.empty() ? kBootScene : args.scene;
    if (!engine.LoadScene(scene)) {
        std::cerr << "lumeko: no scene named '" << scene << "'\n";
        return 66;
    }

    // Windowed runs follow the wall clock, paced by vsync (the floor only matters when vsync
    // is off). Headless runs with a bounded frame count step a fixed 1/60 s as fast as they
    // can; open-ended headless runs follow the wall clock at 60 frames a second.
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr double kShortestWindowFrame = 1.0 / 240.0;
    int64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.QuitRequested() && (!args.frames || frame < *args.frames)) {
        if (!windowed && args.frames) {
            engine.Step(kFrame);
        } else {
            const double pace = windowed ? kShortestWindowFrame : kFrame;
            std::this_thread::sleep_until(last + std::chrono::duration<double>(pace));
            const auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        ++frame;
    }
    std::cout << "lumeko: ran " << frame << " frames, last scene '" << engine.ActiveSceneName() << "'\n";
    return 0;
}

}  // namespace app
