#include "game/core/scene_mng.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"

using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

namespace {
Norvu::Module::Sound::Extension& Sound() { return SoundManager::Instance().GetExtension(); }
}  // namespace

bool SceneMNG::IsLoadingScreenUp() {
    return ScreenEffectManager::Instance().GetLoadingSprite().IsActiveAndEnabled();
}

void SceneMNG::OnStart() {
    // A scene whose first frame comes after a change away from it began is only being left.
    const engine::Scene* scene = Owner().GetScene();
    if (CommonOwn::SCENE_LOADING && scene != nullptr && scene->Name() != CommonOwn::SCENE_LOADING_TARGET) return;
    ScreenEffectManager::Instance().SetTouchable(true);
    BeforeFade();
    engine::Ref<SceneMNG> self(this);
    // The opening fade survives the loader's kill-all: once a load has begun, the scene being
    // left must not free touch or start its first step.
    const unsigned loadsBegun = CommonOwn::SCENE_LOADS_BEGUN;
    auto afterFade = [self, loadsBegun] {
        if (self && CommonOwn::SCENE_LOADS_BEGUN == loadsBegun) self->AfterFade();
    };
    if (IsLoadingScreenUp()) {
        // A back load's white fade may have covered the screen before this load: the loading
        // screen hides it now, and nothing else will clear it.
        ScreenEffectManager::Instance().GetFade().SetAlpha(0);
        engine::tween::Sequence(GetEngine().Tweens()).AppendInterval(kLoadingWaitSeconds).AppendCallback(afterFade);
    } else {
        ScreenEffectManager::Instance().GetFade().Change(0, kFadeInSeconds, engine::Ease::Linear, afterFade);
    }
}

void SceneMNG::BeforeFade() {
    CommonOwn::SCENE_LOADING = false;
    SoundManager& sound = SoundManager::Instance();
    sound.LoadAndInitSoundSourceData(kSoundTablePath);
    if (IsLoadingScreenUp()) return;
    if (!Sound().IsPlaying(bgmKey)) {
        sound.StopAllBgm();
        Sound().Play(bgmKey);
    }
    NoLoadingScreenAdditional();
}

void SceneMNG::AfterFade() {
    if (!Sound().IsPlaying(bgmKey)) Sound().Play(bgmKey);
    ScreenEffectManager::Instance().SetTouchable(false);
}

void SceneMNG::OnBackButtonPressed(const std::string& scene) {
    engine::LogInfo(GetEngine().ActiveSceneName());
    KillNonTouchSequence();
    DataMNG::STAGE_CLEAR = false;
    CommonOwn::LoadScene(scene, true);
}

void SceneMNG::SkipScene(const std::string& scene) {
    KillNonTouchSequence();
    DataMNG::STAGE_CLEAR = true;
    CommonOwn::LoadScene(scene, false);
}

void SceneMNG::KillNonTouchSequence() {
    if (!nonTouchSequence.IsActive()) return;
    nonTouchSequence.Rewind();
    nonTouchSequence.Kill();
    nonTouchSequence = engine::Tween();
}

void SceneMNG::SetNonTouchSequence() {
    KillNonTouchSequence();
    nonTouchSequence = engine::tween::Sequence(GetEngine().Tweens()).AppendInterval(kNonTouchSeconds);
}

std::function<void()> SceneMNG::HintAgain() {
    engine::Ref<SceneMNG> self(this);
    return [self] {
        if (self)
            self->SetNonTouchSequence();
    };
}

void SceneMNG::SetStep(int step) {
    nStep = step;
    KillNonTouchSequence();
}

void SceneMNG::PlayUISound() { Sound().Play("eff_ui"); }
