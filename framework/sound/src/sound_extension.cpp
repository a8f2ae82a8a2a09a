/*
 * Plays, stops and queries sounds by key alone, taking channel, delay, loop and overlap from the
 * table row and handing the work to SoundManager. A looping effect with a positive interval takes
 * another path: a coroutine on this component replays it as single shots, and loopEffectDict_
 * keeps its handle by key. Play and Stop both pick the path with IsIntervalEffect, so changing a
 * row's loop or interval in between sends Stop down the wrong one.
 */
#include "framework/sound/sound_extension.h"

#include "engine/core/log.h"
#include "framework/sound/sound_manager.h"

namespace Norvu::Module::Sound {
namespace {

bool IsIntervalEffect(const SoundSource& row) { return row.type == ESoundType::Effect && row.loop && row.interval > 0; }

SoundSource* FindOrLog(std::string_view key) {
    SoundSource* row = SoundManager::Instance().GetSoundSourceByKey(key);
    if (row == nullptr) engine::LogError("사운드 소스를 찾을 수 없습니다. " + std::string(key));
    return row;
}

}  // namespace

SourceData Extension::Play(std::string_view key, std::function<void()> onEnded) {
    SoundSource* row = FindOrLog(key);
    if (row == nullptr) return {};
    SoundManager& manager = SoundManager::Instance();
    switch (row->type) {
        case ESoundType::Bgm:
            // A track that is already playing goes on undisturbed and the caller gets an empty
            // record; any other track first clears the whole channel.
            if (IsPlaying(key)) return {};
            manager.StopAllBgm();
            return manager.PlayBGMByKey(key, row->delay, std::move(onEnded));
        case ESoundType::Narration: return manager.PlayNarrationByKey(key, row->delay, std::move(onEnded));
        case ESoundType::Effect:
            if (IsIntervalEffect(*row)) {
                PlayEffectLoopWithInterval(key, row->delay, row->interval);
                SourceData record;
                // An interval loop has no end, so its length is -1 and onEnded is not passed on.
                record.length = -1;
                return record;
            }
            return manager.PlayEffectByKey(key, row->overlap, row->loop, row->delay, std::move(onEnded));
        case ESoundType::UI: return manager.PlayUIByKey(key, row->delay, std::move(onEnded));
    }
    return {};
}

void Extension::Stop(std::string_view key, std::function<void(bool)> onResult) {
    SoundSource* row = FindOrLog(key);
    if (row != nullptr) {
        if (IsIntervalEffect(*row)) {
            // Ends only the repetition; a shot already sounding plays out.
            StopEffectLoopWithInterval({std::string(key)});
        } else {
            SoundManager& manager = SoundManager::Instance();
            manager.StopSoundByKey(manager.Root(row->type), key);
        }
    }
    // Tells whether the table knows the key, not whether anything was sounding.
    if (onResult) onResult(row != nullptr);
}

bool Extension::IsPlaying(std::string_view key) const {
    SoundManager& manager = SoundManager::Instance();
    SoundSource* row = manager.GetSoundSourceByKey(key);
    // An interval effect counts as playing only while one of its shots is live, not during the
    // pause between them.
    return row != nullptr && manager.GetSoundSourceByKey(manager.Root(row->type), key) != nullptr;
}

void Extension::PlayEffectLoopWithInterval(std::string_view key, float delay, float interval) {
    if (HasEffectLoopWithInterval(key)) return;
    engine::RoutineHandle handle = StartRoutine(LoopEffect(std::string(key), delay, interval));
    if (handle) loopEffectDict_.emplace(std::string(key), handle);
}

void Extension::StopEffectLoopWithInterval(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        auto it = loopEffectDict_.find(key);
        if (it == loopEffectDict_.end()) continue;
        StopRoutine(it->second);
        loopEffectDict_.erase(it);
    }
}

void Extension::StopAllEffectLoopWithInterval() {
    for (auto& [key, handle] : loopEffectDict_) StopRoutine(handle);
    loopEffectDict_.clear();
}

bool Extension::HasEffectLoopWithInterval(std::string_view key) const {
    auto it = loopEffectDict_.find(key);
    return it != loopEffectDict_.end() && GetEngine().Routines().IsRunning(it->second);
}

// The key is taken as an owned string because the coroutine outlives the view its starter was
// given.
engine::Routine Extension::LoopEffect(std::string key, float delay, float interval) {
    co_await engine::WaitSeconds(delay);
    for (;;) {
        const SourceData played = SoundManager::Instance().PlayEffectByKey(key, -1, false, 0);
        // A 2 s clip with interval 0.5 starts every 2.5 s; a play that gave an empty record has
        // length 0, so only the interval passes.
        co_await engine::WaitSeconds(played.length + interval);
    }
}

}  // namespace Norvu::Module::Sound
