/*
 * Manages intro video listeners and can raise their event one frame later through a routine.
 */
#include "services/native/native_event.h"

#include "engine/routine/routine.h"

namespace Norvu::Module::Native {

namespace {

// Keeps only a reference across the suspension, so the event must outlive the routine.
engine::Routine RunNextFrame(engine::Event<>& event) {
    co_await engine::NextFrame();
    event.Invoke();
}

}  // namespace

engine::ListenerId NativeEvent::AddIntroVideoListener(std::function<void()> callback) {
    return introVideoEvent.AddListener(std::move(callback));
}

bool NativeEvent::RemoveIntroVideoListener(engine::ListenerId id) { return introVideoEvent.RemoveListener(id); }

void NativeEvent::FinishIntroVideoNextFrame() { StartRoutine(RunNextFrame(introVideoEvent)); }

}  // namespace Norvu::Module::Native
