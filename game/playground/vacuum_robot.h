#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"
#include "game/playground/vacuum_rules.h"

class VacuumCleanerItem;

namespace engine {
class Engine;
}

namespace vacuum {
/// The finger this frame: the left mouse button, else the first finger (screen pixels).
struct FingerNow {
    bool down = false, up = false, held = false;
    engine::Vec2 screen;
};
FingerNow ReadFinger(engine::Engine& engine);
}  // namespace vacuum

/// A robot vacuum of the race: index -1 the player's, steered towards the held finger; 0..2
/// the opponent, driving to its target item. Both are pulled by a force and capped in speed,
/// collect what they drive over and take the power-ups' effects.
class VacuumCleanerCharacter : public engine::Component, public engine::ContactListener2D {
public:
    int index = -1;
    engine::Vec3 _destPosition;
    float _angle = 0;
    engine::Ref<engine::Rigidbody2D> _rb;
    float _speed = 7;
    float _velocity = 7;
    bool _isPressed = false;
    engine::Ref<VacuumCleanerItem> _targetItem;
    float _timeTargetSet = 0;
    std::vector<std::function<void()>> _actionCollect;
    int countCollect = 0;
    engine::Tween _effectReleaseTween;
    engine::Ref<RenderingObject> _rendering;
    bool _isFinish = false;
    engine::Ref<engine::Object> objMoveEffect;
    engine::Ref<engine::ParticleSystem> particleTail;
    bool _isMagnet = false;
    bool _light = false;
    bool _isSlow = false;
    engine::Ref<engine::Object> magnetArea;
    engine::Ref<VacuumCleanerCharacter> other;

    bool IsPlayer() const { return index == -1; }
    /// Its drawing, index and normal speed; the opponent's skeleton by index; "idle" looping.
    void Init(int idx);
    /// One steering step: face the point, pull towards it, cap the speed.
    void Move(engine::Vec3 position);
    /// The opponent's choice: keeps a live target taken under 2 s ago, else takes `item` (none
    /// clears nothing) and watches for its collection.
    void SetTarget(VacuumCleanerItem* item);
    void TargetCollected(VacuumCleanerItem& item, VacuumCleanerCharacter& robot);
    void NormalSpeed() { SetSpeed(vacuum::SpeedState::Normal); }
    void ThunderSpeed() { SetSpeed(vacuum::SpeedState::Lightning); }
    void SlowSpeed() { SetSpeed(vacuum::SpeedState::Slowed); }
    /// Slowed by the rival's slow-down for 4 s, its lightning or magnet ended.
    void SetSlow();
    void ReleaseThunder();
    void ReleaseMagnet();
    void ReleaseSlow();
    void ReleaseAll();
    void LinkIcon(std::function<void()> action) { _actionCollect.push_back(std::move(action)); }
    /// Stops racing: the winning or losing pose, then it coasts to a stop and cheers or sighs.
    void SetFinish(bool win);
    /// The opponent drives off.
    void StartGame() { Play("move", true); }
    /// Counts a dust it met, unless the dust is not its to count; collects it when still lying.
    void PickDust(VacuumCleanerItem& item);
    /// The ending sound: "robot_" + the index's prefix + "win" / "lose"; "" for an unknown index.
    static std::string EndingSound(int idx, bool win);
    /// The robot's skeleton for an index -1 (the player) .. 2; "" otherwise.
    static std::string SkeletonPath(int idx);
    std::string Animation() const { return _rendering ? _rendering->GetAnimationName() : std::string(); }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(const engine::Contact2D& contact) override;
    void OnContactEnter(const engine::Contact2D& contact) override;

private:
    void SetSpeed(vacuum::SpeedState state);
    void Play(const std::string& name, bool loop);
    void SteerPlayer();
    void PickPowerUp(VacuumCleanerItem& item);
    /// Ends a running effect routine and every effect, then starts `name` for `duration`.
    void BeginEffect(const std::string& name);
    /// The pending release replaced by `release` after 4 s.
    void ArmRelease(void (VacuumCleanerCharacter::*release)());
    void Bump();
    engine::Routine CPlayEffect(std::string name, float duration);
    engine::Routine CStop(bool win);
    bool AnyEffect() const { return _light || _isMagnet || _isSlow; }

    vacuum::FingerLatch finger_;
    engine::RoutineHandle effectRoutine_;
    bool effectStarted_ = false;
    int bumpSerial_ = 0;
};
