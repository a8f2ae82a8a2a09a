/*
 * Prepares an engine so that game scenes can load in isolation: services are installed first, then
 * the game's static state is reset, because statics outlive an engine within one process.
 */
#include "tests/support/game_device.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"

namespace lumeko::testing {

GameDevice::GameDevice(TestEngine& engine, const std::string& prefix) {
    engine->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
    engine::AudioSettings audio;
    audio.backend = engine::AudioBackend::Null;
    engine::AudioSystem::Install(*engine, audio);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string test = info != nullptr ? info->name() : "no_test";
    // The process id keeps parallel runs apart, and clearing the folder first drops leftovers
    // under a reused id.
    folder_ = std::filesystem::temp_directory_path() /
              ("lumeko_" + prefix + "_" + std::to_string(getpid()) + "_" + test);
    std::filesystem::remove_all(folder_);
    // The engine owns the store; store_ only borrows it.
    store_ = &engine->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
    DataMNG::ResetHandOverValues();
    CommonOwn::SCENE_LOADING = false;
}

GameDevice::~GameDevice() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace lumeko::testing
