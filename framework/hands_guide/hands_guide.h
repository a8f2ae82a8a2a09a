#pragma once

#include <functional>
#include <memory>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace Norvu::Module::HandsGuide {

/// A looping tutorial hand that mimes a gesture; starts when enabled (playOnWake), stops when disabled.
class HandsGuide : public engine::Component {
public:
    bool playOnWake = true;
    bool loop = true;
    float loopInterval = 3;
    float startDelay = 1;
    /// Ease of the fades (and of the drag guide's loop); empty: the tween default.
    std::function<float(float)> animationCurve;
    int32_t tweenId = 0;

    /// Starts the gesture (the base only logs).
    virtual void StartHandGuide();
    /// Stops the gesture (the base only logs).
    virtual void StopHandGuide();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The variant's start step.
    virtual void StartStep() {}
    /// Kills the tweens tagged with tweenId and stops the running routine.
    virtual void StopStep();

    /// The first sprite renderer on `handle` or below it.
    static engine::SpriteRenderer* HandRenderer(const engine::Ref<engine::Object>& handle);
    static void SetSprite(const engine::Ref<engine::Object>& handle, const engine::Sprite& sprite);
    /// Alpha at once: a zero-length fade, as the shared frame does.
    void SetAlpha(engine::SpriteRenderer* renderer, float alpha);
    /// An untagged fade eased by animationCurve.
    engine::Tween Fade(engine::SpriteRenderer* renderer, float alpha, float duration);
    engine::Tween Ease(engine::Tween tween) const;
    void MakeAudio(std::shared_ptr<const engine::AudioClipData> clip);
    void PlaySound();
    void RememberTrail(const engine::Ref<engine::TrailRenderer>& trail);
    void Trail(bool on);
    void RunRoutine(engine::Routine routine);

    engine::RoutineHandle routine_;
    bool routineRunning_ = false;
    engine::Ref<engine::AudioSource> audio_;
    engine::Ref<engine::TrailRenderer> trail_;
    float trailTime_ = 0;
};

}  // namespace Norvu::Module::HandsGuide
