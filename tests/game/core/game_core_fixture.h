/*
 * Sets up what the game core tests share: a scene controller that records its hooks, and a fixture
 * with an engine, resources, silent audio and a temporary folder for preferences. AddScene
 * registers scenes whose controllers write into the fixture's events_, so a test can load scenes
 * and then compare the order of the hooks. The small query methods read the loading screen, the
 * fade and the music from the live managers rather than keep copies. The preference store is
 * created on the first call of Store(), so a test that loads saved data calls it beforehand.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/preference_store.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/scene_mng.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A scene controller that records its hooks; its hint pulses `tool` and plays `guideKey`.
class RecordingScene : public SceneMNG {
public:
    // Points to a list owned by someone else, here the fixture. While it is null the hooks run
    // without being recorded.
    std::vector<std::string>* events = nullptr;
    // May stay empty, in which case the hint gets no steps beyond those of the base class.
    engine::Ref<engine::Object> tool;
    std::string guideKey = "living_1_glass_guide";
    int guidePlays = 0;

    // The base class runs first, so the note means that its part of the hook is finished.
    void BeforeFade() override {
        SceneMNG::BeforeFade();
        Note("BeforeFade");
    }
    void NoLoadingScreenAdditional() override { Note("NoLoadingScreenAdditional"); }
    void AfterFade() override {
        SceneMNG::AfterFade();
        Note("AfterFade");
    }
    // One round of the hint is the sound, the pulse of the tool, and a callback that calls this
    // method again, so it repeats until the sequence is stopped or the controller is gone.
    // guidePlays counts the rounds begun.
    void SetNonTouchSequence() override {
        SceneMNG::SetNonTouchSequence();
        if (!tool) return;
        // The callbacks run in later frames, when the controller may have been destroyed with its
        // scene. They hold a Ref and test it, where a plain `this` would dangle.
        engine::Ref<RecordingScene> self(this);
        nonTouchSequence.AppendCallback([self] {
            if (!self) return;
            ++self->guidePlays;
            Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey(self->guideKey, -1, false, 0);
        });
        nonTouchSequence.Append(CommonOwn::NontouchScale(*tool));
        // Has to be the last step: it rebuilds the sequence, so the next round starts after the
        // pulse has ended.
        nonTouchSequence.AppendCallback([self] {
            if (self) self->SetNonTouchSequence();
        });
    }

private:
    void Note(const std::string& what) {
        if (events != nullptr) events->push_back(what);
    }
};

/// A headless engine with the data folder, the null audio device and a fresh preference store;
/// the statics of the scene loader and the hand-over values start at their launch values.
class GameCoreTest : public ::testing::Test {
protected:
    using ScreenEffectManager = Norvu::Module::ScreenEffect::ScreenEffectManager;
    using SoundManager = Norvu::Module::Sound::SoundManager;

    GameCoreTest() {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        engine::AudioSettings audio;
        // The null device lets the sound code run on machines without audio hardware.
        audio.backend = engine::AudioBackend::Null;
        engine::AudioSystem::Install(*engine_, audio);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_game_core_" + std::to_string(getpid()) + "_" + info->name());
        // Clears what an aborted run with the same process id and test name might have left.
        std::filesystem::remove_all(folder_);
        // These values are static and outlive an engine, so without the reset a test would depend
        // on the one before it.
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
    }
    ~GameCoreTest() override { std::filesystem::remove_all(folder_); }

    engine::PreferenceStore& Store() {
        // The engine owns the store and store_ merely remembers it, so later calls return the same
        // one. A second install would replace the service behind the reference a test already
        // holds.
        if (store_ == nullptr)
            store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        return *store_;
    }

    /// Registers a scene whose controller records into events_ with that music key.
    void AddScene(const std::string& name, const std::string& bgm) {
        // The scene is built when it is loaded, after this method has returned, so the music key
        // is captured by value.
        engine_->RegisterScene(name, [this, bgm](engine::Scene& scene) {
            auto& controller = scene.CreateObject("SceneMNG").AddComponent<RecordingScene>();
            controller.bgmKey = bgm;
            controller.events = &events_;
            engine::Object& tool = scene.CreateObject("tool");
            controller.tool = &tool;
        });
    }
    // Looked up on each call, because loading a scene brings a new controller; a kept pointer
    // would go stale.
    RecordingScene* Controller() { return engine_->FindFirst<RecordingScene>(); }
    engine::Object* Tool() { return engine_->Find("tool"); }

    bool LoadingScreenUp() { return SceneMNG::IsLoadingScreenUp(); }
    /// Index of the loading screen's background picture shown, or -1.
    int LoadingBackground() {
        // The picture is recognised by comparing the shown sprite with the list, so the answer is
        // the position in backgroundSprites.
        auto& sprite = ScreenEffectManager::Instance().GetLoadingSprite();
        auto* image = sprite.Owner().GetComponent<engine::UiImage>();
        for (size_t i = 0; i < sprite.backgroundSprites.size(); ++i)
            if (image->GetSprite() == sprite.backgroundSprites[i]) return static_cast<int>(i);
        return -1;
    }
    float FadeAlpha() { return ScreenEffectManager::Instance().GetFade().GetColor().a; }
    bool Blocked() { return ScreenEffectManager::Instance().IsTouchBlocked(); }
    bool MusicPlaying(const std::string& key) { return SoundManager::Instance().GetBGMByKey(key) != nullptr; }
    int MusicCount() {
        // The root may not exist yet, which counts as no music. Otherwise each child stands for
        // one piece, including one that is fading out.
        engine::Object* root = SoundManager::Instance().Root(Norvu::Module::Sound::ESoundType::Bgm);
        return root == nullptr ? 0 : root->ChildCount();
    }

    TestEngine engine_;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
    std::vector<std::string> events_;
};

}  // namespace lumeko::testing
