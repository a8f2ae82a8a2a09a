#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

/// The flush lever in the close-up: the finger turns it down about its pivot (it keeps the
/// lowest angle of a press); below -45 degrees the toilet flushes with a splash and a shake.
class ToiletLever : public CommonControlObject {
public:
    static constexpr float kFlushAngle = -45;

    engine::Vec3 _posOrg{};
    engine::Ref<engine::Object> trPivot;
    engine::Ref<engine::SkeletonAnimation> animationFlush;
    float _bestAngle = 0;
    engine::Ref<engine::Object> trToilet;

    /// The lever's angle for a pointer at `pointer` round a pivot at `pivot`, in [-90, 0]: 0
    /// level to the right, -45 below-right, -90 straight down; above or left clamp to 0.
    static float AngleFor(engine::Vec3 pivot, engine::Vec3 pointer);
    /// Seconds the turn back to level takes from a world angle (0.45 s per 80 degrees; an angle
    /// within a degree of level snaps back).
    static float ReturnSeconds(float worldDegrees);
    /// The splash sound, the flush effect, the shake, the lever sound and "splash"; at its
    /// end the finish.
    void PlayFlush();
    void SplashFinished();
    bool HasFlushed() const { return flushed_; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;
    void Dragged(Norvu::Module::Input::UserInput* input) override;

private:
    bool flushed_ = false;
};
