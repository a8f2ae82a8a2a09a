#pragma once

namespace engine {
class Engine;
}

namespace Norvu::Module::CommonScene {

inline constexpr const char* kLogoSceneName = "1.Logo";
inline constexpr const char* kSplashSceneName = "2.Splash";
inline constexpr const char* kPrivacyPolicySceneName = "2.PrivacyPolicy";
/// Where the splash (and the consent scene) go on. The home scene "3.Home" belongs here; until
/// it is built the start goes straight to the house hub.
inline constexpr const char* kSplashNextScene = "contents_select";

}  // namespace Norvu::Module::CommonScene

/// Registers "1.Logo", "2.Splash" and "2.PrivacyPolicy".
void RegisterStartupScenes(engine::Engine& engine);
