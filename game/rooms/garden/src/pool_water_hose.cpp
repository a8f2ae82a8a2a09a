/*
 * Drives the hose that fills the pool. Pressing it starts the spray animation, its sound and the
 * water particles, and releasing it stops them. Each particle hit reported by PoolWaterParticle
 * calls FillWater, which raises the water a little while the hose is held and calls the clear
 * callback when the level is reached. Meanwhile the pipe is redrawn every frame between its two
 * end points, so it follows the hose.
 */
#include "game/rooms/garden/pool_water_hose.h"

#include "engine/core/engine.h"
#include "engine/routine/routine.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/src/pool_slide.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {
constexpr const char* kSpraySound = "yard_2_hose";
}

void PoolWaterHose::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    if (!lineRenderer)
        lineRenderer = Owner().GetComponentInChildren<engine::LineRenderer>(true);
    if (lineRenderer) {
        // World space matches DrawPipe, which feeds it the world positions of the two ends; the
        // point count matches what PipePoints returns.
        lineRenderer->SetUseWorldSpace(true);
        lineRenderer->SetPositionCount(kPipePoints);
        lineRenderer->SetWidths(kPipeWidth, kPipeWidth);
        lineRenderer->SetColor({0.3f, 0.3f, 0.3f, 1});
    }
    activity_kit::SetRate(particle, 0);
    DrawPipe();
}

engine::Tween PoolWaterHose::MoveIn() {
    return pool_slide::In(GetEngine(), _inOut.Get(), "yard_2_hose_appear");
}

engine::Tween PoolWaterHose::MoveOut() {
    return pool_slide::Out(GetEngine(), _inOut.Get(), "yard_2_hose_disappear");
}

std::vector<Vec3> PoolWaterHose::PipePoints(Vec3 start, Vec3 end) {
    // The bend sits three quarters of the way to `end`, then shifts by kPipeSag in y. With start
    // (0, 0) and end (4, 0) it is at (3, kPipeSag).
    const Vec3 centre = (start + end * 3) * 0.25f + Vec3{0, kPipeSag, 0};
    std::vector<Vec3> points;
    points.reserve(kPipePoints);
    for (int i = 0; i < kPipePoints; ++i)
        points.push_back(CommonOwn::GetCurve(end, centre, start, static_cast<float>(i) / kPipePoints));
    return points;
}

void PoolWaterHose::DrawPipe() {
    if (!lineRenderer || !lineStart || !lineEnd)
        return;
    const std::vector<Vec3> points = PipePoints(lineStart->Position(), lineEnd->Position());
    lineRenderer->SetPositions(points);
}

void PoolWaterHose::OnFrame() {
    DrawPipe();
}

void PoolWaterHose::OnPressedAdditional() {
    if (PoolScene* scene = PoolScene::Instance())
        scene->KillNonTouchSequence();
    GameSounds::RowSound("yard_2_hose_select");
    StartRoutine(CPlayEffect());
    if (particle && !particle->IsPlaying())
        particle->Play();
    activity_kit::SetRate(particle, kSprayRate);
}

void PoolWaterHose::OnReleasedAdditional() {
    GameSounds::StopRowSound(kSpraySound);
    if (_rendering)
        _rendering->SetAnimation("idle", true, false, 0);
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
    // Only the rate drops to 0; the system is not stopped here. Drops that land later add no
    // water, because FillWater asks for isPressed.
    activity_kit::SetRate(particle, 0);
}

// Plays one "on" round at a time and repeats while the hose is held. Going back to "idle" lets the
// loop's test pass again. A press that finds "on" already playing leaves at once, so its sound is
// not started twice.
engine::Routine PoolWaterHose::CPlayEffect() {
    while (_rendering && _rendering->GetAnimationName() != "on") {
        GameSounds::RowSound(kSpraySound);
        _rendering->SetAnimation("on", false, false, 0);
        co_await engine::WaitSeconds(_rendering->GetAnimationEnd());
        if (!_rendering)
            co_return;
        _rendering->SetAnimation("idle", true, false, 0);
        if (!isPressed)
            co_return;
    }
}

void PoolWaterHose::FillWater() {
    if (!isPressed || full_ || !water)
        return;
    water->SetPosition(water->Position() + Vec3{0, kRisePerDrop, 0});
    // The rise is applied to the world position but the limit is a local height. A level exactly
    // at kFullLocalY still counts as not full.
    if (water->LocalPosition().y <= kFullLocalY)
        return;
    // Set before the callback, so further drops return early and the step is cleared once.
    full_ = true;
    Inactivate(true);
    if (_actionClear)
        _actionClear();
}

void PoolWaterParticle::OnParticleCollision(engine::ParticleSystem& /*system*/,
                                            const engine::ParticleHit& /*hit*/) {
    if (hose)
        hose->FillWater();
}
