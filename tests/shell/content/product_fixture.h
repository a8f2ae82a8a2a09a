#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/core/data_mng.h"
#include "shell/content/product_content.h"
#include "tests/shell/home/home_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {

/// The whole product on a fresh device against the stand-in service: every scene registered,
/// and a host whose intro video ends as soon as it is asked to play.
class ProductFixture : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        RegisterProductContent(*engine_);
        host_->OnCall(kUtil, "showIntroVideo", [this](auto) {
            host_->Post("OnIntroVideoFinished", "");
            return engine::NativeValue{};
        });
    }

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
    /// From the logo by taps alone: the splash, the home screen's start-up popups (the notice,
    /// the affiliate event, the cross-promotion closed), play, the first intro to its end, the
    /// house hub. Fatal test failures on faults.
    void PlayToHouseHub(ChildPlayer& child) {
        engine_.LoadNow("1.Logo");
        ASSERT_TRUE(RunUntilScene(HomeScene::kSceneName)) << "stuck in " << engine_->ActiveSceneName();

        ASSERT_NO_FATAL_FAILURE(TapPopup(child, "SimpleOneButton"));  // the service's notice
        ASSERT_NO_FATAL_FAILURE(TapPopup(child, "Affiliate"));        // the event's button opens its link
        EXPECT_FALSE(opened_.empty());
        ASSERT_NO_FATAL_FAILURE(TapPopup(child, "Advertisement", true));  // the cross-promotion, closed
        ASSERT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); }, 5));
        EXPECT_EQ(Top(), nullptr) << "no review prompt on the first start";

        ASSERT_TRUE(child.TapUi(Home()->playButton->Owner()));
        ASSERT_TRUE(RunUntilScene("intro", 5));
        EXPECT_EQ(DataMNG::STAGE_FROM, -2) << "an arrival from the start";
        ASSERT_TRUE(RunUntilScene("contents_select", 60)) << "the first intro plays to its end";
        EXPECT_TRUE(DataMNG::Instance().introWatched);
    }
};

}  // namespace lumeko::testing
