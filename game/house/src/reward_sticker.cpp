/*
 * Shows one sticker slot in the bar and handles its touches. SetSprite picks the picture, the grey
 * look and the box from the saved data. A drag is passed on to the bar, which scrolls all its
 * sets, while a release over the slot either places an owned sticker or shakes a missing one.
 * Placing goes through _actionClick to the bar, which saves the choice and calls SetSprite again.
 */
#include "game/house/reward_sticker.h"
#include "game/core/game_sounds.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/house/reward_scene.h"
#include "game/house/reward_stickerbar.h"
#include "game/house/src/reward_common.h"

using Norvu::Module::Input::InputManager;

namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void RewardSticker::Init(RewardStickerbar& bar) {
    stickerBar = &bar;
    // The handler outlives this call and may outlive the bar, so it holds a checked Ref.
    engine::Ref<RewardStickerbar> barRef(&bar);
    auto previous = std::move(_actionClick);
    _actionClick = [previous, barRef](int t, int i) {
        if (previous)
            previous(t, i);
        if (barRef)
            barRef->ClickSticker(t, i);
    };
}

void RewardSticker::SetSprite(int newType, bool opening) {
    type = newType;
    if (renderingSticker) {
        renderingSticker->Init();
        renderingSticker->SetSprite(CommonOwn::GetRewardStickerPath(type, index));
    }
    DataMNG& data = DataMNG::Instance();
    const int id = StickerId();
    if (Contains(data.listSticker, id)) {
        // An owned sticker seen for the first time gets a sparkle and a sound. Its id is stored
        // before the effect, so a later slot with the same id does not repeat it.
        if (!Contains(data.listStickerChecked, id)) {
            data.listStickerChecked.push_back(id);
            DataMNG::SaveData();
            if (RewardScene* scene = RewardScene::Instance())
                scene->MakeNewStickerParticle(Owner(), opening);
            GameSounds::RowSound("reward_particle_01");
        }
    } else if (renderingSticker) {
        renderingSticker->SetGray();
    }
    if (renderingBox) {
        renderingBox->Init();
        // The box is lit on the slot whose index is in use for this category: with
        // stickersInUse[2] at 4, type 2 lights slot 4. The range check covers a type the saved
        // list has no entry for.
        const bool placed = type >= 0 && type < static_cast<int>(data.stickersInUse.size()) &&
                            data.stickersInUse[static_cast<size_t>(type)] == index;
        renderingBox->SetSprite(placed ? kBoxOnPath : kBoxOffPath);
    }
}

engine::Tween RewardSticker::WrongAction(engine::Object& tr) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween seq =
        engine::tween::Sequence(tweens).AppendCallback([] { GameSounds::RowSound("reward_stick_none"); });
    // Tilts 5 degrees one way, 5 the other, then back upright, each step taking the same time.
    for (float z : {-5.0f, 5.0f, 0.0f})
        seq.Append(engine::tween::LocalRotate(tweens, tr, {0, 0, z}, kWrongStepSeconds,
                                              engine::RotateMode::Shortest));
    return seq;
}

void RewardSticker::OnPressedAdditional() {
    // Dragged puts the slot back here on each move. The value stays right even when the bar swaps
    // the slot into another set, because twins share the same local position.
    _posOrg = Owner().LocalPosition();
    _posMouseBefore = InputManager::Instance().GetInputWorldPosition();
    _isClick = true;
}

void RewardSticker::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    // The slot must not leave its place in the set: the pointer's movement goes into the bar's
    // offset instead.
    Owner().SetLocalPosition(_posOrg);
    const engine::Vec3 now = InputManager::Instance().GetInputWorldPosition();
    // This is the step since the last call, not since the press: moving from 1.0 to 1.3 scrolls by
    // 0.3.
    const float dX = now.x - _posMouseBefore.x;
    _posMouseBefore = now;
    if (stickerBar)
        stickerBar->AddOffSet(dX, *this);
    // Tested after the bar has moved, so it uses the slot's new place. If the slot is held back at
    // the edge, the pointer can slip off and the release no longer counts as a click.
    _isClick = PointerOver();
}

void RewardSticker::OnFrame() {
    if (isPressed)
        _isClick = PointerOver();
}

bool RewardSticker::PointerOver() {
    engine::Collider2D* collider = userInput ? userInput->TouchCollider() : nullptr;
    // Without an input or a touch collider the pointer never counts as over, so no click can fire.
    return collider != nullptr && collider->OverlapPoint(InputManager::Instance().GetInputWorldPosition2d());
}

void RewardSticker::PlayPlaceSounds() const {
    // Sounds go by category, and a type outside 0 to 6 is silent.
    switch (type) {
        case 0:
            GameSounds::RowSound("reward_particle_04");
            break;
        case 1:
        case 2:
            GameSounds::RowSound("reward_stick_03");
            break;
        case 3:
            GameSounds::RowSound("reward_particle_02");
            GameSounds::RowSound("reward_stick_02");
            break;
        case 4:
            GameSounds::RowSound("reward_particle_06");
            GameSounds::RowSound("reward_stick_04");
            break;
        case 5:
            GameSounds::RowSound("reward_particle_05");
            break;
        case 6:
            GameSounds::RowSound("reward_particle_03");
            break;
        default:
            break;
    }
}

void RewardSticker::OnReleasedAdditional() {
    if (_isClick) {
        // Ownership is checked again here, since a grey slot still takes touches.
        if (Contains(DataMNG::Instance().listSticker, StickerId())) {
            PlayPlaceSounds();
            if (_actionClick)
                _actionClick(type, index);
            if (RewardScene* scene = RewardScene::Instance())
                scene->ShowParticle(type);
        } else if (renderingSticker) {
            engine::Object& picture = renderingSticker->Owner();
            engine::Ref<engine::Object> pictureRef(&picture);
            // A second click can start while an earlier shake is still tilting the picture, so the
            // sequence sets it upright both before and after.
            auto upright = [pictureRef] {
                if (pictureRef)
                    pictureRef->SetLocalEuler({0, 0, 0});
            };
            engine::tween::Sequence(GetEngine().Tweens())
                .AppendCallback(upright)
                .Append(WrongAction(picture))
                .AppendCallback(upright);
        }
    }
    // Plays on every release, also when the pointer has left the slot and nothing is placed.
    GameSounds::RowSound("reward_stick_select");
}
