#include "app/game_app.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "engine/core/engine.h"
#include "tools/dev_scenes/dev_scenes.h"

namespace app {

void RegisterContent(engine::Engine& engine) { tools::RegisterDevScenes(engine); }

int RunGame(const Args& args) {
    engine::Engine engine;
    RegisterContent(engine);
    const std::string scene = args.scene.empty() ? kBootScene : args.scene;
    if (!engine.LoadScene(scene)) {
        std::cerr << "lumeko: no scene named '" << scene << "'\n";
        return 66;
    }
    if (!args.headless) std::cerr << "lumeko: no window yet; running headless\n";

    // Headless runs with a bounded frame count step a fixed 1/60 s as fast as they can;
    // open-ended runs follow the wall clock.
    constexpr float kFrame = 1.0f / 60.0f;
    int64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.QuitRequested() && (!args.frames || frame < *args.frames)) {
        if (args.frames) {
            engine.Step(kFrame);
        } else {
            std::this_thread::sleep_until(last + std::chrono::duration<double>(kFrame));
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
