#include "game/core/game_sounds.h"

#include <utility>

#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"

namespace GameSounds {

using Norvu::Module::Sound::SoundManager;

void Effect(std::string_view key, std::function<void()> onEnded) {
    SoundManager::Instance().PlayEffectByKey(key, -1, false, 0, std::move(onEnded));
}

namespace {

// Also clears the flag when the routine is cut short (its tool switched off mid-sound), or the
// tool would stay silent from then on.
struct ClearOnExit {
    bool& flag;
    ~ClearOnExit() { flag = false; }
};

}  // namespace

engine::Routine EffectOneAtATime(std::string key, bool& busy) {
    co_await engine::NextFrame();
    if (busy)
        co_return;
    busy = true;
    const ClearOnExit release{busy};
    Effect(key);
    // Even a wait of 0 would hold the flag to the next frame.
    if (const float length = SoundManager::Instance().GetEffectLength(key); length > 0)
        co_await engine::WaitSeconds(length);
}

void RowSound(std::string_view key) {
    SoundManager::Instance().GetExtension().Play(key);
}

void Narration(std::string_view key) {
    SoundManager::Instance().PlayNarrationByKey(key);
}

void StopEffect(std::string_view key) {
    SoundManager::Instance().StopEffectByKey(key);
}

void StopRowSound(std::string_view key) {
    SoundManager::Instance().GetExtension().Stop(key);
}

}  // namespace GameSounds
