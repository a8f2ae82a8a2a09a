#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/analytics.h"
#include "framework/input/user_input.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/house/room_hub_scenes.h"
#include "game/rooms/playroom/rug_scene.h"
#include "game/rooms/playroom/rug_tools.h"
#include "game/rooms/playroom/tent_scene.h"
#include "game/rooms/playroom/tent_tools.h"
#include "services/analytics/analytics_manager.h"
#include "tests/game/rooms/playroom/tent_play.h"
#include "tests/support/child_player.h"
#include "tests/support/game_device.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// The rug and tent scenes, real, in a headless engine with the data folder, the null audio
/// device, a fresh preference store and analytics that record; "kids_contents" is a bare
/// stand-in unless the real hubs are asked for.
class TentActivityTest : public ::testing::Test {
protected:
    explicit TentActivityTest(bool withHubs = false) : device_(engine_, "tent"), child(engine_, 60) {
        engine::AnalyticsSettings settings;
        settings.checkDelaySeconds = 0;
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(settings));
        auto& manager = Norvu::Module::Analytics::AnalyticsManager::Instance();
        manager.Init();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!manager.IsAvailable() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        RegisterRugScene(*engine_);
        RegisterTentScene(*engine_);
        if (withHubs)
            RegisterRoomHubScenes(*engine_);
        else
            engine_->RegisterScene(RugScene::kHubScene,
                                   [](engine::Scene& scene) { scene.CreateObject("stand_in"); });
    }

    /// Loads `scene` and runs until its screen has opened and touch is free.
    void Open(const std::string& scene) {
        engine_.LoadNow(scene);
        engine_.StepSeconds(1.05);
        ASSERT_TRUE(child.WaitForTouch());
    }
    bool SceneIs(const std::string& name) { return engine_->ActiveSceneName() == name; }
    static bool InputOn(const engine::Object& object) {
        auto* input = object.GetComponent<Norvu::Module::Input::UserInput>();
        return input != nullptr && input->IsActiveAndEnabled();
    }
    /// Names of the analytics events logged so far, oldest first.
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        for (const auto& line : analytics_->Events())
            names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    /// Keys of the effect-channel sounds alive now, in the order they started.
    static std::vector<std::string> Effects() {
        std::vector<std::string> keys;
        engine::Object* root =
            Norvu::Module::Sound::SoundManager::Instance().Root(Norvu::Module::Sound::ESoundType::Effect);
        for (int i = 0; root != nullptr && i < root->ChildCount(); ++i)
            if (auto* source = root->Child(i)->GetComponent<Norvu::Module::Sound::SourceObject>())
                keys.push_back(source->sourceData.key);
        return keys;
    }

    /// Whether one of a data check's problem lines names `list`.
    static bool Names(const std::vector<std::string>& problems, const std::string& list) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(list) != std::string::npos; });
    }

    RugScene& Rug() { return *RugScene::Instance(); }
    TentScene& Tent() { return *TentScene::Instance(); }

    TestEngine engine_;
    GameDevice device_;
    ChildPlayer child;
    engine::AnalyticsBackend* analytics_ = nullptr;
};

}  // namespace lumeko::testing
