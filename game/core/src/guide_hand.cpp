/*
 * Places a pointing hand picture so that its fingertip meets a target while the picture stays
 * inside the view. Aim computes the resting place and a parking place beyond the view edge,
 * applies the mirroring and parks the hand there; In and Out then slide between the two. Aim has
 * to come first, since both slides read placement_.
 */
#include "game/core/guide_hand.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"

namespace {

// How far a centre coordinate lies outside [low, high].
float Outside(float centre, float low, float high) {
    return std::max(0.0f, low - centre) + std::max(0.0f, centre - high);
}

// Into [low, high]; the middle when the range is empty (a picture larger than the view).
float Into(float centre, float low, float high) {
    return low <= high ? std::clamp(centre, low, high) : (low + high) * 0.5f;
}

}  // namespace

// size is the full picture, and fingertip the offset from its centre to the tip. The centre may
// range over the view shrunk by margin and half the picture.
HandPlacement PlaceGuideHand(engine::Vec2 target, engine::Rect view, engine::Vec2 size,
                             engine::Vec2 fingertip, float margin) {
    const engine::Vec2 half = size * 0.5f;
    const float left = view.x + margin + half.x, right = view.XMax() - margin - half.x;
    const float bottom = view.y + margin + half.y, top = view.YMax() - margin - half.y;
    HandPlacement placement;
    // Pointing up from below unless pointing down from above keeps more of the picture in.
    float y = target.y - fingertip.y;
    const float mirroredY = target.y + fingertip.y;
    // With a view from -3.6 to 3.6, half height 1 and no margin, the centre may lie in -2.6 to
    // 2.6. For target y -3 and fingertip y 1, the plain centre -4 is 1.4 outside and the mirrored
    // -2 is inside, so the hand flips. A tie keeps it unflipped.
    if (Outside(mirroredY, bottom, top) < Outside(y, bottom, top)) {
        placement.flipY = true;
        y = mirroredY;
    }
    float x = target.x - fingertip.x;
    const float mirroredX = target.x + fingertip.x;
    if (Outside(mirroredX, left, right) < Outside(x, left, right)) {
        placement.flipX = true;
        x = mirroredX;
    }
    // Clamping keeps the picture in view even if the tip then misses the target.
    x = Into(x, left, right);
    y = Into(y, bottom, top);
    placement.position = {x, y, 0};
    const float awayY = placement.flipY ? view.YMax() + half.y + margin : view.y - half.y - margin;
    placement.away = {x, awayY, 0};
    return placement;
}

GuideHand* GuideHand::Of(const engine::Ref<engine::Object>& hand) {
    return hand ? hand->GetComponent<GuideHand>() : nullptr;
}

void GuideHand::Aim(engine::Vec2 target) {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(GetEngine());
    Aim(target, camera != nullptr ? camera->WorldRect() : engine::Rect{-6.4f, -3.6f, 12.8f, 7.2f});
}

void GuideHand::Aim(engine::Vec2 target, engine::Rect view) {
    engine::Object& hand = Owner();
    auto* picture = hand.GetComponent<engine::SpriteRenderer>();
    const engine::Rect bounds = picture != nullptr ? picture->WorldBounds() : engine::Rect{};
    placement_ = PlaceGuideHand(target, view, {bounds.width, bounds.height}, fingertip, margin);
    const float z = hand.Position().z;
    placement_.position.z = z;
    placement_.away.z = z;
    if (picture != nullptr) {
        picture->SetFlipX(placement_.flipX);
        picture->SetFlipY(placement_.flipY);
    }
    GetEngine().Tweens().KillTarget(&hand, false);
    hand.SetPosition(placement_.away);
}

engine::Tween GuideHand::In(float duration) {
    return SlideTo(placement_.position, duration, engine::Ease::OutBack);
}

engine::Tween GuideHand::Out(float duration) {
    return SlideTo(placement_.away, duration, engine::Ease::InBack);
}

engine::Tween GuideHand::SlideTo(engine::Vec3 to, float duration, engine::Ease ease) {
    engine::Object& hand = Owner();
    // Ends the earlier slide, so that two of them do not drive the position together.
    GetEngine().Tweens().KillTarget(&hand, true);
    return engine::tween::Move(GetEngine().Tweens(), hand, to, duration).SetEase(ease);
}
