#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "services/native/native_event.h"

namespace Norvu::Module::CommonScene {

/// The first scene's controller: starts analytics, has the host play its intro video and
/// leaves for nextScene when the host reports the video's end. No time-out, no skip.
class LogoScene final : public engine::Component {
public:
    /// Scene data that no logic reads (the host draws the video itself).
    engine::Ref<engine::Object> videoPlayer;
    /// Loaded with the engine's plain scene load after the video.
    std::string nextScene;

    /// The intro video's end ("OnIntroVideoFinished" from the host).
    void OnIntroVideoFinish();

    bool IsListening() const { return listener_ != 0; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<LogoScene>(*this);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::Ref<Native::NativeEvent> events_;  // where the listener went
    engine::ListenerId listener_ = 0;
};

}  // namespace Norvu::Module::CommonScene
