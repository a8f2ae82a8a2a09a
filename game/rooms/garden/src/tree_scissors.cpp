/*
 * Moves the scissors along a curve and cuts the leaves near it. The first contact during a press
 * snaps them to the curve's start and raises _step from 0 to 1; from then on each drag looks for
 * the curve point nearest the finger, places the scissors there and cuts leaves in reach. The
 * progress is kept in ratio, which serves both as the start of the next search and as the limit on
 * which leaves may fall. Passing kDoneRatio cuts what is left and hands over to the scene's step
 * 2.
 */
#include "game/rooms/garden/tree_scissors.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/tree_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;

void TreeScissors::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    if (TreeScene* scene = TreeScene::Instance())
        _tamiHand = scene->tamiHand;
    _collision = Owner().GetComponent<CollisionObject>();
    engine::Ref<TreeScissors> self(this);
    if (_collision)
        _collision->actionAdd = [self] {
            if (self)
                self->OnCollsionAdd();
        };
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
}

void TreeScissors::OnPressedAdditional() {
    Effect("yard_3_scissors_select");
    _posBefore = Owner().Position();
    // A contact made while the scissors were not pressed was turned down by OnCollsionAdd, so the
    // press checks the current contacts itself.
    if (_collision && !_collision->listOver.empty())
        OnCollsionAdd();
    if (isFirst) {
        isFirst = false;
        if (_tamiHand) {
            // The callback holds its own Ref to the hand and so does not depend on the scissors.
            // The hand is put at kHandRest after leaving because StepLeaves brings the same hand
            // in again.
            engine::Ref<InOutObject> hand = _tamiHand;
            _tamiHand->MoveOut().OnComplete([hand] {
                if (!hand)
                    return;
                hand->Owner().SetPosition(kHandRest);
                hand->InitPosOrg();
            });
        }
    }
    if (TreeScene* scene = TreeScene::Instance())
        scene->KillNonTouchSequence();
}

void TreeScissors::OnReleasedAdditional() {
    if (TreeScene* scene = TreeScene::Instance())
        scene->SetNonTouchSequence();
    GameSounds::StopEffect("yard_3_scissors");
}

// Without an InOutObject the sequence still plays the sound, so the scene can join or append it
// either way.
engine::Tween TreeScissors::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("yard_3_scissors_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween TreeScissors::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("yard_3_scissors_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut(0.8f));
    return seq;
}

void TreeScissors::OnCollsionAdd() {
    const engine::BezierPath* curve = Curve();
    if (!isPressed || _step != 0 || curve == nullptr)
        return;
    // Input stays off during the snap so that a drag does not pull against the tween, and comes
    // back on arrival. Setting _step before the tween starts makes further contacts return early.
    Inactivate(true);
    _step = 1;
    engine::Ref<TreeScissors> self(this);
    tw::Move(GetEngine().Tweens(), Owner(), curve->PointAt(0, kPlaceResolution), kSnapSeconds)
        .OnComplete([self] {
            Effect("yard_3_scissors_stick");
            if (self)
                self->Activate();
        });
}

void TreeScissors::Dragged(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Dragged(input);
    const engine::BezierPath* curve = Curve();
    if (_step != 1 || _isDone || curve == nullptr)
        return;
    // From step 1 on this overrides whatever position the base drag gave, which ties the scissors
    // to the curve.
    FollowCurve(*curve);
}

const engine::BezierPath* TreeScissors::Curve() const {
    return index >= 0 && index < static_cast<int>(bezier.size()) ? &bezier[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

// Samples the curve at ratio, ratio + kSearchStep and so on, and returns the parameter of the
// sample nearest the finger, or -1 if none is closer than kReach. Searching only this stretch
// keeps the scissors from jumping to a distant part of the curve that happens to pass near the
// finger.
float TreeScissors::Search(engine::Vec3 finger) const {
    const engine::BezierPath* curve = Curve();
    float best = -1;
    float nearest = 2147483648.0f;
    if (curve == nullptr)
        return best;
    for (int f = 0; f < kSearchSamples; ++f) {
        const float t = ratio + kSearchStep * static_cast<float>(f);
        const float d = engine::Distance(curve->PointAt(t, kSearchResolution), finger);
        if (d < kReach && d < nearest) {
            nearest = d;
            best = t;
        }
    }
    return best;
}

void TreeScissors::FollowCurve(const engine::BezierPath& curve) {
    min = 2147483648.0f;
    tempPos = Norvu::Module::Input::InputManager::Instance().GetInputWorldPosition();
    tempPos.z = 0;
    tempRatio = Search(tempPos);
    if (tempRatio > 0) {
        min = engine::Distance(curve.PointAt(tempRatio, kSearchResolution), tempPos);
        StartRoutine(GameSounds::EffectOneAtATime("yard_3_scissors", soundBusy_));
        Owner().SetPosition(curve.PointAt(tempRatio, kPlaceResolution));
        // Turning and the cut animation need progress; a finger held still finds the same ratio
        // and keeps the current angle.
        if (tempRatio > ratio) {
            const engine::Vec3 direction = Owner().Position() - _posBefore;
            StartRoutine(CPlayEffect());
            // A move of almost no length has no direction, and dividing by it would spoil the
            // angle.
            if (direction.Length() > 1e-6f) {
                // The blades rest pointing left; turn them the way they move.
                const float cosine = std::clamp(-direction.x / direction.Length(), -1.0f, 1.0f);
                // Moving left gives cosine 1 and angle 0, moving right gives 180. Straight up
                // gives 90, negated to -90, which turns left-pointing blades upwards. The clamp
                // keeps rounding from pushing the cosine outside what acos accepts.
                const float angle = std::acos(cosine) * engine::kRadToDeg;
                Owner().SetEuler({0, 0, direction.y > 0 ? -angle : angle});
            }
        }
        ratio = tempRatio;
        _posBefore = Owner().Position();
        if (ratio > kDoneRatio)
            Complete(curve);
    } else {
        // With the finger too far from the curve, the scissors go back to the last stored position
        // and ratio is kept.
        Owner().SetPosition(_posBefore);
    }
    CutLeavesInReach();
}

void TreeScissors::Complete(const engine::BezierPath& curve) {
    _isDone = true;
    ratio = 1;
    Owner().SetPosition(curve.PointAt(1, kPlaceResolution));
    TreeScene* scene = TreeScene::Instance();
    if (scene == nullptr)
        return;
    // Leaves the drag passed without reaching are cut here, so none stays hanging when the scene
    // moves on.
    for (const engine::Ref<TreeLeafCut>& leaf : scene->listLeafCut)
        if (leaf && !leaf->_isCut)
            leaf->CutLeaf();
    scene->SetStep(2);
}

// Leaf i may fall once ratio has reached i / n: with 10 leaves and ratio 0.35, leaves 0 to 3
// qualify. It must also be closer than kCutReach. Destroyed leaves stay in the list as empty
// entries, so places and count do not shift during the cut.
void TreeScissors::CutLeavesInReach() {
    TreeScene* scene = TreeScene::Instance();
    if (scene == nullptr)
        return;
    const std::vector<engine::Ref<TreeLeafCut>>& leaves = scene->listLeafCut;
    const float n = static_cast<float>(leaves.size());
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        TreeLeafCut* leaf = leaves[i].Get();
        if (leaf == nullptr || leaf->_isCut || ratio < static_cast<float>(i) / n)
            continue;
        if (engine::Distance(leaf->Owner().Position(), Owner().Position()) >= kCutReach)
            continue;
        // Reaching one leaf also cuts the earlier ones, so a fast drag leaves no gaps behind it.
        for (std::size_t j = 0; j < i; ++j)
            if (leaves[j] && !leaves[j]->_isCut)
                leaves[j]->CutLeaf();
        leaf->CutLeaf();
    }
}

// Forward drags start this again and again; returning while "cut" is showing lets the running
// animation finish instead of restarting it.
engine::Routine TreeScissors::CPlayEffect() {
    if (!_rendering || _rendering->GetAnimationName() == "cut")
        co_return;
    _rendering->SetAnimation("cut", false, false, 0);
    co_await engine::WaitSeconds(_rendering->GetAnimationEnd());
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
}

void TreeLeafCut::CutLeaf() {
    if (_isCut)
        return;
    _isCut = true;
    engine::Object& leaf = Owner();
    if (TreeScene* scene = TreeScene::Instance(); scene != nullptr && !scene->particles.empty())
        activity_kit::CopyAt(scene->particles[0], leaf.Position());
    Effect("yard_3_scissors_leaves");
    engine::TweenManager& m = GetEngine().Tweens();
    // The spin loops without end, so the fall's completion has to kill it before destroying the
    // leaf.
    tw::RotateZ(m, leaf, -360, kSpinSeconds, engine::RotateMode::FullTurns)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
    engine::Ref<engine::Object> self(&leaf);
    // Dividing the height by kFallSpeed gives high and low leaves the same average speed: 6 units
    // at a speed of 3 would take 2 s.
    tw::MoveY(m, leaf, kFallToY, (leaf.Position().y - kFallToY) / kFallSpeed).OnComplete([self] {
        if (!self)
            return;
        self->GetEngine().Tweens().KillTarget(self.Get());
        self->GetEngine().Destroy(self.Get());
    });
}
