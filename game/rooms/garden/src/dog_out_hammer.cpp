/*
 * Plays the nailing of the roof board: HitHammer swings and counts a blow, then DogOutPopup::Hit
 * sinks a nail, tilts the board and brings the hammer to the next spot. The first blow comes from
 * dragging the head onto a nail, later ones from a press, except that the board's slide starts the
 * fourth by itself. nHit in the hammer and _countHit in the popup rise together, once per blow,
 * and _countHit picks both the nail and the next place. The last blow asks the scene for step 2.
 */
#include <cstddef>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/dog_out_tools.h"

namespace tw = engine::tween;
using engine::Vec3;

// The popup.

void DogOutPopup::OnStart() {
    if (!_hammer)
        if (DogOutScene* scene = DogOutScene::Instance())
            _hammer = scene->hammer;
}

engine::Tween DogOutPopup::FadeBg(float alpha) {
    // Getter and setter hold their own Ref to the renderer, so a fade that outlives it reads an
    // empty colour and writes nothing.
    engine::Ref<engine::SpriteRenderer> dim = bg;
    return tw::ToAlpha(
        GetEngine().Tweens(), [dim] { return dim ? dim->GetColor() : engine::Color{}; },
        [dim](engine::Color c) {
            if (dim)
                dim->SetColor(c);
        },
        alpha, 0.5f);
}

engine::Tween DogOutPopup::Open() {
    Owner().SetActive(true);
    // Starts at scale 0 so the popup doesn't flash up at full size. These lines act at the call,
    // not in the sequence, so Open has to be called at the moment it should show, as NailStep
    // does.
    Owner().SetLocalScale({0, 0, 0});
    GameSounds::RowSound("yard_1_hammer_open");
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.Append(tw::Scale(GetEngine().Tweens(), Owner(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack));
    if (bg)
        seq.Join(FadeBg(kBgAlpha));
    return seq;
}

engine::Tween DogOutPopup::Close() {
    engine::Ref<DogOutPopup> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_hammer_close"); });
    seq.Append(tw::Scale(GetEngine().Tweens(), Owner(), Vec3{0, 0, 1}, 0.5f).SetEase(engine::Ease::InBack));
    if (bg)
        seq.Join(FadeBg(0));
    seq.AppendCallback([self] {
        if (self)
            self->Owner().SetActive(false);
    });
    return seq;
}

// countHit is the number of blows already landed, so each entry is where the next one falls: 0 is
// the goal of the first flight, 3 the spot for the second nail. Counts past 5 give the origin.
Vec3 DogOutPopup::HitPosition(int countHit) {
    switch (countHit) {
        case 0:
            return {1.75f, 0.75f, 0};
        case 1:
            return {1.15f, 1.05f, 0};
        case 2:
            return {0.7f, 0.7f, 0};
        case 3:
            return {-0.35f, 1.05f, 0};
        case 4:
            return {-0.36f, 0.2f, 0};
        case 5:
            return {-0.37f, 0, 0};
        default:
            return {};
    }
}

Vec3 DogOutPopup::GetHitPosition() const {
    return HitPosition(_countHit);
}

void DogOutPopup::SinkNail(size_t nail, float z) {
    if (nail >= listNail.size() || !listNail[nail])
        return;
    // Down along the board, tilted 5 degrees further than it stands.
    engine::Object& object = *listNail[nail];
    // Hit passes the board's angle from before its own tilt, hence the added kTilt: on the first
    // blow z is 0 and the nail sinks along a line turned by kTilt.
    object.SetPosition(object.Position() + engine::Quat::Euler(0, 0, z + kTilt).Rotate({0, -kNailSink, 0}));
}

void DogOutPopup::SetNailCollider(size_t nail, bool on) {
    if (nail >= listNail.size() || !listNail[nail])
        return;
    if (auto* box = listNail[nail]->GetComponent<engine::Collider2D>())
        box->SetEnabled(on);
}

// Blows 1 to 3 drive the first nail, later ones the second. Blows 1 and 2 each tilt the board by
// kTilt and call the hammer on; blow 3 returns before the tilt and slides the board instead. The
// slide therefore runs at two tilts, the angle the second nail's place was worked out for.
void DogOutPopup::Hit() {
    ++_countHit;
    const float z = roof ? roof->LocalEuler().z : 0;
    if (_countHit <= 3) {
        SinkNail(0, z);
        if (_countHit == 3) {
            SetNailCollider(0, false);
            SlideBoard();
            return;
        }
    } else {
        SinkNail(1, z);
        // No MoveHammerOn follows the last blow, so the hammer stays switched off while the scene
        // takes over.
        if (_countHit == DogOutScene::kBlows) {
            SetNailCollider(1, false);
            if (DogOutScene* scene = DogOutScene::Instance())
                scene->SetStep(2);
            return;
        }
        if (_countHit > DogOutScene::kBlows)
            return;
    }
    if (roof)
        roof->SetLocalEuler({0, 0, z + kTilt});
    MoveHammerOn();
}

engine::Tween DogOutPopup::MoveHammerOn() {
    engine::Ref<DogOutPopup> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    if (!_hammer)
        return seq;
    engine::Object& hammer = _hammer->Owner();
    seq.Append(tw::LocalMove(GetEngine().Tweens(), hammer, GetHitPosition(), 0.3f));
    // The angle grows 5 degrees a blow from the starting 20: 25 after blow 1, 40 after blow 4.
    seq.Join(tw::LocalRotate(GetEngine().Tweens(), hammer, {0, 0, 5.0f * static_cast<float>(_countHit) + 20},
                             0.3f));
    seq.AppendCallback([self] {
        if (!self || !self->_hammer)
            return;
        self->_hammer->Activate();
        self->_hammer->MoveToPosition();
    });
    return seq;
}

engine::Tween DogOutPopup::SlideBoard() {
    engine::Ref<DogOutPopup> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens()).AppendInterval(0.5f);
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_hammer_move"); });
    if (roof) {
        // The step is turned by the board's own rotation, so a tilted board moves along its length
        // and not straight up.
        const Vec3 along = roof->LocalRotation().Rotate({0, kBoardSlide, 0});
        seq.Append(tw::LocalMove(GetEngine().Tweens(), *roof, roof->LocalPosition() + along, 1));
    }
    // _countHit is 3 here, so the hammer heads for (-0.35, 1.05), where the slide brings the
    // second nail. Both take 1 second, and the fourth blow follows without a press.
    if (_hammer)
        seq.Join(tw::Move(GetEngine().Tweens(), _hammer->Owner(), GetHitPosition(), 1));
    seq.AppendCallback([self] {
        if (self && self->_hammer)
            self->_hammer->HitHammer();
    });
    return seq;
}

// The hammer.

void DogOutHammer::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    engine::Ref<DogOutHammer> self(this);
    // Meeting a nail is enough to start the first blow; the player need not let go of the hammer.
    if (collision)
        collision->actionAdd = [self] {
            if (self)
                self->MoveToPosition();
        };
}

engine::Tween DogOutHammer::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_hammer_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween DogOutHammer::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_hammer_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

void DogOutHammer::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    DogOutScene* scene = DogOutScene::Instance();
    if (scene)
        scene->KillNonTouchSequence();
    GameSounds::RowSound("yard_1_hammer_select");
    // Dragged puts the hammer back here once a tap strikes, so a finger that slips can't pull it
    // off the nail.
    _posOrg = Owner().Position();
    if (StrikesOnTap())
        HitHammer();
    if (_isFirst) {
        _isFirst = false;
        engine::Ref<DogOutHammer> self(this);
        if (scene && scene->tamiHand)
            scene->tamiHand->MoveOut().OnComplete([self] {
                DogOutScene* now = DogOutScene::Instance();
                // From now on the hammer's local coordinates are the popup's, the space in which
                // MoveHammerOn sets its goals.
                if (self && now && now->popup)
                    self->Owner().SetParent(&now->popup->Owner(), true);
            });
    }
}

void DogOutHammer::Dragged(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Dragged(input);
    // After the first blow the hammer strikes where it stands.
    if (StrikesOnTap())
        Owner().SetPosition(_posOrg);
}

void DogOutHammer::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    if (DogOutScene* scene = DogOutScene::Instance())
        scene->SetNonTouchSequence();
}

void DogOutHammer::MoveToPosition() {
    // The flight belongs to the first blow alone: once nHit has risen, a nail touched again or the
    // call at the end of MoveHammerOn returns here.
    if (nHit != 0 || !userInput || !userInput->Enabled())
        return;
    DogOutScene* scene = DogOutScene::Instance();
    if (!scene || !scene->popup)
        return;
    // The press goes with the flight, so no drag can pull against it.
    Inactivate(true);
    engine::Ref<DogOutHammer> self(this);
    tw::LocalMove(GetEngine().Tweens(), Owner(), scene->popup->GetHitPosition(), 0.5f).OnComplete([self] {
        if (self)
            self->HitHammer();
    });
}

void DogOutHammer::HitHammer() {
    // Switched off before the swing, so a press can't start a second blow during this one.
    // MoveHammerOn switches it on again once the hammer stands at its next place.
    Inactivate(true);
    engine::Ref<DogOutHammer> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([self] {
        if (self && self->_rendering)
            self->_rendering->SetAnimation("hit", false, false, 0);
    });
    seq.AppendInterval(0.1f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        DogOutScene* scene = DogOutScene::Instance();
        if (scene && !scene->particles.empty())
            activity_kit::CopyAt(scene->particles[0],
                                 self->head ? self->head->Position() : self->Owner().Position());
        GameSounds::RowSound("yard_1_hammer");
        ++self->nHit;
        engine::LogInfo("DogOutHammer: blow " + std::to_string(self->nHit));
        if (scene && scene->popup)
            scene->popup->Hit();
    });
}
