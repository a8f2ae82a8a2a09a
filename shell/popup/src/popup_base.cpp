/*
 * Holds the behaviour popups share: a font swap at creation, the exit button's closing action at
 * start and, while isUpdateRefresh is set, a wrapping and padding pass on each frame. The text,
 * picture and button setters here are fallbacks: a call that reaches one logs the object's name
 * and changes nothing. Closing goes through PopupManager, which owns the order of the open popups.
 */
#include "shell/popup/popup_base.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"
#include "framework/localize/localize_resource_manager.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_rects.h"

namespace Norvu::Module::Popup {

void PopupBase::OnCreate() {
    auto& localize = Localize::LocalizeResourceManager::Instance();
    if (!localize.GetTextFontChange()) return;
    for (engine::UiText* text : Owner().GetComponentsInChildren<engine::UiText>()) {
        const auto font = localize.SetTextFont(text->Style().font);
        if (!font) continue;
        // The style is copied, changed and set back whole, so size, wrapping and alignment survive
        // the font swap.
        engine::TextStyle style = text->Style();
        style.font = *font;
        text->SetStyle(std::move(style));
    }
}

void PopupBase::OnStart() {
    engine::LogInfo(Owner().Name());
    if (!isAutoDestroy || !exitButton) return;
    // DestroyPopup takes no target: it closes the newest popup on the manager's stack, which is
    // this one only while none was opened after it.
    exitButton->onComplete.AddListener([] { PopupManager::Instance().DestroyPopup(); }, engine::Ref<engine::Identifiable>(this));
}

float PopupBase::MaxTextWidth() const {
    return Rects::kMaxTextWidth;
}

void PopupBase::OnFrame() {
    if (!isUpdateRefresh)
        return;
    // Wrapping comes first, so ResetPadding starts from texts whose wrap state is settled for this
    // frame.
    Rects::WrapLongTexts(Owner(), MaxTextWidth());
    ResetPadding();
}

void PopupBase::LogUnsupported(std::string_view format) const {
    std::string message(format);
    // Only the first "{0}" is replaced, 3 being its length; a format without it is logged as it
    // stands.
    if (const size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, Owner().Name());
    engine::LogWarning(message);
}

void PopupBase::BindPopupCallback(engine::Event<>& event, PopupCallback callback) {
    if (!callback) return;
    engine::Ref<PopupBase> self(this);
    // The listener keeps a Ref and tests it at each call, so an event that fires after the popup
    // is destroyed does nothing instead of passing on a dead pointer.
    event.AddListener([self, callback = std::move(callback)] {
        if (self) callback(self.Get());
    });
}

void PopupBase::SetTitleText(const std::string&) { LogUnsupported("{0} 은 TitleText를 지정할 수 없습니다."); }
void PopupBase::SetSubTitleText(const std::string&) { LogUnsupported("{0} 은 SubTitleText를 지정할 수 없습니다."); }
void PopupBase::SetSprite(const engine::Sprite&) { LogUnsupported("{0} 은 Sprite를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton1(PopupCallback) { LogUnsupported("{0} 은 Button1 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton2(PopupCallback) { LogUnsupported("{0} 은 Button2 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton3(PopupCallback) { LogUnsupported("{0} 은 Button3 Callback을를 지정할 수 없습니다."); }
void PopupBase::AddListenerButton4(PopupCallback) { LogUnsupported("{0} 은 Button4 Callback을를 지정할 수 없습니다."); }
void PopupBase::SetButton1Text(const std::string&) { LogUnsupported("{0} 은 Button1Text를 지정할 수 없습니다."); }
void PopupBase::SetButton2Text(const std::string&) { LogUnsupported("{0} 은 Button2Text를 지정할 수 없습니다."); }
void PopupBase::SetButton3Text(const std::string&) { LogUnsupported("{0} 은 Button3Text를 지정할 수 없습니다."); }
void PopupBase::SetButton4Text(const std::string&) { LogUnsupported("{0} 은 Button4Text를 지정할 수 없습니다."); }
void PopupBase::SetExitButton(PopupCallback) { LogUnsupported("{0} 은 SetExitButton 지정할 수 없습니다."); }

void PopupBase::SetActiveExitButton(bool active) {
    if (exitButton) exitButton->Owner().SetActive(active);
}

// Unlike SetActiveExitButton(false), this disables only the picture: the button's object stays
// active, and so do its other components.
void PopupBase::HideExitButton() {
    if (!exitButton) return;
    if (engine::UiImage* image = exitButton->Owner().GetComponent<engine::UiImage>()) image->SetEnabled(false);
}

}  // namespace Norvu::Module::Popup
