#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/support/display.h"
#include "tests/support/pixels.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A developer scene drawn offscreen at full size under a virtual display, with the data folder.
class DevSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
        engine::RenderSettings settings;
        settings.mode = engine::RenderMode::Offscreen;
        render_ = &engine::RenderSystem::Install(*engine_, settings);
        if (!render_->CanDraw()) GTEST_SKIP() << "no OpenGL context";
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
    }

    void Load(const std::function<void(engine::Engine&)>& registerScene, const std::string& name) {
        registerScene(*engine_);
        engine_.LoadNow(name);
    }

    /// Reads the last drawn frame; the pixel under a world point seen by the scene's camera.
    engine::Rgba8 At(const engine::Image& frame, engine::Vec2 world) {
        auto* camera = engine_->FindFirst<engine::Camera>();
        const engine::Vec3 s = camera->WorldToScreen(engine::Vec3(world));
        return frame.At(static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
    }

    TestEngine engine_;
    engine::RenderSystem* render_ = nullptr;
};

}  // namespace lumeko::testing
