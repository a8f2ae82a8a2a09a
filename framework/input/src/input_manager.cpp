/*
 * Turns mouse or touch input into press, drag and release events on registered UserInput objects,
 * holding at most one at a time. Each frame OnFrame runs the mouse or the touch step, then feeds
 * the collider pointer. The list is searched from the front, so its sorting decides which of
 * several overlapping objects wins. _inputTarget holds the pressed object and _targetFingerID its
 * finger, -1 for none; InputRelease clears both.
 */
#include "framework/input/input_manager.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "framework/screen_effect/screen_effect_manager.h"

namespace Norvu::Module::Input {

bool Util::IsMouseOverUI() {
    engine::Engine& engine = engine::Engine::Current();
    if (engine::UiEventSystem::Current(engine) == nullptr) return false;
    return engine::UiRaycast(engine, engine::Input::Get(engine).MousePosition()) != nullptr;
}

bool Util::IsTouchOverUI(int touchIndex) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Input& input = engine::Input::Get(engine);
    // An index outside the current touches falls back to the mouse position.
    if (touchIndex < 0 || touchIndex >= input.TouchCount()) return IsMouseOverUI();
    if (engine::UiEventSystem::Current(engine) == nullptr) return false;
    return engine::UiRaycast(engine, input.GetTouch(touchIndex).position) != nullptr;
}

void InputManager::OnCreate() {
    PersistentSingleton::OnCreate();
    if (IsDestroyed()) return;
    _targetFingerID = -1;
}

engine::Camera* InputManager::MainCamera() {
    if (!_mainCamera) _mainCamera = ScreenEffect::FindMainCamera(GetEngine());
    return _mainCamera.Get();
}

engine::Vec3 InputManager::ScreenToWorld(engine::Vec2 screen) {
    engine::Camera* camera = MainCamera();
    engine::Vec3 world = camera ? camera->ScreenToWorld(engine::Vec3(screen)) : engine::Vec3(screen);
    // With z at 0, the offset taken in Press carries the target's own z, so a drag keeps its
    // depth.
    world.z = 0;
    return world;
}

void InputManager::Add(UserInput* input) {
    if (input == nullptr) return;
    // A repeated Add returns before sorting, so a changed sorting order takes effect only through
    // SortByZOrder or the next new input.
    if (std::find(_inputTargetList.begin(), _inputTargetList.end(), input) != _inputTargetList.end()) return;
    _inputTargetList.emplace_back(input);
    SortByZOrder();
}

void InputManager::Remove(UserInput* input) {
    std::erase_if(_inputTargetList, [input](const engine::Ref<UserInput>& r) { return r == input; });
    // Dropping the held target sends no onRelease; a later InputRelease finds nothing to notify.
    if (_inputTarget == input) _inputTarget.Reset();
}

void InputManager::CleanNullTargets() {
    // An input without a collider also leaves the list, even one that Add has just appended, and
    // needs another Add to return.
    std::erase_if(_inputTargetList, [](const engine::Ref<UserInput>& r) {
        return !r || r->TouchCollider() == nullptr;
    });
}

void InputManager::SortByZOrder() {
    CleanNullTargets();
    // Highest order first, and ties keep their earlier sequence: 5, 10, 10 becomes 10, 10, 5. The
    // clean-up has to come first because the comparison dereferences each handle.
    std::stable_sort(_inputTargetList.begin(), _inputTargetList.end(),
                     [](const engine::Ref<UserInput>& a, const engine::Ref<UserInput>& b) {
                         return a->GetZOrder() > b->GetZOrder();
                     });
}

// The comparison returns true when its first argument goes before the second, and must be a strict
// weak ordering. The result lasts until SortByZOrder runs again, which Add does for each new
// input.
void InputManager::Sort(const std::function<bool(UserInput*, UserInput*)>& comparison) {
    CleanNullTargets();
    std::stable_sort(_inputTargetList.begin(), _inputTargetList.end(),
                     [&](const engine::Ref<UserInput>& a, const engine::Ref<UserInput>& b) {
                         return comparison(a.Get(), b.Get());
                     });
}

std::vector<UserInput*> InputManager::Targets() const {
    std::vector<UserInput*> out;
    for (const auto& r : _inputTargetList)
        if (r) out.push_back(r.Get());
    return out;
}

State InputManager::GetState() const {
    const engine::Input& input = engine::Input::Get(GetEngine());
    if (input.MousePresent()) return State::Mouse;
    return input.TouchCount() > 0 ? State::Touch : State::None;
}

engine::Vec3 InputManager::GetInputWorldPosition() {
    const engine::Input& input = engine::Input::Get(GetEngine());
    if (input.MousePresent()) return ScreenToWorld(input.MousePosition());
    // Only the finger that pressed a target counts; with none tracked the call logs a warning and
    // returns the zero vector.
    for (const engine::Touch& touch : input.Touches())
        if (_targetFingerID != -1 && touch.fingerId == _targetFingerID) return ScreenToWorld(touch.position);
    engine::LogWarning("Touch Input 상태가 아닌데 터치좌표 호출함수가 실행되었음. return Vector3.zero");
    return {};
}

void InputManager::OnFrame() {
    // While paused no press can begin, and the hovered collider stays as it was because
    // ColliderStep is skipped.
    if (pause_) {
        InputRelease();
        return;
    }
    const engine::Input& input = engine::Input::Get(GetEngine());
    if (input.MousePresent())
        MouseStep();
    else
        TouchStep();
    // Runs after the step, so a target pressed in this same frame is let go too.
    if (input.GetKeyDown(engine::Key::Escape)) InputRelease();
    ColliderStep();
}

// After the UserInput step, so a release there still sees what the pointer was over.
void InputManager::ColliderStep() {
    const engine::Input& input = engine::Input::Get(GetEngine());
    if (input.MousePresent()) {
        colliderPointer_.Update(GetEngine(), ScreenToWorld(input.MousePosition()).XY(), Util::IsMouseOverUI(),
                                input.GetMouseButtonDown(engine::MouseButton::Left));
        return;
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const engine::Touch& touch = input.GetTouch(i);
        // A finished touch no longer hovers: with an Ended touch followed by a Moved one, the
        // second drives the pointer. Touches after the first live one are ignored.
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) continue;
        colliderPointer_.Update(GetEngine(), ScreenToWorld(touch.position).XY(), Util::IsTouchOverUI(i),
                                touch.phase == engine::TouchPhase::Began);
        return;
    }
    // No live touch means no position, so whatever was hovered gets its exit.
    colliderPointer_.Update(GetEngine(), std::nullopt, false, false);
}

void InputManager::OnApplicationPause(bool paused) {
    if (paused) InputRelease();
}

UserInput* InputManager::HitTest(engine::Vec3 point) {
    // Listeners may change the list: walk a copy of the handles.
    const std::vector<engine::Ref<UserInput>> targets = _inputTargetList;
    for (const auto& target : targets) {
        if (!target || !(target->useClick || target->useDrag) || !target->Interactable()) continue;
        engine::Collider2D* collider = target->TouchCollider();
        if (collider != nullptr && collider->OverlapPoint(point.XY())) return target.Get();
    }
    return nullptr;
}

void InputManager::Press(UserInput* target, engine::Vec3 point, bool mouse) {
    _inputTarget = target;
    target->IsClicked = true;
    _prevInputPosition = point;
    // Keeps the grab point under the pointer: an object at x 5 pressed at x 4 gives offset 1, so
    // dragging to 6 asks for 7.
    _targetOffset = target->Owner().Position() - point;
    if (mouse) target->IsEnter = true;
    target->onPress.Invoke(target);
}

void InputManager::Drag(engine::Vec3 point) {
    UserInput* target = _inputTarget.Get();
    if (target == nullptr || !target->Interactable() || !target->useDrag) return;
    if (engine::Distance(point, _prevInputPosition) < 0.00001f) return;
    engine::Ref<UserInput> guard(target);
    target->Move(point + _targetOffset);
    if (guard) target->onDrag.Invoke(target);
    _prevInputPosition = point;
}

void InputManager::MouseStep() {
    const engine::Input& input = engine::Input::Get(GetEngine());
    const engine::Vec3 point = ScreenToWorld(input.MousePosition());
    if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
        CleanNullTargets();
        ETouchType kind = ETouchType::None;
        if (Util::IsMouseOverUI()) {
            kind = ETouchType::UI;
        } else if (UserInput* hit = HitTest(point)) {
            Press(hit, point, true);
            kind = ETouchType::UserInput;
        }
        // Sent for every left press, with None for empty space, and after Press, so onPress
        // listeners have already run.
        OnTouchStartEvent.Invoke(kind, point);
    } else if (input.GetMouseButton(engine::MouseButton::Left)) {
        Drag(point);
    } else if (input.GetMouseButtonUp(engine::MouseButton::Left)) {
        InputRelease();
    }
}

void InputManager::TouchStep() {
    const engine::Input& input = engine::Input::Get(GetEngine());
    if (input.TouchCount() == 0) {
        _targetFingerID = -1;
        return;
    }
    const std::vector<engine::Touch> touches = input.Touches();
    for (size_t i = 0; i < touches.size(); ++i) {
        const engine::Touch& touch = touches[i];
        const engine::Vec3 point = ScreenToWorld(touch.position);
        const bool tracked = _targetFingerID != -1 && touch.fingerId == _targetFingerID;
        switch (touch.phase) {
            case engine::TouchPhase::Began: {
                // One finger at a time: while one holds a target, others that land are ignored
                // without an event. A touch on UI or empty space claims nothing, so the next
                // finger still can.
                if (_targetFingerID != -1) break;
                if (Util::IsTouchOverUI(static_cast<int>(i))) {
                    OnTouchStartEvent.Invoke(ETouchType::UI, point);
                    break;
                }
                CleanNullTargets();
                if (UserInput* hit = HitTest(point)) {
                    // Set before Press so that an onPress listener can already use
                    // GetInputWorldPosition or InputRelease.
                    _targetFingerID = touch.fingerId;
                    Press(hit, point, false);
                    OnTouchStartEvent.Invoke(ETouchType::UserInput, point);
                } else {
                    OnTouchStartEvent.Invoke(ETouchType::None, point);
                }
                break;
            }
            case engine::TouchPhase::Moved:
                if (tracked) Drag(point);
                break;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                // Frees the finger at once, so a Began later in the same list can claim a target,
                // while one earlier in it was ignored.
                if (tracked) InputRelease();
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
}

void InputManager::InputRelease() {
    if (UserInput* target = _inputTarget.Get()) {
        engine::Ref<UserInput> guard(target);
        target->IsClicked = false;
        engine::Collider2D* collider = target->TouchCollider();
        // Must run before _targetFingerID is cleared below, since a touch position is found
        // through that id.
        target->IsEnter = collider != nullptr && collider->OverlapPoint(GetInputWorldPosition().XY());
        target->onRelease.Invoke(target);
        // Read again because a listener may have removed or destroyed the target.
        if (UserInput* still = _inputTarget.Get()) still->IsEnter = false;
    }
    _inputTarget.Reset();
    _targetFingerID = -1;
}

// Presses the given input with no hit test, no Interactable check and no OnTouchStartEvent. With a
// mouse, the next left button-up releases it.
void InputManager::ForceTouch(UserInput* input) {
    if (input == nullptr) return;
    _inputTarget = input;
    input->IsClicked = true;
    engine::Camera* camera = MainCamera();
    const engine::Vec2 mouse = engine::Input::Get(GetEngine()).MousePosition();
    _prevInputPosition = camera ? camera->ScreenToWorld(engine::Vec3(mouse)) : engine::Vec3(mouse);
    input->IsEnter = true;
    input->onPress.Invoke(input);
}

}  // namespace Norvu::Module::Input
