#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/rooms/kitchen/sterilizer_button.h"
#include "game/rooms/kitchen/sterilizer_head.h"
#include "game/rooms/kitchen/sterilizer_scene.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The sterilizer scene loaded directly in a headless engine with the data folder, the null
/// audio device and a fresh preference store; "shelf" and "kitchen_contents" are bare stand-ins.
/// The scene opens by its 1 s fade-in.
class SterilizerTest : public ::testing::Test {
protected:
    using State = SterilizerScene::State;

    SterilizerTest() : device_(engine_, "sterilizer"), child(engine_) {
        RegisterSterilizerScene(*engine_);
        for (const char* name : {SterilizerScene::kNextScene, SterilizerScene::kHubScene})
            engine_->RegisterScene(name, [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads "sterilizer" and runs until the screen has opened (AfterFade has run).
    void Open() {
        engine_.LoadNow(SterilizerScene::kSceneName);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    SterilizerScene* Scene() { return SterilizerScene::Instance(); }
    engine::SkeletonAnimation& DoorAnimation() { return *Scene()->animHead; }
    SterilizerHead& Door() { return *DoorAnimation().Owner().GetComponent<SterilizerHead>(); }
    BtnSterilizer& Button() { return *Scene()->btn; }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }
    /// The door's place in its "close" animation, 0 open .. 1 shut; -1 on another animation.
    float CloseFraction() {
        if (DoorAnimation().CurrentAnimationName(0) != SterilizerHead::kClose)
            return -1;
        return DoorAnimation().TrackTime(0) / DoorAnimation().CurrentDuration(0);
    }
    /// Until the first guide is over: the door stands still, open, and takes a finger.
    void WaitForStillDoor() {
        ASSERT_TRUE(child.WaitForInput(Door().Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return DoorAnimation().TimeScale() == 0; }));
    }
    /// Presses the door and pulls the finger by `dy` world units (negative: down), held there.
    bool PullDoor(float dy) {
        if (!child.Press(Door().Owner()))
            return false;
        return child.MoveBy({0, dy}, 0.05f);
    }
    /// Pulls the door shut and waits for the Close step.
    void CloseDoor() {
        WaitForStillDoor();
        ASSERT_TRUE(child.Press(Door().Owner()));
        child.MoveBy({0, -2.4f}, 0.1f);
        EXPECT_FALSE(child.Holding()) << "the door lets go of the finger once pulled far enough";
        child.Release();
        ASSERT_TRUE(child.WaitUntil([] { return SterilizerScene::state == State::Close; }));
    }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
};

}  // namespace lumeko::testing
