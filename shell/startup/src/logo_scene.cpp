#include "shell/startup/logo_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"

namespace Norvu::Module::CommonScene {

void LogoScene::OnEnable() {
    Native::NativeEvent& events = Native::NativeManager::NativeEvent();
    events_ = &events;
    listener_ = events.AddIntroVideoListener([this] { OnIntroVideoFinish(); });
}

void LogoScene::OnDisable() {
    // Through the remembered object: asking NativeManager now could make a new bridge object
    // while the scene is being torn down.
    if (events_ && listener_ != 0) events_->RemoveIntroVideoListener(listener_);
    events_.Reset();
    listener_ = 0;
}

void LogoScene::OnStart() {
    Analytics::AnalyticsManager& analytics = Analytics::AnalyticsManager::Instance();
    analytics.Init();
    analytics.GameEntry("Norvu_logo");
    Native::NativeManager::NativeBridge().ShowIntroVideo();
}

void LogoScene::OnIntroVideoFinish() {
    engine::LogInfo("LogoScene: intro video finished, loading " + nextScene);
    GetEngine().LoadScene(nextScene);
}

}  // namespace Norvu::Module::CommonScene
