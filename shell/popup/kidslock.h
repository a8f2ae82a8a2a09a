#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

/// A child lock: the grown-up taps the yellow (1), green (2) and blue (3) circles in the order
/// the question names. A right order calls the success callback (the popup stays open); a wrong
/// one shakes the popup and asks anew; the third wrong answer closes it through the exit button.
class Kidslock : public PopupBase {
public:
    static constexpr engine::Color ACTIVE_COLOR{1, 1, 1, 1};
    static constexpr engine::Color INACTIVE_COLOR{0.75f, 0.75f, 0.75f, 1};

    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiText> titleText;
    engine::Ref<Core::CustomUIButton> circle1Button;
    engine::Ref<Core::CustomUIButton> circle2Button;
    engine::Ref<Core::CustomUIButton> circle3Button;
    engine::Ref<engine::RectTransform> buttonsRect;

    /// A new random order of the circles, the title `contents` naming it ({0} {1} {2} in order),
    /// an empty touch list and the circles shuffled on screen.
    void SetQuestion(const std::string& contents, const std::string& yellow, const std::string& green,
                     const std::string& blue);
    /// All circles white and tappable again, then SetQuestion with the kept texts.
    void ResetQuestion();
    void SetCircle1Sprite(const engine::Sprite& sprite);
    void SetCircle2Sprite(const engine::Sprite& sprite);
    void SetCircle3Sprite(const engine::Sprite& sprite);
    /// Replaces the success callback.
    void AddListenerSuccess(PopupCallback callback) { successCallback_ = std::move(callback); }
    void SetExitButton(PopupCallback callback) override;
    /// A tap on circle `index` (0 yellow, 1 green, 2 blue); ignored while the popup shakes.
    void OnTouchColorButton(Core::CustomUIButton& circle, int index);
    /// Same length and the same indices in the same places.
    static bool IsEqualList(const std::vector<int>& a, const std::vector<int>& b);

    const std::vector<int>& Order() const { return order_; }
    const std::vector<int>& TouchList() const { return touchList_; }
    int WrongCount() const { return wrongCount_; }
    /// Frame := (title width + 260, title height + 67 + 42 + row height + 53); title 67 below
    /// the top, the circle row 42 under the title.
    void ResetPadding() override;

protected:
    void OnCreate() override;

private:
    std::vector<Core::CustomUIButton*> Circles() const;
    void OnShaken();

    std::string questionFormat_;
    std::vector<std::string> names_;
    std::vector<int> order_;
    std::vector<int> touchList_;
    int wrongCount_ = 0;
    PopupCallback successCallback_;
    engine::Ref<engine::RectTransform> titleRect_;
};

}  // namespace Norvu::Module::Popup
