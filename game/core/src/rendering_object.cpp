/*
 * Gives callers one set of controls for an object drawn by a sprite, a skeleton or both. Init
 * looks the components up, and the other methods act on those it found and pass over the rest, so
 * it has to run first. Clips can also be moved by hand: SetAnimation can hold one still, and
 * RewindRoutine and CPlay then write the track time themselves, frame by frame. The routines check
 * the skeleton again after each wait, because it can go away in between.
 */
#include "game/core/rendering_object.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"

void RenderingObject::Init() {
    if (_isInit)
        return;
    // A second run after BringForward would save the front order as the original, and PutBack
    // would then leave the object in front.
    _isInit = true;
    _skeletonAnimation = Owner().GetComponent<engine::SkeletonAnimation>();
    _sprite = Owner().GetComponent<engine::SpriteRenderer>();
    _mesh = Owner().GetComponent<engine::SkeletonRenderer>();
    // If both renderers exist, the skeleton's order is the one kept, and PutBack gives it to both.
    if (_sprite)
        _sortingOrderOrg = _sprite->SortingOrder();
    if (_mesh)
        _sortingOrderOrg = _mesh->SortingOrder();
}

void RenderingObject::BringForward() {
    SetSortingOrder(sortingOrderFront, false);
}

void RenderingObject::PutBack() {
    SetSortingOrder(_sortingOrderOrg, false);
}

void RenderingObject::SetSortingOrder(int order, bool isOrg) {
    if (_sprite)
        _sprite->SetSortingOrder(order);
    if (_mesh)
        _mesh->SetSortingOrder(order);
    if (isOrg)
        _sortingOrderOrg = order;
}

void RenderingObject::SetMaskInteraction(engine::MaskInteraction mask) {
    if (_sprite)
        _sprite->SetMaskInteraction(mask);
    if (_mesh)
        _mesh->SetMaskInteraction(mask);
}

// With bSet the clip is held at a fraction of its length: fRate 0.25 of a 2-second clip puts the
// track at 0.5. Without it the time scale returns to 1, which also frees a clip held earlier.
void RenderingObject::SetAnimation(const std::string& strAnimation, bool bLoop, bool bSet, float fRate) {
    if (!_skeletonAnimation)
        return;
    _skeletonAnimation->SetTimeScale(bSet ? 0.0f : 1.0f);
    // Has to come before the track time is set, since the duration and position used there belong
    // to the clip started here.
    _skeletonAnimation->SetAnimation(0, strAnimation, bLoop);
    // With the time scale at 0 an update would not move it, so the track time is set instead.
    if (bSet)
        _skeletonAnimation->SetTrackTime(0, fRate * _skeletonAnimation->CurrentDuration(0));
}

float RenderingObject::GetAnimationEnd() const {
    return _skeletonAnimation ? _skeletonAnimation->CurrentDuration(0) : 0.0f;
}

std::string RenderingObject::GetAnimationName() const {
    return _skeletonAnimation ? _skeletonAnimation->CurrentAnimationName(0) : std::string();
}

void RenderingObject::DoFade(float alpha, float duration) {
    if (!_sprite)
        return;
    engine::tween::FadeSprite(GetEngine().Tweens(), *_sprite, alpha, duration);
}

void RenderingObject::SetSkeletonDataAsset(const std::string& path) {
    if (_skeletonAnimation)
        _skeletonAnimation->SetDataPath(path);
}

void RenderingObject::SetSkin(const std::string& skinName) {
    if (_skeletonAnimation)
        _skeletonAnimation->SetSkin(skinName);  // applies the set-up pose now
}

void RenderingObject::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    if (_skeletonAnimation)
        _skeletonAnimation->SetAttachment(slotName, attachmentName);
}

void RenderingObject::SetSlotFade(const std::string& slot, float fade, float duration) {
    if (!_skeletonAnimation)
        return;
    // The routine clamps its alpha to the same range, so a target of 1.5 would never be reached
    // and its loop would not end.
    fade = std::clamp(fade, 0.0f, 1.0f);
    // Also keeps a zero duration out of the division in SlotFadeRoutine.
    if (duration <= 0) {
        _skeletonAnimation->SetSlotColor(slot, {1, 1, 1, fade});
        return;
    }
    StartRoutine(SlotFadeRoutine(slot, fade, duration));
}

// The slot name is taken by value because a reference could dangle once the routine has slept past
// the caller's string.
engine::Routine RenderingObject::SlotFadeRoutine(std::string slot, float fade, float duration) {
    float alpha = _skeletonAnimation->SlotColor(slot).a;
    // Alpha per second, signed: going from 1 to 0.4 in 2 seconds gives -0.3. The last step can
    // land slightly beyond a target inside the range.
    const float rate = (fade - alpha) / duration;
    const bool up = fade > alpha;
    co_await engine::NextFrame();
    for (;;) {
        if (!_skeletonAnimation)
            co_return;
        alpha = std::clamp(alpha + GetEngine().Time().DeltaTime() * rate, 0.0f, 1.0f);
        _skeletonAnimation->SetSlotColor(slot, {1, 1, 1, alpha});
        if (up ? alpha >= fade : alpha <= fade)
            co_return;
        co_await engine::NextFrame();
    }
}

void RenderingObject::Rewind(std::function<void()> actionDone) {
    // Nothing to run back: the caller (a tool waiting to be switched on again) goes on now.
    if (!_skeletonAnimation || _skeletonAnimation->GetCurrent(0) == nullptr) {
        if (actionDone)
            actionDone();
        return;
    }
    StartRoutine(RewindRoutine(std::move(actionDone)));
}

engine::Routine RenderingObject::RewindRoutine(std::function<void()> actionDone) {
    float time = _skeletonAnimation->TrackTime(0);
    co_await engine::NextFrame();
    for (;;) {
        if (!_skeletonAnimation)
            co_return;
        // Clamped to exactly 0, which the equality test relies on: 0.5 in frames of 0.2 goes 0.3,
        // 0.1, 0.
        time = std::max(time - GetEngine().Time().DeltaTime(), 0.0f);
        _skeletonAnimation->SetTrackTime(0, time);
        if (time == 0)
            break;
        co_await engine::NextFrame();
    }
    if (actionDone)
        actionDone();
}

// Ends without calling actionDone if there is no skeleton, where Rewind would call it at once.
engine::Routine RenderingObject::CPlay(std::function<void()> actionDone) {
    if (!_skeletonAnimation)
        co_return;
    float time = _skeletonAnimation->TrackTime(0);
    const float end = _skeletonAnimation->CurrentDuration(0);
    co_await engine::NextFrame();
    for (;;) {
        if (!_skeletonAnimation)
            co_return;
        // A track time already past the end is pulled back to it, so such a clip finishes on the
        // first step.
        time = std::min(time + GetEngine().Time().DeltaTime(), end);
        _skeletonAnimation->SetTrackTime(0, time);
        if (time == end)
            break;
        co_await engine::NextFrame();
    }
    if (actionDone)
        actionDone();
}

void RenderingObject::SetSprite(const std::string& path) {
    if (!_sprite)
        return;
    auto* resources = GetEngine().FindService<engine::Resources>();
    if (resources == nullptr) {
        engine::LogError("RenderingObject: no resources for " + path);
        return;
    }
    const auto picture = resources->Picture(path);
    if (!picture)
        return;
    _sprite->SetSprite(engine::Sprite::FromTexture(engine::Texture::Create(*picture), 100));
}

std::shared_ptr<engine::Texture> RenderingObject::GetGrayClone(const engine::Texture& t,
                                                               bool /*applyImmediately*/) {
    engine::Image image = t.GetImage();
    for (engine::Rgba8& p : image.pixels) {
        if (p.a == 0) {
            p = {};
            continue;
        }
        // The weights add up to 1, so white stays white, while pure red comes to 0.299, about 76
        // of 255.
        const float g = 0.299f * (p.r / 255.0f) + 0.587f * (p.g / 255.0f) + 0.114f * (p.b / 255.0f);
        const engine::Rgba8 grey = engine::ToRgba8({g, g, g, 1});
        // Alpha comes from the source pixel, so soft edges stay soft; the 1 given to ToRgba8 is
        // dropped.
        p = {grey.r, grey.g, grey.b, p.a};
    }
    auto texture = engine::Texture::Create(std::move(image));
    texture->Apply();
    return texture;
}

void RenderingObject::SetGray() {
    if (!_sprite || !_sprite->GetSprite().Valid())
        return;
    _sprite->SetSprite(engine::Sprite::FromTexture(GetGrayClone(*_sprite->GetSprite().GetTexture()), 100));
}
