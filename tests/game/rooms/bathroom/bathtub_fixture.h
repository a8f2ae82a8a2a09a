#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bathroom/bathtub_mop.h"
#include "game/rooms/bathroom/bathtub_plug.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/bathtub_toy.h"
#include "game/rooms/bathroom/src/bathtub_layout.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The bathtub scene in a headless engine with the data folder, the null audio device and a
/// fresh preference store; "bathroom_contents" is a bare stand-in unless the real hubs are
/// registered. Variants of the layout load as "bathtub_variant".
class BathtubTest : public ::testing::Test {
protected:
    using State = BathtubScene::State;
    static constexpr const char* kVariant = "bathtub_variant";

    explicit BathtubTest(bool withHub = false) : child(engine_, 60) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_bathtub_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterBathtubScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(BathtubScene::kHubScene))
            engine_->RegisterScene(BathtubScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }
    ~BathtubTest() override { std::filesystem::remove_all(folder_); }

    void Open(const std::string& scene = BathtubScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    void OpenVariant(const bathtub_layout::Layout& layout) {
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { bathtub_layout::Build(scene, layout); });
        Open(kVariant);
    }
    BathtubScene* Scene() { return BathtubScene::Instance(); }
    BathtubMop& Mop() { return *Scene()->mop; }
    BathtubPlug& Plug() { return *Scene()->inputPlug->Owner().GetComponent<BathtubPlug>(); }
    float CameraY() { return Norvu::Module::ScreenEffect::FindMainCamera(*engine_)->Owner().Position().y; }
    /// The water spots of the scene, by name.
    std::vector<engine::Object*> Spots() {
        std::vector<engine::Object*> spots;
        for (int i = 0; i < BathtubScene::kWaterSpots; ++i)
            if (engine::Object* spot = engine_->Find("water_spot_" + std::to_string(i)))
                spots.push_back(spot);
        return spots;
    }

    /// Wipes every spot with the towel by touch, one drag from spot to spot.
    bool DryFloor() {
        if (!child.Press(Mop().Owner()))
            return false;
        const engine::Vec2 grab = child.Pointer() - Mop().Owner().Position().XY();
        for (engine::Object* spot : Spots()) {
            if (!child.Holding())
                break;
            child.MoveTo(spot->Position().XY() + grab);
            child.HoldSteps();
        }
        child.Release();
        return child.WaitUntil([this] { return Scene()->_state == State::Drain; });
    }
    /// Pulls the plug up by `dy` world units from its centre, held there.
    bool PullPlug(float dy) {
        if (!child.Press(Plug().Owner()))
            return false;
        child.MoveBy({0, dy}, 0.05f);
        return true;
    }
    /// Until the toys can be taken.
    bool WaitForToys() {
        return child.WaitUntil([this] { return Scene()->_state == State::Toy; }) &&
               child.WaitForInput(Scene()->listToy.front()->Owner());
    }
    /// Carries a toy onto the basket and lets go.
    bool DropInBasket(BathtubToy& toy) {
        if (!child.Press(toy.Owner()))
            return false;
        const engine::Vec2 grab = child.Pointer() - toy.Owner().Position().XY();
        child.MoveTo(Scene()->basket->Owner().Position().XY() + engine::Vec2{0, 0.3f} + grab);
        child.HoldSteps();
        child.Release();
        return true;
    }
    /// Every step by touch, up to the last toy dropped.
    void PlayToTheLastToy() {
        ASSERT_TRUE(DryFloor());
        ASSERT_TRUE(child.WaitForInput(Plug().Owner()));
        ASSERT_TRUE(PullPlug(2.0f));
        child.Release();
        ASSERT_TRUE(WaitForToys());
        while (!Scene()->listToy.empty()) {
            BathtubToy& toy = *Scene()->listToy.front();
            ASSERT_TRUE(child.WaitForInput(toy.Owner()));
            ASSERT_TRUE(DropInBasket(toy)) << toy.Owner().Name();
        }
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
