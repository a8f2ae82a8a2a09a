/*
 * Runs flip-book loading screens from a coroutine that waits one frame period and then calls the
 * virtual Step. The StartAnimation methods store the rate first, because StartFrameRoutine
 * validates the member and the loops divide by it. Starting again stops the earlier routine, so
 * only one frame loop runs per screen. The variants add a background picture, a cycling text or a
 * slider with a second loop of its own.
 */
#include "framework/screen_effect/loading_sprite.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Norvu::Module::ScreenEffect {
namespace {

constexpr const char* kAlreadyActive = "이미 Background가 활성화 되어 있습니다.";
constexpr const char* kAlreadyInactive = "이미 Background가 비활성화 되어 있습니다.";

// True (and the warning logged) when the background already has the alpha `active` asks for.
bool BackgroundAlreadyAt(const engine::UiImage* background, bool active) {
    const float target = active ? 1.0f : 0.0f;
    // A missing image counts as alpha 0, so asking for inactive reports a match. The comparison is
    // exact: an alpha of 0.5 matches neither state.
    const float alpha = background != nullptr ? background->GetColor().a : 0.0f;
    if (alpha != target) return false;
    engine::LogWarning(active ? kAlreadyActive : kAlreadyInactive);
    return true;
}

}  // namespace

void LoadingFlipBook::OnCreate() {
    // The count is cached here and bounds the later indexing, so the frame list must not shrink
    // afterwards.
    maxSpriteLen_ = static_cast<int>(animationSprites.size());
    if (!backgroundImage_) backgroundImage_ = Owner().GetComponent<engine::UiImage>();
}

void LoadingFlipBook::Reset() {
    curSpriteIndex_ = 0;
    if (animationImage && maxSpriteLen_ > 0) animationImage->SetSprite(animationSprites[0]);
    FrameRate = 0;
}

void LoadingFlipBook::RefreshSprites() {
    if (maxSpriteLen_ <= 0) return;
    if (animationImage) animationImage->SetSprite(animationSprites[static_cast<size_t>(curSpriteIndex_)]);
    // Showing comes before advancing, so three frames run 0, 1, 2, 0. After Reset, which already
    // shows frame 0, the first step shows it again.
    curSpriteIndex_ = (curSpriteIndex_ + 1) % maxSpriteLen_;
}

void LoadingFlipBook::StopAnimation() {
    if (cLoopRefreshSprites_) StopRoutine(cLoopRefreshSprites_);
    cLoopRefreshSprites_ = {};
}

bool LoadingFlipBook::IsAnimating() const {
    return cLoopRefreshSprites_ && GetEngine().Routines().IsRunning(cLoopRefreshSprites_);
}

bool LoadingFlipBook::CheckFrameRate(float frameRate) const {
    // Zero, negative, NaN and infinite rates are refused because the loops wait 1 / FrameRate
    // seconds.
    if (frameRate > 0 && std::isfinite(frameRate)) return true;
    engine::LogError("loading screen " + Owner().Name() + ": frame rate " + std::to_string(frameRate) +
                     " cannot drive the animation");
    return false;
}

void LoadingFlipBook::StartFrameRoutine() {
    if (maxSpriteLen_ <= 0) engine::LogError("loading screen " + Owner().Name() + " has no frames");
    if (!CheckFrameRate(FrameRate)) return;
    // The call is virtual: for LoadingProgress it also ends the slider loop, so a restart without
    // autoSliding leaves the slider still.
    StopAnimation();
    cLoopRefreshSprites_ = StartRoutine(LoopRefreshSprites());
}

engine::Routine LoadingFlipBook::LoopRefreshSprites() {
    for (;;) {
        // The rate is read anew on each pass, so a change takes effect from the next wait; a rate
        // of 10 waits 0.1 s.
        co_await engine::WaitSeconds(1.0f / FrameRate);
        Step();
    }
}

void LoadingSprite::StartAnimation(float frameRate, int backgroundIndex) {
    FrameRate = frameRate;
    ActiveBackground(backgroundIndex);
    StartFrameRoutine();
}

void LoadingSprite::StartAnimation(float frameRate, bool activeBackground) {
    FrameRate = frameRate;
    ActiveBackground(activeBackground);
    StartFrameRoutine();
}

void LoadingSprite::ActiveBackground(int backgroundIndex) {
    if (backgroundIndex < 0 || backgroundIndex >= static_cast<int>(backgroundSprites.size()))
        engine::LogError("LoadingSprite: no background " + std::to_string(backgroundIndex));
    else if (backgroundImage_)
        backgroundImage_->SetSprite(backgroundSprites[static_cast<size_t>(backgroundIndex)]);
    // The bool argument selects the other overload, so this does not recurse. It runs for a bad
    // index too, which shows the background with its previous picture.
    ActiveBackground(true);
}

void LoadingSprite::ActiveBackground(bool active) {
    // The null test is still needed after the helper, which returns false for a missing image when
    // active is true.
    if (BackgroundAlreadyAt(backgroundImage_.Get(), active) || !backgroundImage_) return;
    backgroundImage_->SetColor({1, 1, 1, active ? 1.0f : 0.0f});
}

void LoadingSpriteNoBG::StartAnimation(float frameRate, bool activeBackground) {
    FrameRate = frameRate;
    ActiveBackground(activeBackground);
    StartFrameRoutine();
}

void LoadingSpriteNoBG::ActiveBackground(bool active) { BackgroundAlreadyAt(backgroundImage_.Get(), active); }

void LoadingSpriteNoBG::RefreshTextStrings() {
    if (animationStrings.empty()) return;
    // Advancing comes before showing, the reverse of the frames: with the default texts the first
    // step shows index 1, and index 3 wraps to 0.
    curTextIndex_ = (curTextIndex_ + 1) % static_cast<int>(animationStrings.size());
    if (loadingText) loadingText->SetText(animationStrings[static_cast<size_t>(curTextIndex_)]);
}

void LoadingSpriteNoBG::Step() {
    RefreshSprites();
    RefreshTextStrings();
}

void LoadingProgress::Reset() {
    LoadingFlipBook::Reset();
    if (slider) slider->SetValue(0);
    SliderMoveAmount = 0;
}

engine::Slider* LoadingProgress::StartAnimation(float frameRate, float sliderMoveAmount, bool autoSliding) {
    FrameRate = frameRate;
    SliderMoveAmount = sliderMoveAmount;
    StartFrameRoutine();
    // StartFrameRoutine does not report a refused rate, so it is checked again before the slider
    // loop divides by it.
    if (autoSliding && CheckFrameRate(FrameRate)) {
        if (cLoopRefreshSlider_) StopRoutine(cLoopRefreshSlider_);
        cLoopRefreshSlider_ = StartRoutine(LoopRefreshSlider());
    }
    return slider.Get();
}

void LoadingProgress::RefreshSlider() {
    if (!slider) return;
    const float value = slider->Value() + SliderMoveAmount;
    // The overshoot is dropped, not carried over: from 0.75 a step of 0.5 gives 1.25, which
    // becomes 0 and not 0.25.
    slider->SetValue(value >= 1 ? 0 : value);
}

void LoadingProgress::StopAnimation() {
    LoadingFlipBook::StopAnimation();
    if (cLoopRefreshSlider_) StopRoutine(cLoopRefreshSlider_);
    cLoopRefreshSlider_ = {};
}

engine::Routine LoadingProgress::LoopRefreshSlider() {
    for (;;) {
        co_await engine::WaitSeconds(1.0f / FrameRate);
        RefreshSlider();
    }
}

}  // namespace Norvu::Module::ScreenEffect
