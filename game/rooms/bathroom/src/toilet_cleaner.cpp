/*
 * Lets the player spray detergent over the toilet and starts the fill once enough spots are hit.
 * Dragging feeds the cleaner's position to the stain, while each ToiletSprayMasking spot reports
 * its first touch to CollisionAdd, which counts hits. When the count is reached, the cleaner is
 * taken from the player and either the stain's routines start or, without a stain, the scene goes
 * straight to Brush.
 */
#include "game/rooms/bathroom/toilet_cleaner.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "game/rooms/bathroom/toilet_slide.h"

namespace tw = engine::tween;

void ToiletCleaner::StartAdditional() {
    CommonControlObject::StartAdditional();
    _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween ToiletCleaner::Show() {
    return toilet_slide::In(GetEngine(), _inOut.Get(), "bathroom_1_detergent_appear");
}

engine::Tween ToiletCleaner::Hide() {
    return toilet_slide::Out(GetEngine(), _inOut.Get(), "bathroom_1_detergent_disappear");
}

void ToiletCleaner::OnPressedAdditional() {
    ToiletScene* scene = ToiletScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    // Starts the stroke at the press position; Dragged then continues it with the same offset.
    if (stain)
        stain->DrawStart(Owner().Position(), offset);
    GameSounds::Effect("bathroom_1_detergent_select");
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            CommonOwn::InOutVertical(*scene->tamiHand, false, ToiletScene::kHandDistance);
    }
}

void ToiletCleaner::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (stain)
        stain->Draw(Owner().Position(), offset);
}

void ToiletCleaner::OnReleasedAdditional() {
    ToiletScene* scene = ToiletScene::Instance();
    if (scene != nullptr)
        scene->SetNonTouchSequence();
    // A scene without spray spots fills on the first release instead.
    if (scene != nullptr && scene->SpraySpotsNeeded() == 0 && !fillStarted_)
        CollisionAdd();
}

// Takes one hit from a spot, or one from the release handler in a scene without spots, where a
// count of 1 already exceeds the 0 needed.
void ToiletCleaner::CollisionAdd() {
    StartRoutine(CPlayEffect());
    GameSounds::Effect("bathroom_1_detergent");
    ++_maskingCount;
    const ToiletScene* scene = ToiletScene::Instance();
    const int needed = scene != nullptr ? scene->SpraySpotsNeeded() : ToiletScene::kSpraySpots;
    // Hits after the fill has begun still play the spray but cannot start the fill twice.
    if (fillStarted_ || _maskingCount < needed)
        return;
    // Set before Released, so that a release handler run from there finds the fill started and
    // does not call CollisionAdd again.
    fillStarted_ = true;
    Inactivate(false);
    Released(nullptr);
    if (stain) {
        StartRoutine(stain->CStartFill());
        StartRoutine(stain->CFadeSmell());
    } else if (ToiletScene* s = ToiletScene::Instance()) {
        s->SetState(ToiletScene::State::Brush);
    }
}

engine::Routine ToiletCleaner::CPlayEffect() {
    // Hits that come during a spray let it finish instead of restarting it.
    if (!_animation || _animation->CurrentAnimationName() == "spray")
        co_return;
    engine::TrackEntry& spray = _animation->SetAnimation(0, "spray", false);
    // Read before the wait, so the track entry is not touched after the routine resumes.
    const float length = spray.Duration();
    if (length > 0)
        co_await engine::WaitSeconds(length);
    // Checked again because the animation may have gone during the wait.
    if (_animation)
        _animation->SetAnimation(0, "idle", false);
}

void ToiletSprayMasking::OnStart() {
    _boxCollider = Owner().GetComponent<engine::BoxCollider2D>();
    _spriteMask = Owner().GetComponent<engine::SpriteMask>();
}

void ToiletSprayMasking::Touched(const engine::Contact2D& contact) {
    // Only the object named kInnerName sets a spot off, and only once.
    if (setOff_ || !contact.otherObject || contact.otherObject->Name() != ToiletCleaner::kInnerName)
        return;
    setOff_ = true;
    if (ToiletScene* scene = ToiletScene::Instance())
        if (scene->cleaner)
            scene->cleaner->CollisionAdd();
    if (_boxCollider)
        _boxCollider->SetEnabled(false);
    // Shrunk to nothing before the mask is enabled, so the hole grows from zero to full size
    // instead of appearing at once.
    Owner().SetLocalScale({0, 0, 0});
    if (_spriteMask)
        _spriteMask->SetEnabled(true);
    tw::Scale(GetEngine().Tweens(), Owner(), 1.0f, 0.5f);
}
