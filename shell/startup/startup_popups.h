#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace Norvu::Module::CommonScene {

/// The dialogs the start-up scenes open, each with its one button.
enum class StartupPopupKind { InternetError, ServerError, BundleError, Maintenance, ForcedUpdate, Consent };

struct StartupPopup {
    StartupPopupKind kind = StartupPopupKind::ServerError;
    std::string title;
    std::string body;    ///< the consent text (with its links); empty for the others
    std::string button;
    engine::Ref<engine::Object> popup;  ///< the popup's object while it is open
};

/// Opens the dialog through the popup factory on track -1 without rewind and hides its exit
/// button, so its one button is the only way on; `onButton` runs when that button completes.
StartupPopup OpenStartupPopup(engine::Engine& engine, StartupPopupKind kind, std::string title, std::string body,
                              std::string button, std::function<void()> onButton);

/// Closes the top popup of the popup stack.
void CloseTopPopup();

/// Ends the app (the Application's quit, else the engine's).
void QuitApp(engine::Engine& engine);

}  // namespace Norvu::Module::CommonScene
