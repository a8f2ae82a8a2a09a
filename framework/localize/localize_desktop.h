#pragma once

#include <filesystem>

#include "engine/platform/application.h"

namespace engine {
class Engine;
}

namespace Norvu::Module::Localize {

struct DesktopLocalizeSettings {
    /// Holds streaming/<pack> and store/<pack> as scripts/make-packs writes them. Empty: the
    /// packs the build made (<build>/packs).
    std::filesystem::path packsFolder;
    /// Used when the engine has no Application yet; an empty streaming path becomes
    /// <packsFolder>/streaming. "language=korean" here makes a Korean device.
    engine::ApplicationSettings application;
};

/// Desktop set-up of everything the language packs need, each only when the engine lacks it:
/// the Application, a PreferenceStore at its default file and the
/// local pack delivery serving <packsFolder>/store. Call once before the first scene; the splash
/// then runs LoadBundleProcess and LoadTextDataFromBundle("lumeko_text").
void InstallDesktop(engine::Engine& engine, DesktopLocalizeSettings settings = {});

/// The folder the build wrote its packs to.
std::filesystem::path BuiltPacksFolder();

}  // namespace Norvu::Module::Localize
