/*
 * Builds the tweens that activities share: scale pulses, wobbles, arcs, slides and a drop into a
 * container. Most methods read the object's current position or rotation when called, compute
 * fixed targets from it and return a sequence for the caller to extend or wait on. A sequence
 * should therefore be built when it is about to play, as a later move of the object would not
 * change its targets.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/resolution/resolution_manager.h"
#include "game/core/common_own.h"

namespace tw = engine::tween;
using engine::Ease;
using engine::Object;
using engine::Tween;
using engine::Vec3;

namespace {

engine::TweenManager& Tweens(const Object& o) { return o.GetEngine().Tweens(); }

// The arc shared by the world and the local form; `here` is the position the test and the
// midpoint are taken from, the builders move in the matching space.
template <class MoveX, class MoveY>
Tween Parabola(Object& o, Vec3 here, Vec3 to, float fTime, MoveX moveX, MoveY moveY) {
    // Moving x and y as separate tweens with opposite easing bends the straight line into an arc.
    Tween seq = tw::Sequence(Tweens(o));
    // A lower target needs no rise: the object falls along half an arc in fTime. Equal heights
    // take the full arc below.
    if (to.y < here.y) {
        seq.Append(moveX(to.x, fTime).SetEase(Ease::OutQuad));
        seq.Join(moveY(to.y, fTime).SetEase(Ease::InQuad));
        return seq;
    }
    const float midX = (here.x + to.x) * 0.5f;
    // The peak is 0.5 above the higher end: from y 0 to y 2 it is 2.5.
    const float top = std::max(here.y, to.y) + 0.5f;
    seq.Append(moveX(midX, 0.7f * fTime).SetEase(Ease::InQuad));
    seq.Join(moveY(top, 0.7f * fTime).SetEase(Ease::OutQuad));
    // Runs longer than fTime: with fTime 1 the rise takes 0.7 and the descent another 0.7, 1.4 in
    // total. The y tween needs 0.5, so the object reaches its height 0.2 before x arrives.
    seq.Append(moveX(to.x, 0.7f * fTime).SetEase(Ease::OutQuad));
    seq.Join(moveY(to.y, 0.5f * fTime).SetEase(Ease::InQuad));
    return seq;
}

Tween Punch(Object& o, Vec3 punch) { return tw::PunchScale(Tweens(o), o, punch, 0.5f, 1, 1); }

}  // namespace

// Two pulses to 1.1 times scale, 0.8 seconds in all. The caller passes the resting scale, which is
// where the object ends whatever its scale was before.
Tween CommonOwn::NontouchScale(Object& tr, Vec3 scale) {
    const Vec3 big = scale * 1.1f;
    return tw::Sequence(Tweens(tr))
        .Append(tw::Scale(Tweens(tr), tr, big, 0.2f))
        .Append(tw::Scale(Tweens(tr), tr, scale, 0.2f))
        .Append(tw::Scale(Tweens(tr), tr, big, 0.2f))
        .Append(tw::Scale(Tweens(tr), tr, scale, 0.2f));
}

// Starts are 0.25 apart while a punch lasts 0.5, so neighbours overlap and a wave runs along the
// list. A null entry keeps its slot, leaving a gap. The manager comes from the current engine
// because the list may hold no object to ask.
Tween CommonOwn::NontouchBounce(const std::vector<Object*>& listTr) {
    Tween seq = tw::Sequence(engine::Engine::Current().Tweens());
    for (size_t i = 0; i < listTr.size(); ++i)
        if (listTr[i] != nullptr) seq.Insert(static_cast<float>(i) * 0.25f, Punch(*listTr[i], Vec3(0.1f, 0.1f, 0.1f)));
    return seq;
}

Tween CommonOwn::MakePunchScaleOnce(Object& tr, float fSize) {
    return tw::Sequence(Tweens(tr)).Append(Punch(tr, Vec3(fSize, fSize, 0)));
}

// With bGgulung set, y is punched against x, so the object widens as it flattens; otherwise both
// axes grow together.
Tween CommonOwn::Scaling(Object& tr, bool bGgulung, float fY) {
    return tw::Sequence(Tweens(tr)).Append(Punch(tr, Vec3(fY, bGgulung ? -fY : fY, 0)));
}

Tween CommonOwn::WrongAction(Object& tr) {
    const Vec3 e = tr.Euler();
    Tween seq = tw::Sequence(Tweens(tr));
    // Each angle is measured from the starting rotation, not from the previous step, so the
    // closing 0 brings the object back exactly. Five steps of 0.1 take half a second.
    for (float dz : {-20.0f, 20.0f, -20.0f, 20.0f, 0.0f})
        seq.Append(tw::Rotate(Tweens(tr), tr, Vec3(e.x, e.y, e.z + dz), 0.1f, engine::RotateMode::Shortest));
    return seq;
}

Tween CommonOwn::PutInItem(Object& trParent, Object& trIn) {
    return PutInItem(trParent, trIn, tw::Sequence(Tweens(trIn)), 1, 2);
}

// The item arcs to the point midway, seqTop plays there, and then it drops into the parent. With
// height 2, going from y 0 to y 2 peaks at 1 + 2 = 3.
Tween CommonOwn::PutInItem(Object& trParent, Object& trIn, Tween seqTop, float size, float height) {
    engine::TweenManager& m = Tweens(trIn);
    const Vec3 from = trIn.Position();
    const Vec3 to = trParent.Position();
    const Vec3 mid = (from + to) * 0.5f;
    // The scale halfway between 1 and size, 0.75 for size 0.5, so the shrink is even if the item
    // starts at scale 1.
    const float half = (size + 1) / 2;
    return tw::Sequence(m)
        .Append(tw::MoveX(m, trIn, mid.x, 0.2f).SetEase(Ease::InQuad))
        .Join(tw::MoveY(m, trIn, mid.y + height, 0.2f).SetEase(Ease::OutQuad))
        .Join(tw::Scale(m, trIn, Vec3(half, half, half), 0.2f))
        .Append(seqTop)
        .Append(tw::MoveX(m, trIn, to.x, 0.2f).SetEase(Ease::OutQuad))
        .Join(tw::MoveY(m, trIn, to.y, 0.2f).SetEase(Ease::InQuad))
        .Join(tw::Scale(m, trIn, Vec3(size, size, size), 0.2f));
}

// The lambdas may capture by reference since Parabola calls them before it returns; the tweens get
// plain values.
Tween CommonOwn::MoveParabola(Object& transform, Vec3 posMove, float fTime) {
    engine::TweenManager& m = Tweens(transform);
    return Parabola(
        transform, transform.Position(), posMove, fTime,
        [&](float x, float t) { return tw::MoveX(m, transform, x, t); },
        [&](float y, float t) { return tw::MoveY(m, transform, y, t); });
}

// Start and target are both in the parent's space, so the arc stays right while the parent moves.
Tween CommonOwn::LocalMoveParabola(Object& transform, Vec3 posMove, float fTime) {
    engine::TweenManager& m = Tweens(transform);
    return Parabola(
        transform, transform.LocalPosition(), posMove, fTime,
        [&](float x, float t) { return tw::LocalMoveX(m, transform, x, t); },
        [&](float y, float t) { return tw::LocalMoveY(m, transform, y, t); });
}

// In means up by fPower and out means down, relative to the current height, so calls should
// alternate and wait for the previous slide to end.
Tween CommonOwn::InOutVertical(Object& tr, bool bIn, float fPower) {
    const float y = tr.Position().y + (bIn ? fPower : -fPower);
    return tw::Sequence(Tweens(tr))
        .Append(tw::MoveY(Tweens(tr), tr, y, 0.5f).SetEase(bIn ? Ease::OutBack : Ease::InBack));
}

Tween CommonOwn::InOutHorizontal(Object& tr, bool bIn, float distance, float time) {
    const float x = tr.Position().x + (bIn ? -distance : distance);
    return tw::Sequence(Tweens(tr))
        .Append(tw::MoveX(Tweens(tr), tr, x, time).SetEase(bIn ? Ease::OutBack : Ease::InBack));
}

// Targets are absolute, measured from the screen's right edge, so repeated calls do not add up.
// With the edge at 10 and additional 2, the bar rests at 8 and hides at 12.
Tween CommonOwn::InOutStickerbar(Object& tr, bool bIn, float additional) {
    const float edge = Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize().x;
    const float x = bIn ? edge - additional : edge + additional;
    return tw::Sequence(Tweens(tr))
        .Append(tw::MoveX(Tweens(tr), tr, x, HORIZONTAL_MOVE_TIME).SetEase(bIn ? Ease::OutBack : Ease::InBack));
}

Tween CommonOwn::Move(Object& tr, Vec3 to, bool isBackward, float /*fPower*/, float speed) {
    const Vec3 d = to - tr.Position();
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Duration follows distance: 5 units at speed 10 take 0.5 seconds. A speed of zero or less
    // gives time 0 instead of a division by zero.
    const float time = speed > 0 ? distance / speed : 0;
    return tw::Sequence(Tweens(tr))
        .Append(tw::Move(Tweens(tr), tr, to, time).SetEase(isBackward ? Ease::InBack : Ease::OutBack));
}

// A quadratic Bezier curve by repeated interpolation. The centre pulls the curve without lying on
// it: for heights 0, 2, 0 the middle (t = 0.5) is at 1. Time is clamped, so values outside 0 to 1
// give the end points.
Vec3 CommonOwn::GetCurve(Vec3 startPos, Vec3 centerPos, Vec3 endPos, float time) {
    const float t = std::clamp(time, 0.0f, 1.0f);
    auto lerp = [t](Vec3 a, Vec3 b) { return a + (b - a) * t; };
    return lerp(lerp(startPos, centerPos), lerp(centerPos, endPos));
}
