#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/analytics.h"
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/rooms/living/frame_pincette.h"
#include "game/rooms/living/frame_scene.h"
#include "services/analytics/analytics_manager.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// What a child does in the photo frame scene, for any test that runs it in `engine` with
/// `child`'s finger.
class FrameGestures {
public:
    using State = FrameScene::State;

    FrameGestures(TestEngine& engine, ChildPlayer& child) : engine_(engine), child(child) {}

    /// Loads "frame" and runs until the screen has opened (AfterFade has run): 1 s by the fade,
    /// 2 s behind a loading screen still up from the last change.
    void Open() {
        engine_.LoadNow(FrameScene::kSceneName);
        engine_.Step();  // the controller's start blocks touch
        ASSERT_NE(Scene(), nullptr);
        ASSERT_TRUE(child.WaitForTouch());
    }
    FrameScene* Scene() { return FrameScene::Instance(); }
    PincetteFrame& Tongs() { return *Scene()->pincette; }
    PincetteFrameFront& Tip() { return *Tongs().front; }
    TrashBinFrame& Bin() { return *Scene()->trashBin; }
    engine::Object& Hand() { return *Scene()->tamiHand; }
    engine::Object& Pane() { return *Scene()->glassNew; }
    engine::Object& Photo(int index) { return Scene()->pictures[static_cast<size_t>(index)]->Owner(); }
    ::Picture& PictureOf(int index) { return *Photo(index).GetComponent<::Picture>(); }
    engine::Object& Shard(int index) { return *engine_->Find("shard_" + std::to_string(index)); }
    static bool InputOn(const engine::Object& object) {
        auto* input = object.GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    static bool EffectAlive(const char* key) {
        return Norvu::Module::Sound::SoundManager::Instance().GetEffectByKey(key) != nullptr;
    }
    /// With the tongs held: moves the pointer until the tip is at `target` and holds it there.
    bool TipTo(engine::Vec2 target) {
        for (int i = 0; i < 3; ++i)
            if (!child.MoveTo(child.Pointer() + (target - Tip().Owner().Position().XY()))) return false;
        child.HoldSteps();
        return true;
    }
    /// An order in which each shard can be reached from below the frame without touching another.
    static constexpr int kPickOrder[TrashBinFrame::kShards] = {3, 4, 5, 0, 1, 2};
    /// Below the frame, where the tip touches no shard.
    static constexpr float kBelowShards = -2.0f;

    /// Carries the tip up to shard `index` from below the frame.
    bool TipToShard(int index) {
        const engine::Vec2 at = Shard(index).Position().XY();
        return TipTo({at.x, kBelowShards}) && TipTo(at);
    }
    /// Picks shard `index` and drops it into the bin.
    bool BinShard(int index) {
        if (!child.Press(Tongs().Owner())) return false;
        const bool picked = TipToShard(index) && Tip().objectGlass.Get() == &Shard(index);
        const bool over = TipTo(Bin().Owner().Position().XY());
        child.Release();
        return picked && over;
    }
    /// Plays the Pincette step to its end; returns once the photos can be touched.
    void ReachPhoto() {
        ASSERT_TRUE(child.WaitForInput(Tongs().Owner()));
        for (int i : kPickOrder) ASSERT_TRUE(BinShard(i)) << "shard " << i;
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Photo; }));
        ASSERT_TRUE(child.WaitForInput(Photo(0)));
        ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
    }
    /// Drops photo `index` onto the frame; returns once the pane can be touched.
    void ReachGlass(int index) {
        ReachPhoto();
        ASSERT_TRUE(child.DragOnto(Photo(index), *Scene()->frame->Owner().Parent()));
        ASSERT_EQ(Scene()->_state, State::Glass);
        ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
        ASSERT_TRUE(child.WaitForInput(Pane()));
    }

protected:
    TestEngine& engine_;
    ChildPlayer& child;
};

/// Owns the engine and the finger ahead of the gestures that use them.
struct FrameTestEngine {
    TestEngine ownEngine_;
    ChildPlayer ownChild_{ownEngine_};
};

/// The photo frame scene loaded directly in a headless engine with the data folder, the null
/// audio device, ready analytics and a fresh preference store; "living_contents" is a bare
/// stand-in. The scene opens by its 1 s fade-in.
class FrameTest : public ::testing::Test, protected FrameTestEngine, public FrameGestures {
protected:
    FrameTest() : FrameGestures(ownEngine_, ownChild_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() / ("lumeko_frame_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        engine::AnalyticsSettings analytics;
        analytics.checkDelaySeconds = 0;
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(analytics));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterFrameScene(*engine_);
        engine_->RegisterScene(FrameScene::kHubScene, [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
        auto& manager = Norvu::Module::Analytics::AnalyticsManager::Instance();
        manager.Init();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!manager.IsAvailable() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~FrameTest() override { std::filesystem::remove_all(folder_); }

    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> names;
        for (const auto& line : analytics_->Events()) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }

    std::filesystem::path folder_;
    engine::AnalyticsBackend* analytics_ = nullptr;
};

}  // namespace lumeko::testing
