/*
 * Runs the house hub: wires its buttons, drifts the clouds, gives the rooms and the mini game
 * their tap actions, and loads other scenes. BeforeFade sets this up and leaves the places
 * switched off; the sequence built in AfterFade switches them on again through SetAbleButtons.
 * Room state comes from DataMNG, whose static flags also tell a freshly loaded hub why it was
 * entered. Delayed callbacks hold a Ref to the hub and test it, since they can fire after the hub
 * is gone.
 */
#include "game/house/contents_select.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/sticker_catalogue.h"
#include "game/house/contents_family.h"
#include "game/house/contents_sticker_tutorial.h"
#include "game/house/contents_tami.h"
#include "services/analytics/ads_controller.h"

using Norvu::Module::Input::UserInput;
using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::Sound::SoundManager;

namespace {

Norvu::Module::Sound::Extension& Sound() {
    return SoundManager::Instance().GetExtension();
}

void SetTouchBlocked(bool blocked) {
    ScreenEffectManager::Instance().SetTouchable(blocked);
}

void EnableInput(engine::Object& object, bool able) {
    if (auto* input = object.GetComponent<UserInput>())
        input->SetEnabled(able);
}

// Where the clear particle sits best on each room's picture.
engine::Vec3 RoomParticleOffset(int index) {
    switch (index) {
        case 1:
            return {0, 0.3f, 0};
        case 2:
            return {0.3f, 0.3f, 0};
        case 3:
        case 4:
            return {0, 0.1f, 0};
        default:
            return {};
    }
}

}  // namespace

// Null while no hub is registered, so callers have to check, as ContentsFamily does.
ContentsSelect* ContentsSelect::Instance() {
    return instance_.Get();
}

void ContentsSelect::OnCreate() {
    // A second hub destroys its own object and leaves the registered one in place.
    if (instance_ && instance_.Get() != this) {
        GetEngine().Destroy(&Owner());
        return;
    }
    instance_ = this;
}

void ContentsSelect::BeforeFade() {
    Norvu::Module::Analytics::AdsController::HideBannerAds();
    InteractiveScene::BeforeFade();

    engine::Ref<ContentsSelect> self(this);
    // Absent or null entries are skipped. The scene builder adds buttons 2 and 3 in debug builds
    // alone, so an ordinary build binds just the first two.
    auto bind = [&](size_t entry, void (ContentsSelect::*operation)()) {
        if (entry >= uiButtons.size() || !uiButtons[entry])
            return;
        uiButtons[entry]->onComplete.AddListener([self, operation] {
            if (self)
                (self.Get()->*operation)();
        });
    };
    // These indexes must follow the order in which the scene builder appends the buttons.
    bind(0, &ContentsSelect::ToHome);
    bind(1, &ContentsSelect::ToReward);
    bind(2, &ContentsSelect::SetDataResetAble);
    bind(3, &ContentsSelect::SetDataAllSticker);

    for (size_t i = 0; i < clouds.size(); ++i) {
        engine::Ref<engine::Object> cloud = clouds[i];
        if (!cloud)
            continue;
        // The first crossing starts wherever the scene placed the cloud and takes 10 seconds for
        // cloud 0, 20 for cloud 1 and 30 for cloud 2, which keeps them apart. Later crossings are
        // run by ResetCloud.
        engine::tween::MoveX(GetEngine().Tweens(), *cloud, kCloudLeftX, 10.0f * static_cast<float>(i + 1))
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, cloud] {
                if (self && cloud)
                    self->ResetCloud(*cloud);
            });
    }

    if (tami)
        tami->Init(true);
    InitPlaces();
    // Taps on places stay off until the arrival sequence has finished, or a tap could leave the
    // scene in the middle of a celebration.
    SetAbleButtons(false);
}

// Hands the mini game and each room the same two actions: Tami's cheer and the click particle. The
// lambdas receive the tapped button, which MakeClickParticle needs for its position.
void ContentsSelect::InitPlaces() {
    engine::Ref<ContentsSelect> self(this);
    auto addActions = [self](InteractiveObject& interactive) {
        interactive.InitAction([self](InteractiveObject* button) {
            if (self)
                self->PlayTamiPassion(button);
        });
        interactive.InitAction([self](InteractiveObject* button) {
            if (self)
                self->MakeClickParticle(button);
        });
    };
    if (miniGame)
        addActions(*miniGame);
    // The places list holds skeleton animations, so the tappable component is looked up on the
    // object that owns each one.
    for (const auto& place : places)
        if (place)
            if (auto* interactive = place->Owner().GetComponent<InteractiveObject>())
                addActions(*interactive);
    SetPlaceAnimation();
}

// Covers the rooms, Tami and the mini game. The buttons in uiButtons are left out, so home and
// sticker book are not affected by it.
void ContentsSelect::SetAbleButtons(bool able) {
    for (const auto& place : places)
        if (place)
            EnableInput(place->Owner(), able);
    if (tami)
        EnableInput(tami->Owner(), able);
    if (miniGame)
        EnableInput(miniGame->Owner(), able);
}

// A position in places doubles as the room number in DataMNG. The clips are not updated by
// themselves: call this again after room data changes, as the house ending does after its reset.
void ContentsSelect::SetPlaceAnimation() {
    const DataMNG& data = DataMNG::Instance();
    for (size_t i = 0; i < places.size(); ++i)
        if (places[i])
            places[i]->SetAnimation(0, data.IsInteractionClear(static_cast<int>(i)) ? "clean" : "dirty",
                                    true);
}

// ContentsTami::Clear reads a result of -1 as no sticker to give.
int ContentsSelect::GetStickerIndex() const {
    return StickerCatalogue::NextToAward(DataMNG::Instance().listSticker,
                                         StickerCatalogue::kPlaygroundCategory);
}

// Moves one shared burst to the room. Its position is the room's origin plus the button's offset
// plus a per-room correction: for room 1, y is -2.5 + 0.85 + 0.3 = -1.35.
void ContentsSelect::ShowClearParticle(int index) {
    engine::LogInfo("ShowClearParticle : " + std::to_string(index));
    if (objParticleClears.empty() || !objParticleClears[0])
        return;
    // The index comes from DataMNG::CLEAR_INTERACT, so a number that matches no room is ignored.
    if (index < 0 || index >= static_cast<int>(places.size()) || !places[static_cast<size_t>(index)])
        return;
    engine::Object& place = places[static_cast<size_t>(index)]->Owner();
    engine::Vec3 offset{};
    if (auto* interactive = place.GetComponent<InteractiveObject>())
        offset = interactive->particleOffset;
    objParticleClears[0]->SetActive(true);
    objParticleClears[0]->SetPosition(place.Position() + offset + RoomParticleOffset(index));
}

void ContentsSelect::PlayTamiPassion(InteractiveObject* /*interactive*/) {
    if (tami)
        tami->PlayPassion();
}

// The sound plays even if the particle or the button is missing. A single particle object serves
// all taps and is moved to the latest one.
void ContentsSelect::MakeClickParticle(InteractiveObject* interactive) {
    Sound().Play("contents_particle_01");
    if (!objParticleClick || interactive == nullptr)
        return;
    objParticleClick->SetActive(true);
    objParticleClick->SetPosition(interactive->Owner().Position() + interactive->particleOffset);
}

void ContentsSelect::ToHome() {
    CommonOwn::LoadScene("3.Home", false);
}

void ContentsSelect::ToReward() {
    CommonOwn::LoadScene("reward", false);
}

// Prepares the house ending: it calls ClearInteraction for each room, then sets the flags so that
// the reloaded hub goes to CelebrateRoom. STAGE_CLEAR must be false because AfterFade tests it
// before CLEAR_INTERACT.
void ContentsSelect::SetDataResetAble() {
    DataMNG::CLEAR_INTERACT = 0;
    DataMNG& data = DataMNG::Instance();
    for (int room = 0; room < kRoomCount; ++room)
        data.ClearInteraction(room);
    DataMNG::STAGE_CLEAR = false;
    CommonOwn::LoadScene(kSceneName, false);
}

void ContentsSelect::SetDataAllSticker() {
    DataMNG& data = DataMNG::Instance();
    data.allStickerGet = true;
    // Emptied before the refill, so stickers already owned do not end up in the list twice.
    data.listSticker.clear();
    for (int id = 0; id < StickerCatalogue::kStickerCount; ++id)
        data.listSticker.push_back(id);
    CommonOwn::LoadScene(kSceneName, false);
}

// Puts the cloud back at the right edge, at most 0.5 above or below kCloudHeight, and sends it
// left again. The last step calls this method once more, so the drift goes on for as long as hub
// and cloud exist.
void ContentsSelect::ResetCloud(engine::Object& cloud) {
    const float r = GetEngine().RandomRange(-0.5f, 0.5f);
    cloud.SetPosition({kCloudRightX, kCloudHeight + r, 0});
    engine::Ref<ContentsSelect> self(this);
    engine::Ref<engine::Object> target(&cloud);
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::tween::Sequence(tweens)
        .Append(engine::tween::MoveX(tweens, cloud, kCloudLeftX, kCloudCrossingSeconds)
                    .SetEase(engine::Ease::Linear))
        .AppendCallback([self, target] {
            if (self && target)
                self->ResetCloud(*target);
        });
}

void ContentsSelect::AfterFadeDone() {
    SetTouchBlocked(false);
}
