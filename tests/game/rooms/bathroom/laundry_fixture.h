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
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/laundry_sorting.h"
#include "game/rooms/bathroom/laundry_stickerbar.h"
#include "game/rooms/bathroom/src/laundry_layout.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The washing machine scene in a headless engine with the data folder and the null audio
/// device; "hanging" and the hub are bare stand-ins unless the real hubs are registered.
class LaundryTest : public ::testing::Test {
protected:
    using State = LaundryScene::State;
    static constexpr const char* kVariant = "laundry_variant";

    explicit LaundryTest(bool withHub = false) : child(engine_, 60) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_laundry_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterLaundryScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        for (const char* name : {LaundryScene::kHubScene, LaundryScene::kNextScene})
            if (!engine_->HasScene(name))
                engine_->RegisterScene(name, [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }
    ~LaundryTest() override { std::filesystem::remove_all(folder_); }

    void Open(const std::string& scene = LaundryScene::kSceneName) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_NE(Scene(), nullptr);
    }
    LaundryScene* Scene() { return LaundryScene::Instance(); }
    LaundryBasket& Basket(bool white) { return *Scene()->listBasket[white ? 0 : 1]; }
    LaundryCloth& NextCloth() { return *Scene()->listCloth.front()->Owner().GetComponent<LaundryCloth>(); }
    LaundrySticker& Box(bool white) { return *Scene()->stickerbar->listSticker[white ? 0 : 1]; }

    /// Carries `tool` to `world` (its centre) and lets go.
    bool CarryTo(const engine::Object& tool, engine::Vec2 world) {
        if (!child.Press(tool))
            return false;
        const engine::Vec2 grab = child.Pointer() - tool.Position().XY();
        child.MoveTo(world + grab);
        child.HoldSteps();
        child.Release();
        return true;
    }
    bool SortNext(bool intoOwnBasket = true) {
        LaundryCloth& cloth = NextCloth();
        if (!child.WaitForInput(cloth.Owner()))
            return false;
        const bool white = intoOwnBasket ? cloth.isWhite : !cloth.isWhite;
        return CarryTo(cloth.Owner(), Basket(white).Owner().Position().XY() + engine::Vec2{0, 0.4f});
    }
    bool SortAll() {
        while (!Scene()->listCloth.empty())
            if (!SortNext())
                return false;
        return child.WaitUntil([this] { return Scene()->_state == State::Put; });
    }
    /// A pile into the machine, then its detergent and the button; until the wash is over.
    bool Wash(bool white) {
        LaundryPile& pile = *Basket(white).pile;
        if (!child.WaitForInput(pile.Owner()) ||
            !CarryTo(pile.Owner(), Scene()->machine->Owner().Position().XY()))
            return false;
        if (!child.WaitUntil([this] { return Scene()->_state == State::Powder; })) {
            ADD_FAILURE() << "the pile never went in";
            return false;
        }
        LaundrySticker& box = Box(white);
        if (!child.WaitForInput(box.Owner()) ||
            !CarryTo(box.Owner(), Scene()->machine->Owner().Position().XY()))
            return false;
        if (!child.WaitUntil([this] { return Scene()->_state == State::Button; })) {
            ADD_FAILURE() << "the detergent never poured";
            return false;
        }
        // The button drops the press at once (its input goes off), so the count tells.
        LaundryButton& button = *Scene()->button;
        const int before = button._count;
        child.Tap(button.Owner());
        return button._count == before + 1;
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
};

}  // namespace lumeko::testing
