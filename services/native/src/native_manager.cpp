/*
 * Gives access to one AndroidManager, held by a handle and created on first use. The two accessors
 * return that same object through different interfaces, and a null handle makes either of them run
 * Init. Links tapped in text come back through the bridge accessor to open a web view. The file
 * also chooses ad unit ids and vets addresses before they are opened.
 */
#include "services/native/native_manager.h"

#include "engine/core/engine.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/host/native_bridge.h"
#include "engine/platform/application.h"
#include "framework/text/text_hyper_link.h"
#include "services/native/android_manager.h"

namespace Norvu::Module::Native {

namespace {

// Handles, not pointers: a bridge object of an engine that has ended resolves to null.
engine::Ref<AndroidManager> bridgeObject;

bool IsDebugBuild() {
    if (engine::Engine::HasCurrent())
        if (auto* app = engine::Engine::Current().FindService<engine::Application>()) return app->IsDebugBuild();
    return engine::ApplicationSettings::DebugBuildDefault();
}

// The configured id is used only in a non-debug build and when it is not empty; every other case
// gets the test id.
std::string UnitId(const std::string& configured, std::string_view testId) {
    return IsDebugBuild() || configured.empty() ? std::string(testId) : configured;
}

void OpenLinkInWebView(std::string_view id) { NativeManager::NativeBridge().OpenWebView(std::string(id)); }

}  // namespace

// Needs a current engine. Each call creates another object and points the handle at it, which is
// why the accessors call it only when the handle is null.
void NativeManager::Init() {
    engine::Engine& engine = engine::Engine::Current();
    engine::Object& object = engine.CreateObject(std::string(engine::kNativeMessageTarget));
    engine.KeepAcrossLoads(object);
    AndroidManager& manager = object.AddComponent<AndroidManager>();
    engine.CreateNow(manager);
    bridgeObject = &manager;
    Text::TextHyperLink::SetLinkOpener(OpenLinkInWebView);
}

INativeMessageBridge& NativeManager::NativeBridge() {
    if (!bridgeObject) Init();
    return *bridgeObject;
}

NativeEvent& NativeManager::NativeEvent() {
    if (!bridgeObject) Init();
    return *bridgeObject;
}

std::string NativeManager::BannerUnitId() { return UnitId(BANNER_ID, Constant::AOS_TEST_BANNER_ID); }

std::string NativeManager::InterstitialUnitId() {
    return UnitId(INTERSTITIAL_ID, Constant::AOS_TEST_INTERSTITIAL_ID);
}

bool NativeManager::IsSafeUrl(std::string_view url) {
    auto* app = engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<engine::Application>() : nullptr;
    // Without an engine or an Application service nothing can vouch for the address, so it is
    // refused.
    if (app != nullptr && app->IsOpenableUrl(url)) return true;
    engine::LogError("native: refused the link '" + std::string(url) + "'");
    return false;
}

void InstallDesktop(engine::Engine& engine, engine::DesktopHostSettings settings) {
    // A bridge that is already installed stays, and the settings passed in are then unused. The
    // link opener is set either way.
    if (engine.FindService<engine::NativeBridge>() == nullptr)
        engine::NativeBridge::Install(engine, std::make_unique<engine::DesktopHost>(engine, std::move(settings)));
    Text::TextHyperLink::SetLinkOpener(OpenLinkInWebView);
}

}  // namespace Norvu::Module::Native
