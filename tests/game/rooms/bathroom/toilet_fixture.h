/*
 * Sets up the toilet scene on a simulated device and gives its tests short ways to play and
 * inspect it. The constructor only registers scenes; a test calls Open() to load one, and Scene()
 * and the step helpers depend on that. Most helpers pass their work to toilet_play with the shared
 * child, so the moves themselves are kept in one place.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bathroom/toilet_brush.h"
#include "game/rooms/bathroom/toilet_cleaner.h"
#include "game/rooms/bathroom/toilet_fly.h"
#include "game/rooms/bathroom/toilet_layout.h"
#include "game/rooms/bathroom/toilet_lever.h"
#include "game/rooms/bathroom/toilet_plunger.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "tests/game/rooms/bathroom/toilet_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The toilet scene on a game device (tests/support/game_device.h); "bathroom_contents" is a bare
/// stand-in unless the real hubs are registered. The helpers play each step by touch, as a child
/// would (tests/game/rooms/bathroom/toilet_play.h).
class ToiletTest : public ::testing::Test {
protected:
    using State = ToiletScene::State;

    explicit ToiletTest(bool withHub = false) : device_(engine_, "toilet"), child(engine_) {
        RegisterToiletScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(ToiletScene::kHubScene))
            engine_->RegisterScene(ToiletScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads "toilet" and runs until the screen has opened.
    void Open() {
        engine_.LoadNow(ToiletScene::kSceneName);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        // Touch is blocked while the screen opens, so a press made before this point would not
        // count.
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    ToiletScene* Scene() { return ToiletScene::Instance(); }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }
    /// Whether an effect of the key is playing.
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }
    // False covers two cases: the tool has no UserInput at all, or it has one that is disabled or
    // sits on an inactive object.
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    void WaitForStep(State state) { toilet_play::WaitForStep(child, state); }
    std::vector<ToiletFly*> LiveFlies() { return toilet_play::LiveFlies(child); }
    static engine::Vec2 HeadOffset(const ToiletFlyKiller& swatter) {
        return toilet_play::HeadOffset(swatter);
    }
    void SwatAll() { toilet_play::SwatAll(child); }
    /// Hits every fly at once without the swatter: the fly count's own path.
    void KillFliesDirectly() {
        // A kill can bring a new fly, so one pass is not enough. With four flies at the start and
        // one more for each of the first six kills, the passes hit 4, 4 and 2 flies; the limit of
        // 20 only stops a count that doesn't advance.
        for (int guard = 0; guard < 20 && Scene()->_state == State::Fly; ++guard) {
            // LiveFlies returns a separate list, so flies made by Kill() don't disturb this loop
            // and wait for the next pass.
            for (ToiletFly* fly : LiveFlies())
                fly->Kill();
            engine_.Step();
        }
        ASSERT_EQ(Scene()->_state, State::Plunge);
    }
    // Needs a loaded scene with an object named "drain", since the result is dereferenced
    // directly.
    engine::Object& Drain() { return *engine_->Find("drain"); }
    void StickPlunger() { toilet_play::StickPlunger(child); }
    void PullToBoom() { toilet_play::PullToBoom(child); }
    engine::Vec2 AroundPivot(float degrees, float radius = 1.2f) {
        return toilet_play::AroundPivot(degrees, radius);
    }
    void PlayFromPlungeToFlush() { toilet_play::PlayFromPlungeToFlush(child); }

    // The order matters: members are built from top to bottom, device_ and child take engine_, and
    // store_ points into device_. Destruction runs in reverse, so the engine outlives both.
    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::PreferenceStore* store_ = &device_.Store();
};

}  // namespace lumeko::testing
