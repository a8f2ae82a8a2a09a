#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/sketch_book_object.h"

/// The pool net: dragged over the water it wipes the dirt off the pool's paint surface and
/// takes each floating leaf it touches, pushing it away as it fades. The net shows what it has
/// gathered: the dirt slot's alpha follows the clean share, a leaf slot fills at 3, 6 and 9
/// leaves. Done once the surface is clear and leavesNeeded leaves are taken.
class PoolCloth : public CommonControlObject {
public:
    static constexpr int kLeavesToClear = 10;
    static constexpr float kDirtPeriod = 0.3f;
    static constexpr float kCheckPeriod = 0.5f;
    static constexpr float kLeafPush = 1;
    static constexpr float kLeafSeconds = 0.3f;
    static constexpr const char* kDirtSlot = "dirt_leaf_0";

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<BrushObject> _brush;
    engine::Ref<CollisionObject> _collision;
    bool _isFirst = true;
    int _countLeaf = 0;
    /// Leaves to take before the net can be done: kLeavesToClear, or all the scene has.
    int leavesNeeded = kLeavesToClear;

    using CommonObject::Init;
    /// The completion callback and the guide hand that leaves at the first press.
    void Init(std::function<void()> action, engine::Ref<InOutObject> hand);
    /// The appear sound, the slide in, then the completion check starts.
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();
    /// The dirt slot's alpha for a clean share `rate`: (rate - 0.399) / 0.6, not clamped.
    static float DirtAlpha(float rate) { return (rate - 0.399f) / 0.6f; }
    /// The paint surface the brush wipes (null without one).
    SketchBookObject* Surface() const;
    /// Whether the completion has run.
    bool Done() const { return done_; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

protected:
    void StartAdditional() override;

private:
    void TakeLeaf();
    void PlayEffect();
    engine::Routine CPlayEffect();
    engine::Routine CSetDirt();
    engine::Routine CCheckDone();

    std::function<void()> _actionClear;
    engine::Ref<InOutObject> _tamiHand;
    engine::RoutineHandle _cDirt;
    bool done_ = false;
};
