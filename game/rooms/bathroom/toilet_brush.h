#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class ToiletBrushInner;

/// The toilet brush: held it foams and its head uncovers the scrub spots it passes; the last
/// spot lets go and moves the scene to the flush.
class ToiletBrush : public CommonControlObject {
public:
    static constexpr int kSpotLayer = 24;
    static constexpr float kFoamRate = 10;

    engine::Ref<engine::SkeletonAnimation> _animation;
    engine::Ref<InOutObject> _inOut;
    bool _isFirst = true;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    engine::Tween Show();
    /// Foam off for good, the disappear sound, then the slide out.
    engine::Tween Hide();
    /// A new spot was counted: its sound and "move" once, unless "move" plays.
    void SetCollision();
    bool IsPressed() const { return isPressed; }

    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

protected:
    void StartAdditional() override;

private:
    void SetFoamRate(float rate);
};

/// The brush's head: counts each scrub spot it touches while the brush is held, once.
class ToiletBrushInner : public CommonNonControlObject {
public:
    int _count = 0;
    engine::Ref<ToiletBrush> brush;

    void OnCollisionAdditional() override;
};
