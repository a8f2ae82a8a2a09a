#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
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
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The toilet scene in a headless engine with the data folder, the null audio device and a fresh
/// preference store; "bathroom_contents" is a bare stand-in unless the real hubs are registered.
/// The helpers play each step by touch, as a child would.
class ToiletTest : public ::testing::Test {
protected:
    using State = ToiletScene::State;

    explicit ToiletTest(bool withHub = false) : child(engine_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_toilet_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterToiletScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(ToiletScene::kHubScene))
            engine_->RegisterScene(ToiletScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }
    ~ToiletTest() override { std::filesystem::remove_all(folder_); }

    /// Loads "toilet" and runs until the screen has opened.
    void Open() {
        engine_.LoadNow(ToiletScene::kSceneName);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    ToiletScene* Scene() { return ToiletScene::Instance(); }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }
    /// Whether an effect of the key is playing.
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    /// Until the scene is in `state` and that step's own sequence (tools sliding in) is over.
    void WaitForStep(State state) {
        ASSERT_TRUE(child.WaitUntil([this, state] {
            return Scene()->_state == state && !Scene()->StepSequence().IsActive();
        })) << "step "
            << static_cast<int>(state);
    }
    /// The flies alive now (made, not yet hit).
    std::vector<ToiletFly*> LiveFlies() {
        std::vector<ToiletFly*> flies;
        engine::Scene& scene = engine_->ActiveScene();
        for (int i = 0; i < scene.RootCount(); ++i)
            if (auto* fly = scene.Root(i)->GetComponent<ToiletFly>();
                fly != nullptr && scene.Root(i)->ActiveInHierarchy() && !fly->IsDead())
                flies.push_back(fly);
        return flies;
    }
    /// Where the swatter's head is, from its origin.
    static engine::Vec2 HeadOffset(const ToiletFlyKiller& swatter) {
        return swatter.Owner().Child(0)->Position().XY() - swatter.Owner().Position().XY();
    }
    /// Swats every fly by touch, chasing each with the swatter's head, until the plunge step.
    void SwatAll() {
        ToiletFlyKiller& swatter = *Scene()->flyKiller;
        ASSERT_TRUE(child.Press(swatter.Owner()));
        const engine::Vec2 grab = child.Pointer() - swatter.Owner().Position().XY();
        for (int frames = 0; frames < 60 * 60 && Scene()->_state == State::Fly && child.Holding(); ++frames) {
            std::vector<ToiletFly*> flies = LiveFlies();
            ToiletFly* target = nullptr;
            for (ToiletFly* fly : flies)
                if (std::abs(fly->Owner().Position().x) < 5.5f)
                    target = fly;
            if (target == nullptr) {
                child.Hold(1);
                continue;
            }
            const engine::Vec2 aim = target->Owner().Position().XY() - HeadOffset(swatter) + grab;
            child.MoveTo(aim, 0.25f);
        }
        if (child.PointerDown())
            child.Release();
        ASSERT_EQ(Scene()->_state, State::Plunge);
    }
    /// Hits every fly at once without the swatter: the fly count's own path.
    void KillFliesDirectly() {
        for (int guard = 0; guard < 20 && Scene()->_state == State::Fly; ++guard) {
            for (ToiletFly* fly : LiveFlies())
                fly->Kill();
            engine_.Step();
        }
        ASSERT_EQ(Scene()->_state, State::Plunge);
    }
    engine::Object& Drain() { return *engine_->Find("drain"); }
    /// Carries the plunger onto the drain and waits until it has settled there.
    void StickPlunger() {
        ToiletPlunger& plunger = *Scene()->plunger;
        ASSERT_TRUE(child.WaitForInput(plunger.Owner()));
        ASSERT_TRUE(child.Press(plunger.Owner()));
        const engine::Vec2 grab = child.Pointer() - plunger.Owner().Position().XY();
        const engine::Vec2 cupOnDrain = Drain().Position().XY() + ToiletPlunger::kOnDrain.XY();
        child.MoveTo(cupOnDrain + grab);
        child.HoldSteps();
        if (child.PointerDown())
            child.Release();
        ASSERT_TRUE(plunger.isStick);
        ASSERT_TRUE(child.WaitUntil([&plunger] { return !plunger.IsSettling(); }));
    }
    /// Pulls the stuck plunger up until the ball bursts out.
    void PullToBoom() {
        ToiletPlunger& plunger = *Scene()->plunger;
        ASSERT_TRUE(child.Press(plunger.Owner()));
        child.MoveBy({0, 2 * plunger.UpLength() + 0.6f}, 0.1f);
        if (child.PointerDown())
            child.Release();
        ASSERT_TRUE(plunger.HasBoomed());
    }
    /// Drags the bottle so its nozzle passes over every spray spot until the bottle lets go.
    void SprayAll() {
        ToiletCleaner& bottle = *Scene()->cleaner;
        ASSERT_TRUE(child.Press(bottle.Owner()));
        const engine::Vec2 grab = child.Pointer() - bottle.Owner().Position().XY();
        for (const engine::Vec3& spot : toilet_layout::kSpraySpotsAt) {
            if (!child.Holding())
                break;
            child.MoveTo(spot.XY() - toilet_layout::kNozzle.XY() + grab);
            child.HoldSteps();
        }
        if (child.PointerDown())
            child.Release();
        ASSERT_TRUE(bottle.FillStarted());
    }
    /// Scrubs over the scrub spots in order until the brush lets go.
    void ScrubAll() {
        ToiletBrush& brush = *Scene()->brush;
        ASSERT_TRUE(child.Press(brush.Owner()));
        const engine::Vec2 grab = child.Pointer() - brush.Owner().Position().XY();
        for (const engine::Vec3& spot : toilet_layout::kScrubSpotsAt) {
            if (!child.Holding())
                break;
            child.MoveTo(spot.XY() + grab, 0.15f);
            child.HoldSteps(2);
        }
        if (child.PointerDown())
            child.Release();
    }
    /// The pointer point at `degrees` (0 right, -90 down) and `radius` round the lever's pivot.
    engine::Vec2 AroundPivot(float degrees, float radius = 1.2f) {
        const engine::Vec2 pivot = Scene()->lever->trPivot->Position().XY();
        const float a = degrees * 3.14159265f / 180.0f;
        return pivot + engine::Vec2{std::cos(a), std::sin(a)} * radius;
    }
    /// Turns the lever down past the flush angle.
    void PullLever() {
        ToiletLever& lever = *Scene()->lever;
        ASSERT_TRUE(child.Press(lever.Owner()));
        for (float deg = -5; deg >= -80 && child.Holding(); deg -= 5)
            child.MoveTo(AroundPivot(deg));
        if (child.PointerDown())
            child.Release();
        ASSERT_TRUE(lever.HasFlushed());
    }

    /// From the plunge step on, every step by touch, until the lever has flushed.
    void PlayFromPlungeToFlush() {
        WaitForStep(State::Plunge);
        StickPlunger();
        PullToBoom();
        WaitForStep(State::Cleaner);
        SprayAll();
        WaitForStep(State::Brush);
        ScrubAll();
        WaitForStep(State::Flush);
        PullLever();
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
