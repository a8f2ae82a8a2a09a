#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "framework/input/user_input.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "game/house/contents_family.h"
#include "game/house/contents_select.h"
#include "game/house/contents_sticker_tutorial.h"
#include "game/house/contents_tami.h"
#include "game/house/house_hub_scenes.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {

/// The house hub and the intro as authored, with empty stand-ins for the scenes they lead to.
class HouseTest : public GameCoreTest {
protected:
    using ESoundType = Norvu::Module::Sound::ESoundType;

    void SetUp() override {
        Store();
        RegisterHouseHubScenes(*engine_);
        for (const char* name : {"3.Home", "reward", "mini_menu", "living_contents", "kitchen_contents"})
            engine_->RegisterScene(name, [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Runs as a debug or a release build (the developer buttons exist only in debug builds).
    void SetDebugBuild(bool debug) {
        engine::ApplicationSettings settings;
        settings.debugBuild = debug;
        settings.persistentDataPath = folder_ / "app";
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
    }

    /// Loads the hub and runs until its screen has opened (AfterFade has just run).
    ContentsSelect& Arrive() {
        engine_.LoadNow(ContentsSelect::kSceneName);
        engine_.Step();
        engine_.StepSeconds(ContentsSelect::kFadeInSeconds);
        ContentsSelect* hub = ContentsSelect::Instance();
        EXPECT_NE(hub, nullptr);
        return *hub;
    }
    ContentsSelect& Hub() { return *ContentsSelect::Instance(); }

    std::string PlaceAnimation(int room) { return Hub().places[static_cast<size_t>(room)]->CurrentAnimationName(0); }
    bool PlaceEnabled(int room) {
        engine::Object& place = Hub().places[static_cast<size_t>(room)]->Owner();
        return place.GetComponent<Norvu::Module::Input::UserInput>()->Enabled();
    }
    /// Every place, the lead character and the playground entry take taps.
    bool AllTappable() {
        bool all = true;
        for (int room = 0; room < ContentsSelect::kRoomCount; ++room) all = all && PlaceEnabled(room);
        auto enabled = [](engine::Component& c) {
            return c.Owner().GetComponent<Norvu::Module::Input::UserInput>()->Enabled();
        };
        return all && enabled(*Hub().tami) && enabled(*Hub().miniGame);
    }
    bool NoneTappable() {
        bool none = true;
        for (int room = 0; room < ContentsSelect::kRoomCount; ++room) none = none && !PlaceEnabled(room);
        return none;
    }
    std::string TamiAnimation() { return Hub().tami->rendering->GetAnimationName(); }

    bool Live(ESoundType type, const std::string& key) {
        engine::Object* root = SoundManager::Instance().Root(type);
        for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) {
            auto* sound = root->Child(i)->GetComponent<Norvu::Module::Sound::SourceObject>();
            if (sound != nullptr && sound->sourceData.key == key) return true;
        }
        return false;
    }

    /// The progress as stored under "GameData" right now.
    DataMNG Stored() {
        DataMNG stored;
        EXPECT_TRUE(DataMNG::FromJson(Store().GetString(DataMNG::kPreferenceKey), stored));
        return stored;
    }

    /// Taps a world point of the hub through the touch input.
    void TapWorld(engine::Vec3 point) {
        engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
        auto* camera = engine_->Find("Main Camera")->GetComponent<engine::Camera>();
        script.SetWorldToScreen([camera](engine::Vec2 w) { return camera->WorldToScreen(engine::Vec3(w)).XY(); });
        script.Tap(point.XY(), 3, engine::PointerKind::Mouse);
        engine_.Step(6);
    }
    /// Presses and releases a UI button as a finger would.
    void PressUi(size_t entry) {
        auto& button = *Hub().uiButtons[entry];
        button.OnPointerDown({});
        button.OnPointerUp({});
        engine_.StepSeconds(0.1);
    }
};

}  // namespace lumeko::testing
