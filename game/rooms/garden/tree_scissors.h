#pragma once

#include <vector>

#include "engine/core/bezier_path.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

/// The hedge scissors: brought to the start of the shape they snap onto its curve, and from
/// then on only slide forward along it, following the finger; near the end the shape is done.
class TreeScissors : public CommonControlObject {
public:
    static constexpr int kSearchResolution = 10;
    static constexpr int kPlaceResolution = 500;
    static constexpr int kSearchSamples = 100;
    static constexpr float kSearchStep = 0.001f;
    /// A finger further than this from every sample of the window moves nothing.
    static constexpr float kReach = 1.0f;
    static constexpr float kDoneRatio = 0.97f;
    /// How near the scissors come to a leaf whose turn it is to cut it.
    static constexpr float kCutReach = 0.5f;
    static constexpr float kSnapSeconds = 0.5f;
    /// Where the guide hand waits for the blower step, under the ground view.
    static constexpr engine::Vec3 kHandRest{4.69f, -13.62f, 0};

    engine::Ref<InOutObject> _inOut;
    engine::Ref<InOutObject> _tamiHand;
    engine::Ref<CollisionObject> _collision;
    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _posBefore{};
    /// 0 free, 1 on the curve.
    int _step = 0;
    bool isFirst = true;
    /// The shape ran to its end; nothing more moves the scissors.
    bool _isDone = false;
    int index = 0;
    /// One curve per shape.
    std::vector<engine::BezierPath> bezier;
    /// Progress along the curve; it never decreases.
    float ratio = 0;
    float min = 0;
    float tempRatio = 0;
    engine::Vec3 tempPos{};

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

    /// The appear sound, then the slide in (0.5 s).
    engine::Tween MoveIn();
    /// The leave sound, then the slide out (0.8 s).
    engine::Tween MoveOut();
    /// While pressed and free: the press dropped, a 0.5 s glide onto the curve's start, then
    /// the stick sound and the input back on.
    void OnCollsionAdd();
    /// "cut" once, then "idle"; nothing while "cut" plays.
    engine::Routine CPlayEffect();
    /// The visit's curve; null when the index names none.
    const engine::BezierPath* Curve() const;
    /// The curve parameter in the window ratio .. ratio + 0.099 nearest `finger` within reach
    /// (the earlier on a tie); -1 when none is.
    float Search(engine::Vec3 finger) const;

private:
    void FollowCurve(const engine::BezierPath& curve);
    void CutLeavesInReach();
    void Complete(const engine::BezierPath& curve);

    bool soundBusy_ = false;
};

/// An overgrown leaf: cut, it spins and falls off the bottom of the view and is gone.
class TreeLeafCut : public engine::Component {
public:
    static constexpr float kFallToY = -9;
    static constexpr float kFallSpeed = 5;
    static constexpr float kSpinSeconds = 0.6f;

    bool _isCut = false;
    int index = 0;

    /// The burst, the sound, the spin and the fall; once.
    void CutLeaf();
};
