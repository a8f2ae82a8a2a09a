/*
 * Sends pointer presses at screen positions through the event system and checks which button
 * receives them while a popup and its dim lie over a game canvas. ScreenPointOf finds where a
 * popup's button is drawn, and TapAt presses and releases there. The single test goes from an open
 * popup to a closed one and then repeats the tap in another scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "shell/popup/simple_one_button.h"
#include "tests/shell/popup/popup_fixture.h"

namespace lumeko::testing {
namespace {

namespace Popup = Norvu::Module::Popup;

// Taps reach popups through the interface rays, in scenes that have no event system of their own.
class PopupTouchTest : public PopupTest {
protected:
    // Converts through the popup canvas, so it suits graphics on that canvas only.
    engine::Vec2 ScreenPointOf(const engine::Graphic& graphic) {
        return Popups().PopupCanvas()->WorldToScreen(engine::Vec3(graphic.Rect()->WorldRect().Center()));
    }
    void TapAt(engine::Vec2 px) {
        // Looked up for each tap instead of being kept, so no pointer from before a scene change
        // is used.
        engine::UiEventSystem* events = engine::UiEventSystem::Current(*engine_);
        ASSERT_NE(events, nullptr);
        events->Pointer(0, px, true);
        // A step after the press and another after the release put the two in separate frames.
        engine_.Step();
        events->Pointer(0, px, false);
        engine_.Step();
    }
};

TEST_F(PopupTouchTest, TheDimCatchesTapsBesideThePopupAndItsButtonTakesItsOwn) {
    engine::Canvas& game = engine::CreateCanvas(*engine_, "GameCanvas", 10);
    int gameTaps = 0;
    // Large enough to lie under the tap at (40, 40). The last tap there does reach it, which shows
    // that the earlier count of 0 was the dim's doing.
    engine::Button& under = engine::CreateButton(game.Owner(), "Under", {1280, 720}, "");
    under.OnClick().AddListener([&] { ++gameTaps; });

    std::vector<Popup::PopupBase*> pressed;
    auto* popup = dynamic_cast<Popup::SimpleOneButton*>(Factory().CreateNotificationOrNull(
        "Notice", "OK", [&](Popup::PopupBase* p) { pressed.push_back(p); }));
    ASSERT_NE(popup, nullptr);
    engine_.StepSeconds(0.5);

    TapAt({40, 40});
    EXPECT_EQ(gameTaps, 0) << "the dim keeps taps from the scene under it";
    TapAt(ScreenPointOf(*popup->confirmButton->scaleTarget));
    EXPECT_EQ(pressed, (std::vector<Popup::PopupBase*>{popup}));

    WaitPressGap();
    // The Ref turns false once the popup is destroyed, whereas the raw pointer would dangle.
    engine::Ref<Popup::PopupBase> alive(popup);
    TapAt(ScreenPointOf(*popup->exitButton->scaleTarget));
    EXPECT_FALSE(alive) << "the exit button closes it (its press must not move it off the finger)";
    TapAt({40, 40});
    EXPECT_EQ(gameTaps, 1) << "with no popup open the dim is gone";

    engine_.LoadNow("scene_b");
    auto* next = dynamic_cast<Popup::SimpleOneButton*>(Factory().CreateNotificationOrNull(
        "Again", "OK", [&](Popup::PopupBase* p) { pressed.push_back(p); }));
    ASSERT_NE(next, nullptr);
    engine_.StepSeconds(0.5);
    TapAt(ScreenPointOf(*next->confirmButton->scaleTarget));
    // One press from each confirm button; the exit tap added none.
    EXPECT_EQ(pressed.size(), 2u) << "still tappable after a scene change";
}

}  // namespace
}  // namespace lumeko::testing
