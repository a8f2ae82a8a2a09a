#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/pack.h"
#include "engine/assets/pack_delivery.h"
#include "engine/assets/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "framework/localize/localize_resource_manager.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine as a device of a chosen language: an Application (streaming folder and
/// persistent folder in a fresh temporary folder), a PreferenceStore, the data folder's
/// Resources and the local pack delivery over a store folder. Packs are built from
/// data/packs/src on demand.
class LocalizeFixture : public ::testing::Test {
protected:
    using Manager = Norvu::Module::Localize::LocalizeResourceManager;

    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    /// Boots the services; call once per test before the manager is used.
    void Boot(engine::SystemLanguage language, bool debugBuild = false, bool withDelivery = true) {
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("localize_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(Streaming());
        std::filesystem::create_directories(Store());
        engine::ApplicationSettings settings;
        settings.language = language;
        settings.debugBuild = debugBuild;
        settings.persistentDataPath = root_ / "persistent";
        settings.streamingAssetsPath = Streaming();
        app_ = &engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(root_ / "persistent" / "prefs.db"));
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        if (withDelivery) delivery_ = &engine::LocalPackDelivery::Install(*engine_, Store());
    }

    std::filesystem::path Streaming() const { return root_ / "streaming"; }
    std::filesystem::path Store() const { return root_ / "store"; }

    /// The shipped pack of that language, zipped into `folder` under `as` (default its own name).
    static void ShipPack(const std::string& language, const std::filesystem::path& folder, std::string as = {}) {
        std::map<std::string, std::vector<uint8_t>> entries;
        const auto source = std::filesystem::path(LUMEKO_SOURCE_DIR) / "data/packs/src" / language;
        for (const auto& file : std::filesystem::directory_iterator(source)) {
            std::ifstream in(file.path(), std::ios::binary);
            entries[file.path().filename().string()] =
                std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_TRUE(engine::WritePack(folder / (as.empty() ? language : as), entries));
    }
    /// A pack holding just these entries.
    static void WriteTablePack(const std::filesystem::path& file, const std::map<std::string, std::string>& texts) {
        std::map<std::string, std::vector<uint8_t>> entries;
        for (const auto& [name, text] : texts) entries[name] = std::vector<uint8_t>(text.begin(), text.end());
        ASSERT_TRUE(engine::WritePack(file, entries));
    }

    struct Outcome {
        bool success = false;
        std::shared_ptr<Norvu::Module::Localize::bundleRequestError> error;
        std::vector<float> progress;
        int calls = 0;
    };
    /// Runs LoadBundleProcess until it reports (at most `seconds`).
    Outcome LoadBundle(double seconds = 5) {
        auto outcome = std::make_shared<Outcome>();
        Manager::Instance().LoadBundleProcess([outcome](float p) { outcome->progress.push_back(p); },
                                              [outcome](bool ok, auto error) {
                                                  outcome->success = ok;
                                                  outcome->error = std::move(error);
                                                  ++outcome->calls;
                                              });
        for (double t = 0; outcome->calls == 0 && t < seconds && !engine_->QuitRequested(); t += TestEngine::kFrame)
            engine_.Step();
        engine_.Step(3);  // nothing more may come
        return *outcome;
    }

    TestEngine engine_;
    std::filesystem::path root_;
    engine::Application* app_ = nullptr;
    engine::PreferenceStore* store_ = nullptr;
    engine::LocalPackDelivery* delivery_ = nullptr;
};

}  // namespace lumeko::testing
