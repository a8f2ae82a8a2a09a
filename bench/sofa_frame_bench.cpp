// One frame of the sofa scene while the child drags the vacuum over the dust: the whole
// engine step (input, the vacuum's erase and upload, tweens, routines, particles, the headless
// render pass), with the scene's real layout and generated dust. The mouse sweeps the seat in
// rows; when the dust is clear the scene is loaded again outside the timing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/time/clock.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/rooms/living/sofa_dust_mask.h"
#include "game/rooms/living/sofa_scene.h"
#include "game/rooms/living/sofa_vacuum.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SofaRun {
public:
    SofaRun() : engine_(Settings()) {
        const auto data = std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
        engine_.SetService(std::make_unique<engine::Resources>(data));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(engine_, audio);
        engine::RenderSettings render;
        render.mode = engine::RenderMode::Headless;
        engine::RenderSystem::Install(engine_, render);
        engine::Input::Install(engine_);
        RegisterSofaScene(engine_);
    }

    /// Loads the scene, waits for the vacuum and presses it.
    void Start() {
        if (vacuum_ != nullptr) Mouse(engine::InputEvent::Type::MouseUp, grab_);
        vacuum_ = nullptr;
        engine_.LoadScene(SofaScene::kSceneName);
        Step();
        for (int i = 0; i < 600 && !Touchable(); ++i) Step();
        vacuum_ = SofaScene::Instance()->vacuum.Get();
        grab_ = vacuum_->Owner().Position().XY() + engine::Vec2{0, 0.7f};
        Mouse(engine::InputEvent::Type::MouseDown, grab_);
        row_ = 0;
        column_ = 0;
    }

    /// One frame with the pointer moved along the sweep.
    void Frame() {
        // Rows 0.45 apart over the seat, 0.12 a frame, like a child's steady drag.
        const float y = -7.0f + 0.45f * static_cast<float>(row_ % 11);
        const float x = -4.0f + 0.12f * static_cast<float>(column_);
        if (++column_ > 70) {
            column_ = 0;
            ++row_;
        }
        Mouse(engine::InputEvent::Type::MouseMove, engine::Vec2{row_ % 2 == 0 ? x : -x, y} + engine::Vec2{0.85f, 0.4f});
    }

    int Dust() const {
        SofaScene* scene = SofaScene::Instance();
        return scene != nullptr && scene->vacuum && scene->vacuum->dustMask ? scene->vacuum->dustMask->DustCount() : 0;
    }

    bool Dragging() const {
        return SofaScene::Instance() != nullptr && SofaScene::Instance()->_state == SofaScene::State::Vacuum &&
               vacuum_ != nullptr && vacuum_->isPressed;
    }

private:
    static engine::EngineSettings Settings() {
        engine::EngineSettings settings;
        settings.wallClock = std::make_unique<engine::ManualWallClock>();
        settings.randomSeed = 7;
        return settings;
    }
    /// The Vacuum step is set up and the vacuum takes touch.
    bool Touchable() {
        SofaScene* scene = SofaScene::Instance();
        if (scene == nullptr || !scene->vacuum || !scene->IsNextState(SofaScene::State::Cotton) ||
            scene->StepSequence().IsActive())
            return false;
        auto* input = scene->vacuum->Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled() &&
               !Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked();
    }
    void Step() { engine_.Step(kFrame); }
    void Mouse(engine::InputEvent::Type type, engine::Vec2 world) {
        engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine_);
        std::vector<engine::InputEvent> frame;
        engine::InputEvent e;
        e.position = camera->WorldToScreen(engine::Vec3(world)).XY();
        if (type == engine::InputEvent::Type::MouseDown) {
            engine::InputEvent presence;
            presence.type = engine::InputEvent::Type::MousePresence;
            frame.push_back(presence);
        }
        e.type = engine::InputEvent::Type::MouseMove;
        frame.push_back(e);
        if (type != engine::InputEvent::Type::MouseMove) {
            e.type = type;
            frame.push_back(e);
        }
        engine::Input::Get(engine_).Script().RawFrame(std::move(frame));
        Step();
    }

    engine::Engine engine_;
    Vacuum* vacuum_ = nullptr;
    engine::Vec2 grab_{};
    int row_ = 0, column_ = 0;
};

void BM_SofaFrameWhileVacuuming(benchmark::State& state) {
    SofaRun run;
    run.Start();
    int64_t frames = 0, erased = 0, loads = 1;
    int dust = run.Dust();
    for (auto _ : state) {
        if (!run.Dragging()) {
            state.PauseTiming();
            run.Start();
            dust = run.Dust();
            ++loads;
            state.ResumeTiming();
        }
        run.Frame();
        ++frames;
        const int now = run.Dust();
        erased += dust - now;
        dust = now;
    }
    state.SetItemsProcessed(frames);
    // How much real erasing the frames did: dust pixels per frame, and the scene loads it took.
    state.counters["erased_px_per_frame"] = static_cast<double>(erased) / static_cast<double>(frames);
    state.counters["frames_per_load"] = static_cast<double>(frames) / static_cast<double>(loads);
}

}  // namespace

BENCHMARK(BM_SofaFrameWhileVacuuming)->Unit(benchmark::kMicrosecond)->MinTime(3);
