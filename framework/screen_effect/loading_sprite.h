#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Norvu::Module::ScreenEffect {

/// The shape the three flip-book loading screens share: frames shown in turn on an image by a
/// routine that waits 1 / FrameRate s of game time before each step.
class LoadingFlipBook : public engine::Component {
public:
    /// The frames in order (at least one); read when the component is created.
    std::vector<engine::Sprite> animationSprites;
    /// The image that shows the current frame.
    engine::Ref<engine::UiImage> animationImage;
    /// Steps per second.
    float FrameRate = 10;

    /// Index 0, frame 0 shown, FrameRate 0.
    virtual void Reset();
    /// Shows the frame at the current index, then advances the index (wrapping).
    void RefreshSprites();
    /// Stops the running routines.
    virtual void StopAnimation();

    int CurSpriteIndex() const { return curSpriteIndex_; }
    int MaxSpriteLen() const { return maxSpriteLen_; }
    bool IsAnimating() const;

protected:
    void OnCreate() override;
    /// One step of the frame routine.
    virtual void Step() { RefreshSprites(); }
    void StartFrameRoutine();
    /// false (logged) when the frame rate cannot drive a routine.
    bool CheckFrameRate(float frameRate) const;
    engine::Routine LoopRefreshSprites();

    engine::Ref<engine::UiImage> backgroundImage_;

private:
    int maxSpriteLen_ = 0;
    int curSpriteIndex_ = 0;
    engine::RoutineHandle cLoopRefreshSprites_;
};

/// The game's loading screen: the flip-book over one of its background pictures.
class LoadingSprite final : public LoadingFlipBook {
public:
    /// The background pictures by index (the game uses 0 and 1).
    std::vector<engine::Sprite> backgroundSprites;

    void StartAnimation(float frameRate, int backgroundIndex);
    void StartAnimation(float frameRate, bool activeBackground);
    /// Shows that background picture, then ActiveBackground(true); a bad index is logged and
    /// the picture kept.
    void ActiveBackground(int backgroundIndex);
    /// Background white at alpha 1 (true) or 0 (false); already so: a warning, no change.
    void ActiveBackground(bool active);
};

/// The flip-book with a cycling text; its background never changes.
class LoadingSpriteNoBG final : public LoadingFlipBook {
public:
    engine::Ref<engine::UiText> loadingText;
    std::vector<std::string> animationStrings = {"Now Loading", "Now Loading.", "Now Loading..", "Now Loading..."};

    void StartAnimation(float frameRate, bool activeBackground);
    /// Only logs the warning when the background's alpha already is the target.
    void ActiveBackground(bool active);
    /// Advances the text index (wrapping) and shows that text.
    void RefreshTextStrings();
    int CurTextIndex() const { return curTextIndex_; }

protected:
    void Step() override;

private:
    int curTextIndex_ = 0;
};

/// The flip-book with a slider that may fill by itself.
class LoadingProgress final : public LoadingFlipBook {
public:
    engine::Ref<engine::Slider> slider;
    float SliderMoveAmount = 0.05f;

    /// Also the slider and SliderMoveAmount to 0.
    void Reset() override;
    /// Sets both values, starts the frames and, with autoSliding, the slider; returns the slider.
    engine::Slider* StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding);
    /// Adds SliderMoveAmount; at 1 or more the value becomes 0.
    void RefreshSlider();
    void StopAnimation() override;

private:
    engine::Routine LoopRefreshSlider();

    engine::RoutineHandle cLoopRefreshSlider_;
};

}  // namespace Norvu::Module::ScreenEffect
