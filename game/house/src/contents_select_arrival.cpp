/*
 * Chooses what plays once the hub has faded in and builds it as one tween sequence. The flags left
 * in DataMNG by the previous scene pick one of four branches: first arrival, cleared stage,
 * cleaned room or plain return. Flags are read while the sequence is being built, but most of the
 * effects happen later in callbacks, so the two moments must be kept apart when steps are moved.
 * The branches end by switching the places on, except when a due tutorial keeps them off.
 */
#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/data_mng.h"
#include "game/house/contents_family.h"
#include "game/house/contents_select.h"
#include "game/house/contents_sticker_tutorial.h"
#include "game/house/contents_tami.h"

using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

namespace {

Norvu::Module::Sound::Extension& Sound() {
    return SoundManager::Instance().GetExtension();
}

void SetTouchBlocked(bool blocked) {
    ScreenEffectManager::Instance().SetTouchable(blocked);
}

}  // namespace

void ContentsSelect::AfterFade() {
    InteractiveScene::AfterFade();
    engine::Tween s = engine::tween::Sequence(GetEngine().Tweens());
    // Reset before branching, because the callback from AppendFreePlaces reads it later and must
    // not see the value of an earlier arrival.
    tutorialDue_ = false;
    // The order is a priority: a first arrival wins even if a room was just cleaned, and a cleared
    // stage wins over a cleaned room.
    if (DataMNG::STAGE_FROM == -2)
        ArriveFromStart(s);
    else if (DataMNG::STAGE_CLEAR)
        AwardPlaygroundSticker(s);
    else if (DataMNG::CLEAR_INTERACT >= 0)
        CelebrateRoom(s);
    else
        AppendFreePlaces(s);
}

// The flag is taken only by an arrival that then shows the tutorial: taken on any other path,
// it would be lost, or (with the places kept off for the tutorial) leave the hub untappable.
bool ContentsSelect::TakeTutorial() {
    DataMNG& data = DataMNG::Instance();
    if (!data.stickerGetTutorial)
        return false;
    // Cleared and saved together, so the next call returns false.
    data.stickerGetTutorial = false;
    DataMNG::SaveData();
    return true;
}

void ContentsSelect::AppendFreePlaces(engine::Tween& s) {
    engine::Ref<ContentsSelect> self(this);
    // The tutorial flag is tested when this step is reached, not when it is appended.
    s.AppendCallback([self] {
        if (self && !self->tutorialDue_)
            self->SetAbleButtons(true);
    });
}

void ContentsSelect::ArriveFromStart(engine::Tween& s) {
    engine::Ref<ContentsSelect> self(this);
    s.AppendCallback([self] {
        if (!self)
            return;
        // Used up here, so that the next arrival falls through to the other branches.
        DataMNG::STAGE_FROM = -1;
        Sound().Play("narr_clean_04");
        // No live narration (no row or no clip): the places are freed at once.
        const float length = SoundManager::Instance().GetNarrationLength("narr_clean_04");
        // A separate sequence, because the length is asked for after the narration has started; an
        // interval in the outer sequence would need its length while that is being built.
        engine::tween::Sequence(self->GetEngine().Tweens()).AppendInterval(length).AppendCallback([self] {
            if (self)
                self->SetAbleButtons(true);
        });
    });
}

void ContentsSelect::AwardPlaygroundSticker(engine::Tween& s) {
    tutorialDue_ = TakeTutorial();
    SetTouchBlocked(true);
    // Must be read before tami->Clear, which adds the sticker to the list straight away, while the
    // sequence is still being built. Asked afterwards, the catalogue would work from a list that
    // already holds it.
    const int sticker = GetStickerIndex();
    if (tami)
        s.Append(tami->Clear(true, sticker, [] { SetTouchBlocked(false); }));
    else
        SetTouchBlocked(false);
    if (tutorialDue_ && stickerTutorial) {
        s.AppendInterval(0.5f);
        s.Append(stickerTutorial->Open());
        s.AppendInterval(0.5f);
    }
    AppendFreePlaces(s);
}

void ContentsSelect::CelebrateRoom(engine::Tween& s) {
    SetTouchBlocked(true);
    const DataMNG& data = DataMNG::Instance();
    bool everyRoomClean = true;
    // A single room that is not clear is enough to rule out the house ending.
    for (size_t room = 0; room < places.size(); ++room)
        if (!data.IsInteractionClear(static_cast<int>(room))) {
            everyRoomClean = false;
            break;
        }
    if (everyRoomClean) {
        PlayHouseEnding(s);
    } else {
        tutorialDue_ = TakeTutorial();
        // This sound and the particle start at once, during building, while Tami's joy waits for
        // its turn in the sequence.
        Sound().Play("contents_particle_02");
        ShowClearParticle(DataMNG::CLEAR_INTERACT);
        if (tami)
            s.Append(tami->PlayJoy());
        if (tutorialDue_ && stickerTutorial)
            s.Append(stickerTutorial->Open());
        s.AppendCallback([] { SetTouchBlocked(false); });
    }
    // Reset after ShowClearParticle has used it. Left as it was, the next plain return to the hub
    // would celebrate the same room again.
    DataMNG::CLEAR_INTERACT = -1;
    AppendFreePlaces(s);
}

// Queues the long ending: burst, Tami's ending, the family, then the reset of the house. The rooms
// turn dirty 1.5 seconds after the reset animation starts and 1.5 seconds before it is hidden, so
// the change happens while that animation is in front of them.
void ContentsSelect::PlayHouseEnding(engine::Tween& s) {
    engine::Ref<ContentsSelect> self(this);
    s.AppendCallback([self] {
        if (!self)
            return;
        Sound().Play("narr_clean_05");
        Sound().Play("contents_particle_03");
        if (engine::Object* full = self->objParticleFull.Get()) {
            full->SetActive(true);
            // Shifted relative to where the scene put it, so running this step twice would move it
            // twice.
            full->SetPosition(full->Position() + engine::Vec3{0, 0, -1});
        }
    });
    if (tami)
        s.Append(tami->PlayEnding());
    s.AppendInterval(1);
    if (family)
        s.Append(family->Show());
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        if (!self || !self->animReset)
            return;
        self->animReset->Owner().SetActive(true);
        self->animReset->SetAnimation(0, "cloud", false);
        Sound().Play("contents_reset");
    });
    s.AppendInterval(1.5f);
    s.AppendCallback([self] {
        if (!self)
            return;
        DataMNG& data = DataMNG::Instance();
        // Data first, pictures second: SetPlaceAnimation reads the room state, and in the opposite
        // order the rooms would keep their old clips.
        for (size_t room = 0; room < self->places.size(); ++room)
            data.ResetData(static_cast<int>(room));
        self->SetPlaceAnimation();
    });
    s.AppendInterval(1.5f);
    s.AppendCallback([self] {
        if (self && self->animReset)
            self->animReset->Owner().SetActive(false);
    });
    if (tami)
        s.Append(tami->PlaySad());
    s.AppendInterval(1.5f);
    s.AppendCallback([] {
        SetTouchBlocked(false);
        Sound().Play("narr_clean_04");
    });
}
