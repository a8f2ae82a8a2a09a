#include "game/core/scene_mng.h"

#include "engine/core/log.h"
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
    ScreenEffectManager::Instance().SetTouchable(true);
    BeforeFade();
    engine::Ref<SceneMNG> self(this);
    auto afterFade = [self] {
        if (self) self->AfterFade();
    };
    if (IsLoadingScreenUp()) {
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

void SceneMNG::SetStep(int step) {
    nStep = step;
    KillNonTouchSequence();
}

void SceneMNG::PlayUISound() { Sound().Play("eff_ui"); }
