#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"
#include "game/house/sticker_getting_panel.h"

/// A room's family character on its hub: idles clean or worried by the room's state, reacts to
/// a tap, and celebrates a finished activity. Its Clear also owns the moment of progress: the
/// activity's saved record, on the room's third activity the sticker and the house hub's news,
/// and the lead character's visit with the sticker box.
class ContentsCharacter : public engine::Component {
public:
    /// How long a tap reaction lasts before the idle loop restarts.
    static constexpr float kReactionSeconds = 1.67f;
    /// Seconds the ending pose is held before the lead character walks back.
    static constexpr float kEndingSeconds = 2;

    engine::Ref<RenderingObject> rendering;
    /// The lead character, who walks in when the room is cleaned.
    engine::Ref<RenderingObject> tami;
    engine::Ref<StickerGettingPanel> stickerGetting;
    /// World units the lead character walks in, towards smaller x.
    float distanceTamiMoving = 5;
    bool isClean = false;
    /// The running idle loop or tap reaction.
    engine::Tween seqAnim;
    /// The room number 0..5; picks the sound prefix.
    int index = 0;

    /// Restarts the idle loop.
    void Init();
    /// Initialises the skeleton, stores the room's state and restarts the idle loop.
    void Init(bool clean);
    /// Idle: w_01 at 0..4 s, w_02 at 5 and 6 s (w = "clean" or "dirty"), again from 7 s.
    virtual void Refresh();
    /// Writes the finished activity's record (by DataMNG::STAGE_FROM), on `all` adds `sticker`
    /// (-1: none) and sets CLEAR_INTERACT, saves, and returns the celebration for the caller to
    /// nest; `actionParticle` runs at once (not all) or at the lead character's ending (all).
    virtual engine::Tween Clear(bool all, int sticker, std::function<void()> actionParticle);
    /// Plays the row "<room prefix><sound>" when the table has it; silent otherwise.
    virtual void PlaySoundEffect(const std::string& sound);
    /// The tap reaction: "happy_"/"worry_" + "01" or "02", ignored while one plays.
    void Click();

    /// "living_elmivasti_", "kitchen_pim_", ... for rooms 0..5, "" otherwise.
    static std::string SoundPrefix(int room);

private:
    void PlayClip(const std::string& clip);
};

/// The saved record of the activity whose last scene has index `stageFrom` (0..17; other
/// values: nothing), and the room award: `sticker` added when not yet owned, allStickerGet once
/// all 42 are owned, CLEAR_INTERACT the room of `stageFrom` (0..17 and 101..106).
void RecordActivityClear(int stageFrom, bool all, int sticker);
