#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class KidsShelfBin;
class RenderingObject;

/// A toy or book of the shelf scenes: handed out by its basket, dragged onto any free spot of
/// the shelf, where it hops into place; released anywhere else it goes back into the basket.
class KidsShelfObject : public CommonControlObject {
public:
    static constexpr float kHomeSeconds = 0.3f;
    static constexpr float kReturnedScale = 0.8f;
    static constexpr float kJumpPower = 0.3f;
    static constexpr float kJumpSeconds = 0.5f;

    /// Its place: 0..4 the toys (0 the duck), 5..9 the books (9 the torn one).
    int index = 0;
    engine::Ref<KidsShelfBin> bin;
    engine::Ref<RenderingObject> rendering;
    /// Lists the free spots it touches, in the order it started touching them.
    engine::Ref<CollisionObject> _collision;
    engine::Vec3 _posOrg{};
    engine::Quat _rotOrg{};
    /// On the shelf for good: its input is never switched again.
    bool isDone = false;
    /// The spot it was placed on.
    engine::Ref<engine::Object> spot;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    /// Nothing once placed.
    void Inactivate(bool bReleased) override;
    /// Nothing once placed.
    void Activate() override;

    bool IsToy() const { return index < 5; }
    /// Pressed without a hit test and centred under the finger, whatever its input's switch.
    void ForcePress();
    /// Records where it is as its home in the basket.
    void InitTransform();
    /// Back into the basket at scale 0.8 (the refusal shake first when `bWrong`).
    void ReturnToPosition(bool bWrong);
    /// One hop where it rests on its spot; a hop still running is cut, so it never ends mid-air.
    void DoJump();
    /// Its drawing order, also the one it goes back to.
    void SetSortingOrder(int order);
    /// The running way back or onto the shelf (tests).
    engine::Tween MoveSequence() const { return move_; }

private:
    void Landed();
    /// The duck's or the torn book's popup opens; the object settles once it is open.
    void OpenRepair(bool duck);
    void SettleOnSpot();

    engine::Tween move_;
    engine::Tween jump_;
};
