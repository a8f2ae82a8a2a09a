/*
 * Plays the game through its input layer: presses, drags, taps and the back key become queued
 * input frames, and the engine is stepped so that they take effect. Actions in world space go
 * through Send, which converts the point with the main camera and keeps it in pointer_ as the
 * start of the next move. Taps on UI elements are sent in screen coordinates and leave pointer_
 * alone. down_ records that the player holds the button, while the input manager's pressed target
 * tells whether the game still has hold of something; a drag needs both. A press waits until its
 * target can be touched and gives false when patience runs out.
 */
#include "tests/support/child_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/input/input_manager.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"

namespace lumeko::testing {

using engine::InputEvent;
using engine::Vec2;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

// The patience is in seconds and applies to each wait separately, not to the player's whole
// session.
ChildPlayer::ChildPlayer(TestEngine& engine, double patience) : engine_(engine), patience_(patience) {}

bool ChildPlayer::WaitUntil(const std::function<bool()>& condition) {
    // Unscaled time is used so that the wait still ends when the game's time scale is 0. The
    // condition is tested before the first step, so one that already holds costs no frame.
    const double end = engine_->Time().UnscaledTime() + patience_;
    while (!condition()) {
        if (engine_->Time().UnscaledTime() >= end) return false;
        engine_.Step();
    }
    return true;
}

bool ChildPlayer::WaitForTouch() {
    return WaitUntil([] { return !ScreenEffectManager::Instance().IsTouchBlocked(); });
}

// Judges the present frame without stepping. A missing input component or collider gives false,
// just like a disabled one.
bool ChildPlayer::CanTouch(const engine::Object& tool) {
    if (ScreenEffectManager::Instance().IsTouchBlocked() || !tool.ActiveInHierarchy()) return false;
    auto* input = tool.GetComponent<UserInput>();
    if (input == nullptr || !input->IsActiveAndEnabled() || !input->Interactable()) return false;
    engine::Collider2D* collider = input->TouchCollider();
    return collider != nullptr && collider->IsActiveAndEnabled();
}

bool ChildPlayer::WaitForInput(const engine::Object& tool) {
    // The reference is tested again in each frame, so a tool destroyed during the wait resets the
    // streak instead of being read. The cast is there because the reference type takes a non-const
    // object.
    engine::Ref<engine::Object> ref(const_cast<engine::Object*>(&tool));
    // Two frames in a row: a scene just loaded has not run its start hooks (which block touch) yet.
    int streak = 0;
    return WaitUntil([ref, &streak] {
        streak = ref && CanTouch(*ref) ? streak + 1 : 0;
        return streak >= 2;
    });
}

// Without a main camera the world point is used as the screen point unchanged.
Vec2 ChildPlayer::Screen(Vec2 world) const {
    engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine_.Get());
    return camera ? camera->WorldToScreen(engine::Vec3(world)).XY() : world;
}

void ChildPlayer::Send(int type, Vec2 world) {
    SendScreen(type, Screen(world));
    // Kept in world coordinates, because MoveTo and Release continue from here.
    pointer_ = world;
}

// Builds one input frame and queues it without stepping the engine. A press holds three events,
// presence, move and button down; a release holds two, and a plain move one.
void QueueMouse(TestEngine& engine, int type, Vec2 screen) {
    std::vector<InputEvent> frame;
    InputEvent e;
    e.position = screen;
    e.button = engine::MouseButton::Left;
    if (type == static_cast<int>(InputEvent::Type::MouseDown)) {
        InputEvent presence;
        presence.type = InputEvent::Type::MousePresence;
        presence.down = true;
        frame.push_back(presence);
    }
    // The move first, so a button goes down or up where the pointer is.
    InputEvent move = e;
    move.type = InputEvent::Type::MouseMove;
    frame.push_back(move);
    if (type != static_cast<int>(InputEvent::Type::MouseMove)) {
        e.type = static_cast<InputEvent::Type>(type);
        frame.push_back(e);
    }
    engine::Input::Get(engine.Get()).Script().RawFrame(std::move(frame));
}

void QueueBackKey(TestEngine& engine, bool down) {
    InputEvent key;
    key.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    // The back key is delivered as Escape.
    key.key = engine::Key::Escape;
    key.down = down;
    engine::Input::Get(engine.Get()).Script().RawFrame({key});
}

void ChildPlayer::SendScreen(int type, Vec2 screen) {
    QueueMouse(engine_, type, screen);
    engine_.Step();
}

void ChildPlayer::PressBack() {
    // Down and up are sent in separate frames, so the key is held for one step.
    for (bool down : {true, false}) {
        QueueBackKey(engine_, down);
        engine_.Step();
    }
}

// The target can become null while the button is still down, for instance when the game drops the
// tool; the drag then counts as lost.
bool ChildPlayer::Holding() const { return down_ && InputManager::Instance().PressedTarget() != nullptr; }

bool ChildPlayer::PressAt(Vec2 world) {
    if (down_) Release();
    Send(static_cast<int>(InputEvent::Type::MouseDown), world);
    // Set even when nothing was hit, since the button is down all the same and a later Release has
    // to send its up event.
    down_ = true;
    return InputManager::Instance().PressedTarget() != nullptr;
}

Vec2 ChildPlayer::GrabPoint(const engine::Object& tool) {
    auto* input = tool.GetComponent<UserInput>();
    engine::Collider2D* collider = input != nullptr ? input->TouchCollider() : nullptr;
    if (collider == nullptr) return tool.Position().XY();
    const Vec2 offset = collider->Offset();
    // The offset is in the tool's own space, so it goes through the tool's transform; adding it to
    // the position would miss a rotated or scaled tool.
    return tool.TransformPoint({offset.x, offset.y, 0}).XY();
}

bool ChildPlayer::Press(const engine::Object& tool) {
    if (!WaitForInput(tool)) return false;
    return PressAt(GrabPoint(tool));
}

bool ChildPlayer::MoveTo(Vec2 world, float stepPerFrame) {
    const Vec2 from = pointer_;
    const float length = (world - from).Length();
    // A distance of 1.0 with 0.3 per frame gives ceil(3.33) = 4 frames of 0.25 each. The lower
    // bound on the step avoids dividing by zero, and at least one frame is sent even when the
    // pointer is already there.
    const int frames = std::max(1, static_cast<int>(std::ceil(length / std::max(stepPerFrame, 1e-4f))));
    for (int f = 1; f <= frames; ++f) {
        if (!Holding()) return false;
        // Each point is worked out from the start and not from the previous one, so rounding does
        // not add up and the last frame has t = 1.
        const float t = static_cast<float>(f) / static_cast<float>(frames);
        Send(static_cast<int>(InputEvent::Type::MouseMove), from + (world - from) * t);
    }
    return Holding();
}

// Stops at the first point that is not reached with the tool still held. An empty path succeeds.
bool ChildPlayer::MoveAlong(const std::vector<Vec2>& path, float stepPerFrame) {
    for (const Vec2& point : path)
        if (!MoveTo(point, stepPerFrame)) return false;
    return true;
}

void ChildPlayer::Hold(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step();
}

void ChildPlayer::HoldSteps(int physicsSteps) {
    const double fixed = engine_->Time().FixedDeltaTime();
    // The extra frame covers rounding, so the last physics step is not missed: three steps of 0.02
    // s wait for 0.06 s plus one frame.
    engine_.StepSeconds(fixed * physicsSteps + TestEngine::kFrame);
}

// Does nothing when the button is already up, so callers may release without checking.
void ChildPlayer::Release() {
    if (!down_) return;
    Send(static_cast<int>(InputEvent::Type::MouseUp), pointer_);
    down_ = false;
}

bool ChildPlayer::Drag(const engine::Object& tool, const std::vector<Vec2>& path, float stepPerFrame) {
    if (!Press(tool)) return false;
    const bool moved = MoveAlong(path, stepPerFrame);
    // Released even after a lost drag, so the next action starts with the button up.
    Release();
    return moved;
}

bool ChildPlayer::DragOnto(const engine::Object& tool, const engine::Object& target, int holdSteps) {
    if (!Press(tool)) return false;
    // The pointer carries the tool by where it was grabbed: aim the grab point at the target.
    const Vec2 grab = pointer_ - tool.Position().XY();
    const bool moved = MoveTo(target.Position().XY() + grab);
    if (moved) HoldSteps(holdSteps);
    Release();
    return moved;
}

bool ChildPlayer::Tap(const engine::Object& tool, int holdFrames) {
    if (!Press(tool)) return false;
    // The press has already taken one frame, so holdFrames = 3 adds two more. Values of 0 and 1
    // both give the shortest tap.
    Hold(std::max(0, holdFrames - 1));
    Release();
    return true;
}

}  // namespace lumeko::testing

namespace lumeko::testing {

// Walks from the element up through its parents to the nearest canvas, which converts the centre
// of the rectangle to screen coordinates. There is no result without a rectangle or without a
// canvas above it.
std::optional<Vec2> ChildPlayer::UiScreenPoint(const engine::Object& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    if (rect == nullptr) return std::nullopt;
    for (const engine::Object* o = &element; o != nullptr; o = o->Parent()) {
        if (const auto* canvas = o->GetComponent<engine::Canvas>()) {
            return canvas->WorldToScreen(engine::Vec3(rect->WorldRect().Center()));
        }
    }
    return std::nullopt;
}

bool ChildPlayer::TapUi(const engine::Object& element, int holdFrames) {
    engine::Ref<engine::Object> ref(const_cast<engine::Object*>(&element));
    // The two waits run one after the other, each with the full patience, so this can take up to
    // twice that time.
    if (!WaitUntil([ref] { return ref && ref->ActiveInHierarchy(); }) || !WaitForTouch()) return false;
    const std::optional<Vec2> at = UiScreenPoint(*ref);
    if (!at) return false;
    // A world press still held is ended first, so that its up event is not mixed into this tap.
    if (down_) Release();
    SendScreen(static_cast<int>(InputEvent::Type::MouseDown), *at);
    Hold(std::max(0, holdFrames - 1));
    // Uses the point found before the press, so an element that moves while pressed is released at
    // its old place.
    SendScreen(static_cast<int>(InputEvent::Type::MouseUp), *at);
    return true;
}

}  // namespace lumeko::testing
