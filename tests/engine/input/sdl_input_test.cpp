/*
 * Checks how single SDL events are translated into the engine's raw input events, without a window
 * or an engine. Small builders zero an event and fill in what a case needs; a table pairs it with
 * a coordinate space and the expected type, position and key, and one parameterised test runs the
 * table. A second test covers what the table has no column for: button, wheel, finger id, text and
 * composition.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "engine/input/sdl_input.h"

using engine::InputEvent;
using engine::Key;
using engine::SdlInputSpace;
using engine::Vec2;
using T = engine::InputEvent::Type;

namespace {

// Position and key are compared for each event that is translated, so a row that names no key
// expects Key::Unknown.
struct SdlCase {
    const char* name;
    std::function<SDL_Event()> make;
    SdlInputSpace space;
    std::optional<T> type;  // none: the event is not used
    Vec2 position;
    Key key = Key::Unknown;
};

// The default mouse id 0 differs from SDL_TOUCH_MOUSEID, so the event counts as coming from a real
// mouse.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
// Takes fractions of the window from 0 to 1, not pixels as the mouse builders do. The id is too
// large for 32 bits, so a narrowing on the way would show.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 1234567890123;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// A non-zero repeat marks a key down that comes from holding the key.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

const SdlInputSpace kPlain{1280, 720, 0, 0};
// Mouse coordinates double here: 1280 / 640 = 2, so (100, 20) becomes (200, 720 - 40).
const SdlInputSpace kDense{1280, 720, 640, 360};  // a window of half the pixel size

// Expected positions are target pixels with y counted up from the bottom: a mouse at y = 20 gives
// 720 - 20 = 700. Fingers scale by the target size alone, so (0.25, 0.25) gives 0.25 * 1280 = 320
// and 0.75 * 720 = 540, and the window size in kDense does not matter to them. Mouse events that
// SDL makes out of touches expect nothing, as the finger events already report the same contact.
const SdlCase kCases[] = {
    {"motion_flips_y", [] { return Motion(100, 20); }, kPlain, T::MouseMove, {100, 700}},
    {"motion_scales_dense_windows", [] { return Motion(100, 20); }, kDense, T::MouseMove, {200, 680}},
    {"motion_from_touch_is_dropped", [] { return Motion(100, 20, SDL_TOUCH_MOUSEID); }, kPlain, std::nullopt, {}},
    {"left_down", [] { return Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 720); }, kPlain, T::MouseDown, {0, 0}},
    {"right_up", [] { return Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5); }, kPlain, T::MouseUp, {5, 715}},
    {"button_from_touch_is_dropped", [] { return Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID); }, kPlain, std::nullopt, {}},
    {"finger_down_in_target_pixels", [] { return Finger(SDL_FINGERDOWN, 0.25f, 0.25f); }, kPlain, T::TouchDown, {320, 540}},
    {"finger_motion", [] { return Finger(SDL_FINGERMOTION, 0.5f, 1.0f); }, kDense, T::TouchMove, {640, 0}},
    {"finger_up", [] { return Finger(SDL_FINGERUP, 1.0f, 0.0f); }, kPlain, T::TouchUp, {1280, 720}},
    {"letter_key", [] { return KeyEvent(SDL_KEYDOWN, SDLK_q); }, kPlain, T::KeyDown, {}, Key::Q},
    {"digit_key", [] { return KeyEvent(SDL_KEYUP, SDLK_7); }, kPlain, T::KeyUp, {}, Key::Digit7},
    {"escape_is_back", [] { return KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE); }, kPlain, T::KeyDown, {}, Key::Escape},
    {"device_back_is_escape", [] { return KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK); }, kPlain, T::KeyDown, {}, Key::Escape},
    {"key_repeat_is_dropped", [] { return KeyEvent(SDL_KEYDOWN, SDLK_q, 1); }, kPlain, std::nullopt, {}},
    {"unmapped_key_is_dropped", [] { return KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK); }, kPlain, std::nullopt, {}},
    {"minimised_pauses", [] { return Window(SDL_WINDOWEVENT_MINIMIZED); }, kPlain, T::Pause, {}},
    {"focus_lost_pauses", [] { return Window(SDL_WINDOWEVENT_FOCUS_LOST); }, kPlain, T::Pause, {}},
    {"restored_resumes", [] { return Window(SDL_WINDOWEVENT_RESTORED); }, kPlain, T::Resume, {}},
    {"moved_window_is_dropped", [] { return Window(SDL_WINDOWEVENT_MOVED); }, kPlain, std::nullopt, {}},
};

class SdlTranslateTest : public ::testing::TestWithParam<SdlCase> {};

TEST_P(SdlTranslateTest, MapsToTheRawEvent) {
    const SdlCase& c = GetParam();
    const auto got = engine::TranslateSdlEvent(c.make(), c.space);
    ASSERT_EQ(got.has_value(), c.type.has_value());
    // The assertion above has made sure that both are empty or both are set, so c.type can be read
    // below.
    if (!got) return;
    EXPECT_EQ(got->type, *c.type);
    EXPECT_FLOAT_EQ(got->position.x, c.position.x);
    EXPECT_FLOAT_EQ(got->position.y, c.position.y);
    EXPECT_EQ(got->key, c.key);
}

// The row's name becomes part of the test's name, so it must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, SdlTranslateTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlTranslateDetails, ButtonsWheelFingersAndText) {
    auto right = engine::TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), kPlain);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->button, engine::MouseButton::Right);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // Flipped means that SDL reports the opposite sign; the translation turns it back, so 2
    // becomes -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    auto w = engine::TranslateSdlEvent(wheel, kPlain);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->position, (Vec2{0, -2}));

    auto finger = engine::TranslateSdlEvent(Finger(SDL_FINGERDOWN, 0, 0), kPlain);
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->finger, 1234567890123);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed-size array, so the text must stay short enough for it. The
    // multi-byte UTF-8 character has to come through byte for byte.
    std::strcpy(text.text.text, "h\xC3\xA9");
    auto t = engine::TranslateSdlEvent(text, kPlain);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, T::Text);
    EXPECT_EQ(t->text, "h\xC3\xA9");

    // Text still being composed in an input method arrives as its own type, with the cursor in
    // start, so it is not mistaken for entered text.
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::strcpy(edit.edit.text, "ni");
    edit.edit.start = 2;
    edit.edit.length = 0;
    auto c = engine::TranslateSdlEvent(edit, kPlain);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->type, T::Composition);
    EXPECT_EQ(c->text, "ni");
    EXPECT_EQ(c->start, 2);
}

}  // namespace
