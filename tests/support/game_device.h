#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/preference_store.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// What a game scene's test engine needs before a scene loads: Resources over the repository's
/// data/ folder, the null audio device, a fresh preference store in a temporary folder named
/// after `prefix`, the process and the running test (removed again with this object), the
/// loader's hand-over values reset and no scene load pending.
class GameDevice {
public:
    GameDevice(TestEngine& engine, const std::string& prefix);
    ~GameDevice();
    GameDevice(const GameDevice&) = delete;
    GameDevice& operator=(const GameDevice&) = delete;

    engine::PreferenceStore& Store() { return *store_; }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
};

}  // namespace lumeko::testing
