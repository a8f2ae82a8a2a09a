/*
 * Registers the desktop services that localisation relies on, keeping those the engine already
 * has. The order matters: the preference file is placed under the application's data path, so the
 * application must exist first.
 */
#include "framework/localize/localize_desktop.h"

#include "engine/assets/pack_delivery.h"
#include "engine/core/engine.h"
#include "engine/platform/preference_store.h"

namespace Norvu::Module::Localize {

std::filesystem::path BuiltPacksFolder() { return LUMEKO_PACKS_DIR; }

void InstallDesktop(engine::Engine& engine, DesktopLocalizeSettings settings) {
    // Done first because both the streaming folder and the store folder below are derived from it.
    if (settings.packsFolder.empty()) settings.packsFolder = BuiltPacksFolder();
    auto* app = engine.FindService<engine::Application>();
    if (app == nullptr) {
        // The application settings count only when the application is created here; one registered
        // earlier keeps its own paths.
        if (settings.application.streamingAssetsPath.empty())
            settings.application.streamingAssetsPath = settings.packsFolder / "streaming";
        app = &engine.SetService(std::make_unique<engine::Application>(engine, settings.application));
    }
    if (engine.FindService<engine::PreferenceStore>() == nullptr)
        engine.SetService(std::make_unique<engine::PreferenceStore>(
            engine::PreferenceStore::DefaultFile(app->PersistentDataPath())));
    if (engine.FindService<engine::PackDelivery>() == nullptr)
        engine::LocalPackDelivery::Install(engine, settings.packsFolder / "store");
}

}  // namespace Norvu::Module::Localize
