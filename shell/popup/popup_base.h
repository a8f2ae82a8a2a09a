#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "framework/core/custom_ui_button.h"

namespace Norvu::Module::Popup {

class PopupBase;

/// A button callback of a popup; it receives the popup itself.
using PopupCallback = std::function<void(PopupBase*)>;

/// Base of every popup kind, on the root object of the kind's template. The filling operations
/// (title, subtitle, picture, four buttons, exit) are the surface the factory fills any kind
/// through; a kind overrides the ones it supports, every other one only logs a warning.
class PopupBase : public engine::Component {
public:
    /// Written by PopupManager::CreatePopup; -1: no track.
    int trackNumber = -1;
    /// Comes back when a popup opened over it on its track closes.
    bool canRewind = false;
    /// Text the popup hands to its button callback (the review input's field).
    std::string inputedText;
    /// The exit button closes the popup (listener added on the first frame).
    bool isAutoDestroy = true;
    /// ResetPadding runs every frame.
    bool isUpdateRefresh = true;
    engine::Ref<Core::CustomUIButton> exitButton;
    /// Run when the manager closes this popup as the top one.
    engine::Event<> onDestroyed;

    /// Lays out the kind's frame and buttons; empty here.
    virtual void ResetPadding() {}
    /// Widest a text of this popup runs before it wraps (the frame then grows in height).
    virtual float MaxTextWidth() const;
    virtual void SetTitleText(const std::string& contents);
    virtual void SetSubTitleText(const std::string& contents);
    virtual void SetSprite(const engine::Sprite& sprite);
    virtual void AddListenerButton1(PopupCallback callback);
    virtual void AddListenerButton2(PopupCallback callback);
    virtual void AddListenerButton3(PopupCallback callback);
    virtual void AddListenerButton4(PopupCallback callback);
    virtual void SetButton1Text(const std::string& contents);
    virtual void SetButton2Text(const std::string& contents);
    virtual void SetButton3Text(const std::string& contents);
    virtual void SetButton4Text(const std::string& contents);
    /// Adds `callback` to the exit button's complete event (every kind supports it the same way).
    virtual void SetExitButton(PopupCallback callback);

    /// Shows or hides the exit button's object; hidden, it cannot be pressed.
    void SetActiveExitButton(bool active);
    /// Switches off only the exit button's picture; its object stays active.
    void HideExitButton();

protected:
    /// Creation hook: swaps the fonts of the active texts below when the device language needs it.
    /// Kinds that override it call this one first.
    void OnCreate() override;
    /// First-frame hook: logs the popup's name and, with isAutoDestroy, lets the exit button close
    /// the top popup. Kinds that override it call this one first.
    void OnStart() override;
    /// ResetPadding while isUpdateRefresh.
    void OnFrame() override;

    /// Logs `format` with "{0}" replaced by this popup's object name.
    void LogUnsupported(std::string_view format) const;
    /// Adds to `event` a listener that calls `callback` with this popup while it lives.
    void BindPopupCallback(engine::Event<>& event, PopupCallback callback);
};

}  // namespace Norvu::Module::Popup
