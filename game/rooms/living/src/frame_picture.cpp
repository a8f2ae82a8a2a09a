/*
 * Lets the child drag a photo onto the frame and, a step later, a new glass pane onto it. A press
 * stops the idle hint, stores the starting position and enlarges the object to 1.1. At release an
 * overlap flag decides between success and a flight back to the stored position. Success hides the
 * dragged object and reports to FrameScene, which starts the next step or the ending.
 */
#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/rooms/living/frame_scene.h"
#include "game/core/game_sounds.h"

namespace tw = engine::tween;
using engine::Vec3;

void Picture::OnStart() { _renderer = Owner().GetComponent<engine::SpriteRenderer>(); }

void Picture::OnTriggerEnter(const engine::Contact2D& contact) {
    // Contacts on other layers leave the flag alone, so brushing another photo doesn't count as
    // reaching the frame.
    if (contact.otherLayer == FrameScene::kFrameLayer) _isFrameOver = true;
}

void Picture::OnTriggerExit(const engine::Contact2D& contact) {
    if (contact.otherLayer == FrameScene::kFrameLayer) _isFrameOver = false;
}

void Picture::Pressed() {
    // The hint first: rewinding its bounce would otherwise shrink the photo just picked up.
    if (FrameScene* scene = FrameScene::Instance()) scene->KillNonTouchSequence();
    isPressed = true;
    _positionOrigin = Owner().Position();
    Owner().SetLocalScale({1.1f, 1.1f, 1});
    GameSounds::Effect("living_1_photo_select");
    if (_renderer) _renderer->SetSortingOrder(kHeldOrder);
}

void Picture::Released() {
    isPressed = false;
    Owner().SetLocalScale({1, 1, 1});
    FrameScene* scene = FrameScene::Instance();
    if (_isFrameOver) {
        if (scene != nullptr && scene->frame) {
            scene->frame->SetSkin(FrameScene::PhotoSkin(index));
            // A zero time step applies the new skin at once without moving the animation on.
            scene->frame->Update(0);
        }
        // FrameScene::SkipScene reads this later: a value other than -1 counts as a chosen photo
        // and is kept.
        DataMNG::TEMP_FRAME = index;
        GameSounds::RowSound("living_1_particle_02");
        if (scene != nullptr && scene->particleFrame) scene->particleFrame->SetActive(true);
        GameSounds::Effect("living_1_photo_stick");
        Owner().SetActive(false);
        if (scene != nullptr) scene->SetState(FrameScene::State::Glass);
    } else {
        WrongAction();
    }
    if (scene != nullptr) scene->SetNonTouchSequence();
}

void Picture::WrongAction() {
    // The collider stays off during the flight back; a photo caught halfway would store a mid-air
    // point as its new _positionOrigin.
    if (auto* box = Box()) box->SetEnabled(false);
    GameSounds::Effect("living_1_photo_put");
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& photo = Owner();
    engine::Ref<Picture> self(this);
    return_ = tw::Sequence(m)
                  .Append(CommonOwn::MoveParabola(photo, _positionOrigin, kReturnSeconds))
                  .Join(tw::Scale(m, photo, Vec3{kRestScale, kRestScale, 0}, kReturnSeconds))
                  .AppendCallback([self] {
                      if (!self) return;
                      if (auto* box = self->Box()) box->SetEnabled(true);
                      // The held order lasts until the landing, so the photo passes over its
                      // neighbours on the way.
                      if (self->_renderer) self->_renderer->SetSortingOrder(kRestOrder);
                  });
}

// FrameScene calls this once the pane has slid in, before the child drags it.
void GlassNew::InitGlassNew() { Owner().SetParent(nullptr, true); }

void GlassNew::OnPressedAdditional() {
    FrameScene* scene = FrameScene::Instance();
    // The hint first: rewinding its pulse would otherwise shrink the pane just picked up.
    if (scene != nullptr) scene->KillNonTouchSequence();
    GameSounds::Effect("living_1_glass_select");
    _positionOrigin = Owner().Position();
    Owner().SetLocalScale({1.1f, 1.1f, 1});
    if (scene != nullptr) scene->HideTamiHand();
}

void GlassNew::OnReleasedAdditional() {
    Owner().SetLocalScale({1, 1, 1});
    FrameScene* scene = FrameScene::Instance();
    if (isOver) {
        if (scene != nullptr) scene->FinishGlassNew();
        Owner().SetActive(false);
        GameSounds::Effect("living_1_glass");
        return;
    }
    engine::TweenManager& m = GetEngine().Tweens();
    // Move and scale are two separate tweens running side by side over the same time.
    tw::Move(m, Owner(), _positionOrigin, kReturnSeconds);
    tw::Scale(m, Owner(), Vec3{kRestScale, kRestScale, kRestScale}, kReturnSeconds);
    if (scene != nullptr) {
        scene->ShowTamiHand();
        scene->SetNonTouchSequence();
    }
    GameSounds::Effect("living_1_glass_put");
}
