/*
 * Checks that scripted taps and typing travel through the input service to the UI, with one click
 * per tap. Each test queues its input on the script, steps the engine so that it plays out, and
 * only then reads the widget.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/input_feed.h"
#include "engine/ui/input_field.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lumeko::testing {
namespace {

// Taps, touches and typing reach the UI through the input service, as the window's events do.
class InputFeedTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::FeedUiFromInput(*engine_);
        engine::FeedUiFromInput(*engine_);  // a second call must not feed twice
    }
    engine::ScriptedInput& Script() { return engine::Input::Get(*engine_).Script(); }
};

TEST_F(InputFeedTest, TouchAndMouseTapsClickAButtonOnce) {
    engine::Button& button = engine::CreateButton(Root(), "button", {200, 80}, "Go");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    engine_.Step();

    Script().Tap(kCentre, 2, engine::PointerKind::Touch);
    engine_.Step(6);
    EXPECT_EQ(clicks, 1);
    Script().Tap(kCentre, 2, engine::PointerKind::Mouse);
    engine_.Step(6);
    EXPECT_EQ(clicks, 2);
    Script().Tap(kCentre + engine::Vec2{400, 0}, 2, engine::PointerKind::Touch);
    // The tap plays out as the engine steps, so a click could only show up afterwards.
    engine_.Step(6);
    EXPECT_EQ(clicks, 2) << "a tap beside the button does not click it";
}

TEST_F(InputFeedTest, TypingGoesToTheSelectedField) {
    engine::InputField& field = engine::CreateInputField(Root(), "name", {300, 60}, "Your name");
    engine_.Step();
    Script().Tap(kCentre, 1, engine::PointerKind::Touch);
    // Queued straight behind the tap without a step in between, so the tap must select the field
    // before the letters arrive. Five letters less one backspace leave four.
    Script().Type("Minji");
    Script().KeyPress(engine::Key::Backspace);
    engine_.Step(10);
    EXPECT_EQ(field.GetText(), "Minj");
}

}  // namespace
}  // namespace lumeko::testing
