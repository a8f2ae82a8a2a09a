#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class MouseButton { Left, Right, Middle };
inline constexpr int kMouseButtonCount = 3;

/// Keys the developer scenes and the shell read. Escape stands for the device back key.
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Escape, Return, Space, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One raw input event as a source (the SDL adapter, a test script) reports it. Positions are
/// pixels of the render target, origin bottom-left, y up (the cameras' screen space).
struct InputEvent {
    enum class Type {
        MousePresence,  ///< `down`: a mouse is (or is no longer) attached
        MouseMove,
        MouseDown,
        MouseUp,
        MouseWheel,     ///< `position` holds the wheel delta (x, y; y > 0 away from the user)
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Text,           ///< committed UTF-8 text
        Composition,    ///< text being composed by an input method; `start`, `length`: its selection
        Pause,          ///< the application went to the background (minimised, focus lost)
        Resume,
    };
    Type type = Type::MouseMove;
    Vec2 position;
    MouseButton button = MouseButton::Left;
    int64_t finger = 0;  ///< the source's finger id (any value; Input hands out small ids)
    Key key = Key::Unknown;
    bool down = true;
    std::string text;
    int start = 0;
    int length = 0;
};

}  // namespace engine
