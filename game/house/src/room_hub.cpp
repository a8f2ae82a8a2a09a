/*
 * Runs a room screen with three activity buttons, from the fade-in to the celebration. BeforeFade
 * reads which activities are done, dresses the room to match and leaves the buttons disabled;
 * AfterFade then picks a path by how the scene was entered and enables them at its end. STAGE_FROM
 * and STAGE_CLEAR in DataMNG carry the outcome of the last activity across scene loads, and much
 * of the flow turns on them. When the activity just cleared completes the room, the hub goes back
 * to the house hub by itself.
 */
#include "game/house/room_hub.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/source_object.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"
#include "game/core/sticker_catalogue.h"

using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

namespace {

constexpr int kButtonCount = 3;
constexpr int kFromHouseHub = 100;

// RoomInfoOf indexes this table by room number, so a row's place must equal its first value.
// Activities are numbered through the whole house, three to a room: the bathroom starts at 6, so
// its buttons stand for 6, 7 and 8.
const std::array<RoomInfo, 6> kRooms = {{
    {0, "living_contents", 101, 0, 0, "narr_clean_06", "living_particle_01", "living_particle_02",
     "living_particle_05", "living_get_reward"},
    {1, "kitchen_contents", 102, 3, 3, "narr_clean_07", "kitchen_particle_01", "ktichen_particle_02",
     "ktichen_particle_05", "kitchen_get_reward"},
    {2, "bathroom_contents", 103, 6, 6, "narr_clean_08", "bathroom_particle_01", "bathroom_particle_02",
     "bathroom_particle_05", "bathroom_get_reward"},
    {3, "bed_contents", 104, 9, 9, "narr_clean_09", "bedroom_particle_01", "bedroom_particle_02",
     "bedroom_particle_05", "bedroom_get_reward"},
    {4, "kids_contents", 105, 12, 12, "narr_clean_10", "playroom_particle_01", "playroom_particle_02",
     "playroom_particle_05", "playroom_get_reward"},
    {5, "garden_contents", 106, 15, 16, "narr_clean_11", "yard_particle_01", "yard_particle_02",
     "yard_particle_05", "yard_get_reward"},
}};

float NarrationLength(const char* key) {
    return SoundManager::Instance().GetNarrationLength(key);
}

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

// Out-of-range rooms are clamped, so at() cannot throw: -1 gives room 0 and 9 gives room 5.
const RoomInfo& RoomInfoOf(int room) {
    return kRooms.at(static_cast<size_t>(std::clamp(room, 0, 5)));
}

// An activity counts as done when it is saved or when the child has just come back from clearing
// it. In the bathroom, STAGE_FROM 7 with STAGE_CLEAR set makes button 1 done (6 + 1) whatever
// saved says.
bool RoomHub::ActivityDone(int button, bool saved) const {
    return saved || (DataMNG::STAGE_FROM == info_.firstActivity + button && DataMNG::STAGE_CLEAR);
}

void RoomHub::BeforeFade() {
    InteractiveScene::BeforeFade();
    ReadDoneFlags();
    SetScenery();
    engine::Ref<RoomHub> self(this);
    for (const auto& button : buttons)
        if (button)
            button->InitAction([self](InteractiveObject* taken) {
                if (self)
                    self->MakeClickParticle(taken);
            });
    // From the highest index down, so the lower indices of listIcon stay valid.
    for (int i = kButtonCount - 1; i >= 0; --i) {
        if (!IsDone(i))
            continue;
        if (static_cast<size_t>(i) < buttons.size() && buttons[static_cast<size_t>(i)])
            buttons[static_cast<size_t>(i)]->Init(true);
        // Erasing only drops the hub's reference, so the icon is hidden first. After this loop
        // listIcon holds just the icons of unfinished activities, and its indices no longer match
        // those of buttons.
        if (static_cast<size_t>(i) < listIcon.size()) {
            SetActive(listIcon[static_cast<size_t>(i)], false);
            listIcon.erase(listIcon.begin() + i);
        }
        OnButtonDone(i);
    }
    // Comes after the erasing above, so that icons of finished activities get no hover tween.
    StartIconHover();
    _isClear = IsDone(0) && IsDone(1) && IsDone(2);
    if (ContentsCharacter* character = Character())
        character->Init(_isClear);
    // The buttons stay off through the fade; the paths in AfterFade switch them on through
    // EnableAndArm.
    SetAbleButtons(false);
}

// Starts the icons one after another, kIconStaggerSeconds apart, so they bob out of step. Each bob
// is an endless tween of its own, outside this sequence, and takes its starting height when its
// turn comes.
void RoomHub::StartIconHover() {
    auto& tweens = GetEngine().Tweens();
    engine::Tween seq = engine::tween::Sequence(tweens);
    for (const auto& icon : listIcon) {
        engine::Ref<engine::Object> target = icon;
        seq.AppendCallback([target] {
            if (!target)
                return;
            engine::tween::MoveY(target->GetEngine().Tweens(), *target,
                                 target->Position().y - kIconHoverDepth, kIconHoverSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo);
        });
        seq.AppendInterval(kIconStaggerSeconds);
    }
}

void RoomHub::EnableAndArm() {
    SetAbleButtons(true);
    SetNonTouchSequence();
}

// Three ways in. After a cleared activity the character's clear sequence plays and this returns
// early. On arrival from the house hub a narration plays first. Otherwise the buttons are enabled
// straight away, and a room that is already clean shows its full particles in these last two
// cases.
void RoomHub::AfterFade() {
    InteractiveScene::AfterFade();
    auto& tweens = GetEngine().Tweens();
    engine::Ref<RoomHub> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens);
    if (DataMNG::STAGE_CLEAR) {
        bool all = false;
        if (_isClear) {
            // The room's completion leaves by itself; the next scene's start frees touch.
            ScreenEffectManager::Instance().SetTouchable(true);
            all = true;
        }
        if (ContentsCharacter* character = Character()) {
            seq.Append(character->Clear(all, GetStickerIndex(), [self] {
                if (self)
                    self->MakeClearParticle();
            }));
        }
        seq.AppendCallback([self] {
            if (self)
                self->EnableAndArm();
        });
        return;
    }
    if (_isClear) {
        seq.AppendCallback([self] {
            if (!self)
                return;
            GameSounds::RowSound(kSharedRoomCleanKey);
            SetActive(self->objParticleFull, true);
        });
    }
    if (DataMNG::STAGE_FROM == kFromHouseHub) {
        const char* narration = _isClear ? kCleanArrivalNarration : info_.arrivalNarration;
        seq.AppendCallback([self, narration] {
            if (!self)
                return;
            GameSounds::RowSound(narration);
            // The buttons wait for the narration's length, so a tap cannot start an activity over
            // the spoken introduction.
            engine::tween::DelayedCall(self->GetEngine().Tweens(), NarrationLength(narration), [self] {
                if (self)
                    self->EnableAndArm();
            });
        });
        return;
    }
    seq.AppendCallback([self] {
        if (self)
            self->EnableAndArm();
    });
}

void RoomHub::SetNonTouchSequence() {
    if (_isClear)
        return;
    std::vector<engine::Object*> pending;
    for (int i = kButtonCount - 1; i >= 0; --i)
        if (!IsDone(i) && static_cast<size_t>(i) < buttons.size() && buttons[static_cast<size_t>(i)])
            pending.push_back(&buttons[static_cast<size_t>(i)]->Owner());
    // The base call has to come before the appends below, which add the guide line and a nudge of
    // one random unfinished button to nonTouchSequence.
    InteractiveScene::SetNonTouchSequence();
    if (pending.empty())
        return;
    nonTouchSequence.AppendCallback([] { GameSounds::RowSound(kGuideKey); });
    if (const std::optional<engine::Object*> button = CommonOwn::GetRandomOne(pending))
        nonTouchSequence.Append(CommonOwn::NontouchScale(**button));
    nonTouchSequence.AppendCallback(HintAgain());
}

// The -1 in z brings the burst nearer to the camera, which RoomBackground places at z -10.
engine::Vec3 RoomHub::ClickParticleOffset(const InteractiveObject& /*button*/) const {
    return {0, 0.5f, -1};
}

void RoomHub::MakeClickParticle(InteractiveObject* interactive) {
    const bool soundLast = ButtonSoundAfterParticle();
    if (!soundLast)
        GameSounds::RowSound(info_.buttonTakenKey);
    SetActive(objParticleClick, true);
    if (objParticleClick && interactive != nullptr)
        objParticleClick->SetPosition(interactive->Owner().Position() + ClickParticleOffset(*interactive));
    if (soundLast)
        GameSounds::RowSound(info_.buttonTakenKey);
}

void RoomHub::MakeClearParticle() {
    if (!DataMNG::STAGE_CLEAR)
        return;
    // A hub reloaded from itself (the developer's ClearAll) counts as its first activity.
    if (DataMNG::STAGE_FROM > 100)
        DataMNG::STAGE_FROM = info_.firstActivity;
    // Turns the house-wide activity number into a button index: in the bathroom 7 - 6 gives 1, so
    // the second burst plays at the second button. Coming from the house hub, 100 - 6 gives 94,
    // which the range test rejects.
    const int i = DataMNG::STAGE_FROM - info_.firstActivity;
    // Only an activity of this room has a button to celebrate at.
    if (i >= 0 && i < kButtonCount) {
        const auto index = static_cast<size_t>(i);
        if (index < objParticleClears.size() && objParticleClears[index]) {
            engine::Object& particle = *objParticleClears[index];
            particle.SetActive(true);
            if (index < buttons.size() && buttons[index])
                particle.SetPosition(buttons[index]->Owner().Position() + buttons[index]->particleOffset);
        }
        GameSounds::RowSound(info_.activityClearedKey);
    }
    if (!_isClear)
        return;
    engine::Ref<RoomHub> self(this);
    engine::tween::DelayedCall(GetEngine().Tweens(), kRoomCleanDelaySeconds, [self] {
        if (!self)
            return;
        SetActive(self->objParticleFull, true);
        GameSounds::RowSound(self->info_.roomClearedKey);
        GameSounds::RowSound(self->info_.rewardNarration);
        // Leaving is timed from the start of the reward narration, its length plus
        // kAfterRewardSeconds, so the line is heard out before the scene changes.
        engine::tween::DelayedCall(self->GetEngine().Tweens(),
                                   NarrationLength(self->info_.rewardNarration) + kAfterRewardSeconds,
                                   [self] {
                                       if (self)
                                           self->OnBackButtonPressed(kHouseHubScene);
                                   })
            .SetUpdate(true);
    }).SetUpdate(true);
}

int RoomHub::GetStickerIndex() const {
    return StickerCatalogue::NextToAward(DataMNG::Instance().listSticker, info_.room);
}

void RoomHub::SetAbleButtons(bool able) {
    for (const auto& input : inputs)
        if (input)
            input->SetEnabled(able);
}

void RoomHub::AfterFadeFinish() {
    EnableAndArm();
}

// Without an Application service the build counts as a release, so the progress-changing tools
// below refuse to run.
bool RoomHub::IsDeveloperBuild() {
    const auto* application = engine::Engine::Current().FindService<engine::Application>();
    return application != nullptr && application->IsDebugBuild();
}

void RoomHub::ResetData() {
    // Rewrites the child's progress: never in a release build.
    if (!IsDeveloperBuild()) {
        engine::LogWarning("ResetData: developer builds only");
        return;
    }
    DataMNG::Instance().ResetData(info_.room);
    // With the flag down the reloaded scene skips the clear branch of AfterFade. The reload itself
    // is needed because the done flags and scenery are set up in BeforeFade.
    DataMNG::STAGE_CLEAR = false;
    CommonOwn::LoadScene(info_.sceneName, false);
}

// Sets the same flags as a return from a finished activity and reloads the room, so the reloaded
// scene takes the clear branch of AfterFade. The flags must be set before LoadScene.
void RoomHub::ClearAll() {
    if (!IsDeveloperBuild()) {
        engine::LogWarning("ClearAll: developer builds only");
        return;
    }
    BeforeClearAll();
    DataMNG::STAGE_FROM = info_.clearAllFrom;
    DataMNG::Instance().ClearInteraction(info_.room);
    DataMNG::STAGE_CLEAR = true;
    CommonOwn::LoadScene(info_.sceneName, false);
}
