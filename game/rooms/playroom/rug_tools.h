#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/common_object.h"

class InOutObject;
class RenderingObject;

/// Shows the outline opaque, then fades it to nothing and back every `seconds`, until
/// HideOutline (a new blink replaces a running one).
void BlinkOutline(engine::SpriteRenderer& outline, float seconds);
/// The outline hidden and its blink stopped.
void HideOutline(engine::SpriteRenderer& outline);

/// A dust pile on the floor: each sweep pushes it one unit toward the dust pan, or into it
/// when it lies that close. 0 lying, 1 moving into the pan, 2 in the pan.
class RugDust : public engine::Component {
public:
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kStepLength = 1;

    engine::Ref<engine::Collider2D> _collider;
    int nState = 0;

    /// One push toward the pan (none once in it); the collider is off while it moves, so the
    /// brush cannot push it again before it lands. The landing asks the scene to check for done.
    void SweepAway();
    /// The running move.
    engine::Tween Move() const { return move_; }

protected:
    void OnStart() override;

private:
    engine::Tween move_;
};

/// The dust pan: it slides in beside the dust and leaves with the piles inside it.
class RugDustPan : public engine::Component {
public:
    engine::Ref<InOutObject> _inOut;

    /// The 0.5 s slide in.
    engine::Tween MoveIn();
    /// The leave sound, then the 0.8 s slide out.
    engine::Tween MoveOut();

protected:
    void OnStart() override;
};

/// The brush: held against the dust it sweeps the pile that touched its head last; a brush
/// that only slides over the dust sweeps nothing.
class RugBrush : public CommonControlObject {
public:
    static constexpr float kDustRate = 5;

    engine::Ref<InOutObject> _inOut;
    engine::Ref<RenderingObject> _rendering;
    /// The brush head, watching the dust piles' layer.
    engine::Ref<CollisionObject> collision;
    engine::Ref<engine::ParticleSystem> particle;
    bool _isFirst = true;

    engine::Tween MoveIn();
    engine::Tween MoveOut();
    /// Every contact step of the head with dust.
    void OnAdd();

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    engine::Routine CSweep();
};

/// A rug on the bar: held, it grows and the rug spot blinks; let go over the spot it becomes
/// the rug on the floor, elsewhere it flies back to the bar.
class RugStcker : public CommonControlObject {
public:
    static constexpr float kHeldScale = 1.8f;
    static constexpr float kReturnSeconds = 0.3f;

    engine::Ref<CollisionObject> _collisionObject;
    engine::Ref<RenderingObject> _rendering;
    engine::Vec3 _localPosOrg{};
    /// The whole rug laid on the floor.
    engine::Sprite spriteReal;
    int index = 0;

    /// The running flight back to the bar.
    engine::Tween Flight() const { return flight_; }

protected:
    void StartAdditional() override;
    void OnPressedAdditional() override;
    void OnReleasedAdditional() override;

private:
    void LayOn(engine::Object& spot);
    engine::Tween flight_;
};
