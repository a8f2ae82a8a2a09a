/*
 * Runs the mask's gradual changes as coroutines, one step per frame: three ramp a fade level
 * between BeginFade and EndFade, and Walk repeats a budgeted StepWalk until that reports the end.
 * Each step changes the surface first and uploads afterwards. The alive check follows each resume,
 * since the mask may have been destroyed while the routine slept.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/common_own.h"
#include "game/core/paint_mask.h"

namespace {

float FrameTime(const engine::Component& host) { return host.GetEngine().Time().DeltaTime(); }

}  // namespace

// Each routine holds the mask weakly: the caller may run it on another object than the mask's.
engine::Routine PaintMask::FadeAbove(engine::Ref<engine::SpriteRenderer> fadeRenderer, std::function<void()> done) {
    engine::Ref<PaintMask> self = this;
    if (!surface_) {
        // A caller waiting on done still goes on without a surface; Walk, by contrast, ends
        // without calling it.
        if (done) done();
        co_return;
    }
    if (fadeRenderer) fadeRenderer->SetSprite(CommonOwn::ToSprite(sketchTexture, static_cast<float>(pixelsPerUnit)));
    const float speed = surface_->GetSettings().fadeSpeed;
    surface_->BeginFade();
    // One frame's time is taken off before the wait, and the level is not clamped: at speed 1 with
    // 0.4-second frames it applies 0.6, 0.2 and then -0.2, which ends the loop.
    float level = 1 - speed * FrameTime(*this);
    co_await engine::NextFrame();
    for (;;) {
        if (!self) co_return;
        surface_->ApplyFadeLevel(level);
        Upload();
        if (level <= 0) break;
        level -= speed * FrameTime(*this);
        co_await engine::NextFrame();
    }
    surface_->EndFade();
    if (done) done();
}

engine::Routine PaintMask::FillShown() {
    engine::Ref<PaintMask> self = this;
    if (!surface_) co_return;
    const float speed = surface_->GetSettings().fadeSpeed;
    surface_->BeginFade();
    float t = 0;
    co_await engine::NextFrame();
    for (;;) {
        if (!self) co_return;
        // The clamp makes the last applied level exactly 1, whatever the frame length.
        t = std::min(t + FrameTime(*this) * speed, 1.0f);
        surface_->ApplyFadeLevel(t);
        Upload();
        if (t >= 1) break;
        co_await engine::NextFrame();
    }
    surface_->EndFade();
}

engine::Routine PaintMask::FadeAll() {
    engine::Ref<PaintMask> self = this;
    if (!surface_) co_return;
    const float speed = surface_->GetSettings().fadeSpeed;
    surface_->BeginFade();
    float level = 1;
    co_await engine::NextFrame();
    for (;;) {
        if (!self) co_return;
        level = std::max(level - FrameTime(*this) * speed, 0.0f);
        surface_->ApplyFadeLevel(level);
        Upload();
        if (level <= 0) break;
        co_await engine::NextFrame();
    }
    surface_->EndFade();
}

engine::Routine PaintMask::Walk(int budget, std::function<void()> done) {
    engine::Ref<PaintMask> self = this;
    if (!surface_) co_return;
    surface_->BeginWalk();
    co_await engine::NextFrame();
    for (;;) {
        if (!self) co_return;
        const bool walked = surface_->StepWalk(budget);
        // Comes before the end test so that the last step's pixels are uploaded too.
        Upload();
        if (walked) break;
        co_await engine::NextFrame();
    }
    if (done) done();
}
