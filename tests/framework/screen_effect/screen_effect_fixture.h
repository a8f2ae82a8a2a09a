#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_manager.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/focus.h"
#include "framework/screen_effect/loading_skeleton.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/screen_effect/screen_extension.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine with two empty scenes to load back and forth, and an event log.
class ScreenEffectTest : public ::testing::Test {
protected:
    using Manager = Norvu::Module::ScreenEffect::ScreenEffectManager;

    void SetUp() override {
        for (const char* name : {"scene_a", "scene_b"}) engine_->RegisterScene(name, [](engine::Scene&) {});
        engine_.LoadNow("scene_a");
    }

    Manager& Effects() { return Manager::Instance(); }
    Norvu::Module::ScreenEffect::ScreenExtension& Extension() { return Effects().GetExtension(); }
    bool Blocked() { return Effects().IsTouchBlocked(); }
    /// Loads the other scene (the switch happens at the end of the frame).
    void LoadOther() {
        current_ = current_ == "scene_a" ? "scene_b" : "scene_a";
        engine_.LoadNow(current_);
    }
    /// What the scene loader does at the start of every scene change.
    int KillAllLikeTheLoader() { return engine_->Tweens().KillAll(); }
    std::function<void()> Record(std::string what) {
        return [this, what = std::move(what)] { events_.push_back(what); };
    }

    TestEngine engine_;
    std::string current_ = "scene_a";
    std::vector<std::string> events_;
};

}  // namespace lumeko::testing
