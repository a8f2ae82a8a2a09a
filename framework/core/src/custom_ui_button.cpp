#include "framework/core/custom_ui_button.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/ui/rect_transform.h"

namespace Norvu::Module::Core {

void CustomUIButton::OnCreate() {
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
    if (_isPressed) SetScaleInActive();
}

void CustomUIButton::OnPointerDown(const engine::PointerEventData&) {
    if (!Interactouble) return;
    const int64_t now = GetEngine().Time().StopwatchMs();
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
    engine::UiImage* image = scaleTarget.Get();
    if (image == nullptr) return;
    engine::Ref<engine::UiImage> target = scaleTarget;
    if (isBasedScale) {
        engine::RectTransform* rect = image->Rect();
        const engine::Vec2 pivot = rect ? rect->Pivot() : engine::Vec2{0.5f, 0.5f};
        if (rect) rect->SetPivot({0.5f, 0.5f});
        engine::tween::ToVec3(
            GetEngine().Tweens(), [target] { return target ? target->Owner().LocalScale() : engine::Vec3::One(); },
            [target](engine::Vec3 s) { if (target) target->Owner().SetLocalScale(s); }, _originTargetScale * factor,
            SCALING_DURATION)
            .OnComplete([target, pivot] {
                if (target && target->Rect()) target->Rect()->SetPivot(pivot);
            });
        return;
    }
    engine::tween::ToVec2(
        GetEngine().Tweens(),
        [target] { return target && target->Rect() ? target->Rect()->DeclaredSize() : engine::Vec2{}; },
        [target](engine::Vec2 s) { if (target && target->Rect()) target->Rect()->SetSize(s); },
        _originTargetSize * factor, SCALING_DURATION);
}

void CustomUIButton::PlayInstanceSound() {
    auto* resources = GetEngine().FindService<engine::Resources>();
    if (resources == nullptr || !resources->Exists(kClickSoundPath)) return;
    auto clip = resources->Clip(kClickSoundPath);
    engine::Object& object = GetEngine().CreateObject(kSoundObjectName);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    audioSource = &source;
    source.Play();
    GetEngine().Destroy(&object, clip->LengthSeconds() + 1.0f);
}

}  // namespace Norvu::Module::Core
