/*
 * Sets up the platform services that RunGame needs before it loads a scene. The Application comes
 * first, built from the --set settings, because the preference store, the analytics folder and the
 * native host's identity are all read from it.
 */
#include "app/platform_setup.h"

#include <memory>

#include "engine/assets/pack_delivery.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/host/desktop_host.h"
#include "engine/host/native_bridge.h"
#include "engine/platform/analytics.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/preference_store.h"

namespace app {

void InstallPlatform(engine::Engine& engine, const Args& args) {
    // Packs are built next to the program (scripts/make-packs): the streaming ones ship with
    // the app, the store ones are what the delivery stand-in hands out.
    engine::ApplicationSettings settings;
    // The path is joined from adjacent literals, so LUMEKO_PACKS_DIR must be defined as a string
    // literal.
    settings.streamingAssetsPath = LUMEKO_PACKS_DIR "/streaming";
    settings.ApplyArguments(args.settings);
    auto& application = engine.SetService(std::make_unique<engine::Application>(engine, settings));

    engine.SetService(std::make_unique<engine::PreferenceStore>(
        engine::PreferenceStore::DefaultFile(application.PersistentDataPath())));

    engine::AudioSettings audio;
    // This follows the argument, not the window's real state: a windowed run whose window failed
    // to open still asks for Auto.
    audio.backend = args.headless ? engine::AudioBackend::Null : engine::AudioBackend::Auto;
    engine::AudioSystem::Install(engine, audio);

    engine.SetService(std::make_unique<engine::AnalyticsBackend>(
        engine::AnalyticsSettings::InFolder(application.PersistentDataPath())));
    engine::HttpClient::Install(engine);
    engine::LocalPackDelivery::Install(engine, LUMEKO_PACKS_DIR "/store");

    engine::DesktopHostSettings host;
    host.versionCode = application.VersionCode();
    host.appIdentifier = application.Identifier();
    engine::NativeBridge::Install(engine, std::make_unique<engine::DesktopHost>(engine, host));
}

}  // namespace app
