#pragma once

namespace engine {
class Engine;
}

namespace Norvu::Module::CommonScene {

inline constexpr const char* kLogoSceneName = "1.Logo";
inline constexpr const char* kSplashSceneName = "2.Splash";
inline constexpr const char* kPrivacyPolicySceneName = "2.PrivacyPolicy";
/// Where the splash (and the consent scene) go on: the home screen.
inline constexpr const char* kSplashNextScene = "3.Home";

}  // namespace Norvu::Module::CommonScene

/// Registers "1.Logo", "2.Splash" and "2.PrivacyPolicy".
void RegisterStartupScenes(engine::Engine& engine);
