#pragma once

#include <functional>
#include <string_view>

#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"

// The ways the flower-pot activity's scenes and tools play sounds.
namespace pot_sounds {

/// On the effect channel, any number at once, once, at once.
inline void Effect(std::string_view key, std::function<void()> onEnded = {}) {
    Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey(key, -1, false, 0, std::move(onEnded));
}

/// On the channel of the key's row, with the row's own loop and overlap settings.
inline void RowSound(std::string_view key) { Norvu::Module::Sound::SoundManager::Instance().GetExtension().Play(key); }

inline void Narration(std::string_view key) { Norvu::Module::Sound::SoundManager::Instance().PlayNarrationByKey(key); }

inline void StopEffect(std::string_view key) { Norvu::Module::Sound::SoundManager::Instance().StopEffectByKey(key); }

inline void StopRowSound(std::string_view key) {
    Norvu::Module::Sound::SoundManager::Instance().GetExtension().Stop(key);
}

}  // namespace pot_sounds
