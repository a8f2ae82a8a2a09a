/*
 * Runs the screen transitions: fades, focus masks and loading screens, on the effect objects that
 * ScreenEffectManager creates on demand. The fades share RunFade, the flip book screens share
 * BeginShow and Hide, and the focus variants share one helper per direction. Most calls raise the
 * touch blocker first, and fades and flip book hides lower it when they complete. A single
 * onSceneLoaded_ slot serves all effects, so a callback stored by one may be replaced by the next
 * before a scene load fires it.
 */
#include "framework/screen_effect/screen_extension.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/tween_manager.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/focus.h"
#include "framework/screen_effect/loading_skeleton.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"

namespace Norvu::Module::ScreenEffect {
namespace {

constexpr const char* kSpriteShown = "이미 LoadingSprite가 활성화 되어 있습니다.";
constexpr const char* kSpriteHidden = "이미 LoadingSprite가 비활성화 되어 있습니다.";
constexpr const char* kProgressShown = "이미 LoadingProgress가 활성화 되어 있습니다.";
constexpr const char* kProgressHidden = "이미 LoadingProgress가 비활성화 되어 있습니다.";
constexpr const char* kSkeletonPlaying = "이미 LoadingSkeleton이 애니메이션을 재생 중입니다.";

ScreenEffectManager& Manager() { return ScreenEffectManager::Instance(); }

}  // namespace

void ScreenExtension::OnCreate() {
    GetEngine().KeepAcrossLoads(Owner());
    // The listener holds a Ref rather than the bare pointer, so a call arriving after this
    // component is gone does nothing.
    engine::Ref<ScreenExtension> self(this);
    sceneLoadedListener_ = GetEngine().SceneLoaded().AddListener([self](const std::string&) {
        if (self) self->OnSceneLoaded();
    });
}

void ScreenExtension::OnDestroy() { GetEngine().SceneLoaded().RemoveListener(sceneLoadedListener_); }

void ScreenExtension::OnSceneLoaded() {
    // Works on a copy, since the callback may itself start an effect that assigns onSceneLoaded_
    // while the function is still running. Clearing the slot makes each stored callback fire for
    // one load only.
    Callback callback = onSceneLoaded_;
    if (callback) callback();
    onSceneLoaded_ = nullptr;
}

// Common path of all fades. A null color keeps the fade's present one; setAlpha makes the fade
// start fully covering, as the fade-outs need. Target 1 ends covered and 0 ends clear: FadeOut
// passes no color, alpha 1 and target 0, so whatever color was last used dissolves over a duration
// of 1.
void ScreenExtension::RunFade(const char* message, const engine::Color* color, bool setAlpha, float target,
                              float duration, Callback endCallback, Callback onSceneLoaded) {
    engine::LogInfo(message);
    // Assigned even when empty, so a fade started without a callback drops one that was still
    // waiting.
    onSceneLoaded_ = std::move(onSceneLoaded);
    Manager().SetTouchable(true);
    Fade& fade = Manager().GetFade();
    if (color != nullptr) fade.SetColor(*color);
    if (setAlpha) fade.SetAlpha(1);
    fade.Change(target, duration, engine::Ease::Linear, [endCallback = std::move(endCallback)] {
        // The blocker goes down before the callback runs; in the reverse order, a callback that
        // starts another fade would have its newly raised blocker removed.
        Manager().SetTouchable(false);
        if (endCallback) endCallback();
    });
}

void ScreenExtension::FadeInWithBlack(Callback endCallback, Callback onSceneLoaded) {
    const engine::Color black{0, 0, 0, 1};
    // Black covers over a duration of 3, while the white variant takes 1.
    RunFade("called FadeInWithBlack", &black, false, 1, 3, std::move(endCallback), std::move(onSceneLoaded));
}

void ScreenExtension::FadeInWithWhite(Callback endCallback, Callback onSceneLoaded) {
    const engine::Color white = engine::Color::White();
    RunFade("called FadeInWithWhite", &white, false, 1, 1, std::move(endCallback), std::move(onSceneLoaded));
}

// Continues from the color the fade already has, which suits a fade-in that ran before the scene
// change.
void ScreenExtension::FadeOut(Callback endCallback, Callback onSceneLoaded) {
    RunFade("called FadeOut", nullptr, true, 0, 1, std::move(endCallback), std::move(onSceneLoaded));
}

void ScreenExtension::FadeOutWithWhite(Callback endCallback, Callback onSceneLoaded) {
    const engine::Color white = engine::Color::White();
    RunFade("called FadeOut", &white, true, 0, 1, std::move(endCallback), std::move(onSceneLoaded));
}

void ScreenExtension::FadeOutWithBlack(Callback endCallback, Callback onSceneLoaded) {
    const engine::Color black{0, 0, 0, 1};
    RunFade("called FadeOut", &black, true, 0, 1, std::move(endCallback), std::move(onSceneLoaded));
}

// Decides whether a flip book screen may start and prepares it. True means the caller must now
// start the animation; false means the screen was already active, and its running animation and
// any pending hide are left alone.
bool ScreenExtension::BeginShow(LoadingFlipBook& screen, Screen which, const char* warning, Callback onSceneLoaded) {
    // Each screen has its own pending hide, so hiding one never cancels the hide of another.
    engine::Tween& pendingHide = pendingHide_[static_cast<int>(which)];
    if (screen.Owner().ActiveSelf()) {
        engine::LogWarning(warning);
        // Keep the first callback; but with neither it nor a hide pending nothing would ever
        // take the screen down, so then the new one is kept instead.
        if (!onSceneLoaded_ && !pendingHide.IsActive()) onSceneLoaded_ = std::move(onSceneLoaded);
        return false;
    }
    pendingHide.Kill();  // a hide left over from before cannot take this show down
    onSceneLoaded_ = std::move(onSceneLoaded);
    Manager().SetTouchable(true);
    // Reset comes before activation, so the screen does not appear with what its last run left
    // behind.
    screen.Reset();
    screen.Owner().SetActive(true);
    return true;
}

// Takes the screen down after the delay; a screen that is not active only gives a warning. The
// blocker stays up until the delay has passed.
void ScreenExtension::Hide(LoadingFlipBook& screen, Screen which, const char* warning, float delay) {
    if (!screen.Owner().ActiveSelf()) {
        engine::LogWarning(warning);
        return;
    }
    engine::Ref<LoadingFlipBook> target(&screen);
    engine::Tween& pendingHide = pendingHide_[static_cast<int>(which)];
    // The latest request counts: a hide with delay 2 followed by one with delay 0.5 leaves just
    // the second, measured from its own call.
    pendingHide.Kill();
    // The hide is the interval's completion, so FinishPendingHides can run it at once.
    pendingHide = engine::tween::Interval(GetEngine().Tweens(), delay)
                      .OnComplete([target] {
                          // Done before the target check, so touches come back even if the screen
                          // was destroyed during the delay.
                          Manager().SetTouchable(false);
                          if (!target) return;
                          target->StopAnimation();
                          target->Owner().SetActive(false);
                      })
                      .SetKeepOnKillAll(true);
}

// Completes the waiting hides instead of dropping them, so blocker, animation and active state end
// up as if the delays had run out. The skeleton's hide is not kept in pendingHide_ and is not
// affected.
void ScreenExtension::FinishPendingHides() {
    for (engine::Tween& pendingHide : pendingHide_)
        if (pendingHide.IsActive()) pendingHide.Kill(true);
}

void ScreenExtension::ShowLoadingSprite(float frameRate, int backgroundIndex, Callback onSceneLoaded) {
    LoadingSprite& screen = Manager().GetLoadingSprite();
    if (BeginShow(screen, Screen::Sprite, kSpriteShown, std::move(onSceneLoaded)))
        screen.StartAnimation(frameRate, backgroundIndex);
}

void ScreenExtension::ShowLoadingSprite(float frameRate, bool activeBackground, Callback onSceneLoaded) {
    LoadingSprite& screen = Manager().GetLoadingSprite();
    if (BeginShow(screen, Screen::Sprite, kSpriteShown, std::move(onSceneLoaded)))
        screen.StartAnimation(frameRate, activeBackground);
}

// The getter creates the screen if it was never shown; it is then inactive, so Hide just warns.
void ScreenExtension::HideLoadingSprite(float delay) {
    Hide(Manager().GetLoadingSprite(), Screen::Sprite, kSpriteHidden, delay);
}

void ScreenExtension::ShowLoadingSpriteNoBG(float frameRate, bool activeBackground, Callback onSceneLoaded) {
    LoadingSpriteNoBG& screen = Manager().GetLoadingSpriteNoBG();
    if (BeginShow(screen, Screen::SpriteNoBG, kSpriteShown, std::move(onSceneLoaded)))
        screen.StartAnimation(frameRate, activeBackground);
}

void ScreenExtension::HideLoadingSpriteNoBG(float delay) {
    Hide(Manager().GetLoadingSpriteNoBG(), Screen::SpriteNoBG, kSpriteHidden, delay);
}

// Returns null when the screen is already up, so callers have to check the slider before using it.
engine::Slider* ScreenExtension::ShowLoadingProgress(bool autoSliding, float frameRate, float sliderMoveAmount,
                                                     Callback onSceneLoaded) {
    LoadingProgress& screen = Manager().GetLoadingProgress();
    if (!BeginShow(screen, Screen::Progress, kProgressShown, std::move(onSceneLoaded))) return nullptr;
    return screen.StartAnimation(frameRate, sliderMoveAmount, autoSliding);
}

void ScreenExtension::HideLoadingProgress(float delay) {
    Hide(Manager().GetLoadingProgress(), Screen::Progress, kProgressHidden, delay);
}

// Guarded by isSkeletonPlaying_ instead of the active state: the flag stays set from this call
// until the close animation ends, and a show in between is refused with its callbacks dropped.
void ScreenExtension::ShowLoadingSkeleton(Callback onAnimationEnd, Callback onSceneLoaded) {
    if (isSkeletonPlaying_) {
        engine::LogWarning(kSkeletonPlaying);
        return;
    }
    isSkeletonPlaying_ = true;
    onSceneLoaded_ = std::move(onSceneLoaded);
    // Unlike BeginShow, this leaves the blocker down while the skeleton screen is up.
    Manager().SetTouchable(false);
    LoadingSkeleton& screen = Manager().GetLoadingSkeleton();
    screen.Owner().SetActive(true);
    screen.PlayAnimation("open", std::move(onAnimationEnd));
}

void ScreenExtension::HideLoadingSkeleton(float delay, Callback onAnimationEnd) {
    engine::Ref<ScreenExtension> self(this);
    engine::tween::Sequence(GetEngine().Tweens())
        .AppendInterval(delay)
        .AppendCallback([self, onAnimationEnd = std::move(onAnimationEnd)] {
            Manager().GetLoadingSkeleton().PlayAnimation("close", [self, onAnimationEnd] {
                // Cleared before the caller's callback, so that callback may show the skeleton
                // again at once. The Ref covers the case where this component is gone before the
                // animation ends.
                if (self) self->isSkeletonPlaying_ = false;
                if (onAnimationEnd) onAnimationEnd();
            });
        })
        .SetKeepOnKillAll(true);
}

// Closes the mask from kOpenScale to 0 around the given position. A null mask keeps the current
// texture. The ease arrives as a function so that the enum and curve overloads can share this
// body.
void ScreenExtension::FocusInWith(engine::Vec2 focusPosition, float duration, std::shared_ptr<engine::Texture> mask,
                                  Callback endCallback, const std::function<void()>& setEase) {
    engine::LogInfo("called FocusIn");
    Manager().SetTouchable(true);
    Focus& focus = Manager().GetFocus();
    focus.SetAlpah(1);
    focus.SetPosition(focusPosition);
    focus.SetSize(Focus::kOpenScale);
    if (mask) focus.SetTexture2D(std::move(mask));
    // Called here, before Change, so the ease is in place when the movement starts.
    setEase();
    // Completion does not lower the blocker, so touches stay caught after closing until a later
    // call releases them.
    focus.Change(0, duration, [endCallback = std::move(endCallback)] {
        engine::LogInfo("end");
        if (endCallback) endCallback();
    });
}

// Mirror of FocusInWith: starts at size 0 and opens to kOpenScale.
void ScreenExtension::FocusOutWith(engine::Vec2 focusPosition, float duration, std::shared_ptr<engine::Texture> mask,
                                   Callback endCallback, const std::function<void()>& setEase) {
    engine::LogInfo("called FocusOut");
    Manager().SetTouchable(true);
    Focus& focus = Manager().GetFocus();
    focus.SetAlpah(1);
    focus.SetPosition(focusPosition);
    focus.SetSize(0);
    if (mask) focus.SetTexture2D(std::move(mask));
    setEase();
    focus.Change(Focus::kOpenScale, duration, [endCallback = std::move(endCallback)] {
        Manager().GetFade().SetColor(engine::Color::White());
        if (endCallback) endCallback();
    });
}

void ScreenExtension::FocusIn(engine::Vec2 focusPosition, float duration, engine::Ease easeType,
                              std::shared_ptr<engine::Texture> maskTextrue2D, Callback endCallback) {
    FocusInWith(focusPosition, duration, std::move(maskTextrue2D), std::move(endCallback),
                [easeType] { Manager().GetFocus().SetEase(easeType); });
}

void ScreenExtension::FocusIn(engine::Vec2 focusPosition, float duration, Curve easeCurve,
                              std::shared_ptr<engine::Texture> maskTextrue2D, Callback endCallback) {
    // Capturing the parameter by reference works because setEase is called before FocusInWith
    // returns and is not stored.
    FocusInWith(focusPosition, duration, std::move(maskTextrue2D), std::move(endCallback),
                [&easeCurve] { Manager().GetFocus().SetEase(easeCurve); });
}

void ScreenExtension::FocusOut(engine::Vec2 focusPosition, float duration, engine::Ease easeType,
                               std::shared_ptr<engine::Texture> texture2D, Callback endCallback) {
    FocusOutWith(focusPosition, duration, std::move(texture2D), std::move(endCallback),
                 [easeType] { Manager().GetFocus().SetEase(easeType); });
}

void ScreenExtension::FocusOut(engine::Vec2 focusPosition, float duration, Curve easeCurve,
                               std::shared_ptr<engine::Texture> texture2D, Callback endCallback) {
    FocusOutWith(focusPosition, duration, std::move(texture2D), std::move(endCallback),
                 [&easeCurve] { Manager().GetFocus().SetEase(easeCurve); });
}

}  // namespace Norvu::Module::ScreenEffect
