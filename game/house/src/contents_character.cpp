/*
 * Drives a room character's idle loop, its reaction to a tap and the celebration of a finished
 * activity, and writes that activity's result into the saved state. Idle and reaction share one
 * tween handle, seqAnim: starting either kills whatever runs there, and both end by calling
 * Refresh, which keeps the loop going. Clear empties that handle and returns a separate sequence
 * whose first step records the result through DataMNG. STAGE_FROM must therefore be set before
 * Clear is called, and the activity's temporary values must still be in place when that step runs.
 */
#include "game/house/contents_character.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/data_mng.h"
#include "game/core/sticker_catalogue.h"

using Norvu::Module::Sound::SoundManager;

namespace {

constexpr int kIdleOnes = 5;
constexpr int kIdleTwos = 2;

// Maps an activity index (0..17, three per room) to its field in the saved state. Other values,
// such as the hub indices 101..106, change nothing here.
void SetRecord(int stageFrom) {
    DataMNG& d = DataMNG::Instance();
    switch (stageFrom) {
        case 0:
            // Either pot may be missing from tempPot; -1 then stands for a pot without a plant.
            // With tempPot holding only {2}, the left pot gets 2 and the right one -1.
            d.potLeft = d.tempPot.size() > 0 ? d.tempPot[0] : -1;
            d.potRight = d.tempPot.size() > 1 ? d.tempPot[1] : -1;
            break;
        case 1:
            d.isCleanSofa = true;
            break;
        case 2:
            // The frame, rug and tree cases copy a chosen value instead of setting a flag, so the
            // choice has to be made before the record.
            d.frame = DataMNG::TEMP_FRAME;
            break;
        case 3:
            d.isCleanShelf = true;
            break;
        case 4:
            d.isCleanTable = true;
            break;
        case 5:
            d.isCleanFridge = true;
            break;
        case 6:
            d.isCleanToilet = true;
            break;
        case 7:
            d.isCleanBathtub = true;
            break;
        case 8:
            d.isCleanLaundry = true;
            break;
        case 9:
            d.isCleanMakeUp = true;
            break;
        case 10:
            d.isCleanBed = true;
            break;
        case 11:
            d.isCleanCloset = true;
            break;
        case 12:
            d.isCleanKidsShelf = true;
            break;
        case 13:
            d.rugIndexDone = d.rugIndexProgress;
            break;
        case 14:
            d.isCleanBoard = true;
            break;
        case 15:
            d.gardenTree = DataMNG::TREE_INDEX;
            break;
        case 16:
            d.isCleanDogHouse = true;
            break;
        case 17:
            d.isCleanPool = true;
            break;
        default:
            break;
    }
}

}  // namespace

// Saves once, after every field has changed, so the activity, the sticker and the room's clear
// mark reach the save together. Without `all`, only the activity is recorded.
void RecordActivityClear(int stageFrom, bool all, int sticker) {
    SetRecord(stageFrom);
    if (all) {
        DataMNG& d = DataMNG::Instance();
        // A sticker is owned once, whatever path awarded it twice.
        if (sticker != -1 &&
            std::find(d.listSticker.begin(), d.listSticker.end(), sticker) == d.listSticker.end())
            d.listSticker.push_back(sticker);
        // Checked even when no sticker was added; the flag is only ever raised here.
        if (StickerCatalogue::OwnsAll(d.listSticker))
            d.allStickerGet = true;
        // Both index ranges reduce to a room 0..5: activity 7 gives 7 / 3 = 2, and hub 103 gives
        // 103 - 101 = 2. Anything else leaves CLEAR_INTERACT as it was.
        if (stageFrom >= 0 && stageFrom <= 17)
            DataMNG::CLEAR_INTERACT = stageFrom / 3;
        else if (stageFrom >= 101 && stageFrom <= 106)
            DataMNG::CLEAR_INTERACT = stageFrom - 101;
    }
    DataMNG::SaveData();
}

// A room outside 0..5 yields an empty prefix, so the sound key is then the bare clip name.
std::string ContentsCharacter::SoundPrefix(int room) {
    static const std::array<const char*, 6> prefixes = {"living_elmivasti_", "kitchen_pim_",
                                                        "bathroom_tavik_",   "bedroom_reeta_",
                                                        "playroom_nusi_",    "yard_ruvo_"};
    return room >= 0 && room < static_cast<int>(prefixes.size()) ? prefixes[static_cast<size_t>(room)] : "";
}

void ContentsCharacter::Init() {
    Refresh();
}

// isClean has to be set before Refresh, which builds the clip names from it.
void ContentsCharacter::Init(bool clean) {
    if (rendering)
        rendering->Init();
    isClean = clean;
    Refresh();
}

void ContentsCharacter::PlaySoundEffect(const std::string& sound) {
    const std::string key = SoundPrefix(index) + sound;
    SoundManager& manager = SoundManager::Instance();
    // A room without a recording for this clip stays silent, and the animation still plays.
    if (manager.GetSoundSourceByKey(key) != nullptr)
        manager.GetExtension().Play(key);
}

void ContentsCharacter::PlayClip(const std::string& clip) {
    PlaySoundEffect(clip);
    if (rendering)
        rendering->SetAnimation(clip, false, false, 0);
}

void ContentsCharacter::Refresh() {
    seqAnim.Kill();
    const std::string w = isClean ? "clean" : "dirty";
    // The callbacks hold a checked reference because a step may run after the character is gone.
    engine::Ref<ContentsCharacter> self(this);
    seqAnim = engine::tween::Sequence(GetEngine().Tweens());
    // Five "_01" clips and then two "_02" clips, one second apart; after 7 s the last callback
    // starts the next round.
    for (int i = 0; i < kIdleOnes + kIdleTwos; ++i) {
        const std::string clip = w + (i < kIdleOnes ? "_01" : "_02");
        seqAnim.AppendCallback([self, clip] {
            if (self)
                self->PlayClip(clip);
        });
        seqAnim.AppendInterval(1);
    }
    seqAnim.AppendCallback([self] {
        if (self)
            self->Refresh();
    });
}

void ContentsCharacter::Click() {
    const std::string current = rendering ? rendering->GetAnimationName() : std::string();
    // A tap during a reaction is ignored, so quick taps neither restart the clip nor stack its
    // sound.
    if (current.find("happy_") != std::string::npos || current.find("worry_") != std::string::npos)
        return;
    seqAnim.Kill();
    const float r = GetEngine().RandomRange(0.0f, 1.0f);
    const std::string clip = std::string(isClean ? "happy_" : "worry_") + (r < 0.5f ? "01" : "02");
    PlaySoundEffect(clip);
    engine::Ref<ContentsCharacter> self(this);
    seqAnim = engine::tween::Sequence(GetEngine().Tweens());
    seqAnim.AppendCallback([self, clip] {
        if (self && self->rendering)
            self->rendering->SetAnimation(clip, false, false, 0);
    });
    // Idle resumes after this fixed time, whatever the length of the clip.
    seqAnim.AppendInterval(kReactionSeconds);
    seqAnim.AppendCallback([self] {
        if (self)
            self->Refresh();
    });
}

// Builds and returns the celebration; seqAnim is stopped first so that idle clips don't cut into
// it. With `all` the lead character joins in and a sticker may be unboxed; otherwise the character
// only plays "joy".
engine::Tween ContentsCharacter::Clear(bool all, int sticker, std::function<void()> actionParticle) {
    seqAnim.Kill();
    seqAnim = engine::Tween();
    auto& tweens = GetEngine().Tweens();
    engine::Ref<ContentsCharacter> self(this);
    engine::Tween q = engine::tween::Sequence(tweens);
    // Read now and captured, so a later change of STAGE_FROM can't redirect the record.
    const int stageFrom = DataMNG::STAGE_FROM;
    // Recording comes before the animation steps, so progress is already saved if the celebration
    // is cut short later.
    q.AppendCallback([stageFrom, all, sticker] { RecordActivityClear(stageFrom, all, sticker); });
    if (all) {
        engine::Ref<RenderingObject> lead = tami;
        // The starting x is the absolute target of the walk back. With x0 = 2 and
        // distanceTamiMoving = 3, the lead walks to -1 and returns to 2.
        const float x0 = tami ? tami->Owner().Position().x : 0;
        q.AppendCallback([self, lead] {
            if (lead)
                lead->SetAnimation("walk", true, false, 0);
            if (self && self->rendering)
                self->rendering->SetAnimation("clap", true, false, 0);
        });
        // With no sticker to give, or no box to show it in, the lead just walks in for 1 s.
        if (sticker == -1 || !stickerGetting) {
            if (tami)
                q.Append(engine::tween::MoveX(tweens, tami->Owner(), x0 - distanceTamiMoving, 1));
            else
                q.AppendInterval(1);
        } else {
            q.Append(stickerGetting->ShowBox());
            // Joined to the box's appearance, so both start together; the box opens only after
            // both have finished.
            if (tami)
                q.Join(engine::tween::MoveX(tweens, tami->Owner(), x0 - distanceTamiMoving, 0.6f));
            q.AppendCallback([lead] {
                if (lead)
                    lead->SetAnimation("clap", true, false, 0);
            });
            q.Append(stickerGetting->OpenBox(sticker));
        }
        q.AppendCallback([self, lead, actionParticle] {
            if (!self)
                return;
            self->PlaySoundEffect("ending");
            SoundManager::Instance().GetExtension().Play("living_tami_ending");
            if (self->rendering)
                self->rendering->SetAnimation("ending", true, false, 0);
            if (lead)
                lead->SetAnimation("ending", true, false, 0);
            if (actionParticle)
                actionParticle();
        });
        q.AppendInterval(kEndingSeconds);
        q.AppendCallback([self, lead] {
            if (self)
                self->Refresh();
            if (!lead)
                return;
            lead->SetAnimation("walk", true, false, 0);
            // Mirrors the lead so that it faces the way back.
            engine::Vec3 scale = lead->Owner().LocalScale();
            scale.x = -scale.x;
            lead->Owner().SetLocalScale(scale);
        });
        if (tami)
            q.Append(engine::tween::MoveX(tweens, tami->Owner(), x0, 1));
        else
            q.AppendInterval(1);
    } else {
        // The sound, the clip and the particle of this branch start during the call itself, not as
        // steps of the returned sequence.
        PlaySoundEffect("joy");
        float joy = 0;
        if (rendering) {
            rendering->SetAnimation("joy", false, false, 0);
            // Taken after the clip is set, so the wait matches "joy"; without a rendering it stays
            // 0 and the sequence goes straight on.
            joy = rendering->GetAnimationEnd();
        }
        q.AppendInterval(joy);
        if (actionParticle)
            actionParticle();
    }
    // Restarts the idle loop in both branches; after "joy" this is the only step that does so.
    q.AppendCallback([self] {
        if (self)
            self->Refresh();
    });
    return q;
}
