/*
 * Installs an input-phase system that passes mouse, touches and typed text to the current UI event
 * system. Pointers go first, so a press that selects a field lets it receive text from the same
 * frame.
 */
#include "engine/ui/input_feed.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"

namespace engine {
namespace {

// Marks an engine whose UI is already fed, so a second call adds no second system.
struct UiInputFeedInstalled {};

void FeedPointers(const Input& input, UiEventSystem& ui) {
    if (input.MousePresent()) {
        ui.Pointer(kMousePointerId, input.MousePosition(), input.GetMouseButton(MouseButton::Left));
    }
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // Finishes the press and forgets the finger, so a later touch with the same id starts
            // fresh.
            ui.PointerGone(touch.fingerId);
        } else {
            ui.Pointer(touch.fingerId, touch.position, true);
        }
    }
}

void FeedText(const Input& input, const UiEventSystem& ui) {
    Object* selected = ui.Selected();
    InputField* field = selected != nullptr ? selected->GetComponent<InputField>() : nullptr;
    if (field == nullptr) return;
    // Text goes in before the keys, so Return submits what was typed in the same frame.
    if (!input.TextEntered().empty()) field->InsertText(input.TextEntered());
    if (input.GetKeyDown(Key::Backspace)) field->Backspace();
    if (input.GetKeyDown(Key::Return)) field->Submit();
}

}  // namespace

void FeedUiFromInput(Engine& engine) {
    if (engine.FindService<UiInputFeedInstalled>() != nullptr) return;
    engine.SetService(std::make_unique<UiInputFeedInstalled>());
    Input& input = Input::Install(engine);
    engine.AddSystem(FramePhase::Input, [&input](Engine& e) {
        // Looked up on each run, so the event system may be created or replaced after
        // installation.
        UiEventSystem* ui = UiEventSystem::Current(e);
        if (ui == nullptr) return;
        FeedPointers(input, *ui);
        FeedText(input, *ui);
    });
}

}  // namespace engine
