/*
 * Sets up an engine in which the sticker book can be opened, tapped and inspected without a
 * window, real sound or the player's own stored data. The constructor installs the services,
 * resets the statics that outlast an engine and registers the scenes; Open then loads the book and
 * connects scripted taps to its camera. The accessors reach the live scene through
 * RewardScene::Instance, so they need Open first. SoundLog stays alive across loads and records
 * what was played, while Saved and AnalyticsNames read back what the game stored and reported.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/analytics.h"
#include "engine/platform/preference_store.h"
#include "engine/render/camera.h"
#include "framework/input/input_manager.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/reward_scene.h"
#include "game/house/sticker_book_scenes.h"
#include "services/analytics/analytics_manager.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Keeps the key of every sound that starts, on every channel, in the order they started.
class SoundLog final : public engine::Component {
public:
    std::vector<std::string> keys;

    int Count(const std::string& key) const { return static_cast<int>(std::count(keys.begin(), keys.end(), key)); }
    // Forgets the keys but not the seen sources, so a sound still playing is not logged a second
    // time after a clear.
    void Clear() { keys.clear(); }

protected:
    // Polls the channels late in the frame and logs sources it has not met before. Sounds that
    // begin in the same frame are therefore listed in the channel order of the loop below.
    void OnLateFrame() override {
        using Norvu::Module::Sound::ESoundType;
        auto& sound = Norvu::Module::Sound::SoundManager::Instance();
        for (ESoundType type : {ESoundType::Bgm, ESoundType::Narration, ESoundType::Effect, ESoundType::UI}) {
            engine::Object* root = sound.Root(type);
            // A channel without a root object is skipped.
            for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) {
                auto* live = root->Child(i)->GetComponent<Norvu::Module::Sound::SourceObject>();
                // insert reports true just for a new instance id. Using the id instead of the key
                // means that two sources playing the same key count as two starts.
                if (live != nullptr && seen_.insert(live->InstanceId()).second) keys.push_back(live->sourceData.key);
            }
        }
    }

private:
    std::set<int64_t> seen_;
};

/// A headless engine with the game's data, the null audio device, a fresh preference store,
/// ready analytics, the sticker book registered and a stand-in house hub "contents_select".
class StickerBookTest : public ::testing::Test {
protected:
    using InputManager = Norvu::Module::Input::InputManager;

    StickerBookTest() {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep tests that run side by side out of each other's database.
        // Leftovers are removed before the store opens, so each test begins as a first launch.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_sticker_book_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        engine::AnalyticsSettings analytics;
        // No delay before the availability check, which keeps the wait at the end of this
        // constructor short.
        analytics.checkDelaySeconds = 0;
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(analytics));
        // These are statics: without the reset, values from the previous test in this process
        // would leak into this one.
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        RewardScene::TUTORIAL = false;
        engine::Input::Install(*engine_);
        RegisterStickerBookScenes(*engine_);
        // Leaving the book needs a scene to go to; one that is already registered is kept.
        if (!engine_->HasScene("contents_select"))
            engine_->RegisterScene("contents_select", [](engine::Scene& scene) { scene.CreateObject("HouseHub"); });
        engine::Object& logObject = engine_->CreateObject("SoundLog");
        sounds_ = &logObject.AddComponent<SoundLog>();
        // Without this the log would be destroyed by the first scene load, together with what it
        // had recorded.
        engine_->KeepAcrossLoads(logObject);
        auto& analyticsManager = Norvu::Module::Analytics::AnalyticsManager::Instance();
        analyticsManager.Init();
        // Waits in real time, since no engine frames run here. The limit of 10 s keeps the tests
        // from hanging if analytics never becomes available.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!analyticsManager.IsAvailable() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~StickerBookTest() override { std::filesystem::remove_all(folder_); }

    /// Loads the sticker book and runs its first frame.
    void Open() {
        engine_.LoadNow(RewardScene::kSceneName);
        engine_.Step();
        // The camera belongs to the scene just loaded, so it is looked up after the load, on every
        // Open.
        engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(*engine_);
        ASSERT_NE(camera, nullptr);
        engine::Ref<engine::Camera> cameraRef(camera);
        // Holds a Ref, not a raw pointer, because the script outlives the scene. Once the camera
        // is gone the point is passed through unchanged instead of reaching a destroyed object.
        Script().SetWorldToScreen([cameraRef](engine::Vec2 w) {
            return cameraRef ? cameraRef->WorldToScreen(engine::Vec3(w)).XY() : w;
        });
    }
    /// Opens the book and waits until the first greeting has ended and the buttons are on.
    void OpenAndSettle() {
        Open();
        engine_.StepSeconds(6);
    }

    RewardScene& Scene() { return *RewardScene::Instance(); }
    RewardUI& Ui() { return *Scene().rewardUi; }
    RewardStickerbar& Bar() { return *Ui().stickerBar; }
    engine::Vec2 Half() { return Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize(); }

    engine::ScriptedInput& Script() { return engine::Input::Get(*engine_).Script(); }
    /// A tap on the object's world position; the frames of the tap and a few after it run.
    void Tap(const engine::Object& object) { TapAt(object.Position().XY()); }
    void TapAt(engine::Vec2 at) {
        Script().Tap(at, 2);
        engine_.Step(6);
    }
    // The index is not checked: it must lie between 0 and the number of stickers in the bar less
    // one. Pictogram has the same rule.
    RewardSticker& Slot(int index) { return *Bar().stickers[static_cast<size_t>(index)]; }
    RewardButton& Pictogram(int category) { return *Ui().pictograms[static_cast<size_t>(category)]; }

    bool Blocked() { return Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked(); }
    // An input that is missing counts as disabled; an empty list counts as enabled.
    bool InputsEnabled() {
        for (const auto& input : Scene().inputs)
            if (!input || !input->Enabled()) return false;
        return true;
    }
    /// The "GameData" document as stored.
    nlohmann::json Saved() { return nlohmann::json::parse(store_->GetString(DataMNG::kPreferenceKey, "{}")); }
    // Events are stored as JSON text, one object per entry, and their order is kept. An entry
    // without a text "name" makes the conversion throw and fails the test.
    std::vector<std::string> AnalyticsNames() {
        std::vector<std::string> names;
        for (const auto& line : analytics_->Events()) names.push_back(nlohmann::json::parse(line)["name"]);
        return names;
    }
    int ObjectsNamed(const std::string& name) {
        int n = 0;
        CountNamed(engine_->ActiveScene(), name, n);
        return n;
    }

    TestEngine engine_;
    std::filesystem::path folder_;
    // This and the two pointers below own nothing. The objects belong to engine_ and may not be
    // used after it.
    engine::PreferenceStore* store_ = nullptr;
    engine::AnalyticsBackend* analytics_ = nullptr;
    SoundLog* sounds_ = nullptr;

private:
    static void CountNamed(engine::Scene& scene, const std::string& name, int& n) {
        for (int i = 0; i < scene.RootCount(); ++i) CountNamed(*scene.Root(i), name, n);
    }
    static void CountNamed(const engine::Object& object, const std::string& name, int& n) {
        // A destroyed object can still hang in the tree until it is removed; it is skipped with
        // all its children. Active state is not looked at, so hidden objects count.
        if (object.IsDestroyed()) return;
        if (object.Name() == name) ++n;
        for (int i = 0; i < object.ChildCount(); ++i) CountNamed(*object.Child(i), name, n);
    }
};

}  // namespace lumeko::testing
