/*
 * Measures sprite rendering in two ways over the same moving scene. BM_Frame times whole engine
 * steps with an offscreen target and needs a display, while BM_BuildDrawList runs headless and
 * times just the ordering of sprites and the filling of a draw list. Both move the sprites before
 * each pass, so the positions differ from frame to frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

// A scene of `count` moving 64 x 64 px sprites over `textures` textures, interleaved so that
// sorting order, not creation order, decides how well they batch.
struct SpriteScene {
    engine::Engine engine;
    std::vector<engine::Object*> objects;

    SpriteScene(engine::RenderMode mode, int count, int textures) {
        engine::RenderSettings settings;
        settings.mode = mode;
        engine::RenderSystem::Install(engine, settings);
        engine.CreateObject("camera").AddComponent<engine::Camera>();
        std::vector<engine::Sprite> sprites;
        for (int t = 0; t < textures; ++t) {
            // Gives each texture its own red value: with 8 textures, t = 0 gives 40 and t = 7
            // gives 40 + 1400 / 8 = 215. As t stays below textures, the value stays below 240 and
            // fits the byte.
            const auto shade = static_cast<uint8_t>(40 + 200 * t / std::max(textures, 1));
            sprites.push_back(engine::Sprite::FromTexture(
                engine::Texture::Create(engine::Image(64, 64, {shade, 120, 200, 230}))));
        }
        for (int i = 0; i < count; ++i) {
            engine::Object& o = engine.CreateObject("s" + std::to_string(i));
            auto& r = o.AddComponent<engine::SpriteRenderer>(sprites[static_cast<size_t>(i % textures)]);
            // The order equals the texture index, so sorting brings sprites of one texture
            // together. With 8 textures, sprites 0, 8 and 16 share texture 0 and order 0, though
            // they were created far apart.
            r.SetSortingOrder(i % textures);
            objects.push_back(&o);
        }
        Move(0);
    }

    void Move(int frame) {
        for (size_t i = 0; i < objects.size(); ++i) {
            // Sprites are 0.37 apart in phase and advance 0.02 a frame, so the same frame number
            // gives the same layout in every run.
            const float a = static_cast<float>(i) * 0.37f + static_cast<float>(frame) * 0.02f;
            objects[i]->SetPosition({6.0f * std::sin(a), 3.3f * std::cos(a * 1.3f), 0});
        }
    }
};

// SkipWithError only marks the run as failed, so the caller must return when this gives false.
bool HaveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return true;
    state.SkipWithError("needs an X display: run under Xvfb (Xvfb :99 & DISPLAY=:99)");
    return false;
}

// A whole frame as the game runs it, at 1280 x 720 offscreen.
void BM_Frame(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    SpriteScene scene(engine::RenderMode::Offscreen, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto* render = scene.engine.FindService<engine::RenderSystem>();
    // Can be asked only once the scene has installed the render system.
    if (!render->CanDraw()) {
        state.SkipWithError("no GL context");
        return;
    }
    int frame = 0;
    engine::Image pixels;
    for (auto _ : state) {
        scene.Move(++frame);
        scene.engine.Step(1.0f / 60.0f);
        // Reading back waits for the software rasteriser, so real time covers the whole frame.
        if (state.range(2) != 0) render->ReadPixels(pixels);
    }
    // Read after the loop, so these describe the last frame and not a total.
    state.counters["drawCalls"] = render->Stats().drawCalls;
    state.counters["renderers"] = render->Stats().renderers;
}
// The last two runs differ in finish alone, so comparing them shows what waiting for the pixels
// adds.
BENCHMARK(BM_Frame)
    ->ArgNames({"sprites", "textures", "finish"})
    ->Args({500, 1, 0})
    ->Args({500, 8, 0})
    ->Args({500, 8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CPU side alone: gather, cull, sort and build the draw list for one camera.
void BM_BuildDrawList(benchmark::State& state) {
    SpriteScene scene(engine::RenderMode::Headless, static_cast<int>(state.range(0)), 8);
    auto* camera = scene.engine.FindFirst<engine::Camera>();
    // order and list live outside the loop and are used again for each pass, as they would be from
    // frame to frame.
    std::vector<engine::Renderer*> order;
    engine::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        scene.Move(++frame);
        engine::CollectDrawOrder(scene.engine, *camera, order);
        list.Clear();
        for (const auto* r : order) {
            // The state is set before Submit so that the renderer's vertices are added under its
            // own material and mask setting.
            list.SetState(r->GetMaterial().get(), r->GetMaskInteraction());
            r->Submit(list);
        }
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Counts the batches of the last pass, since the list is cleared at the start of each one.
    state.counters["batches"] = static_cast<double>(list.Batches().size());
}
BENCHMARK(BM_BuildDrawList)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
