/*
 * Plays the intro once on start and then moves on to the next scene, either when the timed routine
 * runs out or when Skip is called.
 */
#include "game/house/intro_scene.h"

#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"

void IntroScene::OnStart() {
    auto& sound = Norvu::Module::Sound::SoundManager::Instance();
    sound.StopAllNarr();
    DataMNG& data = DataMNG::Instance();
    // Must read the flag before it is set below, or the first viewing would already offer the skip
    // button.
    if (buttonSkip)
        buttonSkip->SetActive(data.introWatched);
    // Saved before anything plays, so a viewing cut short still counts as watched.
    data.introWatched = true;
    DataMNG::SaveData();
    if (tami) {
        tami->Init();
        tami->SetAnimation("clean", false, false, 0);
    }
    sound.PlayEffectByKey("intro_tami", 1, false, 2.7f);
    sound.PlayEffectByKey("narr_clean_02", 1, false, 0.2f);
    sound.PlayEffectByKey("intro_family", 1, false, 0);
    StartRoutine(CheckFinish());
}

void IntroScene::Skip() {
    CommonOwn::LoadScene(kNextScene, false);
}

engine::Routine IntroScene::CheckFinish() {
    const float length = tami ? tami->GetAnimationEnd() : 0.0f;
    // Leaves one second before the animation ends: a 6 second clip waits 5.
    co_await engine::WaitSeconds(length - 1);
    CommonOwn::LoadScene(kNextScene, false);
}
