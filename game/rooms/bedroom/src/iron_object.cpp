/*
 * Runs the iron from the player's touch to a finished cloth. Pressing starts a stroke on the
 * current cloth, dragging continues it, and a routine started by Activate asks the cloth at
 * intervals whether it is clear. Once it is, the iron is switched off and parked, and DoNext hands
 * over to IronScene::ChangeCloth, which sets the next cloth and activates the iron again. The
 * cloth field is set by the scene and has to be in place before Activate.
 */
#include "game/rooms/bedroom/iron_object.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/core/rendering_object.h"
#include "game/rooms/bedroom/iron_scene.h"

namespace tw = engine::tween;

void IronObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

// Without a slide component the sequence holds just the sound; it still finishes, so what the
// scene appends after it still runs.
engine::Tween IronObject::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("bedroom_3_iron_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween IronObject::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("bedroom_3_cloth_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

// Each call starts a new checking routine, and that routine ends when its cloth is clear. The
// scene therefore activates the iron once per cloth.
void IronObject::Activate() {
    CommonControlObject::Activate();
    StartRoutine(CCheckDone());
}

// DrawStart gets the same position and offset as Draw does while dragging, so the stroke begins
// under the same point of the iron. The idle hint is ended here and set again on release.
void IronObject::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    if (cloth)
        cloth->DrawStart(Owner().Position(), offset);
    GameSounds::RowSound("bedroom_3_iron_select");
    if (_rendering)
        _rendering->SetAnimation("on", true, false, 0);
    if (IronScene* scene = IronScene::Instance())
        scene->KillNonTouchSequence();
    activity_kit::SetRate(particleSteam, kSteamRate);
}

void IronObject::Dragged(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Dragged(input);
    if (cloth)
        cloth->Draw(Owner().Position(), offset);
}

void IronObject::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    if (IronScene* scene = IronScene::Instance())
        scene->SetNonTouchSequence();
    if (_rendering)
        _rendering->SetAnimation("idle", true, false, 0);
    GameSounds::StopEffect("bedroom_3_iron_press");
    activity_kit::SetRate(particleSteam, 0);
}

// Checks on a timer and not on each drag. The reference is tested after the wait because the iron
// may have been destroyed in the meantime.
engine::Routine IronObject::CCheckDone() {
    engine::Ref<IronObject> self(this);
    while (true) {
        co_await engine::WaitSeconds(kCheckSeconds);
        if (!self)
            co_return;
        if (self->cloth && self->cloth->CheckClear([self] {
                if (self)
                    self->DoNext();
            })) {
            // Smooth while still held: the iron lets go of the finger before it parks.
            self->Inactivate(true);
            if (IronScene* scene = IronScene::Instance())
                scene->KillNonTouchSequence();
            tw::Move(self->GetEngine().Tweens(), self->Owner(), kParking, 0.5f);
            // Ends the routine for this cloth; the next Activate starts a fresh one.
            co_return;
        }
    }
}

void IronObject::DoNext() {
    // Both are held as references that can turn empty, since the callbacks run half a second and
    // two and a half seconds later, when the cloth or the scene may be gone.
    engine::Ref<IronCloth> done = cloth;
    engine::Ref<IronScene> scene(IronScene::Instance());
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    seq.AppendCallback([done, scene] {
        GameSounds::RowSound("bedroom_3_particle_01");
        if (scene && !scene->particles.empty() && done)
            activity_kit::CopyAt(scene->particles[0], done->Owner().Position());
    });
    seq.AppendInterval(2);
    seq.AppendCallback([scene] {
        if (scene)
            scene->ChangeCloth();
    });
}
