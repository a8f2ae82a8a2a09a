#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A developer scene drawn offscreen at full size under a virtual display, with the data folder.
class DevSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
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
        return PixelAtWorld(*engine_, frame, world);
    }

    TestEngine engine_;
    engine::RenderSystem* render_ = nullptr;
};

}  // namespace lumeko::testing
