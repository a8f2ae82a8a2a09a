#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class BoardMagnet;
class InOutObject;
class RenderingObject;

/// The tray the magnets go onto: it slides in for the magnets' step and out with them; each
/// magnet takes the next slot in list order wherever it was dropped.
class BoardTray : public engine::Component {
public:
    engine::Ref<InOutObject> _inOut;
    /// The slots, filled strictly in this order.
    std::vector<engine::Ref<engine::Object>> listPosition;
    /// The next free slot.
    int putPosition = 0;
    /// Magnets whose landing has ended.
    int countDone = 0;

    /// The appear sound, then the slide in (0.5 s).
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();
    /// The magnet takes the next slot: parented to it, drawn at slot index + 2, hops in; the
    /// landing's end counts it and, with every slot filled (or every magnet landed), starts the
    /// eraser's step. False (nothing done) when no slot is left.
    bool PutItem(BoardMagnet& magnet);
    /// The landing sequences of the magnets so far (tests).
    const std::vector<engine::Tween>& Landings() const { return landings_; }

protected:
    void OnStart() override;

private:
    std::vector<engine::Tween> landings_;
};

/// A magnet on the blackboard: held, it stands upright in front; let go over the tray it goes
/// into the tray's next slot and stays off, anywhere else it arcs back to where it was.
class BoardMagnet : public CommonControlObject {
public:
    static constexpr float kReturnSeconds = 0.3f;

    engine::Ref<CollisionObject> _collision;
    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _posOrg{};
    engine::Quat _rotaionOrg{};
    engine::Tween _sequenceNontouch;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

    /// Sets the drawing order and makes it its own.
    void SetSortingOrder(int order);
    /// Back to its own drawing order.
    void PutBack();
    /// Its own pulse: to the front, the idle scale, back.
    void SetNonTouch();
    /// Ends the pulse (completed) and puts it back.
    void KillNonTouch();
    /// Whether it is arcing back home.
    bool IsReturning() const { return returnFlight_.IsActive(); }

private:
    engine::Tween returnFlight_;
};
