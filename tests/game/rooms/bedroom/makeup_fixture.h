#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/platform/preference_store.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/paint_masks.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"
#include "game/rooms/bedroom/src/makeup_layout.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The dressing table in a headless engine with the data folder, the null audio device and a
/// fresh preference store; "bed_contents" is a bare stand-in unless the real hubs are
/// registered. Variants of the layout load as "makeup_variant".
class MakeupTest : public ::testing::Test {
protected:
    static constexpr const char* kVariant = "makeup_variant";

    explicit MakeupTest(bool withHub = false) : child(engine_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_makeup_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterMakeupScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(MakeupScene::kHubScene))
            engine_->RegisterScene(MakeupScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }
    ~MakeupTest() override { std::filesystem::remove_all(folder_); }

    void Open(const std::string& scene = MakeupScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    void OpenVariant(const makeup_layout::Layout& layout) {
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { makeup_layout::Build(scene, layout); });
        Open(kVariant);
    }
    MakeupScene* Scene() { return MakeupScene::Instance(); }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }

    /// Drags `tool` so that its brush point (offset in layer pixels) sweeps the mirror in rows.
    void Sweep(engine::Object& tool, engine::Vec2 offset, float rowGap) {
        ASSERT_TRUE(child.WaitForInput(tool));
        ASSERT_TRUE(child.Press(tool));
        const engine::Vec2 grab = child.Pointer() - tool.Position().XY();
        const engine::Vec2 brush = offset * 0.01f;
        const engine::Vec2 c = makeup_layout::kMirrorCentre.XY();
        bool right = true;
        for (float y = c.y + 1.9f; y >= c.y - 2.0f && child.Holding(); y -= rowGap, right = !right)
            for (float x : {right ? c.x - 2.2f : c.x + 2.2f, right ? c.x + 2.2f : c.x - 2.2f})
                if (!child.MoveTo(engine::Vec2{x, y} - brush + grab, 0.3f))
                    break;
        child.HoldSteps();
        if (child.Holding())
            child.Release();
    }
    void Foam() {
        Sweep(Scene()->cleaner->Owner(), Scene()->cleaner->offset, 0.6f);
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == MakeupScene::Wipe; }));
    }
    void WipeClean() {
        for (int tries = 0; tries < 3 && !Scene()->cloth->mask->IsClear(); ++tries) {
            Sweep(Scene()->cloth->Owner(), Scene()->cloth->offset, 0.45f);
            engine_.StepSeconds(0.6);
        }
        ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == MakeupScene::PutAway; }));
    }
    MakeupObject& FirstLeft(int type) {
        for (auto& item : Scene()->listObjectLeft)
            if (item->type == type)
                return *item;
        throw std::runtime_error("no item of that type left");
    }
    /// Carries `item` over `to` and lets go.
    bool DropAt(MakeupObject& item, engine::Vec2 to) {
        if (!child.WaitForInput(item.Owner()) || !child.Press(item.Owner()))
            return false;
        // The item hangs half a unit under the finger.
        const bool moved = child.MoveTo(to - MakeupObject::kHangOffset.XY());
        child.HoldSteps();
        child.Release();
        return moved;
    }
    void PutAll() {
        while (!Scene()->listObjectLeft.empty()) {
            MakeupObject& item = *Scene()->listObjectLeft.front();
            ASSERT_TRUE(DropAt(item, Scene()->listPosition[item.type]->Owner().Position().XY()));
            engine_.StepSeconds(0.5);
        }
    }
    void PlayAll() {
        Foam();
        WipeClean();
        ASSERT_TRUE(child.WaitUntil([this] {
            return !Scene()->listObjectLeft.empty() &&
                   child.CanTouch(Scene()->listObjectLeft.front()->Owner());
        }));
        PutAll();
        ASSERT_TRUE(
            child.WaitUntil([this] { return Scene() == nullptr || Scene()->nStep == MakeupScene::Finish; }));
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
