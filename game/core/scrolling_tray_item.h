#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"

class ScrollingTray;

/// One copy of an item on a ScrollingTray. Held in place it drives the column with the finger's
/// vertical movement; pulled out sideways (more than distanceMoveOut) it follows the finger and,
/// let go over a target of layerOver, is offered to the scene; refused or dropped elsewhere it
/// flies back to its slot. A press stops the tray, a release or a landing starts it again.
class ScrollingTrayItem : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kRestoreScaleSeconds = 0.1f;

    /// The item's kind (both copies share it), its slot number at InitStickerbar; never renumbered.
    int index = 0;
    float distanceMoveOut = 0.5f;
    engine::Ref<ScrollingTray> stickerbar;
    bool isMoving = false;

    bool IsMoving() const { return isMoving; }
    /// The slot: its local position at the last press.
    engine::Vec3 GetPosOrg() const { return posOrg_; }
    /// The release animation of a placed item (nothing by default).
    virtual void PlayRelease() {}
    /// Pulls it out of the column: drawn unmasked and in front, the tray stopped.
    void SetMoving();
    /// Back to its slot in its strip (straight when the slot is lower, else over an arc), then
    /// back in the mask and order, the tray resumed and the input unblocked.
    engine::Tween ReturnToStickerbar();
    /// The running return flight (tests).
    engine::Tween ReturnSequence() const { return return_; }

    /// Grows x and y to fRateBiggerClick times RestScale() in 0.2 s when isBiggerOnClick.
    void PressScale() override;
    /// The kit's release, back to RestScale() instead of 1.
    void Released(Norvu::Module::Input::UserInput* input) override;

    // The variant's steps.
    virtual void SetMaskInteraction(engine::MaskInteraction mask) = 0;
    /// The scale it rests at in its slot.
    virtual engine::Vec3 RestScale() const { return engine::Vec3::One(); }

protected:
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void OnFrame() override;

    virtual void OnPressExtras() {}
    virtual void OnPullOutExtras() = 0;
    virtual void PrepareRelease() {}
    /// Over a target at release: true when the scene took it (its placing is under way).
    virtual bool TryPlace(engine::Object& target) = 0;
    virtual void AfterReleaseOutcome() {}
    virtual void OnReturnStarted() {}
    virtual void PutBackOrder() = 0;
    virtual void OnReturnLanded();

private:
    void Hold();
    void Landed();

    engine::Vec3 posOrg_{};
    engine::Vec3 pressPoint_{};
    engine::Vec3 previousPoint_{};
    engine::Tween return_;
};
