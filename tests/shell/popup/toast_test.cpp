/*
 * Follows toasts through their life on engine time: created by the popup manager, built, shown,
 * held, faded and removed. MakeToast does the first three steps and hands Show an end callback
 * that writes to the journal, which the tests then read. They keep a ToastRef instead of a raw
 * pointer because it turns false once the toast is gone. Tests that check the defaults or misuse
 * create the toast themselves, since the helper would already have built and shown it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "shell/popup/define.h"
#include "shell/popup/toast.h"
#include "tests/shell/popup/popup_fixture.h"

namespace lumeko::testing {
namespace {

namespace Popup = Norvu::Module::Popup;
using ToastRef = engine::Ref<Popup::Toast>;

class ToastTest : public PopupTest {
protected:
    // A negative duration picks the Show overload without one, so the toast keeps its own default.
    // Zero is passed on as a given duration.
    ToastRef MakeToast(const std::string& message, float duration = -1) {
        Popup::Toast* toast = Popups().CreateToast();
        // EXPECT is used with an explicit return because the fatal ASSERT macros only work in
        // functions that return void.
        EXPECT_NE(toast, nullptr);
        if (toast == nullptr) return {};
        toast->Build();
        ToastRef self(toast);
        // The callback runs long after this function has returned, so it captures the reference
        // and the message by value. Testing the reference inside it records whether the toast
        // still existed at that moment.
        auto end = [this, self, message] {
            journal_.push_back(message + (self ? ":end alive" : ":end gone"));
        };
        if (duration < 0) toast->Show(message, end);
        else toast->Show(message, duration, end);
        return self;
    }
    static float BackgroundAlpha(const ToastRef& t) { return t->background->GetColor().a; }
    static float TextAlpha(const ToastRef& t) { return t->msgText->GetColor().a; }
};

TEST_F(ToastTest, ShowsForTwoSecondsFadesForOneAndRemovesItselfAfterItsCallback) {
    ToastRef toast = MakeToast("saved");
    EXPECT_EQ(toast->msgText->GetText(), "saved");
    // This stops just short of the two-second hold, where the colours must still be untouched.
    engine_.StepSeconds(1.95);
    EXPECT_FLOAT_EQ(BackgroundAlpha(toast), Popup::Define::TOAST_BACKGROUND_COLOR.a);
    EXPECT_FLOAT_EQ(TextAlpha(toast), 1.0f);
    engine_.StepSeconds(0.55);  // half-way through the fade
    EXPECT_GT(TextAlpha(toast), 0.0f);
    EXPECT_LT(TextAlpha(toast), 1.0f);
    EXPECT_TRUE(TakeJournal().empty());
    // 1.95 + 0.55 + 0.55 is 3.05 s, just past the two-second hold and the one-second fade.
    engine_.StepSeconds(0.55);
    EXPECT_FALSE(toast);
    // "alive" shows that the callback ran before the toast was removed.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"saved:end alive"}));
}

TEST_F(ToastTest, AGivenDurationHoldsTheMessageThatLong) {
    ToastRef toast = MakeToast("long", 5.0f);
    engine_.StepSeconds(4.9);
    EXPECT_FLOAT_EQ(TextAlpha(toast), 1.0f);
    // 4.9 + 1.2 is 6.1 s, past the given five-second hold and the one-second fade.
    engine_.StepSeconds(1.2);
    EXPECT_FALSE(toast);
}

TEST_F(ToastTest, AToastAliveAtASceneChangeStillFadesAndGoes) {
    ToastRef toast = MakeToast("bye");
    engine_.StepSeconds(1.0);
    // The toast is one second old here, so this falls in its hold. The fade due at two seconds
    // must still start although every running tween has been killed.
    engine_->Tweens().KillAll();  // what the scene loader does first
    engine_.LoadNow("scene_b");
    ASSERT_TRUE(toast) << "the toast lives on the persistent canvas";
    engine_.StepSeconds(1.5);
    EXPECT_LT(TextAlpha(toast), 1.0f) << "still fading";
    engine_.StepSeconds(0.6);
    EXPECT_FALSE(toast);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"bye:end alive"}));
}

TEST_F(ToastTest, TwoToastsOverlapNewestOnTopEachOnItsOwnClock) {
    ToastRef first = MakeToast("first");
    engine_.StepSeconds(1.0);
    ToastRef second = MakeToast("second");
    engine::Object* root = Popups().ToastRoot();
    EXPECT_EQ(first->Owner().Parent(), root);
    EXPECT_EQ(second->Owner().SiblingIndex(), root->ChildCount() - 1) << "drawn over the older one";
    for (const ToastRef& t : {first, second})
        EXPECT_EQ(t->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition(),
                  (engine::Vec2{0, Popup::Define::TOAST_BOTTOM_PADDING}));
    // The first toast is now 3.1 s old and gone, while the second is 2.1 s old and has just begun
    // to fade.
    engine_.StepSeconds(2.1);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_LT(TextAlpha(second), 1.0f);
    engine_.StepSeconds(1.0);
    EXPECT_FALSE(second);
}

TEST_F(ToastTest, AToastDrawsAboveOpenPopupsAndTheDimWithoutTouchingThem) {
    Open("A");
    ToastRef toast = MakeToast("over");
    engine::Object* canvas = &Popups().PopupCanvas()->Owner();
    EXPECT_EQ(toast->Owner().Parent(), canvas->Child(canvas->ChildCount() - 1)) << "the last root draws on top";
    EXPECT_GT(Popups().ToastRoot()->SiblingIndex(), Popups().PopupRoot()->SiblingIndex());
    // The toast is not counted as a popup, so DestroyPopup below closes "A" and leaves the toast
    // up.
    EXPECT_EQ(Popups().ActiveCount(), 1);
    EXPECT_FALSE(toast->background->RaycastTarget()) << "a toast blocks no touch";
    Popups().DestroyPopup();
    EXPECT_TRUE(toast);
    EXPECT_FALSE(Dimmed());
}

TEST_F(ToastTest, DefaultsComeFromTheModulesConstantsAndSettingsChain) {
    Popup::Toast* toast = Popups().CreateToast();
    ASSERT_NE(toast, nullptr);
    // Neither Build nor Show has run yet, so these values are already in place when CreateToast
    // returns.
    EXPECT_EQ(toast->background->GetColor(), Popup::Define::TOAST_BACKGROUND_COLOR);
    EXPECT_EQ(toast->msgText->Style().color, Popup::Define::TOAST_TEXT_COLOR);
    EXPECT_EQ(toast->msgText->Style().sizePx, Popup::Define::TOAST_FONT_SIZE);
    EXPECT_FLOAT_EQ(toast->showDuration, Popup::Define::TOAST_DURATION);
    EXPECT_FLOAT_EQ(toast->fadeOutDuration, Popup::Define::TOAST_FADEOUT_DURATION);
    // Each setter returns the toast itself, which is what lets the calls be chained.
    Popup::Toast& same = toast->SetDuration(4).SetFontSize(30).SetFadeOutDuration(2);
    EXPECT_EQ(&same, toast);
    EXPECT_FLOAT_EQ(toast->showDuration, 4);
    EXPECT_EQ(toast->msgText->Style().sizePx, 30);
}

TEST_F(ToastTest, BuildAndShowReportMisuseButTheMessageStillShows) {
    Popup::Toast* toast = Popups().CreateToast();
    ASSERT_NE(toast, nullptr);
    {
        // The capture has its own scope so that only messages logged by Show are searched. The
        // Korean text asks the caller to create the toast first.
        LogCapture log;
        toast->Show("unbuilt");
        EXPECT_TRUE(log.Contains("Toast를 생성후 호출하세요."));
    }
    EXPECT_EQ(toast->msgText->GetText(), "unbuilt");
    {
        LogCapture log;
        toast->Build();
        EXPECT_TRUE(toast->isInit);
        // The first Build succeeds even after Show, and the second one only reports that the toast
        // was already created.
        toast->Build();
        EXPECT_TRUE(log.Contains("이미 생성되었습니다."));
    }
    Popup::Toast* broken = Popups().CreateToast();
    // Without its text the toast cannot be built: Build logs the failure and leaves isInit false.
    broken->msgText = nullptr;
    LogCapture log;
    broken->Build();
    EXPECT_TRUE(log.Contains("Toast 생성에 실패 했습니다."));
    EXPECT_FALSE(broken->isInit);
    ToastRef shown(toast);
    engine_.StepSeconds(3.1);
    EXPECT_FALSE(shown) << "an unbuilt toast still fades and goes";
}

}  // namespace
}  // namespace lumeko::testing
