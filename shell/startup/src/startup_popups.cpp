/*
 * Opens the one-button dialogs of the start-up phase through the shared popup manager and offers
 * the two actions that go with them, closing the top popup and quitting. OpenStartupPopup keeps
 * the texts in the returned StartupPopup, lets Create pick the factory call for the kind, and
 * wraps the caller's action in the callback form the factory expects.
 */
#include "shell/startup/startup_popups.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "shell/popup/popup_base.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"

namespace Norvu::Module::CommonScene {

namespace {

using Popup::PopupBase;
using Popup::PopupCallback;

// Every start-up dialog goes on track -1 without rewind.
constexpr int kTrack = -1;
constexpr bool kCanRewind = false;

// Server and bundle errors share one dialog. Only Consent passes texts.body on; for the other
// kinds the body is kept in the StartupPopup but not shown.
PopupBase* Create(StartupPopupKind kind, const StartupPopup& texts, PopupCallback callback) {
    Popup::PopupExtension& factory = Popup::PopupManager::Instance().Extension();
    switch (kind) {
        case StartupPopupKind::InternetError:
            return factory.CreateInternetExceptionOrNull(texts.title, texts.button, std::move(callback),
                                                         kTrack, kCanRewind);
        case StartupPopupKind::ServerError:
        case StartupPopupKind::BundleError:
            return factory.CreateRPCExceptionOrNull(texts.title, texts.button, std::move(callback), kTrack,
                                                    kCanRewind);
        case StartupPopupKind::Maintenance:
            return factory.CreateServiceExceptionOrNull(texts.title, texts.button, std::move(callback),
                                                        kTrack, kCanRewind);
        case StartupPopupKind::ForcedUpdate:
            return factory.CreateNotificationOrNull(texts.title, texts.button, std::move(callback), kTrack,
                                                    kCanRewind);
        case StartupPopupKind::Consent:
            return factory.CreatePrivacyPolicyOrNull(texts.title, texts.body, texts.button,
                                                     std::move(callback), kTrack, kCanRewind);
    }
    // Reached only by a value outside the listed kinds. It is treated like a factory that returned
    // null.
    return nullptr;
}

}  // namespace

StartupPopup OpenStartupPopup(engine::Engine& /*engine*/, StartupPopupKind kind, std::string title,
                              std::string body, std::string button, std::function<void()> onButton) {
    StartupPopup popup{kind, std::move(title), std::move(body), std::move(button), {}};
    // The texts have been moved into popup by now, so Create and the log line below read them from
    // there. An empty action is allowed, and the button then does nothing beyond what the dialog
    // itself does.
    PopupBase* opened = Create(kind, popup, [onButton = std::move(onButton)](PopupBase*) {
        if (onButton) onButton();
    });
    // On failure the texts are still returned but the popup member stays empty, and onButton will
    // not run because there is no button to press.
    if (opened == nullptr) {
        engine::LogError("startup popup could not be opened: " + popup.title);
        return popup;
    }
    opened->SetActiveExitButton(false);  // its one button is the only way on
    popup.popup = &opened->Owner();
    return popup;
}

// No particular popup is named, so the caller must make sure that its own is on top.
void CloseTopPopup() { Popup::PopupManager::Instance().DestroyPopup(); }

// The platform's Application service is preferred; without one the engine itself is asked to quit.
void QuitApp(engine::Engine& engine) {
    if (auto* app = engine.FindService<engine::Application>()) {
        app->Quit();
        return;
    }
    engine.RequestQuit();
}

}  // namespace Norvu::Module::CommonScene
