#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// A title over a row of stars: pressing a star colours the stars up to it, releasing reports
/// its 0-based index (also when the finger is lifted elsewhere). The caller closes the popup.
class ReviewStar : public PopupBase {
public:
    engine::Ref<engine::UiImage> backgroundImage;
    /// The stars, left to right.
    std::vector<engine::Ref<Core::CustomUIButton>> startButtons;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<engine::RectTransform> starsRectTr;
    /// Runs on a star's release with the star pressed last.
    engine::Event<int> onClickStar;

    void SetTitleText(const std::string& contents) override;
    /// Puts the sprite on every star, keeps it as the empty star, clears the selection.
    void SetEmptyStarSpirte(const engine::Sprite& sprite);
    void SetColorStarSprite(const engine::Sprite& sprite) { colorStarSprite_ = sprite; }
    void AddListenerStar(std::function<void(int)> callback);
    void SetExitButton(PopupCallback callback) override;
    /// -1 until the first press.
    int CurSelectedStarIndex() const { return curSelectedStarIndex_; }
    /// Frame := (row width + 260, title height + 67 + 42 + row height + 68); title 67 below the top.
    void ResetPadding() override;

protected:
    void OnCreate() override;

private:
    /// Stars 0..endIndex coloured, the rest empty; -1: all empty.
    void UpdateStarImage(int endIndex);

    engine::Sprite colorStarSprite_;
    engine::Sprite emptyStarSprite_;
    int curSelectedStarIndex_ = -1;
};

}  // namespace Norvu::Module::Popup
