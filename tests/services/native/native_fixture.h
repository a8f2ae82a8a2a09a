#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/native_bridge.h"
#include "engine/host/scripted_host.h"
#include "engine/platform/application.h"
#include "services/native/android_manager.h"
#include "services/native/native_manager.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine with an Application (release build unless told) and the engine's native
/// bridge over a scripted host; the AndroidManager is made on first use.
class NativeFixture : public ::testing::Test {
protected:
    void SetUp() override { Install(false); }

    void Install(bool debugBuild) {
        engine::ApplicationSettings settings;
        settings.debugBuild = debugBuild;
        settings.persistentDataPath = ::testing::TempDir() + "native_fixture";
        auto& app = engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        app.SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv.back());
            return true;
        });
        auto host = std::make_unique<engine::ScriptedHost>();
        host_ = host.get();
        engine::NativeBridge::Install(*engine_, std::move(host));
        Norvu::Module::Native::NativeManager::BANNER_ID = "";
        Norvu::Module::Native::NativeManager::INTERSTITIAL_ID = "";
    }

    Norvu::Module::Native::AndroidManager& Manager() {
        return dynamic_cast<Norvu::Module::Native::AndroidManager&>(Norvu::Module::Native::NativeManager::NativeBridge());
    }
    /// Posts a plug-in message and runs the frame that delivers it.
    void Deliver(const std::string& method, const std::string& argument = "") {
        (void)Manager();  // the object the message goes to
        ASSERT_TRUE(host_->Post(method, argument));
        engine_.Step();
    }
    size_t CallCount(const std::string& method) const { return host_->CallsTo(method).size(); }

    TestEngine engine_;
    engine::ScriptedHost* host_ = nullptr;
    std::vector<std::string> launched_;
};

}  // namespace lumeko::testing
