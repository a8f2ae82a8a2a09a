#pragma once

#include <cstdint>

#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "framework/core/ui_button_state.h"

namespace Norvu::Module::Core {

/// The tappable UI button: shrinks while pressed, refuses a press within
/// pressAllowElapsedMilliSec of the last accepted one, plays its click, raises press,
/// release and complete.
class CustomUIButton : public UIButtonState {
public:
    static constexpr float INACTIVE_SIZE = 1.0f;
    static constexpr float ACTIVE_SIZE = 0.8f;
    static constexpr float SCALING_DURATION = 0.3f;
    /// Resource path of the click clip; a missing clip leaves presses silent.
    static constexpr const char* kClickSoundPath = "PopupResources/Sound/DefaultButton";
    /// Name of the object that plays one click.
    static constexpr const char* kSoundObjectName = "CustomUI Button Instance SoundSource";

    engine::Ref<engine::UiImage> scaleTarget;
    engine::Ref<engine::AudioSource> audioSource;
    bool isBasedScale = false;
    bool once = false;
    bool Interactouble = true;
    float inactiveSize = INACTIVE_SIZE;
    float activeSize = ACTIVE_SIZE;
    engine::Event<> onPress;
    engine::Event<> onRelease;
    engine::Event<> onComplete;
    int32_t pressAllowElapsedMilliSec = 1000;

    bool PlayedOnce() const { return playedOnce_; }
    void SetPlayedOnce(bool played) { playedOnce_ = played; }

    /// The complete step: raises onComplete (at most once per enable in once mode).
    void OnComplete();

    void OnPointerEnter(const engine::PointerEventData& e) override;
    void OnPointerExit(const engine::PointerEventData& e) override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

    /// Shrinks scaleTarget to activeSize over SCALING_DURATION.
    void SetScaleAcitve();
    /// Calls endCallback at once (when given), then grows scaleTarget back to inactiveSize.
    void SetScaleInActive(const std::function<void()>& endCallback = {});
    /// Plays the click clip on a new object that ends after the clip plus 1 s.
    void PlayInstanceSound();

    bool IsPressed() const { return _isPressed; }
    bool IsEnter() const { return _isEnter; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    void TweenTo(float factor);
    /// Shrinks the target to `factor` of its rest size about its centre, whatever its pivot.
    void ApplyScaleFactor(float factor);

    bool playedOnce_ = false;
    bool _isPressed = true;
    bool _isEnter = true;
    bool swRunning_ = false;
    int64_t swStartMs_ = 0;
    engine::Vec2 _originTargetSize;
    engine::Vec3 _originTargetScale = engine::Vec3::One();
    float scaleFactor_ = 1;
    engine::Tween scaleTween_;
    engine::Vec2 appliedCentreShift_;
};

}  // namespace Norvu::Module::Core
