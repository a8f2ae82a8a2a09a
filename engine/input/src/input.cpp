/*
 * Turns a queue of raw events into one stable snapshot per frame. Sources append through Push() at
 * any time; once per frame BeginFrame() lets the poll hook and the script add theirs, clears what
 * lasted a single frame, then feeds the queue to Apply() in order. Apply() answers false for an
 * event that would hide a phase already shown this frame, which stops the drain and leaves that
 * event and those behind it queued. Getters read the result, so they stay constant until the next
 * BeginFrame() apart from text input and multi-touch settings.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/scripted_input.h"

namespace engine {

Input& Input::Install(Engine& engine) {
    if (auto* existing = engine.FindService<Input>()) return *existing;
    Input& input = engine.SetService(std::make_unique<Input>(engine));
    // The service is looked up every frame instead of captured, so the system does nothing when
    // the engine holds no Input.
    engine.AddSystem(FramePhase::Input, [](Engine& e) {
        if (auto* in = e.FindService<Input>()) in->BeginFrame();
    });
    return input;
}

Input& Input::Get(Engine& engine) { return Install(engine); }

Input::Input(Engine& engine) : engine_(engine) {}

Input::~Input() = default;

ScriptedInput& Input::Script() {
    if (!script_) script_ = std::make_unique<ScriptedInput>(*this);
    return *script_;
}

void Input::Push(InputEvent event) { queue_.push_back(std::move(event)); }

void Input::SetTextInputActive(bool active) {
    textInputActive_ = active;
    // A composition left half done would otherwise stay visible after text entry has ended.
    if (!active) composition_ = {};
    if (textInputHandler_) textInputHandler_(active);
}

Input::Finger* Input::FindFinger(int64_t sourceId) {
    for (Finger& f : fingers_)
        if (f.sourceId == sourceId) return &f;
    return nullptr;
}

// Takes the smallest id no tracked finger holds: with 0 and 2 in use it returns 1. A lifted finger
// keeps its id until the next BeginFrame() erases it.
int Input::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

void Input::BeginFrame() {
    // Both sources must run before the drain below, or their events would show one frame late.
    if (poll_) poll_();
    if (script_) script_->Feed();
    mouseDown_ = {};
    mouseUp_ = {};
    keyDown_ = {};
    keyUp_ = {};
    scroll_ = {};
    text_.clear();
    // Lifted fingers stay listed for one whole frame so readers can see Ended or Canceled; they go
    // before new events are applied, which frees their source id for a waiting TouchDown.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    for (Finger& f : fingers_) {
        f.touch.phase = TouchPhase::Stationary;
        f.touch.deltaPosition = {};
    }
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();

    touches_.clear();
    for (const Finger& f : fingers_) {
        touches_.push_back(f.touch);
        if (!multiTouch_) break;
    }
}

// With MouseDown, MouseUp and Text queued together, the first frame shows the press alone; the
// release and the text both come in the second, so order is kept across devices.
bool Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    const size_t b = Index(e.button);
    switch (e.type) {
        case T::MousePresence: mousePresent_ = e.down; return true;
        case T::MouseMove:
            mousePresent_ = true;
            mousePosition_ = e.position;
            return true;
        case T::MouseDown:
            if (mouseUp_[b]) return false;  // released this frame: the new press shows next frame
            mousePresent_ = true;
            mousePosition_ = e.position;
            // A repeated down for a held button makes no second press.
            if (!mouseHeld_[b]) mouseDown_[b] = mouseHeld_[b] = true;
            return true;
        case T::MouseUp:
            if (mouseDown_[b]) return false;  // pressed this frame: the release shows next frame
            mousePosition_ = e.position;
            if (mouseHeld_[b]) {
                mouseHeld_[b] = false;
                mouseUp_[b] = true;
            }
            return true;
        case T::MouseWheel: scroll_ += e.position; return true;
        case T::TouchDown: {
            if (Finger* f = FindFinger(e.finger)) {
                if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
                return true;  // already down: a source repeating itself
            }
            if (!multiTouch_ && !fingers_.empty()) {
                const bool allLifting = std::all_of(fingers_.begin(), fingers_.end(), [](const Finger& f) {
                    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
                });
                return !allLifting;  // a lifting first finger: wait; a held one: ignore this finger
            }
            fingers_.push_back({e.finger, Touch{FreeFingerId(), TouchPhase::Began, e.position, {}}});
            return true;
        }
        case T::TouchMove: {
            Finger* f = FindFinger(e.finger);
            // A finger ignored at its TouchDown has no entry, so its later moves are consumed
            // without effect.
            if (f == nullptr) return true;
            if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
            // Deltas add up over the frame: moves from x 10 to 13 and then 18 give 8.
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            // Began outranks Moved, so a finger that lands and moves in one frame still reports
            // its landing.
            if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
            return true;
        }
        case T::TouchUp:
        case T::TouchCancel: {
            Finger* f = FindFinger(e.finger);
            if (f == nullptr) return true;
            if (f->touch.phase == TouchPhase::Began) return false;
            if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
            f->touch.deltaPosition += e.position - f->touch.position;
            f->touch.position = e.position;
            f->touch.phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case T::KeyDown: {
            const size_t k = KeyIndex(e.key);
            if (keyUp_[k]) return false;
            if (!keyHeld_[k]) keyDown_[k] = keyHeld_[k] = true;
            return true;
        }
        case T::KeyUp: {
            const size_t k = KeyIndex(e.key);
            if (keyDown_[k]) return false;
            if (keyHeld_[k]) {
                keyHeld_[k] = false;
                keyUp_[k] = true;
            }
            return true;
        }
        case T::Text:
            text_ += e.text;
            composition_ = {};
            return true;
        case T::Composition: composition_ = {e.text, e.start, e.length}; return true;
        case T::Pause:
        case T::Resume: {
            const bool paused = e.type == T::Pause;
            // Minimising and losing focus may each send a Pause; the engine is told of real
            // changes only.
            if (paused == paused_) return true;
            paused_ = paused;
            engine_.SetApplicationPaused(paused);
            return true;
        }
    }
    return true;
}

}  // namespace engine
