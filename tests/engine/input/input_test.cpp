/*
 * Feeds raw input events into the engine and checks the per-frame state that game code reads.
 * Events are pushed directly or queued through the script, and they show up only after the next
 * step. Down, up, text, wheel and delta values describe a single frame, while held buttons and
 * touches persist until released. A press and release that arrive together are spread over two
 * frames, so polling code sees both. The helpers turn button and key state into short strings,
 * which lets a test compare a whole sequence at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "tests/support/test_engine.h"

using engine::Input;
using engine::InputEvent;
using engine::Key;
using engine::MouseButton;
using engine::ScriptedTouch;
using engine::TouchPhase;
using engine::Vec2;
using T = engine::InputEvent::Type;

namespace {

class InputTest : public ::testing::Test {
protected:
    // Binding the reference here relies on the engine being declared before it, since members are
    // initialised in declaration order.
    InputTest() : input(Input::Install(*engine)) {}

    // Builds a pointer event and leaves the button at its default, which the mouse tests read as
    // the left one.
    static InputEvent Ev(T type, Vec2 at = {}, int64_t finger = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.finger = finger;
        return e;
    }
    static InputEvent KeyEv(T type, Key key) {
        InputEvent e;
        e.type = type;
        e.key = key;
        return e;
    }
    // "D" down this frame, "H" held, "U" up, "-" none.
    std::string Mouse(MouseButton b) const {
        std::string s;
        if (input.GetMouseButtonDown(b)) s += "D";
        if (input.GetMouseButton(b)) s += "H";
        if (input.GetMouseButtonUp(b)) s += "U";
        return s.empty() ? "-" : s;
    }
    // Uses the same letters as Mouse, so "DH" is the frame of the press, in which a key already
    // counts as held.
    std::string Keys(Key k) const {
        std::string s;
        if (input.GetKeyDown(k)) s += "D";
        if (input.GetKey(k)) s += "H";
        if (input.GetKeyUp(k)) s += "U";
        return s.empty() ? "-" : s;
    }

    lumeko::testing::TestEngine engine;
    Input& input;
};

TEST_F(InputTest, MouseButtonsGoDownHoldAndUpInSeparateFrames) {
    // A mouse counts as present only once it has sent an event.
    EXPECT_FALSE(input.MousePresent());
    input.Push(Ev(T::MouseMove, {100, 200}));
    engine.Step();
    EXPECT_TRUE(input.MousePresent());
    EXPECT_EQ(input.MousePosition(), (Vec2{100, 200}));

    std::vector<std::string> seen;
    auto down = Ev(T::MouseDown, {110, 200});
    auto up = Ev(T::MouseUp, {120, 200});
    input.Push(down);
    engine.Step();
    seen.push_back(Mouse(MouseButton::Left));
    engine.Step();
    seen.push_back(Mouse(MouseButton::Left));
    input.Push(up);
    engine.Step();
    seen.push_back(Mouse(MouseButton::Left));
    EXPECT_EQ(input.MousePosition(), (Vec2{120, 200}));
    // A click inside one frame still shows its press and its release.
    input.Push(down);
    input.Push(up);
    // The release is held back by one frame, so this step shows "DH", the next "U" and the third
    // "-".
    engine.Step();
    seen.push_back(Mouse(MouseButton::Left));
    engine.Step();
    seen.push_back(Mouse(MouseButton::Left));
    engine.Step();
    seen.push_back(Mouse(MouseButton::Left));
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "U", "DH", "U", "-"}));
}

TEST_F(InputTest, RightButtonAndWheelAreSeparate) {
    auto right = Ev(T::MouseDown);
    right.button = MouseButton::Right;
    input.Push(right);
    input.Push(Ev(T::MouseWheel, {0, 1}));
    input.Push(Ev(T::MouseWheel, {0, 2}));
    engine.Step();
    EXPECT_EQ(Mouse(MouseButton::Right), "DH");
    EXPECT_EQ(Mouse(MouseButton::Left), "-");
    // Wheel events within one frame add up: 1 + 2 = 3.
    EXPECT_EQ(input.MouseScrollDelta(), (Vec2{0, 3}));
    engine.Step();
    EXPECT_EQ(input.MouseScrollDelta(), (Vec2{0, 0})) << "the wheel counts per frame";
}

// One frame of scripted events and the touches expected after it; fingers missing from the events
// are still expected in the result.
struct TouchRow {
    std::vector<ScriptedTouch> frame;
    std::vector<std::pair<int, TouchPhase>> expected;  // (fingerId, phase) in order
};

TEST_F(InputTest, TouchPhasesAndIdsFrameByFrame) {
    // Raw finger numbers are mapped to the lowest free id: 700 becomes 0 and 9 becomes 1. When 700
    // lifts, id 0 is free again, so finger 5 takes it. The list keeps the order of arrival, which
    // is why id 1 then stands before id 0. A finger without an event in a frame is Stationary, and
    // an ended or canceled one is gone in the next.
    const std::vector<TouchRow> rows = {
        {{{700, TouchPhase::Began, {10, 10}}}, {{0, TouchPhase::Began}}},
        {{{700, TouchPhase::Moved, {20, 10}}, {9, TouchPhase::Began, {50, 50}}}, {{0, TouchPhase::Moved}, {1, TouchPhase::Began}}},
        {{}, {{0, TouchPhase::Stationary}, {1, TouchPhase::Stationary}}},
        {{{700, TouchPhase::Ended, {20, 10}}, {9, TouchPhase::Moved, {55, 50}}}, {{0, TouchPhase::Ended}, {1, TouchPhase::Moved}}},
        {{{5, TouchPhase::Began, {1, 1}}}, {{1, TouchPhase::Stationary}, {0, TouchPhase::Began}}},
        {{{9, TouchPhase::Canceled, {55, 50}}}, {{1, TouchPhase::Canceled}, {0, TouchPhase::Stationary}}},
        {{}, {{0, TouchPhase::Stationary}}},
    };
    std::vector<std::vector<ScriptedTouch>> frames;
    for (const auto& row : rows) frames.push_back(row.frame);
    input.Script().Frames(frames);
    // Each step consumes one scripted frame, so the row index and the frame index stay together.
    for (size_t f = 0; f < rows.size(); ++f) {
        engine.Step();
        std::vector<std::pair<int, TouchPhase>> got;
        for (const auto& t : input.Touches()) got.emplace_back(t.fingerId, t.phase);
        EXPECT_EQ(got, rows[f].expected) << "frame " << f;
    }
    EXPECT_TRUE(input.Script().Done());
}

TEST_F(InputTest, TouchDeltaAndQuickTapKeepEveryPhase) {
    input.Push(Ev(T::TouchDown, {10, 10}, 3));
    input.Push(Ev(T::TouchMove, {14, 13}, 3));
    input.Push(Ev(T::TouchUp, {14, 13}, 3));
    engine.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The move is merged into the first frame: the phase stays Began, but the position is already
    // the latest one.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{14, 13}));
    engine.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended) << "the lift waited one frame";
    engine.Step();
    EXPECT_EQ(input.TouchCount(), 0);

    input.Push(Ev(T::TouchDown, {0, 0}, 3));
    engine.Step();
    input.Push(Ev(T::TouchMove, {3, 4}, 3));
    input.Push(Ev(T::TouchMove, {6, 8}, 3));
    engine.Step();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers the whole frame, from (0,0) to (6,8), and not just the last of the two
    // moves.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{6, 8}));
    engine.Step();
    // Without a move the delta returns to zero, although the finger is still down.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{0, 0}));
}

TEST_F(InputTest, SingleTouchModeReportsOnlyTheFirstFinger) {
    input.SetMultiTouchEnabled(false);
    // The second finger lands while the first is down and outlasts it, to test whether it gets
    // promoted once the first lifts.
    input.Script().Frames({
        {{1, TouchPhase::Began, {10, 10}}},
        {{2, TouchPhase::Began, {90, 90}}},
        {{2, TouchPhase::Moved, {95, 90}}, {1, TouchPhase::Ended, {10, 10}}},
        {{2, TouchPhase::Moved, {99, 90}}},
    });
    engine.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    engine.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    // The position tells the fingers apart: this is still the first one.
    EXPECT_EQ(input.GetTouch(0).position, (Vec2{10, 10}));
    engine.Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    engine.Step();
    EXPECT_EQ(input.TouchCount(), 0) << "the ignored second finger stays ignored";
}

TEST_F(InputTest, KeysAndBackKey) {
    // The key is held for two frames, which gives "DH", "H" and then "U".
    input.Script().KeyPress(Key::Escape, 2);
    std::vector<std::string> seen;
    std::vector<bool> back;
    for (int i = 0; i < 4; ++i) {
        engine.Step();
        seen.push_back(Keys(Key::Escape));
        back.push_back(input.BackPressed());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "U", "-"}));
    // Back is reported in the frame of the press only, so holding the key cannot trigger it again.
    EXPECT_EQ(back, (std::vector<bool>{true, false, false, false}));

    input.Push(KeyEv(T::KeyDown, Key::D));
    input.Push(KeyEv(T::KeyUp, Key::D));
    engine.Step();
    // As with the mouse, a key tapped within one frame shows its press now and its release in the
    // next frame.
    EXPECT_EQ(Keys(Key::D), "DH");
    EXPECT_EQ(Keys(Key::E), "-");
    engine.Step();
    EXPECT_EQ(Keys(Key::D), "U");
}

TEST_F(InputTest, TextEntryAndComposition) {
    bool sourceAsked = false;
    input.SetTextInputHandler([&](bool on) { sourceAsked = on; });
    input.SetTextInputActive(true);
    // The handler is called directly from SetTextInputActive, with no frame in between.
    EXPECT_TRUE(sourceAsked);

    InputEvent compose;
    compose.type = T::Composition;
    compose.text = "\xE3\x81\x8B";  // a kana being composed
    compose.start = 1;
    input.Push(compose);
    engine.Step();
    EXPECT_EQ(input.Composition().text, compose.text);
    EXPECT_EQ(input.Composition().start, 1);
    // Text under composition is kept apart from entered text until it is committed.
    EXPECT_TRUE(input.TextEntered().empty());

    // Each scripted entry takes a frame of its own, so the two texts arrive one after the other
    // and not joined.
    input.Script().Type("\xE3\x81\x8B");
    input.Script().Type("!");
    engine.Step();
    EXPECT_EQ(input.TextEntered(), "\xE3\x81\x8B");
    EXPECT_TRUE(input.Composition().text.empty()) << "committing ends the composition";
    engine.Step();
    EXPECT_EQ(input.TextEntered(), "!");
    engine.Step();
    EXPECT_TRUE(input.TextEntered().empty());
}

// Appends every pause callback to a vector owned by the test, true for pause and false for resume.
class PauseRecorder final : public engine::Component {
public:
    explicit PauseRecorder(std::vector<bool>& log) : log_(log) {}

protected:
    void OnApplicationPause(bool paused) override { log_.push_back(paused); }

private:
    std::vector<bool>& log_;
};

TEST_F(InputTest, PauseAndResumeReachComponentsOncePerChange) {
    std::vector<bool> log;
    engine->CreateObject("listener").AddComponent<PauseRecorder>(log);
    engine.Step();
    input.Push(Ev(T::Pause));
    input.Push(Ev(T::Pause));  // minimised and focus lost both arrive
    engine.Step();
    EXPECT_TRUE(input.ApplicationPaused());
    input.Push(Ev(T::Resume));
    engine.Step();
    EXPECT_FALSE(input.ApplicationPaused());
    // The doubled pause event gives one callback, because components hear about changes of state
    // and not about events.
    EXPECT_EQ(log, (std::vector<bool>{true, false}));
}

TEST_F(InputTest, ScriptedDragWalksThePathInWorldUnits) {
    // 100 pixels per unit around the centre of a 1280 x 720 screen.
    input.Script().SetWorldToScreen([](Vec2 w) { return Vec2{640 + w.x * 100, 360 + w.y * 100}; });
    // Four moves are shared over two legs of equal length, two for each, so every move covers half
    // a unit or 50 pixels: x goes 640, 690, 740, then y goes 360, 410, 460.
    input.Script().Drag({0, 0}, {{1, 0}, {1, 1}}, 4);
    // One frame for the press, four for the moves and one for the release.
    EXPECT_EQ(input.Script().PendingFrames(), 6);
    std::vector<std::pair<TouchPhase, Vec2>> got;
    // The seventh step comes after the release and must add no touch to the list.
    for (int i = 0; i < 7; ++i) {
        engine.Step();
        if (input.TouchCount() > 0) got.emplace_back(input.GetTouch(0).phase, input.GetTouch(0).position);
    }
    const std::vector<std::pair<TouchPhase, Vec2>> want = {
        {TouchPhase::Began, {640, 360}}, {TouchPhase::Moved, {690, 360}}, {TouchPhase::Moved, {740, 360}},
        {TouchPhase::Moved, {740, 410}}, {TouchPhase::Moved, {740, 460}}, {TouchPhase::Ended, {740, 460}},
    };
    EXPECT_EQ(got, want);
}

TEST_F(InputTest, ScriptedMouseDragUsesTheLeftButton) {
    // No world mapping is set here, so the coordinates arrive unchanged: two moves take x from 5
    // through 10 to 15.
    input.Script().Drag({5, 5}, {{15, 5}}, 2, engine::PointerKind::Mouse);
    std::vector<std::string> seen;
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        engine.Step();
        seen.push_back(Mouse(MouseButton::Left));
        xs.push_back(input.MousePosition().x);
    }
    EXPECT_TRUE(input.MousePresent());
    // A mouse drag must not appear as a touch as well, or it would be handled twice.
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "H", "U", "-"}));
    // The pointer stays at the end of the path after the release.
    EXPECT_EQ(xs, (std::vector<float>{5, 10, 15, 15, 15}));
}

}  // namespace
