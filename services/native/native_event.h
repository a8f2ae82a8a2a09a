#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Norvu::Module::Native {

/// The event side of the bridge object: what runs when the intro video ends.
class NativeEvent : public engine::Component {
public:
    /// Runs on every "OnIntroVideoFinished"; listeners may remove themselves while it runs.
    engine::Event<> introVideoEvent;

    /// Adds one listener; the id removes it again.
    engine::ListenerId AddIntroVideoListener(std::function<void()> callback);
    /// Removes one listener; false when the id is not (or no longer) listening.
    bool RemoveIntroVideoListener(engine::ListenerId id);

protected:
    NativeEvent() = default;
    /// Runs `introVideoEvent` at the start of the next frame, for a run that has no video to play.
    void FinishIntroVideoNextFrame();
};

}  // namespace Norvu::Module::Native
