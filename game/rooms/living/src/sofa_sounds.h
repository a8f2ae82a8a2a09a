#pragma once

#include <string_view>

#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"

// The two ways the sofa's steps and tools play sounds.
namespace sofa_sounds {

/// On the effect channel, any number at once, once, at once.
inline void Effect(std::string_view key) {
    Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey(key, -1, false, 0);
}

/// On the channel of the key's row, with the row's own loop and overlap settings.
inline void RowSound(std::string_view key) { Norvu::Module::Sound::SoundManager::Instance().GetExtension().Play(key); }

inline void StopEffect(std::string_view key) { Norvu::Module::Sound::SoundManager::Instance().StopEffectByKey(key); }

/// Stops the key's live sounds on its row's channel.
inline void StopRow(std::string_view key) { Norvu::Module::Sound::SoundManager::Instance().GetExtension().Stop(key); }

}  // namespace sofa_sounds
