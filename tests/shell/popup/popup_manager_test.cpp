#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/simple_one_button.h"
#include "tests/shell/popup/popup_fixture.h"

namespace lumeko::testing {
namespace {

using Journal = std::vector<std::string>;
using Ref = engine::Ref<Norvu::Module::Popup::PopupBase>;

TEST_F(PopupTest, UntrackedPopupsStayVisibleAndCloseTopFirst) {
    Ref a = Open("A");
    Ref b = Open("B");
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Popups().ActiveCount(), 2);

    Popups().DestroyPopup();
    EXPECT_FALSE(Alive(b));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Dimmed()) << "a popup is still open";
    EXPECT_EQ(TakeJournal(), (Journal{"B:destroyed"}));

    Popups().DestroyPopup();
    EXPECT_FALSE(Alive(a));
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(Popups().ActiveCount(), 0);
}

TEST_F(PopupTest, SameTrackHidesTheTopAndARewindablePopupComesBack) {
    Ref a = Open("A", 0, true);
    Ref b = Open("B", 0);
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Alive(a));
    EXPECT_EQ(Popups().ActiveCount(), 2) << "hidden popups count";

    Popups().DestroyPopup();
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Popups().ActiveCount(), 1);
    EXPECT_EQ(TakeJournal(), (Journal{"B:destroyed"}));
}

TEST_F(PopupTest, ClosingDiscardsHiddenNonRewindablePopupsOfItsTrackWithoutTheirCallback) {
    Ref a = Open("A", 0);
    Open("B", 0);
    Popups().DestroyPopup();
    EXPECT_FALSE(Alive(a));
    EXPECT_EQ(Popups().ActiveCount(), 0);
    EXPECT_FALSE(Dimmed());
    EXPECT_EQ(TakeJournal(), (Journal{"B:destroyed"})) << "the discarded popup's onDestroyed does not run";
}

TEST_F(PopupTest, UnwindingStopsAtTheFirstRewindablePopup) {
    Ref s = Open("S", 0, true);
    Ref r = Open("R", 0);
    Ref i = Open("I", 0);
    EXPECT_FALSE(Shown(s));
    EXPECT_FALSE(Shown(r));
    Popups().DestroyPopup();
    EXPECT_FALSE(Alive(i));
    EXPECT_FALSE(Alive(r));
    EXPECT_TRUE(Shown(s));
    EXPECT_EQ(Popups().ActiveCount(), 1);
    EXPECT_EQ(TakeJournal(), (Journal{"I:destroyed"}));
}

TEST_F(PopupTest, OnlyTheTopPopupIsComparedAndUnwindingStopsAtAnotherTrack) {
    Ref a = Open("A", 0);
    Ref b = Open("B");
    Ref c = Open("C", 0);
    EXPECT_TRUE(Shown(a)) << "covered by an untracked popup, so not the top";
    EXPECT_TRUE(Shown(b));
    Popups().DestroyPopup();
    EXPECT_FALSE(Alive(c));
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Popups().ActiveCount(), 2);
}

TEST_F(PopupTest, APopupOpenedFromOnDestroyedKeepsTheDimOn) {
    Ref a = Open("A");
    Ref next;
    a->onDestroyed.AddListener([&] { next = Open("Next"); });
    Popups().DestroyPopup();
    EXPECT_FALSE(Alive(a));
    EXPECT_TRUE(Shown(next));
    EXPECT_TRUE(Dimmed());
    EXPECT_EQ(Popups().ActiveCount(), 1);
}

TEST_F(PopupTest, DestroyWithAnEmptyStackOnlyLogs) {
    LogCapture log;
    Popups().DestroyPopup();
    EXPECT_TRUE(log.Contains("삭제할 팝업이 없습니다."));
    EXPECT_EQ(Popups().ActiveCount(), 0);
    EXPECT_FALSE(Dimmed());
}

TEST_F(PopupTest, AKindOutsideTheTableOpensNothing) {
    Ref a = Open("A", 0);
    for (EType type : {EType::None, EType::Length, static_cast<EType>(42)}) {
        LogCapture log;
        EXPECT_EQ(Popups().CreatePopup(type, {}, 0), nullptr);
        EXPECT_TRUE(log.Contains("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다."));
        EXPECT_EQ(Popups().ActiveCount(), 1);
        EXPECT_TRUE(Shown(a)) << "the same-track top popup is not hidden by a failed open";
    }
    Popups().DestroyPopup();
    EXPECT_EQ(Popups().CreatePopup(EType::None), nullptr);
    EXPECT_FALSE(Dimmed()) << "a failed open leaves the dim as it was";
}

TEST_F(PopupTest, TheCreationCallbackSeesTheOpenPopupBeforeItsScaleIn) {
    engine::Vec3 scaleInCallback;
    int countInCallback = -1;
    PopupBase* popup = Popups().CreatePopup(EType::SimpleOneButton, [&](PopupBase* p) {
        scaleInCallback = p->Owner().LocalScale();
        countInCallback = Popups().ActiveCount();
        p->SetTitleText("filled");
    });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(scaleInCallback, engine::Vec3::One());
    EXPECT_EQ(countInCallback, 1);
    EXPECT_EQ(popup->Owner().LocalScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(popup->Owner().Parent(), Popups().PopupRoot());
}

TEST_F(PopupTest, TheScaleInSurvivesTheSceneLoadersKillAll) {
    Ref popup = Open("A");
    engine_.Step(3);
    EXPECT_LT(popup->Owner().LocalScale().x, 1.0f);
    engine_->Tweens().KillAll();  // what every scene change does first
    engine_.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(popup->Owner().LocalScale().x, 1.0f) << "never frozen half-way";
}

TEST_F(PopupTest, PopupsAndTheCanvasSurviveASceneChangeAndTheCanvasTakesTheNewCamera) {
    Ref popup = Open("A");
    engine::Canvas* canvas = Popups().PopupCanvas();
    ASSERT_NE(canvas, nullptr);
    engine::Camera* first = canvas->GetCamera();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().GetScene(), &engine_->ActiveScene());

    engine_.LoadNow("scene_b");
    EXPECT_TRUE(Shown(popup)) << "scene changes do not close popups";
    EXPECT_EQ(Popups().PopupCanvas(), canvas);
    EXPECT_EQ(canvas->GetCamera(), nullptr) << "the old scene's camera is gone";
    Popups().CreateToast();
    ASSERT_NE(canvas->GetCamera(), nullptr);
    EXPECT_EQ(canvas->GetCamera()->Owner().GetScene(), &engine_->ActiveScene());
}

TEST_F(PopupTest, TheExitButtonRunsTheCallersCallbackThenClosesThePopup) {
    Ref a = Open("A");
    Ref b = Open("B");
    PopupBase* const opened = b.Get();
    int countInCallback = -1;
    PopupBase* seen = nullptr;
    b->SetExitButton([&](PopupBase* p) {
        seen = p;
        countInCallback = Popups().ActiveCount();
    });
    engine_.Step(2);  // the auto-destroy listener is added on the popup's first frame
    Tap(*b->exitButton);
    EXPECT_EQ(seen, opened);
    EXPECT_EQ(countInCallback, 2) << "the caller's exit callback runs before the popup closes";
    EXPECT_FALSE(Alive(b));
    EXPECT_TRUE(Shown(a));
}

TEST_F(PopupTest, WithoutAutoDestroyTheExitButtonOnlyRunsTheCallback) {
    Ref a = Open("A");
    a->isAutoDestroy = false;
    int calls = 0;
    a->SetExitButton([&](PopupBase*) { ++calls; });
    engine_.Step(2);
    Tap(*a->exitButton);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Shown(a));
}

TEST_F(PopupTest, TheBackKeyClosesOnlyTheTopPopup) {
    Ref a = Open("A", 0, true);
    Ref b = Open("B");
    Ref c = Open("C", -1);
    engine_.Step(2);
    BackKey();
    EXPECT_FALSE(Alive(c));
    EXPECT_TRUE(Shown(b));
    EXPECT_TRUE(Shown(a));
    BackKey();
    EXPECT_FALSE(Alive(b));
    EXPECT_TRUE(Shown(a));

    Ref d = Open("D", 0);  // hides A, whose exit button leaves the back key's list
    engine_.Step(2);
    BackKey();
    EXPECT_FALSE(Alive(d));
    EXPECT_TRUE(Shown(a)) << "rewound";
    BackKey();
    EXPECT_FALSE(Alive(a)) << "the rewound popup takes the back key again";
    EXPECT_EQ(Popups().ActiveCount(), 0);
    EXPECT_FALSE(Dimmed());
}

TEST_F(PopupTest, TheBackKeyLeavesAPopupWithAHiddenExitButtonOpen) {
    Ref a = Open("A");
    a->SetActiveExitButton(false);
    engine_.Step(2);
    BackKey();
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Popups().ActiveCount(), 1);
}

TEST_F(PopupTest, HideExitButtonOnlyHidesItsPicture) {
    Ref a = Open("A");
    a->HideExitButton();
    ASSERT_TRUE(a->exitButton);
    EXPECT_TRUE(a->exitButton->Owner().ActiveSelf());
    EXPECT_FALSE(a->exitButton->Owner().GetComponent<engine::UiImage>()->Enabled());
}

TEST_F(PopupTest, TheCanvasOrdersDimPopupsAndToastsAndDrawsAboveTheGame) {
    Open("A");
    engine::Object* canvas = &Popups().PopupCanvas()->Owner();
    EXPECT_EQ(canvas->Child(0), Popups().DarkBg());
    EXPECT_EQ(canvas->Child(1), Popups().PopupRoot());
    EXPECT_EQ(canvas->Child(2), Popups().ToastRoot());
    EXPECT_EQ(canvas->Parent(), &Popups().Owner());
    EXPECT_GT(Popups().PopupCanvas()->SortingOrder(), 0);
}

TEST_F(PopupTest, OneManagerNamedAfterItsTypeKeepsOneFactoryAndOutlivesSceneLoads) {
    Manager& manager = Popups();
    EXPECT_EQ(manager.Owner().Name(), "PopupManager");
    EXPECT_EQ(&manager.Extension(), &manager.Extension());
    engine::Object& other = engine_->CreateObject("Another");
    engine::Ref<Manager> second(&other.AddComponent<Manager>());
    engine_.Step();
    EXPECT_FALSE(second) << "a second manager removes itself";
    EXPECT_EQ(&Popups(), &manager);
    engine_.LoadNow("scene_b");
    EXPECT_EQ(&Popups(), &manager);
}

}  // namespace
}  // namespace lumeko::testing
