#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/core/object.h"
#include "framework/core/custom_ui_button.h"
#include "game/core/data_mng.h"
#include "game/core/interactive_object.h"
#include "game/house/contents_select.h"
#include "tests/shell/content/product_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

/// The whole start of the game on a fresh device against the stand-in service, played only by
/// taps: the logo, the splash, the home screen with its start-up popups, play, the intro, the
/// house hub, the living room.
class StartToLivingRoomPlaythrough : public ProductFixture {
protected:
    bool RunUntilScene(const std::string& name, double gameSeconds = 30) {
        return RunUntil([&] { return engine_->ActiveSceneName() == name; }, gameSeconds);
    }
    /// The top popup's own button (not its exit button), or its exit button when `exit`.
    engine::Object* TopButton(bool exit) {
        PopupBase* top = Top();
        if (top == nullptr)
            return nullptr;
        if (exit)
            return top->exitButton ? &top->exitButton->Owner() : nullptr;
        for (auto* button : top->Owner().GetComponentsInChildren<Norvu::Module::Core::CustomUIButton>()) {
            if (button != top->exitButton.Get())
                return &button->Owner();
        }
        return nullptr;
    }
    /// Waits for a popup of `kind` on top, then taps its button (or its exit button).
    void TapPopup(ChildPlayer& child, const std::string& kind, bool exit = false) {
        ASSERT_TRUE(RunUntilPopup(kind)) << "no " << kind << " popup; top: " << TopName();
        engine_.StepSeconds(0.5);  // the scale-in
        engine::Object* button = TopButton(exit);
        ASSERT_NE(button, nullptr) << kind;
        const PopupBase* before = Top();
        ASSERT_TRUE(child.TapUi(*button)) << kind;
        ASSERT_TRUE(RunUntil([&] { return Top() != before; }, 3)) << "the " << kind << " popup stays open";
    }
};

TEST_F(StartToLivingRoomPlaythrough, EveryStepIsReachedByTapsAlone) {
    ChildPlayer child(engine_, 60);
    engine_.LoadNow("1.Logo");
    ASSERT_TRUE(RunUntilScene(HomeScene::kSceneName)) << "stuck in " << engine_->ActiveSceneName();

    TapPopup(child, "SimpleOneButton");  // the service's notice
    TapPopup(child, "Affiliate");        // the event's button opens its link
    EXPECT_FALSE(opened_.empty());
    TapPopup(child, "Advertisement", true);  // the cross-promotion, closed
    ASSERT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); }, 5));
    EXPECT_EQ(Top(), nullptr) << "no review prompt on the first start";

    ASSERT_TRUE(child.TapUi(Home()->playButton->Owner()));
    ASSERT_TRUE(RunUntilScene("intro", 5));
    EXPECT_EQ(DataMNG::STAGE_FROM, -2) << "an arrival from the start";
    ASSERT_TRUE(RunUntilScene("contents_select", 60)) << "the first intro plays to its end";
    EXPECT_TRUE(DataMNG::Instance().introWatched);

    auto* house = engine_->FindFirst<ContentsSelect>();
    ASSERT_NE(house, nullptr);
    InteractiveObject* living = nullptr;
    for (const auto& place : house->places) {
        auto* interactive = place ? place->Owner().GetComponent<InteractiveObject>() : nullptr;
        if (interactive != nullptr && interactive->sceneName == "living_contents")
            living = interactive;
    }
    ASSERT_NE(living, nullptr);
    ASSERT_TRUE(child.Tap(living->Owner()));
    ASSERT_TRUE(RunUntilScene("living_contents", 10));
    // With the fixed 1/60 s clock this takes about 15.5 simulated seconds from the logo.
    std::cout << "simulated seconds from the logo to the living room: " << Now() << "\n";
}

}  // namespace
}  // namespace lumeko::testing
