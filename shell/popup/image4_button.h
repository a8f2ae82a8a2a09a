#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// One picture button of an Image4Button with its overlay and check mark.
struct ImageButton {
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiImage> dim;
    engine::Ref<engine::UiImage> check;
};

/// A row of picture buttons; the tapped one is marked (overlay and check) and its index reported.
/// Opened with PopupManager::CreatePopup; the caller sets onClickButton.
class Image4Button : public PopupBase {
public:
    std::vector<ImageButton> imageButtons;
    engine::Event<int> onClickButton;

    void SetExitButton(PopupCallback callback) override;
    /// Marks button `index` only, then reports it.
    void OnClickImageButton(int index);

protected:
    void OnStart() override;
};

}  // namespace Norvu::Module::Popup
