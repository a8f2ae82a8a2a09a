#pragma once

#include <functional>
#include <string_view>

/// The sound calls of the game's scenes, through the sound manager and its facade.
namespace GameSounds {

/// On the effect channel, any number at once, once, at once; `onEnded` when it finishes.
void Effect(std::string_view key, std::function<void()> onEnded = {});
/// On the channel of the key's row, with the row's own loop and overlap settings.
void RowSound(std::string_view key);
void Narration(std::string_view key);
/// Stops the key's live effects.
void StopEffect(std::string_view key);
/// Stops the key's live sounds on its row's channel.
void StopRowSound(std::string_view key);

}  // namespace GameSounds
