#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class Slider;
class Texture;
}  // namespace engine

namespace Norvu::Module::ScreenEffect {

class LoadingFlipBook;

/// Ready-made transitions over the screen effects, and the one-shot callback run when the next
/// scene has loaded (called, then cleared, so a callback that stores a new one loses it).
/// Fades and loading-screen hides survive TweenManager::KillAll.
class ScreenExtension final : public engine::Component {
public:
    using Callback = std::function<void()>;
    using Curve = std::function<float(float)>;

    // Fades: store onSceneLoaded (also when empty), raise the blocker, colour and start alpha,
    // then at the end lower the blocker and call endCallback. "In" covers, "Out" uncovers.
    /// Black, to alpha 1 over 3 s.
    void FadeInWithBlack(Callback endCallback = {}, Callback onSceneLoaded = {});
    /// White, to alpha 1 over 1 s.
    void FadeInWithWhite(Callback endCallback = {}, Callback onSceneLoaded = {});
    /// Colour unchanged, from alpha 1 to 0 over 1 s.
    void FadeOut(Callback endCallback = {}, Callback onSceneLoaded = {});
    void FadeOutWithWhite(Callback endCallback = {}, Callback onSceneLoaded = {});
    void FadeOutWithBlack(Callback endCallback = {}, Callback onSceneLoaded = {});

    // Flip-book loading screens. Show while shown: the warning, and the pending callback stays
    // (the new one is stored only when neither a callback nor a hide is pending, so the screen
    // is never left blocked with nothing to hide it). Hide: after `delay` s lowers the
    // blocker, stops and hides.
    void ShowLoadingSprite(float frameRate, int backgroundIndex, Callback onSceneLoaded = {});
    void ShowLoadingSprite(float frameRate, bool activeBackground, Callback onSceneLoaded = {});
    void HideLoadingSprite(float delay);
    /// Takes down now every loading screen whose hide is waiting (touch freed as a hide does).
    void FinishPendingHides();
    void ShowLoadingSpriteNoBG(float frameRate, bool activeBackground, Callback onSceneLoaded = {});
    void HideLoadingSpriteNoBG(float delay);
    /// The slider, or null when already shown.
    engine::Slider* ShowLoadingProgress(bool autoSliding, float frameRate, float sliderMoveAmount,
                                        Callback onSceneLoaded = {});
    void HideLoadingProgress(float delay);

    /// Lowers the blocker, shows the skeletal screen and plays "open"; refused while its
    /// animations run (until "close" ends).
    void ShowLoadingSkeleton(Callback onAnimationEnd = {}, Callback onSceneLoaded = {});
    /// After `delay` s plays "close"; the object stays active, the blocker untouched.
    void HideLoadingSkeleton(float delay, Callback onAnimationEnd = {});

    // Spotlight: raise the blocker (never lowered here), alpha 1, position in screen pixels.
    /// Closes the window from 2.5 to 0 onto the point.
    void FocusIn(engine::Vec2 focusPosition, float duration, engine::Ease easeType,
                 std::shared_ptr<engine::Texture> maskTextrue2D = {}, Callback endCallback = {});
    void FocusIn(engine::Vec2 focusPosition, float duration, Curve easeCurve,
                 std::shared_ptr<engine::Texture> maskTextrue2D = {}, Callback endCallback = {});
    /// Opens the window from 0 to 2.5; at the end the fade cover turns white (alpha kept).
    void FocusOut(engine::Vec2 focusPosition, float duration, engine::Ease easeType,
                  std::shared_ptr<engine::Texture> texture2D = {}, Callback endCallback = {});
    void FocusOut(engine::Vec2 focusPosition, float duration, Curve easeCurve,
                  std::shared_ptr<engine::Texture> texture2D = {}, Callback endCallback = {});

    bool HasPendingSceneLoaded() const { return static_cast<bool>(onSceneLoaded_); }
    bool IsSkeletonPlaying() const { return isSkeletonPlaying_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    enum class Screen { Sprite, SpriteNoBG, Progress, Count };

    void RunFade(const char* message, const engine::Color* color, bool setAlpha, float target, float duration,
                 Callback endCallback, Callback onSceneLoaded);
    void OnSceneLoaded();
    /// Steps 1 to 5 of a flip-book show; false when it was already shown.
    bool BeginShow(LoadingFlipBook& screen, Screen which, const char* warning, Callback onSceneLoaded);
    void Hide(LoadingFlipBook& screen, Screen which, const char* warning, float delay);
    void FocusInWith(engine::Vec2 focusPosition, float duration, std::shared_ptr<engine::Texture> mask,
                     Callback endCallback, const std::function<void()>& setEase);
    void FocusOutWith(engine::Vec2 focusPosition, float duration, std::shared_ptr<engine::Texture> mask,
                      Callback endCallback, const std::function<void()>& setEase);

    Callback onSceneLoaded_;
    bool isSkeletonPlaying_ = false;
    engine::Tween pendingHide_[static_cast<int>(Screen::Count)];
    engine::ListenerId sceneLoadedListener_ = 0;
};

}  // namespace Norvu::Module::ScreenEffect
