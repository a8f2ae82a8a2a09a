/*
 * Handles a press on one item of a scrolling tray, from the first touch to the release. The press
 * stores the item's position and the finger's, and stops the tray's scrolling. While the item is
 * held, a vertical move scrolls the tray, and a wide enough sideways move pulls the item out and
 * lifts its mask. The release then places it on a target, flies it back, or, if it stayed in its
 * slot, lets the tray scroll on.
 */
#include "game/core/scrolling_tray_item.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/input/input_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/scrolling_tray.h"

namespace tw = engine::tween;
using engine::Vec3;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

void ScrollingTrayItem::PressScale() {
    if (!isBiggerOnClick)
        return;
    const Vec3 rest = RestScale();
    tw::Scale(GetEngine().Tweens(), Owner(),
              Vec3{rest.x * fRateBiggerClick, rest.y * fRateBiggerClick, rest.z}, 0.2f);
}

void ScrollingTrayItem::Released(UserInput* /*input*/) {
    isPressed = false;
    if (isBiggerOnClick) {
        // A press tween runs for 0.2 seconds and may still be active here; it is stopped first so
        // that it does not write the scale against the new tween.
        GetEngine().Tweens().KillTarget(&Owner(), false);
        tw::Scale(GetEngine().Tweens(), Owner(), RestScale(), 0.01f);
    }
    OnReleasedAdditional();
}

void ScrollingTrayItem::OnPressedAdditional() {
    if (stickerbar && stickerbar->sceneHooks.killHint)
        stickerbar->sceneHooks.killHint();
    posOrg_ = Owner().LocalPosition();
    pressPoint_ = InputManager::Instance().GetInputWorldPosition();
    previousPoint_ = pressPoint_;
    isMoving = false;
    if (stickerbar)
        stickerbar->StopScrolling();
    OnPressExtras();
}

void ScrollingTrayItem::OnFrame() {
    if (isPressed)
        Hold();
}

void ScrollingTrayItem::Hold() {
    // The touch input moves a dragged object; in the column it stays in its slot.
    if (!isMoving)
        Owner().SetLocalPosition(posOrg_);
    const Vec3 finger = InputManager::Instance().GetInputWorldPosition();
    // Measured from the press point, not from the last frame, so a slow sideways drag adds up
    // until it passes the limit.
    if (std::fabs(finger.x - pressPoint_.x) > distanceMoveOut) {
        if (!isMoving)
            SetMoving();
        return;
    }
    // Once pulled out, an item brought back within the limit does not scroll the tray again.
    if (isMoving)
        return;
    const float dY = finger.y - previousPoint_.y;
    previousPoint_ = finger;
    if (stickerbar && stickerbar->AddOffSet(dY, this))
        stickerbar->SwitchPosition(*this);
}

void ScrollingTrayItem::SetMoving() {
    SetMaskInteraction(engine::MaskInteraction::None);
    isMoving = true;
    if (stickerbar)
        stickerbar->StopScrolling();
    OnPullOutExtras();
}

void ScrollingTrayItem::OnReleasedAdditional() {
    PrepareRelease();
    if (isOver && overObject) {
        // A target that refuses the item leads to the same flight back as a drop with no target.
        if (!TryPlace(*overObject))
            ReturnToStickerbar();
    } else if (isMoving) {
        ReturnToStickerbar();
    } else {
        SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
        if (stickerbar) {
            stickerbar->StartScrolling();
            stickerbar->Unblock();
        }
    }
    AfterReleaseOutcome();
}

engine::Tween ScrollingTrayItem::ReturnToStickerbar() {
    GameSounds::Effect("kitchen_2_foods_put");
    OnReturnStarted();
    // The callback runs after the flight and lands the item if the reference still holds it.
    engine::Ref<ScrollingTrayItem> self(this);
    return_ = tw::Sequence(GetEngine().Tweens())
                  .Append(CommonOwn::LocalMoveParabola(Owner(), posOrg_, kReturnSeconds))
                  .AppendCallback([self] {
                      if (self)
                          self->Landed();
                  });
    return return_;
}

void ScrollingTrayItem::Landed() {
    PutBackOrder();
    SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    if (stickerbar)
        stickerbar->StartScrolling();
    tw::Scale(GetEngine().Tweens(), Owner(), RestScale(), kRestoreScaleSeconds);
    OnReturnLanded();
}

void ScrollingTrayItem::OnReturnLanded() {
    if (stickerbar)
        stickerbar->Unblock();
}
