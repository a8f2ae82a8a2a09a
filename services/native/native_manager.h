#pragma once

#include <string>
#include <string_view>

#include "engine/host/desktop_host.h"

namespace engine {
class Engine;
}

namespace Norvu::Module::Native {

class INativeMessageBridge;
class NativeEvent;

/// The ad network's published test unit ids for Android.
struct Constant {
    static constexpr std::string_view AOS_TEST_BANNER_ID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr std::string_view AOS_TEST_INTERSTITIAL_ID = "ca-app-pub-3940256099942544/1033173712";
};

/// The one access point of the native bridge. The bridge object "AndroidManager" is made on the
/// first use of NativeBridge() or NativeEvent() and kept across scene loads.
class NativeManager {
public:
    /// Settings filled by the app shell at start-up.
    static inline std::string APP_ID;
    static inline std::string BANNER_ID;
    static inline std::string INTERSTITIAL_ID;

    /// The bridge, made first when absent.
    static INativeMessageBridge& NativeBridge();
    /// The bridge's event side, made first when absent.
    static Native::NativeEvent& NativeEvent();
    /// Makes the object "AndroidManager" with its AndroidManager in the current engine.
    static void Init();

    /// The banner unit id in use: BANNER_ID, or the test id in debug builds or when it is empty.
    static std::string BannerUnitId();
    /// The same for the full-screen ad.
    static std::string InterstitialUnitId();

    /// Whether `url` may be handed to a viewer or opener: the engine's safe URL check (no
    /// Application service: refused). Logs a refusal.
    static bool IsSafeUrl(std::string_view url);
};

/// Desktop set-up in one call: installs the engine's native bridge over the desktop host that
/// plays the plug-in (links through the Application service's safe opener) unless the engine
/// has a bridge already, and lets rich-text links open through OpenWebView. Call once before
/// the first scene.
void InstallDesktop(engine::Engine& engine, engine::DesktopHostSettings settings = {});

}  // namespace Norvu::Module::Native
