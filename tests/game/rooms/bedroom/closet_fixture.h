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
#include "engine/platform/preference_store.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/closet_stickerbar.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/paint_masks.h"
#include "game/core/sketch_surface.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/bedroom/closet_duster.h"
#include "game/rooms/bedroom/closet_hanger.h"
#include "game/rooms/bedroom/closet_scene.h"
#include "game/rooms/bedroom/iron_object.h"
#include "game/rooms/bedroom/iron_scene.h"
#include "game/rooms/bedroom/src/closet_layout.h"
#include "game/rooms/bedroom/src/iron_layout.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Both scenes of the closet activity in a headless engine with the data folder, the null audio
/// device and a fresh preference store; "bed_contents" is a bare stand-in unless the real hubs
/// are registered. Layout variants load as "iron_variant" and "closet_variant".
class ClosetActivityTest : public ::testing::Test {
protected:
    explicit ClosetActivityTest(bool withHub = false) : child(engine_) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_closet_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RegisterIronScene(*engine_);
        RegisterClosetScene(*engine_);
        if (withHub)
            RegisterRoomHubScenes(*engine_);
        if (!engine_->HasScene(IronScene::kHubScene))
            engine_->RegisterScene(IronScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("hub_stand_in"); });
    }
    ~ClosetActivityTest() override { std::filesystem::remove_all(folder_); }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_FALSE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked());
    }
    void OpenIron(const iron_layout::Layout& layout) {
        engine_->RegisterScene("iron_variant",
                               [layout](engine::Scene& scene) { iron_layout::Build(scene, layout); });
        Open("iron_variant");
    }
    void OpenCloset(const closet_layout::Layout& layout) {
        engine_->RegisterScene("closet_variant",
                               [layout](engine::Scene& scene) { closet_layout::Build(scene, layout); });
        Open("closet_variant");
    }
    bool SceneIs(const char* name) { return engine_->ActiveSceneName() == name; }
    static bool InputOn(const engine::Component& tool) {
        auto* input = tool.Owner().GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }

    // The ironing board.
    IronScene& Iron() { return *IronScene::Instance(); }
    IronObject& TheIron() { return *Iron().iron; }
    static int Wrinkles(const IronCloth& cloth) {
        return cloth.Surface() ? cloth.Surface()->Unmatched() : -1;
    }
    /// Presses the iron and drives it in rows over the board's cloth until the path ends or the
    /// iron lets go of the finger; then lifts. True when the iron was pressed.
    bool IronRows(bool lift = true, float stepPerFrame = 0.3f) {
        if (!child.WaitForInput(TheIron().Owner()) || !child.Press(TheIron().Owner()))
            return false;
        const engine::Vec2 grab = child.Pointer() - TheIron().Owner().Position().XY();
        const engine::Vec3 c = iron_layout::kClothPlace;
        const engine::Vec2 half = iron_layout::kClothSize * 0.5f;
        bool right = true;
        for (float y = c.y + half.y; y >= c.y - half.y - 0.3f && child.Holding(); y -= 0.5f, right = !right) {
            const float x0 = right ? c.x - half.x : c.x + half.x, x1 = right ? c.x + half.x : c.x - half.x;
            // The pressing point lies just above the iron's origin.
            if (!child.MoveTo(engine::Vec2{x0, y - 0.12f} + grab, stepPerFrame) ||
                !child.MoveTo(engine::Vec2{x1, y - 0.12f} + grab, stepPerFrame))
                break;
        }
        if (lift && child.PointerDown())
            child.Release();
        return true;
    }
    /// Irons the cloth on the board until it is done (countDone moves on).
    void IronClothDone(int index) {
        for (int tries = 0; tries < 4 && Iron().countDone == index; ++tries) {
            ASSERT_TRUE(IronRows());
            child.WaitUntil([this, index] { return Iron().countDone > index || InputOn(TheIron()); });
        }
        ASSERT_TRUE(child.WaitUntil([this, index] { return Iron().countDone > index; }));
    }

    // The closet.
    ClosetScene& Closet() { return *ClosetScene::Instance(); }
    ClosetDuster& Duster() { return *Closet().duster; }
    /// Holds the duster on every patch in turn until it is cleared.
    void DustAll() {
        ASSERT_TRUE(child.WaitForInput(Duster().Owner()));
        ASSERT_TRUE(child.Press(Duster().Owner()));
        const engine::Vec2 grab = child.Pointer() - Duster().Owner().Position().XY();
        // The duster's touch box rises from its origin: put its middle on the patch.
        const engine::Vec2 middle{0, 1.2f};
        for (const auto& dust : Closet().listDust) {
            ASSERT_TRUE(child.MoveTo(dust->Owner().Position().XY() - middle + grab, 0.3f));
            ASSERT_TRUE(
                child.WaitUntil([&] { return dust->nCount == ClosetDust::kDustOffs && dust->_isRemovable; }));
            if (!child.Holding())
                break;
        }
        if (child.PointerDown())
            child.Release();
    }
    /// A copy of kind `index` well inside the bar's window.
    ClosetSticker* InView(int index) {
        ClosetSticker* found = nullptr;
        ClosetStickerbar& bar = *Closet().stickerbar;
        child.WaitUntil([&] {
            for (int i = 0; i < bar.Count(); ++i)
                if (ClosetSticker* item = bar.Sticker(i);
                    item && item->index == index && item->Owner().ActiveInHierarchy() && InputOn(*item) &&
                    std::fabs(item->Owner().Position().y - bar.Owner().Position().y) < 1.6f)
                    found = item;
            return found != nullptr;
        });
        return found;
    }
    /// A free place that takes kind `index`.
    ClosetHanger* FreePlace(int index) {
        for (const auto& place : Closet().listHanger)
            if (place->IsPutAble(index))
                return place.Get();
        return nullptr;
    }
    /// Drags a copy of kind `index` onto `place` by touch and lets it go.
    bool DropOn(int index, ClosetHanger& place) {
        ClosetSticker* item = InView(index);
        return item != nullptr && child.DragOnto(item->Owner(), *place.trPut);
    }
    /// Every item onto a free place of its kind, until the bar hands over.
    void HangAll() {
        // The places take items once the bar is in.
        ASSERT_TRUE(child.WaitUntil([this] { return Closet().listHanger.back()->_collider->Enabled(); }));
        for (int placed = 0; placed < ClosetScene::kTrayEntries && !Closet().stickerbar->HandedOver();
             ++placed) {
            ClosetSticker* next = nullptr;
            ASSERT_TRUE(child.WaitUntil([&] {
                ClosetStickerbar& bar = *Closet().stickerbar;
                for (int i = 0; i < bar.Count() && !next; ++i)
                    if (ClosetSticker* item = bar.Sticker(i);
                        item && item->Owner().ActiveInHierarchy() && InputOn(*item) &&
                        FreePlace(item->index) &&
                        std::fabs(item->Owner().Position().y - bar.Owner().Position().y) < 1.6f)
                        next = item;
                return next != nullptr || bar.HandedOver();
            })) << placed
                << " placed";
            if (!next)
                break;
            ClosetHanger* place = FreePlace(next->index);
            const int before = Closet().stickerbar->Count();
            ASSERT_TRUE(child.DragOnto(next->Owner(), *place->trPut)) << "kind " << next->index;
            ASSERT_TRUE(place->_isDone) << "kind " << next->index << " after " << placed << " placed";
            ASSERT_TRUE(child.WaitUntil([&] { return Closet().stickerbar->Count() < before; }));
        }
    }

    TestEngine engine_;
    ChildPlayer child;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
