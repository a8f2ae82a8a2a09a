#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "tests/support/test_engine.h"

namespace engine {
class Object;
}

namespace lumeko::testing {

/// The mouse's next frame of input through the scripted input: `type` (an InputEvent::Type: down,
/// move or up) with the left button at a screen pixel, the pointer moved there first.
void QueueMouse(TestEngine& engine, int type, engine::Vec2 screen);
/// The device back key (Escape) going down or up in the next frame.
void QueueBackKey(TestEngine& engine, bool down);

/// Plays any scene the way a child does, through the left mouse button only: waits until the
/// touch blocker is down and the tool's input is on, presses the tool where it is, drags it with
/// a movement in every frame (the touch input raises drags only on movement), holds it over a
/// target for a few physics steps, and lifts the finger once the tool has stopped listening
/// (a tool that switches its input off mid-press drops the press without a release).
///
/// World points are turned into screen pixels through the scene's main camera of the frame in
/// which they are sent, so a camera that moves during a step is followed. Every gesture steps
/// the engine itself, one frame per call of TestEngine::Step, and reports by its result whether
/// it could be played; the waits give up after `patience` simulated seconds.
///
///     ChildPlayer child(engine);
///     ASSERT_TRUE(child.Drag(*vacuum, {{-2, -5}, {2, -5}}));         // press, drag, release
///     ASSERT_TRUE(child.DragOnto(*ball, *hole));                      // carry onto a target
///     ASSERT_TRUE(child.PressAt({0, 1}) && child.MoveBy({0, -2}));   // or piece by piece
class ChildPlayer {
public:
    /// World units a dragged pointer moves per frame when a gesture names no speed.
    static constexpr float kStepPerFrame = 0.12f;
    /// Physics steps a tool is held still over its target before it is let go.
    static constexpr int kHoldSteps = 4;

    explicit ChildPlayer(TestEngine& engine, double patience = 30);

    // Waiting
    /// Runs frames until `condition` holds (checked before each frame); false after `patience`.
    bool WaitUntil(const std::function<bool()>& condition);
    /// Until no touch blocker is up.
    bool WaitForTouch();
    /// Until touch is free and the object's UserInput is enabled, interactable and active, with
    /// its touch collider on, in two frames running (so a scene's own start is not mistaken).
    bool WaitForInput(const engine::Object& tool);
    /// Whether a press on `tool` would reach it now.
    static bool CanTouch(const engine::Object& tool);
    /// Where a finger presses the tool: the centre of its touch collider.
    static engine::Vec2 GrabPoint(const engine::Object& tool);

    // Pieces of a gesture
    /// Mouse down at a world point (one frame). True when the input manager pressed something.
    bool PressAt(engine::Vec2 world);
    /// Waits for the tool's input, then presses at its grab point. True when the press reached
    /// an object: the tool, or the one it handed the press to (a basket handing out a ball).
    bool Press(const engine::Object& tool);
    /// Moves the held pointer to `world`, one step per frame of at most `stepPerFrame`. Stops
    /// early (false) when the press was dropped on the way.
    bool MoveTo(engine::Vec2 world, float stepPerFrame = kStepPerFrame);
    bool MoveBy(engine::Vec2 delta, float stepPerFrame = kStepPerFrame) { return MoveTo(pointer_ + delta, stepPerFrame); }
    /// Moves through every point in turn; false when the press was dropped on the way.
    bool MoveAlong(const std::vector<engine::Vec2>& path, float stepPerFrame = kStepPerFrame);
    /// Keeps the pointer down and still for `frames` frames.
    void Hold(int frames);
    /// Keeps it still until `physicsSteps` fixed steps have run.
    void HoldSteps(int physicsSteps = kHoldSteps);
    /// Mouse up where the pointer is (one frame).
    void Release();

    // Whole gestures (each waits for the tool first)
    /// Press the tool, drag it through `path` (world points for the pointer), release.
    bool Drag(const engine::Object& tool, const std::vector<engine::Vec2>& path, float stepPerFrame = kStepPerFrame);
    /// Press the tool, carry it onto `target`'s position, hold it there, release.
    bool DragOnto(const engine::Object& tool, const engine::Object& target, int holdSteps = kHoldSteps);
    /// Press and release without moving.
    bool Tap(const engine::Object& tool, int holdFrames = 2);
    /// Taps a UI element (a button on a canvas, a popup's button) at the centre of its
    /// rectangle, once it is shown and touch is free. False when it never became tappable.
    bool TapUi(const engine::Object& element, int holdFrames = 2);
    /// The screen pixel of a UI element's centre, through its canvas; none off a canvas.
    static std::optional<engine::Vec2> UiScreenPoint(const engine::Object& element);

    /// Presses and lets go of the device's back key (Escape), a frame each.
    void PressBack();

    /// Whether the pointer is down and some object is pressed.
    bool Holding() const;
    bool PointerDown() const { return down_; }
    engine::Vec2 Pointer() const { return pointer_; }
    TestEngine& Engine() { return engine_; }

private:
    void Send(int type, engine::Vec2 world);
    void SendScreen(int type, engine::Vec2 screen);
    engine::Vec2 Screen(engine::Vec2 world) const;

    TestEngine& engine_;
    double patience_;
    engine::Vec2 pointer_{};
    bool down_ = false;
};

}  // namespace lumeko::testing
