/*
 * Turns the child's touches into progress through the tent scene. A rope released over the tent
 * ties it and starts step 2; released elsewhere it flies home. The steps open TentPopup, where a
 * sideways drag on a TentFoldingArea sets how far the door is folded, and past a limit the flap
 * zips itself, closes the popup and starts step 3 or 4. The tools reach the controller through
 * TentScene::Instance and test it for null each time.
 */
#include "game/rooms/playroom/tent_tools.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/tent_scene.h"

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Sound::SoundManager;

namespace {

// The same offset as kTiePoint in the layout; the two have to change together, or the sparkle
// leaves the spot the guide marks.
constexpr engine::Vec3 kTieEffectOffset{0, 3, 0};
// Each lies 1.3 from the door's x of -0.3, on the side its flap is dragged toward: 1 for the left
// flap, -1.6 for the right.
constexpr engine::Vec3 kZipEffectLeft{1, 0.37f, 0};
constexpr engine::Vec3 kZipEffectRight{-1.6f, 0.37f, 0};

}  // namespace

// References that are already set are kept. Home is worked out while the rope is still at its
// start: y -6 plus 3.8 gives -2.2. Run after the slide, the same sum would put home 3.8 too high.
void TentRope::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    if (!_collision)
        _collision = Owner().GetComponent<CollisionObject>();
    if (TentScene* scene = TentScene::Instance())
        tamiHand = scene->tamiHand;
    _posOrg = Owner().Position() + engine::Vec3{0, _inOut ? _inOut->movingDistance : 0, 0};
}

// Needs the _inOut that StartAdditional finds; without it only the sound is left in the sequence.
engine::Tween TentRope::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { RowSound("playroom_5_rope_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween TentRope::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { RowSound("playroom_5_rope_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut(0.8f));
    return seq;
}

// Clears what the last try left running, the flight and the idle hint, then shows where the rope
// goes while the hand withdraws.
void TentRope::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    // A rope caught on its way home follows the finger, not the flight.
    flight_.Kill();
    TentScene* scene = TentScene::Instance();
    if (scene != nullptr) {
        scene->KillNonTouchSequence();
        scene->ShowGuide();
    }
    RowSound("playroom_5_rope_select");
    if (tamiHand)
        tamiHand->MoveOut();
}

void TentRope::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    // A non-empty listOver means the rope is over the tie box, so it ties and skips everything
    // about going home.
    if (_collision && !_collision->listOver.empty()) {
        Tie();
        return;
    }
    RowSound("playroom_5_rope_put");
    TentScene* scene = TentScene::Instance();
    if (scene != nullptr)
        scene->HideGuide();
    // The hint is armed while the rope is still in the air; a catch in flight kills both in
    // OnPressedAdditional.
    flight_ = CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds);
    if (tamiHand)
        tamiHand->MoveIn(0.5f);
    if (scene != nullptr)
        scene->SetNonTouchSequence();
}

// The sparkle comes out at the tent's place plus the offset, (-0.6, 0.5), where the guide was.
// Hiding the rope before step 2 keeps it from being picked up again.
void TentRope::Tie() {
    TentScene* scene = TentScene::Instance();
    RowSound("playroom_5_particle_02");
    if (scene != nullptr && !scene->particles.empty() && scene->animationTent)
        activity_kit::CopyAt(scene->particles[0],
                             scene->animationTent->Owner().Position() + kTieEffectOffset);
    RowSound("playroom_5_rope_tie");
    if (scene != nullptr) {
        scene->HideGuide();
        if (scene->animationTent)
            scene->animationTent->SetAnimation(0, "tent/fix", false);
    }
    Owner().SetActive(false);
    if (scene != nullptr)
        scene->SetStep(2);
}

// Preparation sits in a callback because SetStep builds its sequence ahead of time: in step 2 the
// popup must not appear until 3 seconds have passed. Resetting scale, pose and backdrop there also
// clears what the first flap left on the shared door.
engine::Tween TentPopup::Open(int index) {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TentPopup> self(this);
    engine::Tween seq = tw::Sequence(m).AppendCallback([self, index] {
        if (!self)
            return;
        if (self->animTent) {
            // One door for both flaps: the right flap is the left one seen in a mirror.
            self->animTent->Owner().SetLocalScale({index == 0 ? 1.0f : -1.0f, 1, 1});
            self->animTent->SetTimeScale(1);
            self->animTent->SetAnimation(0, "idle", false);
        }
        // An index outside the list shows no area but still opens the popup.
        if (index >= 0 && index < static_cast<int>(self->listFoldingArea.size()) &&
            self->listFoldingArea[index])
            self->listFoldingArea[index]->Owner().SetActive(true);
        self->Owner().SetLocalScale({0, 0, 1});
        self->Owner().SetActive(true);
        if (self->bg) {
            self->bg->Owner().SetActive(true);
            engine::Color c = self->bg->GetColor();
            self->bg->SetColor({c.r, c.g, c.b, 0});
        }
        SoundManager::Instance().PlayEffectByKey("playroom_5_pop_open", -1, false, 0);
    });
    // OutBack grows a little past full size before settling at 1. The backdrop fades over the same
    // half second.
    seq.Append(tw::Scale(m, Owner(), engine::Vec3{1, 1, 1}, kSeconds).SetEase(engine::Ease::OutBack));
    seq.Join(FadeBackdrop(kBackdropAlpha));
    return seq;
}

// Starts from the colour the backdrop has when the fade begins, so it serves opening and closing
// alike. With no backdrop an interval of the same length keeps the sequence's timing.
engine::Tween TentPopup::FadeBackdrop(float alpha) {
    engine::TweenManager& m = GetEngine().Tweens();
    if (!bg)
        return tw::Interval(m, kSeconds);
    engine::Ref<engine::SpriteRenderer> back = bg;
    return tw::ToAlpha(
        m, [back] { return back ? back->GetColor() : engine::Color{}; },
        [back](engine::Color c) {
            if (back)
                back->SetColor(c);
        },
        alpha, kSeconds);
}

engine::Tween TentPopup::Close() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<TentPopup> self(this);
    engine::Tween seq = tw::Sequence(m).AppendCallback(
        [] { SoundManager::Instance().PlayEffectByKey("playroom_5_pop_close", -1, false, 0); });
    // InBack swells slightly before shrinking. The popup is deactivated only after that, or the
    // motion would not be seen.
    seq.Append(tw::Scale(m, Owner(), engine::Vec3{0, 0, 1}, kSeconds).SetEase(engine::Ease::InBack));
    seq.Join(FadeBackdrop(0));
    seq.AppendCallback([self] {
        if (self)
            self->Owner().SetActive(false);
    });
    return seq;
}

void TentFoldingArea::StartAdditional() {
    CommonControlObject::StartAdditional();
    _posOrg = Owner().LocalPosition();
}

// For the left flap, a press at x -1 and a pointer at 1.5 give 2.5 / 5 = 0.5. For the right flap
// the sign turns: from 1 to -2.5 is 3.5 / 5 = 0.7. A drag the wrong way gives 0. Nothing caps the
// result at 1.
float TentFoldingArea::RateAt(float pointerX) const {
    float dx = pointerX - _posPress.x;
    if (!isLeft)
        dx = -dx;
    return std::max(dx, 0.0f) / kFoldDistance;
}

void TentFoldingArea::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    // The fold is measured from here, so it starts at 0 wherever in the area the finger lands.
    _posPress = InputManager::Instance().GetInputWorldPosition();
    if (TentScene* scene = TentScene::Instance())
        scene->KillNonTouchSequence();
    RowSound("playroom_5_curtain_select");
}

void TentFoldingArea::Dragged(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Dragged(input);
    // A drag that arrives after the forced release of a zip must not zip it twice.
    if (isDone)
        return;
    // Put back on every drag so that the touch area stays over its flap.
    Owner().SetLocalPosition(_posOrg);
    const float rate = RateAt(InputManager::Instance().GetInputWorldPosition().x);
    // Exactly 3 units, 0.6, still follows the finger, and dragging back unfolds the door; 3.1
    // units gives 0.62 and zips.
    if (rate <= kZipRate) {
        if (rendering)
            rendering->SetAnimation("fold", false, true, rate);
        return;
    }
    Zip();
}

// isDone is set first because Inactivate(true) can force a release, and OnReleasedAdditional must
// then stop early instead of rewinding the flap.
void TentFoldingArea::Zip() {
    isDone = true;
    // Open(1) brings the popup back without deactivating the left area, so a zipped flap has to
    // give up its collider.
    if (auto* box = Owner().GetComponent<engine::Collider2D>())
        box->SetEnabled(false);
    Inactivate(true);
    RowSound("playroom_5_curtain_zip");
    const bool left = isLeft;
    if (rendering)
        rendering->StartRoutine(rendering->CPlay([left] {
            RowSound("playroom_5_paritlcle_03");
            TentScene* scene = TentScene::Instance();
            if (scene != nullptr && scene->particles.size() > 1)
                activity_kit::CopyAt(scene->particles[1], left ? kZipEffectLeft : kZipEffectRight);
        }));
    const float length = rendering ? rendering->GetAnimationEnd() : 0;
    // The wait is the whole fold's length, not only the part still to play.
    zip_ = tw::Sequence(GetEngine().Tweens()).AppendInterval(length);
    TentScene* scene = TentScene::Instance();
    if (scene != nullptr && scene->popup)
        zip_.Append(scene->popup->Close());
    // After the fold's length come 0.5 seconds of closing and 0.5 of pause. The scene is looked up
    // again then, as it may be gone by that time.
    zip_.AppendInterval(0.5f).AppendCallback([left] {
        if (TentScene* s = TentScene::Instance())
            s->SetStep(left ? 3 : 4);
    });
}

void TentFoldingArea::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    RowSound("playroom_5_curtain_put");
    if (isDone)
        return;
    // Input is shut while the flap unfolds and comes back in RewindDone. Without a RenderingObject
    // `done` runs at once, so the area is not left shut.
    Inactivate(false);
    engine::Ref<TentFoldingArea> self(this);
    auto done = [self] {
        if (self)
            self->RewindDone();
    };
    if (rendering)
        rendering->Rewind(done);
    else
        done();
}

void TentFoldingArea::RewindDone() {
    Activate();
    if (TentScene* scene = TentScene::Instance())
        scene->SetNonTouchSequence();
}
