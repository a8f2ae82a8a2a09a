#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

class Engine;
class ScriptedInput;

/// A finger as this frame sees it. Positions are screen pixels (origin bottom-left).
struct Touch {
    int fingerId = 0;  ///< the lowest id free when the finger went down (0 for a lone finger)
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  ///< movement since the previous frame
};

/// Text an input method is still composing (for scripts that compose characters).
struct TextComposition {
    std::string text;  ///< empty: nothing being composed
    int start = 0;     ///< cursor / selection start, in characters
    int length = 0;
};

/// The engine's input service: a snapshot per frame, filled at FramePhase::Input from a queue of
/// raw events that every source (SDL, ScriptedInput) feeds through Push(). Events that would hide
/// a phase inside one frame (a button or finger going down and up, a key pressed and released)
/// wait for the next frame, so a press always shows as down in one frame and up in a later one.
class Input {
public:
    /// Creates the service if missing and registers its frame system once.
    static Input& Install(Engine& engine);
    /// The engine's input service, installed on first use.
    static Input& Get(Engine& engine);

    explicit Input(Engine& engine);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Queues a raw event for the next frame's snapshot.
    void Push(InputEvent event);
    /// Builds this frame's snapshot from the queue (what the frame system does), after asking
    /// the poll hook for pending events.
    void BeginFrame();
    /// Run at the start of BeginFrame: a source that must be polled (the window) reads its events
    /// there, so they count in this frame whichever system was installed first.
    void SetPollHook(std::function<void()> poll) { poll_ = std::move(poll); }
    Engine& GetEngine() const { return engine_; }
    /// The scriptable source of this service (tests); feeds the same queue.
    ScriptedInput& Script();

    // Mouse
    bool MousePresent() const { return mousePresent_; }
    bool GetMouseButtonDown(MouseButton button) const { return mouseDown_[Index(button)]; }
    bool GetMouseButton(MouseButton button) const { return mouseHeld_[Index(button)]; }
    bool GetMouseButtonUp(MouseButton button) const { return mouseUp_[Index(button)]; }
    Vec2 MousePosition() const { return mousePosition_; }
    Vec2 MouseScrollDelta() const { return scroll_; }

    // Touches
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    /// The i-th touch in the order the fingers went down; index must be < TouchCount().
    const Touch& GetTouch(int index) const { return touches_[static_cast<size_t>(index)]; }
    const std::vector<Touch>& Touches() const { return touches_; }
    bool MultiTouchEnabled() const { return multiTouch_; }
    /// Off: only the first finger down is reported; fingers that go down meanwhile are ignored.
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Keys
    bool GetKeyDown(Key key) const { return keyDown_[KeyIndex(key)]; }
    bool GetKey(Key key) const { return keyHeld_[KeyIndex(key)]; }
    bool GetKeyUp(Key key) const { return keyUp_[KeyIndex(key)]; }
    /// The device back key (Escape) went down this frame.
    bool BackPressed() const { return GetKeyDown(Key::Escape); }

    // Text entry
    /// Text committed this frame (UTF-8).
    const std::string& TextEntered() const { return text_; }
    const TextComposition& Composition() const { return composition_; }
    bool TextInputActive() const { return textInputActive_; }
    /// Asks the source for text events (SDL text input on and off).
    void SetTextInputActive(bool active);
    /// Called by a source that can switch text input (the SDL adapter).
    void SetTextInputHandler(std::function<void(bool)> handler) { textInputHandler_ = std::move(handler); }

    /// The application is in the background (minimised or lost focus); changes reach
    /// components through the engine's pause hook.
    bool ApplicationPaused() const { return paused_; }

private:
    struct Finger {
        int64_t sourceId;
        Touch touch;
    };
    static size_t Index(MouseButton b) { return static_cast<size_t>(b); }
    static size_t KeyIndex(Key k) { return static_cast<size_t>(k); }
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    Finger* FindFinger(int64_t sourceId);
    int FreeFingerId() const;

    Engine& engine_;
    std::deque<InputEvent> queue_;
    std::unique_ptr<ScriptedInput> script_;

    bool mousePresent_ = false;
    std::array<bool, kMouseButtonCount> mouseDown_{}, mouseHeld_{}, mouseUp_{};
    Vec2 mousePosition_;
    Vec2 scroll_;

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool multiTouch_ = true;

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> keyDown_{}, keyHeld_{}, keyUp_{};

    std::string text_;
    TextComposition composition_;
    bool textInputActive_ = false;
    std::function<void(bool)> textInputHandler_;
    std::function<void()> poll_;
    bool paused_ = false;
};

}  // namespace engine
