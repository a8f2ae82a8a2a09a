/*
 * Sorts trash by dragging: a released piece either flies into a bin whose isFood matches its own
 * or arcs back to where it started. The release handler picks the bin and hands over to ThrowInto
 * or ReturnToPosition, which both keep their running sequence in flight_. A bin hands out its drop
 * points one at a time and slides in and out on request. Pieces talk to BedTrashScene through its
 * instance: a press stops the running hint, and the end of a flight arms it again. _isDone marks a
 * piece as thrown for good.
 */
#include "game/rooms/bedroom/bed_trash_tools.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bedroom/bed_trash_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;

void BedTrashBin::OnStart() {
    _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween BedTrashBin::Show() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bedroom_1_can_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween BedTrashBin::Hide() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bedroom_1_trash_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

// Uses up the drop points from front to back; an entry is removed as soon as it is looked at, so
// no entry is handed out twice. With three entries of which the first no longer exists, the call
// discards that one, returns the second and leaves the third. Null means the list has run out.
engine::Object* BedTrashBin::GetTransformIn() {
    while (!listTransform.empty()) {
        engine::Ref<engine::Object> point = listTransform.front();
        listTransform.erase(listTransform.begin());
        if (point)
            return point.Get();
    }
    return nullptr;
}

void BedTrashObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    _collision = Owner().GetComponent<CollisionObject>();
    // Read once and used as the target of each later return, so the piece must already stand at
    // its resting place here.
    _posOrg = Owner().Position();
}

void BedTrashObject::OnPressedAdditional() {
    BedTrashScene* scene = BedTrashScene::Instance();
    if (scene != nullptr) {
        scene->KillNonTouchSequence();
        scene->SetScaleLoop(isFood);
    }
    if (_rendering)
        _rendering->BringForward();
    Effect("bedroom_1_trash_select");
}

void BedTrashObject::OnReleasedAdditional() {
    // A thrown piece ignores a late release, which would otherwise use up a second drop point.
    if (_isDone)
        return;
    BedTrashScene* scene = BedTrashScene::Instance();
    if (scene != nullptr)
        scene->KillScaleLoop();
    // The first bin it touched decides, even when it lies over both.
    BedTrashBin* bin = nullptr;
    if (_collision && !_collision->listOver.empty() && _collision->listOver.front())
        bin = _collision->listOver.front()->GetComponent<BedTrashBin>();
    if (bin == nullptr) {
        ReturnToPosition(false);
        return;
    }
    // Only a wrong bin brings the fail sound and gesture; a release over no bin just goes home.
    if (bin->isFood != isFood) {
        ReturnToPosition(true);
        return;
    }
    ThrowInto(*bin);
}

void BedTrashObject::ThrowInto(BedTrashBin& bin) {
    engine::Object* point = bin.GetTransformIn();
    if (point == nullptr) {
        // The layout check reports a bin with too few drop points; the piece stays playable.
        ReturnToPosition(false);
        return;
    }
    Inactivate(false);
    // Set at launch, not on landing, so a release during the flight already finds the piece done.
    _isDone = true;
    BedTrashScene* scene = BedTrashScene::Instance();
    if (scene != nullptr)
        scene->PutItem(*this);
    engine::TweenManager& m = GetEngine().Tweens();
    // The callbacks run later, when the piece or the bin may be gone, so they hold Refs and test
    // them before use.
    engine::Ref<BedTrashObject> self(this);
    engine::Ref<BedTrashBin> binRef(&bin);
    engine::Tween top = tw::Sequence(m).AppendCallback([self] {
        if (self && self->_rendering)
            self->_rendering->PutBack();
    });
    flight_ = tw::Sequence(m)
                  .AppendCallback([] { Effect("bedroom_1_trash_throw"); })
                  .Append(CommonOwn::PutInItem(*point, Owner(), top, kLandedScale, 2))
                  .AppendCallback([self, binRef] {
                      if (!self || !binRef)
                          return;
                      // Parented before the bin's scaling below, so the piece belongs to the bin
                      // by the time it pulses.
                      self->Owner().SetParent(&binRef->Owner(), true);
                      BedTrashScene* s = BedTrashScene::Instance();
                      if (s != nullptr && !s->particles.empty())
                          activity_kit::CopyAt(s->particles[0], self->Owner().Position());
                      GameSounds::RowSound("bedroom_1_particle_01");
                  })
                  .Append(CommonOwn::Scaling(bin.Owner(), true, 0.1f))
                  .AppendCallback([self] {
                      if (!self)
                          return;
                      tw::Scale(self->GetEngine().Tweens(), self->Owner(),
                                engine::Vec3{kLandedScale, kLandedScale, 0}, kShrinkSeconds);
                      if (BedTrashScene* s = BedTrashScene::Instance()) {
                          // The scene learns of the throw at launch through PutItem, but
                          // completion is checked only after the landing.
                          s->CheckDone();
                          s->SetNonTouchSequence();
                      }
                  });
}

// Inactivate comes first and Activate only in the last callback, so the piece stays out of play
// during the whole flight. For a wrong bin the fail sound and gesture run before the arc home.
engine::Tween BedTrashObject::ReturnToPosition(bool bWrong) {
    Inactivate(false);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BedTrashObject> self(this);
    flight_ = tw::Sequence(m);
    if (bWrong) {
        flight_.AppendCallback([] { Effect("bedroom_1_trash_fail"); });
        flight_.Append(CommonOwn::WrongAction(Owner()));
    }
    flight_.AppendCallback([] { Effect("bedroom_1_trash_put"); })
        .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
        .AppendCallback([self] {
            if (!self)
                return;
            if (self->_rendering)
                self->_rendering->PutBack();
            self->Activate();
            if (BedTrashScene* s = BedTrashScene::Instance())
                s->SetNonTouchSequence();
        });
    return flight_;
}

engine::Tween BedTrashObject::Nontouch() {
    engine::Ref<BedTrashObject> self(this);
    return tw::Sequence(GetEngine().Tweens())
        .AppendCallback([self] {
            if (self && self->_rendering)
                self->_rendering->BringForward();
        })
        .Append(CommonOwn::NontouchScale(Owner()));
}

void BedTrashObject::KillNontouch() {
    // A thrown piece rests at kLandedScale, so resetting it to full size like the others would
    // blow it up inside the bin.
    if (_isDone) {
        tw::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{kLandedScale, kLandedScale, 1}, kShrinkSeconds);
        return;
    }
    // A piece in the hand or with its input off is left alone; its size and drawing order belong
    // to the drag or the flight.
    if (isPressed || !userInput || !userInput->Enabled())
        return;
    // The pulse is cut where it stands; a piece at rest is back at its own size.
    Owner().SetLocalScale(engine::Vec3::One());
    if (_rendering)
        _rendering->PutBack();
}
