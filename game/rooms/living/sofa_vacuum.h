#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class DustMask;

/// The hand vacuum of the sofa's first step: while held, its nozzle erases the dust it passes
/// and hums; every second from the first press it asks the dust whether it is clean, and when
/// it is, it switches itself off and moves the scene to its Cotton step.
class Vacuum : public CommonControlObject {
public:
    static constexpr const char* kCleanerSound = "living_3_cleaner";
    static constexpr float kBurstSeconds = 0.5f;
    static constexpr float kCheckSeconds = 1;
    static constexpr float kSuctionRate = 25;

    engine::Ref<engine::SkeletonAnimation> _animation;
    engine::Ref<DustMask> dustMask;
    /// Nozzle offset in pixels, added to the vacuum's position in pixels.
    engine::Vec2 offset{};
    bool _isChecking = false;
    engine::Ref<InOutObject> _inOut;
    engine::Ref<engine::ParticleSystem> particle;
    bool _isPlayingParticle = false;

    /// Slides in over half a second.
    engine::Tween Show();
    engine::Tween Hide();
    /// Suction effect on (25 a second) or off.
    void TurnParticle(bool on);
    /// Stops drawing, the hum and the suction, disables input and ends the clear check;
    /// what the clear check does before moving the scene on, and what a skip does.
    void SwitchOff();
    bool IsCheckRunning() const;

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

protected:
    void OnFrame() override;

private:
    engine::Routine WaitAndPrint(float waitTime);
    engine::Routine CCheckClear();
    void PlayLoop(const char* animation);

    engine::RoutineHandle checkRoutine_;
};
