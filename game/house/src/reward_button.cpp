/*
 * Handles a reward button's click and its bobbing pictogram. A press arms the click, OnFrame keeps
 * checking whether the pointer is still over the collider, and the release fires the handlers if
 * it was. RestartPictogram drives the show and hide animation separately.
 */
#include "game/house/reward_button.h"

#include <utility>

#include "engine/core/object.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/input/input_manager.h"

void RewardButton::Init() {
    CommonControlObject::Init();
    _localPosOrg = Owner().LocalPosition();
}

void RewardButton::SetClickEvent(std::function<void(int)> clickEvent) {
    Init();
    // Wraps the earlier handler instead of replacing it, so handlers run in the order they were
    // added.
    auto previous = std::move(_actionClick);
    _actionClick = [previous, clickEvent](int i) {
        if (previous)
            previous(i);
        if (clickEvent)
            clickEvent(i);
    };
}

void RewardButton::OnPressedAdditional() {
    _isOver = true;
}

void RewardButton::OnFrame() {
    if (!isPressed)
        return;
    engine::Collider2D* collider = userInput ? userInput->TouchCollider() : nullptr;
    _isOver =
        collider != nullptr &&
        collider->OverlapPoint(Norvu::Module::Input::InputManager::Instance().GetInputWorldPosition2d());
}

void RewardButton::OnReleasedAdditional() {
    if (_isOver && _actionClick)
        _actionClick(index);
}

void RewardButton::RestartPictogram(bool show, int i, int all) {
    // Stops a routine still in its wait, or its old scaling would start after the new one.
    StopRoutine(pictogramRoutine_);
    pictogramRoutine_ = StartRoutine(ShowPictogram(show, i, all));
}

engine::Routine RewardButton::ShowPictogram(bool show, int i, int all) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    tweens.KillTarget(&Owner(), false);
    // The killed bob may have stopped anywhere, so showing starts again from the position Init
    // recorded.
    if (show)
        Owner().SetLocalPosition(_localPosOrg);
    // Buttons appear in index order and vanish in reverse: with 5 in all, button 1 waits 1 step to
    // show and 4 to hide.
    const float wait = static_cast<float>(show ? i : all - i) * kPictogramStepSeconds;
    if (wait > 0)
        co_await engine::WaitSeconds(wait);
    if (spriteRendererPictogram) {
        engine::Object& icon = spriteRendererPictogram->Owner();
        const float s = show ? 1.0f : 0.0f;
        engine::tween::Scale(tweens, icon, engine::Vec3{s, s, s}, kPictogramScaleSeconds);
    }
    engine::tween::LocalMoveY(tweens, Owner(), Owner().LocalPosition().y - kHoverDepth, kHoverSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
