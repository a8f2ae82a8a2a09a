/*
 * Plays queued gestures as raw events, one entry of `frames_` per input frame. The gesture methods
 * append whole frames at the back, an empty one meaning a frame of silence, and
 * Input::BeginFrame() calls Feed() to move the front entry into the input queue. World points are
 * converted while a gesture is being queued, not while it plays, so a later camera move does not
 * shift it.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

#include "engine/input/input.h"

namespace engine {

// Appends one pointer step to `frame`. Touch passes through as given; for a mouse the finger id
// has no effect, down and up become left button events preceded by a move, cancel counts as a
// release, and other types become plain moves.
void ScriptedInput::Pointer(std::vector<InputEvent>& frame, InputEvent::Type touchType, PointerKind kind, int64_t finger,
                            Vec2 screen) {
    InputEvent e;
    e.position = screen;
    e.finger = finger;
    if (kind == PointerKind::Touch) {
        e.type = touchType;
    } else {
        switch (touchType) {
            case InputEvent::Type::TouchDown: {
                // The move first, so the button goes down where the pointer is.
                InputEvent presence;
                presence.type = InputEvent::Type::MousePresence;
                presence.down = true;
                frame.push_back(presence);
                InputEvent move = e;
                move.type = InputEvent::Type::MouseMove;
                frame.push_back(move);
                e.type = InputEvent::Type::MouseDown;
                break;
            }
            case InputEvent::Type::TouchUp:
            case InputEvent::Type::TouchCancel: {
                InputEvent move = e;
                move.type = InputEvent::Type::MouseMove;
                frame.push_back(move);
                e.type = InputEvent::Type::MouseUp;
                break;
            }
            default: e.type = InputEvent::Type::MouseMove; break;
        }
        e.button = MouseButton::Left;
    }
    frame.push_back(e);
}

// Queues one press frame, the move frames and one release frame, so a non-empty path with
// `moveFrames` 5 takes 7 frames.
void ScriptedInput::Drag(Vec2 press, const std::vector<Vec2>& path, int moveFrames, PointerKind kind, int64_t finger) {
    std::vector<InputEvent> down;
    Pointer(down, InputEvent::Type::TouchDown, kind, finger, Screen(press));
    frames_.push_back(std::move(down));

    std::vector<Vec2> points{press};
    points.insert(points.end(), path.begin(), path.end());
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += (points[i] - points[i - 1]).Length();
    // An empty path gives no move frames and releases at the press point; otherwise there is at
    // least one, which also keeps the division below from dividing by zero.
    moveFrames = path.empty() ? 0 : std::max(1, moveFrames);
    for (int f = 1; f <= moveFrames; ++f) {
        // The point at this frame's share of the whole length.
        float want = total * static_cast<float>(f) / static_cast<float>(moveFrames);
        Vec2 at = points.back();
        // Walks the segments, using up `want` until it falls inside one. For a press at (0,0),
        // path (3,0), (3,1) and two frames, the total is 4: frame 1 wants 2 and lands at (2,0),
        // frame 2 wants 4, passes the first segment and ends at (3,1).
        for (size_t i = 1; i < points.size(); ++i) {
            const float seg = (points[i] - points[i - 1]).Length();
            if (want <= seg || i + 1 == points.size()) {
                // Repeated points make a segment of length zero; `t` is then 1 to avoid dividing
                // by it.
                const float t = seg > 0 ? std::min(1.0f, want / seg) : 1.0f;
                at = points[i - 1] + (points[i] - points[i - 1]) * t;
                break;
            }
            want -= seg;
        }
        // Rounding in the sums above could miss the end slightly, so the last frame is set to it
        // exactly.
        if (f == moveFrames) at = points.back();
        std::vector<InputEvent> move;
        Pointer(move, InputEvent::Type::TouchMove, kind, finger, Screen(at));
        frames_.push_back(std::move(move));
    }
    std::vector<InputEvent> up;
    Pointer(up, InputEvent::Type::TouchUp, kind, finger, Screen(points.back()));
    frames_.push_back(std::move(up));
}

void ScriptedInput::Tap(Vec2 at, int holdFrames, PointerKind kind, int64_t finger) {
    std::vector<InputEvent> down;
    Pointer(down, InputEvent::Type::TouchDown, kind, finger, Screen(at));
    frames_.push_back(std::move(down));
    // The press frame counts as the first held one: 3 adds two empty frames, and 1 or less adds
    // none, so the release follows in the next frame.
    Wait(std::max(0, holdFrames - 1));
    std::vector<InputEvent> up;
    Pointer(up, InputEvent::Type::TouchUp, kind, finger, Screen(at));
    frames_.push_back(std::move(up));
}

void ScriptedInput::Frames(const std::vector<std::vector<ScriptedTouch>>& frames) {
    for (const auto& list : frames) {
        std::vector<InputEvent> frame;
        for (const ScriptedTouch& t : list) {
            InputEvent e;
            e.finger = t.finger;
            // Already in pixels, so no world conversion applies here.
            e.position = t.screen;
            switch (t.phase) {
                case TouchPhase::Began: e.type = InputEvent::Type::TouchDown; break;
                case TouchPhase::Moved: e.type = InputEvent::Type::TouchMove; break;
                // Continues the loop over touches, skipping the push below.
                case TouchPhase::Stationary: continue;
                case TouchPhase::Ended: e.type = InputEvent::Type::TouchUp; break;
                case TouchPhase::Canceled: e.type = InputEvent::Type::TouchCancel; break;
            }
            frame.push_back(e);
        }
        // An empty list is still queued, because it stands for a frame of its own.
        frames_.push_back(std::move(frame));
    }
}

void ScriptedInput::KeyPress(Key key, int holdFrames) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    frames_.push_back({e});
    Wait(std::max(0, holdFrames - 1));
    e.type = InputEvent::Type::KeyUp;
    frames_.push_back({e});
}

void ScriptedInput::Type(const std::string& text) {
    InputEvent e;
    e.type = InputEvent::Type::Text;
    e.text = text;
    frames_.push_back({e});
}

void ScriptedInput::Wait(int frames) {
    for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

void ScriptedInput::RawFrame(std::vector<InputEvent> events) { frames_.push_back(std::move(events)); }

// Takes one entry per call, even when Input still holds back earlier events; the new ones then
// queue behind those.
void ScriptedInput::Feed() {
    if (frames_.empty()) return;
    std::vector<InputEvent> frame = std::move(frames_.front());
    frames_.pop_front();
    for (InputEvent& e : frame) input_.Push(std::move(e));
}

}  // namespace engine
