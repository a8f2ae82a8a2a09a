/*
 * Turns pointer input into press, release and complete events, with a shrink animation and a click
 * sound. A press is accepted only when enough time has passed since the last accepted one, and a
 * release completes only if the pointer is inside and a press is still marked. Both scale methods
 * go through TweenTo, which drives ApplyScaleFactor from the current factor to the new one, based
 * on the rest state read in OnCreate.
 */
#include "framework/core/custom_ui_button.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/ui/rect_transform.h"

namespace Norvu::Module::Core {

void CustomUIButton::OnCreate() {
    // The target must be assigned before creation; otherwise the rest size stays zero and
    // ApplyScaleFactor sizes the target from that.
    if (engine::UiImage* image = scaleTarget.Get()) {
        if (engine::RectTransform* rect = image->Rect()) _originTargetSize = rect->DeclaredSize();
        _originTargetScale = image->Owner().LocalScale();
    }
}

void CustomUIButton::OnEnable() { playedOnce_ = false; }

void CustomUIButton::OnPointerEnter(const engine::PointerEventData&) {
    if (Interactouble) _isEnter = true;
}

void CustomUIButton::OnPointerExit(const engine::PointerEventData&) {
    if (!Interactouble) return;
    _isEnter = false;
    // _isPressed stays set, so sliding back in and releasing there still completes.
    if (_isPressed) SetScaleInActive();
}

void CustomUIButton::OnPointerDown(const engine::PointerEventData&) {
    if (!Interactouble) return;
    const int64_t now = GetEngine().Time().StopwatchMs();
    // Refused presses do not restart the wait: with 1000 ms, presses at 0, 600 and 1100 are
    // accepted, refused and accepted.
    if (swRunning_ && now - swStartMs_ < pressAllowElapsedMilliSec) {
        engine::LogInfo("연타하지마세요");
        return;
    }
    swRunning_ = true;
    swStartMs_ = now;
    PlayInstanceSound();
    onPress.Invoke();
    _isPressed = true;
    if (_isEnter) SetScaleAcitve();
}

void CustomUIButton::OnPointerUp(const engine::PointerEventData&) {
    if (!Interactouble) return;
    onRelease.Invoke();
    if (_isEnter && _isPressed) SetScaleInActive([this] { OnComplete(); });
    _isPressed = false;
}

void CustomUIButton::OnComplete() {
    if (once) {
        if (playedOnce_) return;
        // Set before the event, so a listener that calls OnComplete again cannot raise it twice.
        playedOnce_ = true;
    }
    onComplete.Invoke();
}

void CustomUIButton::SetScaleAcitve() { TweenTo(activeSize); }

void CustomUIButton::SetScaleInActive(const std::function<void()>& endCallback) {
    // The callback may disable or destroy this button: read the target through a weak handle after.
    engine::Ref<CustomUIButton> self(this);
    if (endCallback) endCallback();
    if (self) TweenTo(inactiveSize);
}

void CustomUIButton::TweenTo(float factor) {
    if (scaleTarget.Get() == nullptr) return;
    engine::Ref<CustomUIButton> self(this);
    scaleTween_.Kill();  // a grow-back starting mid-shrink takes over from where it is
    scaleTween_ = engine::tween::ToFloat(
        GetEngine().Tweens(), [self] { return self ? self->scaleFactor_ : 1.0f; },
        [self](float f) { if (self) self->ApplyScaleFactor(f); }, factor, SCALING_DURATION);
}

void CustomUIButton::ApplyScaleFactor(float factor) {
    scaleFactor_ = factor;
    engine::UiImage* image = scaleTarget.Get();
    if (image == nullptr) return;
    engine::RectTransform* rect = image->Rect();
    engine::Vec2 restSize = _originTargetSize;
    if (isBasedScale) {
        image->Owner().SetLocalScale(_originTargetScale * factor);
        if (rect) restSize = rect->DeclaredSize();
    } else if (rect) {
        rect->SetSize(_originTargetSize * factor);
    }
    if (rect == nullptr) return;
    // Both kinds of shrinking happen about the pivot; a pivot off the centre would carry the
    // button away from the finger (and the release would miss it), so the centre is held still.
    const engine::Vec2 pivot = rect->Pivot();
    // Example: 200 wide, pivot x 0, scale 1 and factor 0.8 give 0.5 * 200 * 0.2 = 20; the 160-wide
    // rect moved by 20 still has its centre at 100.
    const engine::Vec2 centreShift{(0.5f - pivot.x) * restSize.x * _originTargetScale.x * (1 - factor),
                                   (0.5f - pivot.y) * restSize.y * _originTargetScale.y * (1 - factor)};
    // Adds only the change since the last shift, so steps do not pile up, moves made elsewhere
    // survive, and factor 1 brings the total back to zero.
    rect->SetAnchoredPosition(rect->AnchoredPosition() + centreShift - appliedCentreShift_);
    appliedCentreShift_ = centreShift;
}

void CustomUIButton::PlayInstanceSound() {
    auto* resources = GetEngine().FindService<engine::Resources>();
    if (resources == nullptr || !resources->Exists(kClickSoundPath)) return;
    auto clip = resources->Clip(kClickSoundPath);
    // A separate object lets the click play on if the button is disabled or destroyed by its own
    // press.
    engine::Object& object = GetEngine().CreateObject(kSoundObjectName);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    audioSource = &source;
    source.Play();
    GetEngine().Destroy(&object, clip->LengthSeconds() + 1.0f);
}

}  // namespace Norvu::Module::Core
