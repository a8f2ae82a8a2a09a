#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

/// The cleanser bottle: a tap (released on it) pumps it once, wets the cloth and starts the
/// wiping step.
class FridgeCleanser : public CommonControlObject {
public:
    static constexpr float kSoundDelay = 0.2f;
    /// When in the pump the cloth turns wet.
    static constexpr float kWetAt = 0.7f;
    static constexpr float kStepDelay = 0.5f;

    engine::Ref<engine::SkeletonAnimation> _animation;
    /// The pointer was over the bottle at the last release.
    bool _isMouseOver = false;

    /// The running pump (tests).
    engine::Tween PumpSequence() const { return pump_; }

protected:
    void StartAdditional() override;
    void OnReleasedAdditional() override;

private:
    engine::Tween pump_;
};

/// A stain on the fridge: two wipes at least a second apart take it away.
class FridgeStain : public engine::Component {
public:
    static constexpr float kLockSeconds = 1;
    static constexpr float kFadeSeconds = 1;
    static constexpr float kColliderOffAfter = 0.5f;

    int _wipe = 0;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;
    bool _isDone = false;
    bool _isRemovable = true;

    /// One wipe: fades it to half, then away; true when this wipe finished it.
    bool Wipe();
    bool IsDone() const { return _isDone; }

protected:
    void OnStart() override;

private:
    engine::Routine CUnlock();
    engine::Tween fade_;
};

/// The cloth the child wipes the stains with; it darkens a tenth per stain and ends the step
/// on the tenth.
class FridgeCloth : public CommonControlObject {
public:
    static constexpr int kStainsToClean = 10;
    static constexpr const char* kDirtSlot = "dirt_fridge";
    static constexpr const char* kWipeSound = "kitchen_2_towel_clean";
    /// A wipe's sound and motion hold at least this long when neither has a length.
    static constexpr float kMinEffectSeconds = 0.3f;

    engine::Ref<engine::SkeletonAnimation> _animation;
    int _countDone = 0;
    /// The stains the scene has; with fewer than ten the step ends once each is wiped.
    int stainCount = kStainsToClean;
    bool _isFirst = true;
    bool isPlayingEffect = false;
    engine::Ref<CollisionObject> _collisionObject;

    /// The wet look: "idle_02" looping, the dirt on but see-through.
    void SetAnimIdle2();
    /// A contact step with stains: while held, the wipe effect and one wipe of the last stain.
    void CollisionAdd();
    void CheckDone();
    /// How long one wipe's sound and motion last: the clip's length (0 when it is missing), at
    /// least the "move" animation's.
    float EffectSeconds() const;
    /// The wipe's sound and motion, one at a time while the cloth is held on a stain.
    engine::Routine CPlayEffect();

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void Animate(const char* name, bool loop);
    bool TouchesStain() const;
};
