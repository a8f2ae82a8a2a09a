/*
 * Lets the player hold a watering tool over a pot: pressing tilts it and starts the spray, and
 * releasing undoes both. PourerParticle passes spray hits to SetPot, which remembers the pot and
 * starts a countdown that keeps isOver true. OnFrame pours into that pot while the tool is pressed
 * and the mark holds.
 */
#include "game/rooms/living/pourer.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/pot.h"
#include "game/rooms/living/pot_scene.h"

using Norvu::Module::Input::UserInput;

engine::Tween Pourer::Show() {
    engine::Tween seq = engine::tween::Sequence(GetEngine().Tweens()).AppendCallback([] {
        GameSounds::Effect("living_2_water_appear");
    });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween Pourer::Finish() {
    Inactivate(true);
    // Stops OnFrame from pouring at once, while the tool itself leaves half a second later.
    _finish = true;
    engine::Ref<Pourer> self(this);
    return engine::tween::Sequence(GetEngine().Tweens()).AppendInterval(0.5f).AppendCallback([self] {
        GameSounds::Effect("living_2_water_disappear");
        if (self && self->_inOut)
            self->_inOut->MoveOut();
    });
}

void Pourer::SetParticleRateOverTime(float rate) {
    if (particle)
        particle->rateOverTime = rate;
}

void Pourer::SetPot(engine::Object& other) {
    Pot* pot = other.GetComponent<Pot>();
    // A hit on something without a Pot leaves the remembered pot and its mark as they were.
    if (pot == nullptr)
        return;
    _pot = pot;
    StartRoutine(SetIsOver());
}

engine::Routine Pourer::SetIsOver() {
    // Refilled before the isOver test, so a further hit prolongs the countdown already running and
    // then returns. One loop does the counting, and the mark drops kMarkSeconds after the last
    // hit.
    _growTime = kMarkSeconds;
    if (isOver)
        co_return;
    isOver = true;
    for (;;) {
        co_await engine::NextFrame();
        _growTime -= GetEngine().Time().DeltaTime();
        if (_growTime <= 0)
            break;
    }
    isOver = false;
}

void Pourer::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
}

void Pourer::Pressed(UserInput* input) {
    CommonControlObject::Pressed(input);
    Owner().SetLocalEuler(Owner().LocalEuler() + engine::Vec3{0, 0, kTiltDegrees});
    GameSounds::Effect("living_2_water_select");
    if (PotScene* scene = PotScene::Instance())
        scene->KillNonTouchSequence();
    SetParticleRateOverTime(kSprayRate);
}

void Pourer::Released(UserInput* input) {
    CommonControlObject::Released(input);
    // Pressing adds the tilt to the present angle, but release sets zero, so no tilt can build up
    // over many presses.
    Owner().SetLocalEuler({0, 0, 0});
    _isPouring = false;
    GameSounds::StopEffect(kWaterSound);
    if (PotScene* scene = PotScene::Instance())
        scene->SetNonTouchSequence();
    SetParticleRateOverTime(0);
}

void Pourer::OnFrame() {
    if (_finish || !isPressed)
        return;
    // Asked for on every pressed frame, with or without a pot beneath.
    GameSounds::RowSound(kWaterSound);
    // The mark alone is not enough: only a pot the water has hit is watered.
    if (isOver && _pot) {
        _isPouring = true;
        _pot->Pour();
    }
}

void PourerParticle::OnLateFrame() {
    auto* system = Owner().GetComponent<engine::ParticleSystem>();
    if (!pourer || system == nullptr)
        return;
    for (const engine::ParticleHit& hit : system->Hits()) {
        if (!hit.collider)
            continue;
        pourer->SetPot(hit.collider->Owner());
        // Tested again after each hit, because the next turn of the loop would use the pourer.
        if (!pourer)
            return;
    }
}
