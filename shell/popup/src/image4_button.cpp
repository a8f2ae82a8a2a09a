/*
 * Turns a row of picture buttons into a single choice. OnStart gives each button a listener
 * carrying its index; a click marks that entry, unmarks the others and then passes the index to
 * onClickButton.
 */
#include "shell/popup/image4_button.h"

#include <utility>


namespace Norvu::Module::Popup {
namespace {

void Show(engine::Ref<engine::UiImage>& image, bool shown) {
    if (image) image->Owner().SetActive(shown);
}

}  // namespace

void Image4Button::OnStart() {
    PopupBase::OnStart();
    engine::Ref<Image4Button> self(this);
    for (int i = 0; i < static_cast<int>(imageButtons.size()); ++i) {
        // An entry without a button is skipped but keeps its index, so later entries still report
        // their own position.
        if (!imageButtons[i].button) continue;
        imageButtons[i].button->OnClick().AddListener([self, i] {
            if (self) self->OnClickImageButton(i);
        });
    }
}

void Image4Button::SetExitButton(PopupCallback callback) {
    if (exitButton) BindPopupCallback(exitButton->onComplete, std::move(callback));
}

void Image4Button::OnClickImageButton(int index) {
    for (int i = 0; i < static_cast<int>(imageButtons.size()); ++i) {
        Show(imageButtons[i].dim, i == index);
        Show(imageButtons[i].check, i == index);
    }
    if (onClickButton.ListenerCount() > 0) onClickButton.Invoke(index);
}

}  // namespace Norvu::Module::Popup
