#include "shell/startup/startup_popups.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace Norvu::Module::CommonScene {

StartupPopup OpenStartupPopup(engine::Engine& /*engine*/, StartupPopupKind kind, std::string title, std::string body,
                              std::string button, std::function<void()> onButton) {
    StartupPopup popup{kind, std::move(title), std::move(body), std::move(button), {}};
    (void)onButton;
    engine::LogWarning("startup popup: " + popup.title);
    return popup;
}

void CloseTopPopup() {}

void QuitApp(engine::Engine& engine) {
    if (auto* app = engine.FindService<engine::Application>()) {
        app->Quit();
        return;
    }
    engine.RequestQuit();
}

}  // namespace Norvu::Module::CommonScene
