/*
 * Runs a short message from set-up to its own removal. OnCreate finds the background and text and
 * applies the defaults, Build confirms that both were found, and Show sets the message and hands
 * over to FadeOut. From there one tween sequence owns the timing, and its last step destroys the
 * toast's object, so callers must not count on the toast after that.
 */
#include "shell/popup/toast.h"

#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "shell/popup/define.h"

namespace Norvu::Module::Popup {

namespace {

constexpr float kFadeSeconds = 1.0f;

// Both lambdas hold the handle by value and test it at each call, so a graphic that is gone reads
// as clear and is not written to.
engine::Tween FadeAlpha(engine::TweenManager& tweens, engine::Ref<engine::Graphic> graphic) {
    return engine::tween::ToAlpha(
        tweens, [graphic] { return graphic ? graphic->GetColor() : engine::Color::Clear(); },
        [graphic](engine::Color c) { if (graphic) graphic->SetColor(c); }, 0.0f, kFadeSeconds);
}

}  // namespace

void Toast::OnCreate() {
    background = Owner().GetComponent<engine::UiImage>();
    // Stops at the first child that yields a text, so child order decides which one carries the
    // message.
    for (int i = 0; i < Owner().ChildCount() && !msgText; ++i)
        msgText = Owner().Child(i)->GetComponentInChildren<engine::UiText>(true);
    // Comes after the lookup, because the colour and font setters skip parts that are not set yet.
    SetBackgroundColor(Define::TOAST_BACKGROUND_COLOR);
    SetTextColor(Define::TOAST_TEXT_COLOR);
    SetFontSize(Define::TOAST_FONT_SIZE);
    SetDuration(Define::TOAST_DURATION);
    SetFadeOutDuration(Define::TOAST_FADEOUT_DURATION);
}

void Toast::Build() {
    // Returning here leaves isInit false, so a later Show logs its warning too.
    if (!background || !msgText) {
        engine::LogWarning("Toast 생성에 실패 했습니다.");
        return;
    }
    // A repeated Build only logs; it changes nothing else.
    if (isInit) engine::LogWarning("이미 생성되었습니다.");
    isInit = true;
}

void Toast::Show(const std::string& message, Callback endCallback) {
    // The warning does not stop the call: the message is still set and the fade still starts.
    if (!isInit) engine::LogWarning("Toast를 생성후 호출하세요.");
    if (msgText) msgText->SetText(message);
    engine::LogInfo("show toast");
    FadeOut(showDuration, std::move(endCallback));
}

void Toast::Show(const std::string& message, float duration, Callback endCallback) {
    // The new duration stays stored, so a later Show without one uses it as well.
    showDuration = duration;
    Show(message, std::move(endCallback));
}

// With a duration of 2 the toast stands unchanged until second 2, both graphics fade together
// until second 3, and then the callback runs. Join is what puts the text's fade beside the
// background's; Append would put it afterwards.
void Toast::FadeOut(float duration, Callback action) {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<Toast> self(this);
    // Kept through the scene loader's kill-all: a toast alive at a scene change still fades and goes.
    engine::tween::Sequence(tweens)
        .SetId(std::to_string(InstanceId()))
        .SetTarget(engine::Ref<engine::Identifiable>(this))
        .SetKeepOnKillAll(true)
        .AppendInterval(duration)
        .Append(FadeAlpha(tweens, background))
        .Join(FadeAlpha(tweens, msgText))
        .AppendCallback([self, action = std::move(action)] {
            // The action comes first, while the toast is normally still there; self is tested only
            // afterwards, as the action may itself have removed the toast.
            if (action) action();
            if (self) self->GetEngine().Destroy(&self->Owner());
        });
}

Toast& Toast::SetBackgroundColor(engine::Color color) {
    if (background) background->SetColor(color);
    return *this;
}

Toast& Toast::SetTextColor(engine::Color color) {
    // The style colour, so the fade can take the graphic's alpha down without touching it.
    if (!msgText) return *this;
    // Works on a copy of the whole style, so the other style settings survive the colour change.
    engine::TextStyle style = msgText->Style();
    style.color = color;
    msgText->SetStyle(std::move(style));
    return *this;
}

Toast& Toast::SetFontSize(int size) {
    if (msgText) msgText->SetFontSize(size);
    return *this;
}

Toast& Toast::SetDuration(float duration) {
    showDuration = duration;
    return *this;
}

Toast& Toast::SetFadeOutDuration(float duration) {
    fadeOutDuration = duration;
    return *this;
}

}  // namespace Norvu::Module::Popup
