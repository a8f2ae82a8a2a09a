/*
 * Checks how the input manager picks one target for a press, follows one pointer until it lifts,
 * and passes on drags and releases. Tests script taps, drags or single touch frames, step the
 * engine beyond the script's end and compare the shared event log, target positions and flags.
 * Later cases interrupt a press partway, by disabling its target, pressing the back key,
 * cancelling the touch, pausing or forcing the press onto another target, and check what is
 * released and when a new press may start.
 */
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "tests/framework/input/input_fixture.h"

namespace lumeko::testing {
namespace {

using Log = std::vector<std::string>;
using Norvu::Module::Input::ETouchType;
using engine::PointerKind;
using engine::ScriptedTouch;
using engine::TouchPhase;

struct OrderCase {
    const char* name;
    int firstOrder;
    int secondOrder;
    const char* pressed;
};

class HitOrderTest : public InputTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HitOrderTest, AnOverlapPressesTheFrontTargetOnly) {
    const OrderCase& c = GetParam();
    MakeTarget("first", {0, 0}, c.firstOrder);
    // Both circles have radius 0.5 and their centres are 0.2 apart, so the tap at x = 0.1 lies
    // inside both and only the ordering can decide between them.
    MakeTarget("second", {0.2f, 0}, c.secondOrder);
    for (PointerKind kind : {PointerKind::Touch, PointerKind::Mouse}) {
        Script().Tap({0.1f, 0}, 1, kind);
        engine_.Step(4);
        EXPECT_EQ(TakeLog(), (Log{std::string(c.pressed) + ":press", std::string(c.pressed) + ":release(in)"}));
    }
}

// The first two cases swap the orders while the registration sequence stays the same, which shows
// that the higher order wins wherever it was registered. With equal orders the earlier
// registration wins.
INSTANTIATE_TEST_SUITE_P(Orders, HitOrderTest,
                         ::testing::Values(OrderCase{"HigherOrderFirst", 5, 10, "second"},
                                           OrderCase{"HigherOrderRegisteredFirst", 10, 5, "first"},
                                           OrderCase{"EqualOrdersEarlierRegistered", 3, 3, "first"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, OrderIsFrozenAtRegistrationUntilAnyTargetRegisters) {
    MakeTarget("back", {0, 0}, 5);
    Target& front = MakeTarget("front", {0.2f, 0}, 10);
    // Lowers front from 10 to 1, below the 5 of back, without registering anything. The manager's
    // list still ranks it by 10, so it takes the next press.
    front.Owner().GetComponent<engine::SpriteRenderer>()->SetSortingOrder(1);
    Script().Tap({0.1f, 0});
    engine_.Step(4);
    EXPECT_EQ(TakeLog().front(), "front:press") << "the lowered order does not count yet";
    // Placed well away from the taps, as only its registration matters: it makes the manager sort
    // by the current orders, and 5 now beats 1.
    MakeTarget("elsewhere", {3, 3}, 0);
    Script().Tap({0.1f, 0});
    engine_.Step(4);
    EXPECT_EQ(TakeLog().front(), "back:press") << "a new registration re-sorted the list";
}

TEST_F(InputTest, PressKindsReachTouchStart) {
    MakeTarget("t", {3, 0}, 0);
    MakeTarget("under", {0, 0}, 0);
    engine::Canvas& canvas = engine::CreateCanvas(*engine_, "canvas");
    engine::CreateEventSystem(*engine_);
    // At the canvas centre, over the target "under" at the world origin.
    engine::UiImage& blocker = engine::CreateImage(canvas.Owner(), "blocker", {200, 200}, engine::Color::White());
    std::vector<ETouchType> kinds;
    Input().OnTouchStartEvent.AddListener([&](ETouchType k, engine::Vec3) { kinds.push_back(k); });
    for (PointerKind kind : {PointerKind::Touch, PointerKind::Mouse}) {
        kinds.clear();
        blocker.SetRaycastTarget(true);
        // The three taps fall on a target, on empty ground and on the UI image, in that order,
        // which gives UserInput, None and UI.
        Script().Tap({3, 0}, 1, kind);
        Script().Tap({-4, -3}, 1, kind);
        Script().Tap({0, 0}, 1, kind);
        engine_.Step(12);
        blocker.SetRaycastTarget(false);
        // Same point as the previous tap, but the image no longer takes raycasts, so the press
        // reaches the target beneath it.
        Script().Tap({0, 0}, 1, kind);
        engine_.Step(4);
        EXPECT_EQ(kinds, (std::vector<ETouchType>{ETouchType::UserInput, ETouchType::None, ETouchType::UI,
                                                  ETouchType::UserInput}));
        EXPECT_EQ(TakeLog(), (Log{"t:press", "t:release(in)", "under:press", "under:release(in)"}))
            << "the press over the UI pressed nothing";
    }
}

TEST_F(InputTest, SecondFingerIsIgnoredAndTheFirstReleases) {
    Target& t = MakeTarget("t", {0, 0}, 0);
    MakeTarget("other", {3, 0}, 0);
    const engine::Vec2 a = camera_->WorldToScreen({0, 0, 0}).XY();
    const engine::Vec2 b = camera_->WorldToScreen({3, 0, 0}).XY();
    // Finger 2 begins and ends on the other target while finger 1 is held. Its lift must not end
    // the first press either: the single release comes from finger 1 in the last frame.
    Script().Frames({
        {ScriptedTouch{1, TouchPhase::Began, a}},
        {ScriptedTouch{1, TouchPhase::Stationary, a}, ScriptedTouch{2, TouchPhase::Began, b}},
        {ScriptedTouch{1, TouchPhase::Stationary, a}, ScriptedTouch{2, TouchPhase::Ended, b}},
        {ScriptedTouch{1, TouchPhase::Ended, a}},
    });
    engine_.Step(6);
    EXPECT_EQ(TakeLog(), (Log{"t:press", "t:release(in)"}));
    EXPECT_FALSE(t.IsClicked);
    EXPECT_EQ(Input().TrackedFinger(), -1);
}

// The lock is a plain function pointer, so the lambdas in the table must not capture anything.
// Each one changes a single flag on a target that otherwise moves freely.
struct LockCase {
    const char* name;
    void (*lock)(Norvu::Module::Input::UserInput&);
    engine::Vec2 to;
    engine::Vec2 expected;
};

class AxisLockTest : public InputTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(AxisLockTest, DragHonoursTheLocks) {
    const LockCase& c = GetParam();
    Target& t = MakeTarget("t", {0, 0}, 0);
    c.lock(t);
    // Starts at the target's centre, so without a lock the target ends exactly where the pointer
    // does.
    Script().Drag({0, 0}, {c.to}, 6);
    engine_.Step(12);
    EXPECT_NEAR(Pos(t).x, c.expected.x, 1e-3f);
    EXPECT_NEAR(Pos(t).y, c.expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, AxisLockTest,
    ::testing::Values(LockCase{"Free", [](Norvu::Module::Input::UserInput&) {}, {1, 1}, {1, 1}},
                      LockCase{"NoY", [](Norvu::Module::Input::UserInput& t) { t.allowYAxis = false; }, {1, 1}, {1, 0}},
                      LockCase{"NoX", [](Norvu::Module::Input::UserInput& t) { t.allowXAxis = false; }, {1, 1}, {0, 1}},
                      LockCase{"NoLeft", [](Norvu::Module::Input::UserInput& t) { t.allowLeft = false; }, {-1, -1}, {0, -1}},
                      LockCase{"NoDown", [](Norvu::Module::Input::UserInput& t) { t.allowDown = false; }, {1, -1}, {1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, DisablingTheTargetMidDragDropsThePressUntilTheFingerLifts) {
    Target& t = MakeTarget("t", {0, 0}, 0);
    MakeTarget("other", {3, 0}, 0);
    const auto at = [&](engine::Vec2 w) { return camera_->WorldToScreen(engine::Vec3(w)).XY(); };
    Script().Frames({{ScriptedTouch{0, TouchPhase::Began, at({0, 0})}},
                     {ScriptedTouch{0, TouchPhase::Moved, at({1, 0})}}});
    engine_.Step(3);
    // The target has followed the finger to x = 1 by now. Disabling it drops the press but the
    // manager goes on waiting for this finger to lift.
    t.SetEnabled(false);
    Script().Frames({{ScriptedTouch{0, TouchPhase::Moved, at({2, 0})}},
                     {ScriptedTouch{0, TouchPhase::Stationary, at({2, 0})}, ScriptedTouch{1, TouchPhase::Began, at({3, 0})}},
                     {ScriptedTouch{0, TouchPhase::Ended, at({2, 0})}, ScriptedTouch{1, TouchPhase::Ended, at({3, 0})}}});
    engine_.Step(5);
    EXPECT_EQ(TakeLog(), (Log{"t:press"})) << "no release, and the other finger pressed nothing";
    EXPECT_NEAR(Pos(t).x, 1, 1e-3f) << "the object stayed where it was";
    // Still set because the flag is cleared by a release, and a dropped press has none.
    EXPECT_TRUE(t.IsClicked);
    Script().Tap({3, 0});
    engine_.Step(4);
    EXPECT_EQ(TakeLog(), (Log{"other:press", "other:release(in)"})) << "after the lift presses start again";
}

TEST_F(InputTest, BackKeyDuringADragReleasesWithIsEnterAtTheFinger) {
    Target& t = MakeTarget("t", {0, 0}, 0);
    const auto at = [&](engine::Vec2 w) { return camera_->WorldToScreen(engine::Vec3(w)).XY(); };
    Script().Frames({{ScriptedTouch{0, TouchPhase::Began, at({0, 0})}},
                     {ScriptedTouch{0, TouchPhase::Moved, at({1, 0})}}});
    engine_.Step(3);
    // The finger is never lifted in this script, so the release can only come from the key. It
    // counts as inside because the target has followed the finger and still lies under it.
    Script().KeyPress(engine::Key::Escape);
    engine_.Step(1);
    EXPECT_EQ(TakeLog(), (Log{"t:press", "t:release(in)"}));
    EXPECT_FALSE(t.IsClicked);
    EXPECT_FALSE(t.IsEnter) << "IsEnter is only meaningful during the release event";
}

TEST_F(InputTest, CancelledTouchReleasesLikeALift) {
    MakeTarget("t", {0, 0}, 0);
    const engine::Vec2 a = camera_->WorldToScreen({0, 0, 0}).XY();
    Script().Frames({{ScriptedTouch{0, TouchPhase::Began, a}}, {ScriptedTouch{0, TouchPhase::Canceled, a}}});
    engine_.Step(4);
    EXPECT_EQ(TakeLog(), (Log{"t:press", "t:release(in)"}));
}

TEST_F(InputTest, ForceTouchHandsThePressToAnotherTarget) {
    Target& basket = MakeTarget("basket", {0, 0}, 0, false);
    Target& item = MakeTarget("item", {3, 3}, 0);
    // Added after the logging listener, so basket:press is written before the forced press adds
    // item:press from within the same event.
    basket.onPress.AddListener([&](Target*) {
        Input().ForceTouch(&item);
        item.Owner().SetPosition(Input().GetInputWorldPosition());
        // With the item moved under the pointer and a zero offset, its centre follows the pointer
        // exactly; that is why it must end at (1, 0.5), the end of the drag, although it began at
        // (3, 3).
        Input().SetTargetOffset({});
    });
    Script().Drag({0, 0}, {{1, 0.5f}}, 4, PointerKind::Mouse);
    engine_.Step(8);
    EXPECT_EQ(TakeLog(), (Log{"basket:press", "item:press", "item:release(in)"}));
    EXPECT_NEAR(Pos(item).x, 1, 1e-3f);
    EXPECT_NEAR(Pos(item).y, 0.5f, 1e-3f);
    EXPECT_TRUE(basket.IsClicked) << "the first target gets no release";
}

// A basket hands out items whose input is already off (they must not be picked up on their own
// while they wait in the basket); the forced press still drags and releases them.
TEST_F(InputTest, ForceTouchDragsATargetWhoseInputIsOff) {
    Target& basket = MakeTarget("basket", {0, 0}, 0, false);
    Target& item = MakeTarget("item", {3, 3}, 0);
    // Switched off only after MakeTarget has activated it. Unlike a target disabled during its own
    // drag, one that is already off when the press is forced on it keeps the press until the lift.
    item.SetEnabled(false);
    Script().Tap({3, 3});
    engine_.Step(4);
    ASSERT_TRUE(TakeLog().empty()) << "an input that is off takes no press of its own";
    basket.onPress.AddListener([&](Target*) {
        Input().ForceTouch(&item);
        item.Owner().SetPosition(Input().GetInputWorldPosition());
        Input().SetTargetOffset({});
    });
    Script().Drag({0, 0}, {{-1, 0.5f}}, 4, PointerKind::Touch);
    engine_.Step(8);
    EXPECT_EQ(TakeLog(), (Log{"basket:press", "item:press", "item:release(in)"}));
    EXPECT_NEAR(Pos(item).x, -1, 1e-3f);
    EXPECT_NEAR(Pos(item).y, 0.5f, 1e-3f);
    EXPECT_FALSE(item.Enabled()) << "the forced press does not switch the input on";
}

TEST_F(InputTest, PauseReleasesAndReadsNothing) {
    Target& t = MakeTarget("t", {0, 0}, 0);
    Script().Frames({{ScriptedTouch{0, TouchPhase::Began, camera_->WorldToScreen({0, 0, 0}).XY()}}});
    engine_.Step(2);
    Input().SetPause(true);
    // The finger is still down in the script, so this release is caused by the pause. The tap that
    // follows runs its full length while paused and leaves no event.
    engine_.Step(1);
    EXPECT_EQ(TakeLog(), (Log{"t:press", "t:release(in)"}));
    Script().Tap({0, 0});
    engine_.Step(4);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(t.IsClicked);
}

TEST_F(InputTest, PointerPositionIsTheTrackedFingersOrTheLoggedOrigin) {
    MakeTarget("t", {2, 1}, 0);
    const engine::Vec2 empty = camera_->WorldToScreen({-4, -3, 0}).XY();
    // Off the target's centre (2, 1) but within its radius, as the distance is about 0.22. The
    // expected result is therefore the finger's own position, not that of the target.
    const engine::Vec2 onTarget = camera_->WorldToScreen({2.1f, 1.2f, 0}).XY();
    Script().Frames({
        {ScriptedTouch{1, TouchPhase::Began, empty}},
        {ScriptedTouch{1, TouchPhase::Stationary, empty}},
        {ScriptedTouch{1, TouchPhase::Ended, empty}},
        {ScriptedTouch{2, TouchPhase::Began, onTarget}},
        {ScriptedTouch{2, TouchPhase::Stationary, onTarget}},
        {ScriptedTouch{2, TouchPhase::Ended, onTarget}},
    });
    // Compared with the logged text itself, so a change to the manager's message has to be made
    // here as well.
    const std::string warning =
        "Touch Input 상태가 아닌데 터치좌표 호출함수가 실행되었음. return Vector3.zero";
    struct Case {
        const char* when;
        int frames;
        engine::Vec3 expected;
        bool logged;
    };
    // The step counts add up to 2, 5 and 8 over a script of six frames: the first finger held on
    // empty ground, the second held on the target, then nothing down. A finger that pressed no
    // target is not tracked, so the first and last cases both log the warning and return the
    // origin.
    for (const Case c :
         {Case{"a finger that pressed nothing", 2, {}, true},
          Case{"the tracked finger", 3, {2.1f, 1.2f, 0}, false}, Case{"no finger down", 3, {}, true}}) {
        engine_.Step(c.frames);
        // A new capture for each case keeps the warning of the first from being found in the
        // second.
        LogCapture log;
        const engine::Vec3 at = Input().GetInputWorldPosition();
        EXPECT_NEAR(engine::Distance(at, c.expected), 0, 1e-3f) << c.when;
        EXPECT_EQ(at.z, 0) << c.when;
        EXPECT_EQ(log.Contains(warning), c.logged) << c.when;
    }
}

}  // namespace
}  // namespace lumeko::testing
