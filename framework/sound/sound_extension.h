#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "framework/sound/sound_types.h"

namespace Norvu::Module::Sound {

/// The facade every game uses: plays and stops rows by key with the row's own settings
/// on the row's channel, and runs effects that repeat with a gap. Lives on the sound manager's
/// child object "Extension"; reach it as SoundManager::Instance().GetExtension().
class Extension final : public engine::Component {
public:
    /// Missing key (or no table): logged, empty record. Bgm: nothing while the key is live, else
    /// all music stops and the row plays; Effect with loop and interval > 0: starts the repeat
    /// and returns length -1.
    SourceData Play(std::string_view key, std::function<void()> onEnded = {});
    /// Stops the key's live sounds on its channel; an interval effect stops only its repeat.
    /// onResult, when given, hears whether the key was in the table.
    void Stop(std::string_view key, std::function<void(bool)> onResult = {});
    /// A live (also paused or not yet started) sound of the key exists on its row's channel.
    bool IsPlaying(std::string_view key) const;

    /// Plays the key after `delay`, then again each clip length + `interval`; ignored while running.
    void PlayEffectLoopWithInterval(std::string_view key, float delay, float interval);
    void StopEffectLoopWithInterval(const std::vector<std::string>& keys);
    void StopAllEffectLoopWithInterval();
    bool HasEffectLoopWithInterval(std::string_view key) const;

private:
    engine::Routine LoopEffect(std::string key, float delay, float interval);

    std::map<std::string, engine::RoutineHandle, std::less<>> loopEffectDict_;
};

}  // namespace Norvu::Module::Sound
