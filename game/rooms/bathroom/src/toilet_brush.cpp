/*
 * Lets the player scrub the toilet with a brush and moves the scene on to Flush when enough spots
 * are done. ToiletBrush handles the press, the foam and the animation, while ToiletBrushInner
 * detects the spots and keeps the count. A spot counts only while the brush is pressed, and its
 * collider is switched off at once.
 */
#include "game/rooms/bathroom/toilet_brush.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "game/rooms/bathroom/toilet_slide.h"

namespace tw = engine::tween;

void ToiletBrush::StartAdditional() {
    CommonControlObject::StartAdditional();
    _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween ToiletBrush::Show() {
    return toilet_slide::In(GetEngine(), _inOut.Get(), "bathroom_1_brush_appear");
}

engine::Tween ToiletBrush::Hide() {
    // Switches the foam objects off before the slide, so no foam travels out with the brush.
    for (const auto& system : particles)
        if (system)
            system->Owner().SetActive(false);
    return toilet_slide::Out(GetEngine(), _inOut.Get(), "bathroom_1_brush_disappear");
}

void ToiletBrush::SetFoamRate(float rate) {
    for (const auto& system : particles)
        activity_kit::SetRate(system, rate);
}

void ToiletBrush::OnPressedAdditional() {
    ToiletScene* scene = ToiletScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    GameSounds::Effect("bathroom_1_brush_select");
    SetFoamRate(kFoamRate);
    // The hint hand is sent away on the first press only; later presses leave it alone.
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            CommonOwn::InOutVertical(*scene->tamiHand, false, ToiletScene::kHandDistance);
    }
}

void ToiletBrush::OnReleasedAdditional() {
    if (_animation)
        _animation->SetAnimation(0, "idle", true);
    ToiletScene* scene = ToiletScene::Instance();
    if (scene != nullptr)
        scene->SetNonTouchSequence();
    SetFoamRate(0);
    // A scene without scrub spots flushes after the first scrub instead.
    if (scene != nullptr && scene->ScrubSpotsNeeded() == 0 && scene->_state == ToiletScene::State::Brush) {
        // Reached only in the Brush state, so a release after the scene has moved on cannot set
        // Flush again.
        Inactivate(false);
        scene->SetState(ToiletScene::State::Flush);
    }
}

void ToiletBrush::SetCollision() {
    // A spot hit while the stroke is still playing neither restarts it nor repeats the sound, yet
    // the caller still counts that spot.
    if (!_animation || _animation->CurrentAnimationName() == "move")
        return;
    GameSounds::Effect("bathroom_1_brush");
    engine::TrackEntry& move = _animation->SetAnimation(0, "move", false);
    if (!move.Valid())
        return;
    // The delayed call may fire after the brush is gone, so it holds its own Ref to the animation.
    engine::Ref<engine::SkeletonAnimation> animation = _animation;
    tw::DelayedCall(GetEngine().Tweens(), move.Duration(), [animation] {
        if (animation)
            animation->SetAnimation(0, "idle", false);
    });
}

void ToiletBrushInner::OnCollisionAdditional() {
    if (!brush || !brush->IsPressed() || !overObject)
        return;
    engine::Object& spot = *overObject;
    // The spot's picture is revealed by the hit.
    if (auto* picture = spot.GetComponent<engine::SpriteRenderer>())
        picture->SetEnabled(true);
    // With its collider off, the same spot cannot be counted twice.
    if (auto* box = spot.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    brush->SetCollision();
    ++_count;
    const ToiletScene* scene = ToiletScene::Instance();
    const int needed = scene != nullptr ? scene->ScrubSpotsNeeded() : ToiletScene::kScrubSpots;
    // Equality makes this fire once: with 3 spots needed, the third hit ends the scrub and a
    // fourth would not. With 0 needed it never matches, as the count is already 1, and the brush's
    // release handler moves the scene on instead.
    if (_count == needed) {
        brush->Inactivate(true);
        if (ToiletScene* s = ToiletScene::Instance())
            s->SetState(ToiletScene::State::Flush);
    }
}
