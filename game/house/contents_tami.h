#pragma once

#include <functional>
#include <string>

#include "engine/tween/tween.h"
#include "game/house/contents_character.h"

/// The lead character of the house hub: idles, reacts to taps, rejoices when a room is clean,
/// plays the whole-house ending and hands out the playground's stickers.
class ContentsTami : public ContentsCharacter {
public:
    static constexpr float kJoySeconds = 2;
    static constexpr float kSadSeconds = 1.67f;

    /// The idle loop: "idle_01" at 0..4 s, "idle_02" with its sound at 5 and 6 s, again at 7 s.
    void Refresh() override;
    /// The playground award: the sticker added and saved at once; the returned sequence shows
    /// the box (4.85 s), or is empty when `sticker` is -1.
    engine::Tween Clear(bool all, int sticker, std::function<void()> actionParticle) override;
    void PlaySoundEffect(const std::string& sound) override;

    /// The quiet loop: "idle_01" every second, no sound.
    void RefreshIdle01();
    /// 2 s of "joy", then the idle loop; `action` is not used.
    engine::Tween PlayJoy(std::function<void()> action = {});
    /// 2 s of "ending", then the quiet loop.
    engine::Tween PlayEnding();
    /// "passion" looping, with its sound; the scene changes a moment later.
    void PlayPassion();
    /// 1.67 s of "idle_03", then the idle loop.
    engine::Tween PlaySad();

protected:
    void OnStart() override;

private:
    void PlayOnce(const std::string& animation);
    /// "idle_01" at 0..4 s, then (withIdle02) "idle_02" with its sound at 5 and 6 s; repeats.
    void StartIdleLoop(bool withIdle02);
    /// Kills the loop, plays `sound` and `animation`, waits `seconds`, then runs `then`.
    engine::Tween PlayReaction(const char* sound, const char* animation, bool loop, float seconds,
                               void (ContentsTami::*then)());
    void KillAnim();
};
