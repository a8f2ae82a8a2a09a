#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "framework/input/user_input.h"
#include "game/core/common_object.h"
#include "game/core/in_out_object.h"

class RollerInner;
class Feather;

/// The sticky lint roller of the sofa's last step: feathers its pick-up zone touches stick to
/// it and, while it is held, slide down across it turning over; picking up the last one lets
/// go of the finger and moves the scene to its Finish step.
class Roller : public CommonControlObject {
public:
    static constexpr const char* kTapeSound = "living_3_tape";
    static constexpr float kPuffSeconds = 0.35f;
    static constexpr float kPuffRate = 20;

    engine::Ref<Norvu::Module::Input::UserInput> _userInput;
    engine::Ref<engine::SkeletonAnimation> _anim;
    int _featherCount = 0;
    bool _isSpinning = false;
    bool _isFirst = false;
    bool _isEffectPlaying = false;
    /// Every feather's collider; their count is the goal.
    std::vector<engine::Ref<engine::BoxCollider2D>> listFeather;
    std::vector<engine::Ref<Feather>> _listAttach;
    engine::Ref<RollerInner> inner;
    engine::Ref<InOutObject> inOut;
    engine::Ref<engine::ParticleSystem> particleRoller;
    float _rollerEffect = 0;

    /// Records the resting place, then slides in over half a second.
    engine::Tween Show();
    engine::Tween Hide();
    using CommonControlObject::Activate;
    /// Input on or off; every feather's collider on.
    void Activate(bool bActivate);
    /// Sticks a feather to the roller (the pick-up zone calls it).
    void SetFeather(engine::Object& objFeather);
    void SetRollerEmission(float value);

    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

protected:
    void OnFrame() override;

private:
    engine::Routine PlayEffect();
    engine::Routine RollEffect();
};

/// The roller's pick-up zone: off until the first press, then every feather it touches is
/// handed to the roller.
class RollerInner : public CommonNonControlObject {
public:
    engine::Ref<Roller> roller;
    engine::Ref<engine::BoxCollider2D> collider2D;

    void Activate();
    void StartAdditional() override;
    void OnCollisionAdditional() override;
};

/// A feather on the sofa; once picked up it turns over and falls across the roller, frame by
/// frame, and drops off (the 3rd, 6th, 9th and 12th picked up start again and keep circling).
class Feather : public engine::Component {
public:
    /// Rotation about z, degrees.
    float _z = 0;
    /// Frames turned so far (kept across restarts).
    int _time = 0;
    /// Frames for half a turn and for a fall of 0.7.
    float _frame = 30;

    /// At the top of the roller, turned a random way, small, its collider off.
    void Init();
    /// One frame of falling and turning; `index` is its place in the pick-up order.
    void Spin(int index);

protected:
    void OnStart() override;
};
