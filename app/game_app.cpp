#include "app/game_app.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "app/platform_setup.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/http.h"
#include "engine/render/render_system.h"
#include "engine/ui/input_feed.h"
#include "services/native/native_manager.h"
#include "shell/content/product_content.h"
#include "shell/popup/sample_scene.h"
#include "tools/dev_scenes/dev_scenes.h"

namespace app {
namespace {

// LUMEKO_DATA overrides the data folder of the source tree the program was built from.
std::filesystem::path DataRoot() {
    if (const char* dir = std::getenv("LUMEKO_DATA"); dir != nullptr && *dir != '\0')
        return dir;
    return LUMEKO_DATA_DIR;
}

}  // namespace

void RegisterContent(engine::Engine& engine) {
    RegisterProductContent(engine);
    tools::RegisterDevScenes(engine);
    Norvu::Module::Popup::RegisterPopupSampleScene(engine);
}

int RunGame(const Args& args) {
    const auto started = std::chrono::steady_clock::now();
    engine::Engine engine;
    engine::RenderSettings render;
    render.mode = args.headless ? engine::RenderMode::Headless : engine::RenderMode::Window;
    render.fullscreen = args.fullscreen;
    // A window that cannot open leaves the system headless (logged), so the run goes on.
    engine::RenderSystem& renderSystem = engine::RenderSystem::Install(engine, render);
    const bool windowed = renderSystem.Mode() == engine::RenderMode::Window;
    engine::AttachSdlInput(engine::Input::Install(engine), renderSystem);
    engine::FeedUiFromInput(engine);
    engine::Resources::Install(engine, DataRoot());
    InstallPlatform(engine, args);
    Norvu::Module::Native::InstallDesktop(engine);
    RegisterContent(engine);
    const std::string scene = args.scene.empty() ? kBootScene : args.scene;
    if (!engine.LoadScene(scene)) {
        std::cerr << "lumeko: no scene named '" << scene << "'\n";
        return 66;
    }

    // Screenshot runs and headless runs with a bounded frame count step a fixed 1/60 s, so the
    // same command gives the same picture. Other windowed runs follow the wall clock, paced by vsync (the
    // floor only matters when vsync is off). Open-ended headless runs follow the wall clock at 60 frames a
    // second.
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr double kShortestWindowFrame = 1.0 / 240.0;
    constexpr int kNetworkWaitMs = 5;
    int64_t frame = 0;
    auto last = std::chrono::steady_clock::now();
    std::string shownScene;
    while (!engine.QuitRequested() && (!args.frames || frame < *args.frames)) {
        if (args.frames && (!windowed || !args.screenshot.empty())) {
            // Fixed steps outrun the network by far: give answers in flight a moment first, so
            // a start-up chain of requests lands within the frame count as it would in play.
            if (auto* http = engine.FindService<engine::HttpClient>())
                http->Wait(kNetworkWaitMs);
            engine.Step(kFrame);
        } else {
            const double pace = windowed ? kShortestWindowFrame : kFrame;
            std::this_thread::sleep_until(last + std::chrono::duration<double>(pace));
            const auto now = std::chrono::steady_clock::now();
            engine.Step(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        ++frame;
        if (args.reportScenes && engine.ActiveSceneName() != shownScene) {
            shownScene = engine.ActiveSceneName();
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            std::cout << "lumeko: scene '" << shownScene << "' first frame at " << ms.count() << " ms"
                      << std::endl;
        }
    }
    if (!args.screenshot.empty()) {
        auto* render = engine.FindService<engine::RenderSystem>();
        if (!windowed || render == nullptr || !render->SaveScreenshot(args.screenshot)) {
            std::cerr << "lumeko: could not save the screenshot " << args.screenshot << "\n";
            return 1;
        }
    }
    std::cout << "lumeko: ran " << frame << " frames, last scene '" << engine.ActiveSceneName() << "'\n";
    return 0;
}

}  // namespace app
