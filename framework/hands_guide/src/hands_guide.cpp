/*
 * Gives the gesture guides a common life cycle: enabling runs the variant's StartStep when
 * playOnWake is set, disabling runs StopStep. Stopping relies on two records, the tweenId tag on
 * tweens and the single handle in routine_. The helpers for sprites, alpha, sound and trail accept
 * missing objects. Variants with sound or a trail call MakeAudio and RememberTrail on creation,
 * since PlaySound and Trail do nothing before that.
 */
#include "framework/hands_guide/hands_guide.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"

namespace Norvu::Module::HandsGuide {

void HandsGuide::StartHandGuide() { engine::LogInfo("StartHandGuide"); }
void HandsGuide::StopHandGuide() { engine::LogInfo("StopHandGuide"); }

void HandsGuide::OnCreate() { tweenId = static_cast<int32_t>(InstanceId()); }

void HandsGuide::OnEnable() {
    if (playOnWake) StartStep();
}

void HandsGuide::OnDisable() { StopStep(); }

void HandsGuide::StopStep() {
    GetEngine().Tweens().KillId(engine::TweenId(tweenId));
    // The flag means started and not yet stopped here; it stays true when a routine ends by
    // itself, as the drag guide's Loop does.
    if (routineRunning_) StopRoutine(routine_);
    routineRunning_ = false;
}

// Keeps a single handle, so call StopStep before replacing a routine that is still running.
void HandsGuide::RunRoutine(engine::Routine routine) {
    routine_ = StartRoutine(std::move(routine));
    routineRunning_ = true;
}

engine::SpriteRenderer* HandsGuide::HandRenderer(const engine::Ref<engine::Object>& handle) {
    return handle ? handle->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

void HandsGuide::SetSprite(const engine::Ref<engine::Object>& handle, const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* r = HandRenderer(handle)) r->SetSprite(sprite);
}

engine::Tween HandsGuide::Ease(engine::Tween tween) const {
    return animationCurve ? tween.SetEase(animationCurve) : tween;
}

engine::Tween HandsGuide::Fade(engine::SpriteRenderer* renderer, float alpha, float duration) {
    // An interval of the same length stands in, so a sequence keeps its timing without a renderer.
    if (renderer == nullptr) return engine::tween::Interval(GetEngine().Tweens(), duration);
    engine::Ref<engine::SpriteRenderer> r(renderer);
    return Ease(engine::tween::ToAlpha(
                    GetEngine().Tweens(), [r] { return r ? r->GetColor() : engine::Color::White(); },
                    [r](engine::Color c) { if (r) r->SetColor(c); }, alpha, duration)
                    .SetTarget(engine::Ref<engine::Identifiable>(renderer)));
}

void HandsGuide::SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
    if (renderer == nullptr) return;
    engine::Color c = renderer->GetColor();
    c.a = alpha;
    renderer->SetColor(c);
}

void HandsGuide::MakeAudio(std::shared_ptr<const engine::AudioClipData> clip) {
    auto& source = Owner().AddComponent<engine::AudioSource>();
    source.SetClip(std::move(clip));
    audio_ = &source;
}

void HandsGuide::PlaySound() {
    if (audio_ && audio_->Clip()) audio_->Play();
}

void HandsGuide::RememberTrail(const engine::Ref<engine::TrailRenderer>& trail) {
    trail_ = trail;
    if (!trail_) return;
    // Must be read before Trail(false) replaces it with -1. The start width is rescaled on every
    // call, so call this once: at scale 2, a width of 0.2 becomes 0.4, then 0.8.
    trailTime_ = trail_->Time();
    // The guide's trail is authored for a hand at scale 1.
    trail_->SetWidths(trail_->StartWidth() * Owner().LocalScale().x, trail_->EndWidth());
}

void HandsGuide::Trail(bool on) {
    // Off is a length in time of -1 to the trail, which keeps no points at 0 or less.
    if (trail_) trail_->SetTime(on ? trailTime_ : -1);
}

}  // namespace Norvu::Module::HandsGuide
