/*
 * Drives a robot through the race: steering, pick-ups, timed effects, bumps and the ending.
 * OnFrame samples the player's finger into finger_ and OnPhysicsStep takes it out again to steer,
 * while the rival heads for the item given to SetTarget. Touched items lead to PickDust or
 * PickPowerUp, and solid contacts can lead to Bump. One effect runs at a time: BeginEffect clears
 * the previous one, then the caller sets its own flag and arms the release. Once _isFinish is set,
 * steering, pick-ups and new effects stop.
 */
#include "game/playground/vacuum_robot.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/builders.h"
#include "framework/input/input_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"
#include "game/playground/vacuum_items.h"

namespace tw = engine::tween;
using Norvu::Module::Input::InputManager;

namespace vacuum {

FingerNow ReadFinger(engine::Engine& engine) {
    const engine::Input& input = engine::Input::Get(engine);
    FingerNow f;
    // A mouse wins when one is present, so touches are read only without it. Of several touches
    // the first alone counts, and with none the defaults are returned.
    if (input.MousePresent()) {
        f.down = input.GetMouseButtonDown(engine::MouseButton::Left);
        f.up = input.GetMouseButtonUp(engine::MouseButton::Left);
        f.held = input.GetMouseButton(engine::MouseButton::Left);
        f.screen = input.MousePosition();
        return f;
    }
    if (input.TouchCount() > 0) {
        const engine::Touch& t = input.GetTouch(0);
        f.down = t.phase == engine::TouchPhase::Began;
        f.up = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        f.held = !f.up;
        f.screen = t.position;
    }
    return f;
}

}  // namespace vacuum

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStopBelow = 0.1f;
constexpr float kCoastFactor = 0.96f;

}  // namespace

std::string VacuumCleanerCharacter::SkeletonPath(int idx) {
    if (idx < -1 || idx >= playground::kOpponents)
        return "";
    return std::string(playground_art::kSource) + "export/04_mini_robot/mini_robot_d_" +
           playground::Token(idx) + "_SkeletonData";
}

std::string VacuumCleanerCharacter::EndingSound(int idx, bool win) {
    if (idx < -1 || idx >= playground::kOpponents)
        return "";
    // A win for index -1 gives robot_bumper_tami_win; a rival has its token in place of
    // bumper_tami.
    const std::string prefix = idx == -1 ? "bumper_tami_" : playground::Token(idx) + "_";
    return "robot_" + prefix + (win ? "win" : "lose");
}

void VacuumCleanerCharacter::Init(int idx) {
    if (!_rendering)
        _rendering = Owner().GetComponentInChildren<RenderingObject>(true);
    // Init and OnStart both fetch the body if it is missing, so neither depends on the other
    // having run first.
    if (!_rb)
        _rb = Owner().GetComponent<engine::Rigidbody2D>();
    index = idx;
    NormalSpeed();
    if (!_rendering) {
        engine::LogError("VacuumCleanerCharacter: the robot has no drawing");
        return;
    }
    _rendering->Init();
    // The player keeps the skeleton it was built with; a rival gets the one for its index.
    if (idx != -1)
        _rendering->SetSkeletonDataAsset(SkeletonPath(idx));
    Play("idle", true);
}

void VacuumCleanerCharacter::OnStart() {
    if (!_rb)
        _rb = Owner().GetComponent<engine::Rigidbody2D>();
}

void VacuumCleanerCharacter::OnEnable() {
    // Edges from before the steering was switched on belong to no one.
    finger_.Reset();
}

void VacuumCleanerCharacter::SetSpeed(vacuum::SpeedState state) {
    _speed = vacuum::Speed(IsPlayer(), state);
    // One number serves twice: Move scales its force by _speed and caps the velocity at _velocity.
    _velocity = _speed;
}

void VacuumCleanerCharacter::Play(const std::string& name, bool loop) {
    if (_rendering)
        _rendering->SetAnimation(name, loop, false, 0);
}

void VacuumCleanerCharacter::OnFrame() {
    if (!IsPlayer())
        return;
    const vacuum::FingerNow f = vacuum::ReadFinger(GetEngine());
    std::optional<engine::Vec2> where;
    if (f.held)
        if (engine::Camera* camera = InputManager::Instance().MainCamera())
            where = camera->ScreenToWorld(engine::Vec3(f.screen)).XY();
    finger_.Sample(f.down, f.up, f.held, where);
}

void VacuumCleanerCharacter::OnPhysicsStep() {
    if (_isFinish)
        return;
    // Counted for SetTarget, which holds on to a live target until this reaches
    // kTargetKeepSeconds.
    _timeTargetSet += GetEngine().Time().FixedDeltaTime();
    if (IsPlayer()) {
        SteerPlayer();
        return;
    }
    if (_targetItem)
        Move(_targetItem->Owner().Position());
}

void VacuumCleanerCharacter::SteerPlayer() {
    // Frames and physics steps don't run in lockstep, so edges are gathered in OnFrame and taken
    // here once per step.
    const vacuum::FingerLatch::Edges e = finger_.Take();
    // A held finger counts as a press too, so one that was already down when the steering came on
    // still starts the robot.
    if (!_isPressed && (e.down || e.held)) {
        if (objMoveEffect)
            objMoveEffect->SetActive(true);
        GameSounds::RowSound("robot_bumper_move");
        _isPressed = true;
        const std::string a = Animation();
        if (a == "idle") {
            GameSounds::RowSound("robot_bumper_tami_joy");
            Play("move", true);
        } else if (a == "wow_off" || a == "magnet_off" || a == "slow_off") {
            // Only the finger half of the name changes, as in wow_off to wow_on: cutting 4
            // characters drops _off, and the release below cuts 3 to drop _on.
            Play(a.substr(0, a.size() - 4) + "_on", true);
        }
    }
    // A tap whose down and up land in the same step passes through both blocks: it presses,
    // releases and returns without a pull.
    if (_isPressed && (e.up || !e.held)) {
        if (objMoveEffect)
            objMoveEffect->SetActive(false);
        const std::string a = Animation();
        if (a == "move")
            Play("idle", true);
        else if (a == "wow_on" || a == "magnet_on" || a == "slow_on")
            Play(a.substr(0, a.size() - 3) + "_off", true);
        _isPressed = false;
        return;
    }
    // Only a finger really down, at a known place, pulls.
    if (_isPressed && e.where)
        Move({e.where->x, e.where->y, 0});
}

void VacuumCleanerCharacter::Move(engine::Vec3 position) {
    _destPosition = position;
    const engine::Vec3 at = Owner().Position();
    const engine::Vec2 delta{position.x - at.x, position.y - at.y};
    _angle = std::atan2(delta.y, delta.x) * 180.0f / kPi;
    // The drawing faces down at zero rotation, hence the 90: a target straight to the right gives
    // angle 0 and turns the robot by 90.
    Owner().SetEuler({0, 0, _angle + 90});
    if (!_rb)
        return;
    // The pull grows with distance: a target 3 units away pulls three times as hard as one at 1
    // unit, and the clamp then caps the resulting speed.
    _rb->AddForce(delta * _speed);
    _rb->ClampVelocity(_velocity);
}

void VacuumCleanerCharacter::SetTarget(VacuumCleanerItem* item) {
    // A new target is refused while the current one still exists and is recent, so the rival
    // doesn't waver between items.
    if (_targetItem && _timeTargetSet < vacuum::kTargetKeepSeconds)
        return;
    if (item == nullptr)
        return;
    _targetItem = item;
    _timeTargetSet = 0;
    engine::Ref<VacuumCleanerCharacter> self(this);
    item->SelectTarget([self](VacuumCleanerItem& i, VacuumCleanerCharacter& robot) {
        if (self)
            self->TargetCollected(i, robot);
    });
}

void VacuumCleanerCharacter::TargetCollected(VacuumCleanerItem& item, VacuumCleanerCharacter&) {
    // An earlier target may still call back after a switch, so only the current one may clear the
    // field.
    if (_targetItem.Get() == &item)
        _targetItem.Reset();
}

void VacuumCleanerCharacter::OnTriggerEnter(const engine::Contact2D& contact) {
    if (_isFinish || !contact.otherObject)
        return;
    auto* item = contact.otherObject->GetComponent<VacuumCleanerItem>();
    if (item == nullptr)
        return;
    if (vacuum::IsDust(item->type))
        PickDust(*item);
    else if (vacuum::IsPowerUp(item->type))
        PickPowerUp(*item);
}

void VacuumCleanerCharacter::PickDust(VacuumCleanerItem& item) {
    if (_isFinish || !item.MayCountFor(*this))
        return;
    if (IsPlayer())
        GameSounds::RowSound("robot_bumper_get");
    ++countCollect;
    // Marked before Collect and the listeners run, so nothing they do can score this dust again.
    // Dust under a magnet's pull is already collected and is destroyed when its tween ends.
    item._counted = true;
    if (!item._isCollected)
        item.Collect(*this);
    const auto actions = _actionCollect;
    for (const auto& action : actions)
        action();
}

void VacuumCleanerCharacter::PickPowerUp(VacuumCleanerItem& item) {
    // Both robots may meet it in one step: only the first takes it.
    if (item._isCollected)
        return;
    switch (item.type) {
        case vacuum::kLightning:
            // A slowed robot gains nothing, but the break still leads to Collect, so the item is
            // used up.
            if (_isSlow)
                break;
            if (IsPlayer())
                GameSounds::RowSound("robot_bumper_tami_boost");
            GameSounds::RowSound("robot_bumper_boost");
            // Must come before the flag and the speed are set, because the ReleaseAll inside it
            // would clear both.
            BeginEffect("light");
            _light = true;
            ThunderSpeed();
            if (particleTail) {
                activity_kit::SetRate(particleTail, 100);
                if (!particleTail->Owner().ActiveSelf())
                    particleTail->Owner().SetActive(true);
                particleTail->Play();
            }
            ArmRelease(&VacuumCleanerCharacter::ReleaseThunder);
            break;
        case vacuum::kMagnet:
            if (_isSlow)
                break;
            if (IsPlayer())
                GameSounds::RowSound("robot_bumper_tami_magnet");
            GameSounds::RowSound("robot_bumper_margnet");
            BeginEffect(IsPlayer() ? "magnet_off" : "magnet");
            _isMagnet = true;
            if (magnetArea)
                magnetArea->SetActive(true);
            ArmRelease(&VacuumCleanerCharacter::ReleaseMagnet);
            break;
        case vacuum::kSlowDown:
            GameSounds::RowSound("robot_bumper_slow");
            if (other)
                other->SetSlow();
            break;
        default:
            return;
    }
    if (!item._isCollected)
        item.Collect(*this);
}

void VacuumCleanerCharacter::SetSlow() {
    if (_isFinish)
        return;
    if (IsPlayer())
        GameSounds::RowSound("robot_bumper_tami_slow");
    BeginEffect(IsPlayer() ? "slow_off" : "slow");
    _isSlow = true;
    SlowSpeed();
    ArmRelease(&VacuumCleanerCharacter::ReleaseSlow);
}

void VacuumCleanerCharacter::BeginEffect(const std::string& name) {
    if (effectStarted_) {
        // Left running, the old routine would end by putting idle over the new effect's pose.
        StopRoutine(effectRoutine_);
        ReleaseAll();
    }
    effectRoutine_ = StartRoutine(CPlayEffect(name, vacuum::kEffectSeconds));
    effectStarted_ = true;
}

void VacuumCleanerCharacter::ArmRelease(void (VacuumCleanerCharacter::*release)()) {
    // The old timer has to go: after a second lightning taken halfway through the first, it would
    // end the boost too early.
    _effectReleaseTween.Kill();
    engine::Ref<VacuumCleanerCharacter> self(this);
    _effectReleaseTween = tw::DelayedCall(GetEngine().Tweens(), vacuum::kEffectSeconds, [self, release] {
        if (self)
            (self.Get()->*release)();
    });
}

engine::Routine VacuumCleanerCharacter::CPlayEffect(std::string name, float duration) {
    Play(name, true);
    co_await engine::WaitSeconds(duration);
    // The ending pose chosen by SetFinish must not be replaced by idle.
    if (!_isFinish)
        Play("idle", false);
}

void VacuumCleanerCharacter::ReleaseThunder() {
    _light = false;
    if (particleTail)
        activity_kit::SetRate(particleTail, 0);
    NormalSpeed();
}

void VacuumCleanerCharacter::ReleaseMagnet() {
    _isMagnet = false;
    if (magnetArea)
        magnetArea->SetActive(false);
}

void VacuumCleanerCharacter::ReleaseSlow() {
    _isSlow = false;
    NormalSpeed();
}

void VacuumCleanerCharacter::ReleaseAll() {
    ReleaseThunder();
    ReleaseMagnet();
    _isSlow = false;
    NormalSpeed();
}

void VacuumCleanerCharacter::OnContactEnter(const engine::Contact2D& contact) {
    if (_isFinish || !contact.otherObject)
        return;
    engine::Object& hit = *contact.otherObject;
    auto* cushion = hit.GetComponent<VacuumCleanerCushion>();
    // Under lightning the player takes a hit without sound or bump pose; only the cushion reacts.
    if (IsPlayer() && _light) {
        if (cushion)
            cushion->Ggulung();
        return;
    }
    if (IsPlayer() && !_isMagnet && !_isSlow) {
        GameSounds::RowSound("robot_bumper_collide");
        auto& sounds = Norvu::Module::Sound::SoundManager::Instance().GetExtension();
        if (hit.Name() == VacuumCleanerCushion::kObjectName &&
            !sounds.IsPlaying("robot_bumper_tami_surprise"))
            GameSounds::RowSound("robot_bumper_tami_surprise");
    }
    if (!AnyEffect())
        Bump();
    if (cushion)
        cushion->Ggulung();
}

void VacuumCleanerCharacter::Bump() {
    const std::string wow = IsPlayer() ? (_isPressed ? "wow_on" : "wow_off") : "wow";
    Play(wow, true);
    const float length = _rendering ? _rendering->GetAnimationEnd() : 0;
    // If a second bump comes during the first, the first callback holds 1, finds 2 in bumpSerial_
    // and leaves the pose alone.
    const int serial = ++bumpSerial_;
    engine::Ref<VacuumCleanerCharacter> self(this);
    tw::DelayedCall(GetEngine().Tweens(), length, [self, serial] {
        // A later bump, an effect or the end has taken over the pose meanwhile.
        if (!self || self->bumpSerial_ != serial || self->AnyEffect() || self->_isFinish)
            return;
        self->Play(!self->IsPlayer() || self->_isPressed ? "move" : "idle", true);
    });
}

void VacuumCleanerCharacter::SetFinish(bool win) {
    if (_isFinish)
        return;
    // Set before CStop starts, so that OnPhysicsStep adds no more force against the braking.
    _isFinish = true;
    Play(win ? "ending_01" : "ending_02", true);
    ReleaseThunder();
    if (IsPlayer() && objMoveEffect)
        objMoveEffect->SetActive(false);
    StartRoutine(CStop(win));
}

engine::Routine VacuumCleanerCharacter::CStop(bool win) {
    while (_rb && _rb->Velocity().Length() >= kStopBelow) {
        // Each frame keeps 96 percent of the velocity: from 1 unit per second, this factor alone
        // needs 57 frames to get below 0.1.
        _rb->SetVelocity(_rb->Velocity() * kCoastFactor);
        co_await engine::NextFrame();
    }
    // Removes the last creep below 0.1, so the ending sound comes when the robot has been brought
    // to a stop.
    if (_rb)
        _rb->SetVelocity({0, 0});
    if (const std::string sound = EndingSound(index, win); !sound.empty())
        GameSounds::RowSound(sound);
}
