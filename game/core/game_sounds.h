#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/routine/routine.h"

/// The sound calls of the game's scenes, through the sound manager and its facade.
namespace GameSounds {

/// On the effect channel, any number at once, once, at once; `onEnded` when it finishes.
void Effect(std::string_view key, std::function<void()> onEnded = {});
/// On the channel of the key's row, with the row's own loop and overlap settings.
void RowSound(std::string_view key);
void Narration(std::string_view key);
/// After one frame, unless `busy`: sets it, plays the effect once and clears it when the clip
/// ends, so drags in quick succession never stack the sound. A key that plays nothing (missing,
/// no clip) clears it at once. `busy` must outlive the routine: a field of the routine's host.
engine::Routine EffectOneAtATime(std::string key, bool& busy);
/// Stops the key's live effects.
void StopEffect(std::string_view key);
/// Stops the key's live sounds on its row's channel.
void StopRowSound(std::string_view key);

}  // namespace GameSounds
