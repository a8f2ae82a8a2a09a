#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "services/server/server_manager.h"
#include "tests/support/test_engine.h"
#include "tools/service/stand_in_service.h"

namespace lumeko::testing {

/// A headless engine with an Application pointed at the stand-in service on a free loopback
/// port and the engine's HttpClient; the ServerManager is made on first use.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service_.Start(0)) << service_.Error();
        std::filesystem::remove_all(Folder());  // no cache files of an earlier run
        Install({});
    }
    void TearDown() override {
        Norvu::Module::Server::ServerManager::REQUEST_TIMEOUT_SECONDS = 15;
        service_.Stop();
    }

    /// (Re)installs the app facts; `serviceUrl` empty points at the stand-in.
    void Install(engine::ApplicationSettings settings) {
        if (settings.serviceUrl.empty()) settings.serviceUrl = service_.BaseUrl();
        settings.persistentDataPath = Folder();
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        if (client_ == nullptr) client_ = &engine::HttpClient::Install(*engine_);
    }

    static std::filesystem::path Folder() { return ::testing::TempDir() + "server_fixture"; }

    Norvu::Module::Server::ServerManager& Server() { return Norvu::Module::Server::ServerManager::Instance(); }

    /// Runs frames until `done` holds or about ten seconds of real time have passed.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            client_->Wait(20);
            engine_.Step();
        }
        return true;
    }

    TestEngine engine_;
    engine::HttpClient* client_ = nullptr;
    lumeko::service::StandInService service_{LUMEKO_SERVICE_DATA_DIR};
};

}  // namespace lumeko::testing
