#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_event.h"

namespace engine {

class Input;

enum class PointerKind { Touch, Mouse };

/// One finger in a raw per-frame touch list (screen pixels).
struct ScriptedTouch {
    int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 screen;
};

/// A scriptable input source for tests: queued gestures become raw events, one frame's worth at
/// each Input frame, through the same queue as the window's events. Gestures are given in world
/// points; a conversion function turns them into screen pixels (by default a world point is
/// taken as a pixel), e.g. `[&](Vec2 w) { return camera.WorldToScreen(Vec3(w)).XY(); }`.
/// Gestures queued one after another play one after another.
class ScriptedInput {
public:
    using WorldToScreen = std::function<Vec2(Vec2 world)>;

    explicit ScriptedInput(Input& input) : input_(input) {}

    void SetWorldToScreen(WorldToScreen convert) { toScreen_ = std::move(convert); }

    /// Press at `press` (one frame), move along `path` over `moveFrames` frames (evenly by
    /// distance, the last frame on the last point), then release there (one frame).
    void Drag(Vec2 press, const std::vector<Vec2>& path, int moveFrames, PointerKind kind = PointerKind::Touch,
              int64_t finger = 0);
    /// Press, hold for `holdFrames` frames without moving, release.
    void Tap(Vec2 at, int holdFrames = 1, PointerKind kind = PointerKind::Touch, int64_t finger = 0);
    /// Raw touch lists, one per frame; Stationary entries add no event.
    void Frames(const std::vector<std::vector<ScriptedTouch>>& frames);
    /// Key down in one frame and up `holdFrames` frames later.
    void KeyPress(Key key, int holdFrames = 1);
    /// Committed text in the next free frame.
    void Type(const std::string& text);
    /// Frames in which the script sends nothing.
    void Wait(int frames);
    /// Any raw events, all in one frame.
    void RawFrame(std::vector<InputEvent> events);

    /// Frames still queued.
    int PendingFrames() const { return static_cast<int>(frames_.size()); }
    bool Done() const { return frames_.empty(); }
    void Clear() { frames_.clear(); }

    /// Hands the next frame's events to the input queue (done by Input::BeginFrame).
    void Feed();

private:
    Vec2 Screen(Vec2 world) const { return toScreen_ ? toScreen_(world) : world; }
    void Pointer(std::vector<InputEvent>& frame, InputEvent::Type touchType, PointerKind kind, int64_t finger, Vec2 screen);

    Input& input_;
    WorldToScreen toScreen_;
    std::deque<std::vector<InputEvent>> frames_;
};

}  // namespace engine
