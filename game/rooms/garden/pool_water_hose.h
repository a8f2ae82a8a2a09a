#pragma once

#include <functional>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_collision_reports.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"

/// The garden hose's nozzle: held, it sprays (emission 120 a second) and every drop that lands
/// in the pool raises the water; the water full, it lets go and reports. Its pipe is drawn
/// every frame as a line along a curve from the nozzle's end towards the tap.
class PoolWaterHose : public CommonControlObject {
public:
    static constexpr float kSprayRate = 120;
    static constexpr float kRisePerDrop = 0.01f * 2;
    /// The water is full once its local y is above this.
    static constexpr float kFullLocalY = 0.29f;
    static constexpr int kPipePoints = 20;
    static constexpr float kPipeWidth = 0.36f;
    static constexpr float kPipeSag = 1.5f;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Object> lineStart;
    engine::Ref<engine::Object> lineEnd;
    engine::Ref<engine::Object> water;
    engine::Ref<engine::ParticleSystem> particle;
    std::function<void()> _actionClear;

    /// The appear sound, then the slide in.
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out.
    engine::Tween MoveOut();
    /// One drop landed: while held the water rises; full, the hose lets go and reports once.
    void FillWater();
    /// The pipe's points: from `end` (t 0) along the curve through the sag point towards
    /// `start`, at t = i / kPipePoints, so the last stops 5 % short of `start`.
    static std::vector<engine::Vec3> PipePoints(engine::Vec3 start, engine::Vec3 end);
    bool Full() const { return full_; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

protected:
    void StartAdditional() override;
    void OnFrame() override;

private:
    engine::Routine CPlayEffect();
    void DrawPipe();

    bool full_ = false;
};

/// Hears the hose's drops landing (on the jet's object or on what they hit) and hands each to
/// the hose.
class PoolWaterParticle : public engine::ParticleCollisionReceiver {
public:
    engine::Ref<PoolWaterHose> hose;

    void OnParticleCollision(engine::ParticleSystem& system, const engine::ParticleHit& hit) override;
};
