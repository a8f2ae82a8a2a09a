#include "game/core/game_sounds.h"

#include <utility>

#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"

namespace GameSounds {

using Norvu::Module::Sound::SoundManager;

void Effect(std::string_view key, std::function<void()> onEnded) {
    SoundManager::Instance().PlayEffectByKey(key, -1, false, 0, std::move(onEnded));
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
