#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/pack_delivery.h"
#include "engine/assets/resources.h"
#include "engine/host/native_bridge.h"
#include "engine/host/scripted_host.h"
#include "engine/platform/analytics.h"
#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/platform/preference_store.h"
#include "framework/localize/localize_desktop.h"
#include "services/server/server_manager.h"
#include "shell/popup/popup_templates.h"
#include "shell/startup/data_initializer.h"
#include "shell/startup/splash_scene.h"
#include "shell/startup/startup_scenes.h"
#include "tests/support/test_engine.h"
#include "tools/service/stand_in_service.h"

namespace lumeko::testing {

/// A release-build English device pointed at the stand-in service on a free loopback port: the
/// data folder, a fresh preference store, HTTP, the built language packs behind the local pack
/// delivery, analytics and a scripted host plug-in (version code 1). The start-up scenes are
/// registered with the popup templates, and the splash's next scene is a stub that counts arrivals.
class SplashFixture : public ::testing::Test {
protected:
    using SplashScene = Norvu::Module::CommonScene::SplashScene;
    using Step = SplashScene::Step;
    static constexpr const char* kUtil = "com.norvu.plugin.Util";
    static constexpr const char* kAdmob = "com.norvu.plugin.AdmobManager";

    void SetUp() override {
        ASSERT_TRUE(service_.Start(0)) << service_.Error();
        DataInitializer::ResetForNewProcess();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_splash_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        const std::filesystem::path packs = Norvu::Module::Localize::BuiltPacksFolder();

        InstallApplication(packs / "streaming");
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        engine::Resources::Install(*engine_, std::string(LUMEKO_SOURCE_DIR) + "/data");
        client_ = &engine::HttpClient::Install(*engine_);
        delivery_ = &engine::LocalPackDelivery::Install(*engine_, packs / "store");
        engine::AnalyticsSettings analytics;
        analytics.checkDelaySeconds = 0;
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(analytics));
        auto host = std::make_unique<engine::ScriptedHost>();
        host_ = host.get();
        host_->Returns(kUtil, "getVersion", int32_t{1});
        host_->Returns(kAdmob, "isGdprSettingRequired", false);
        engine::NativeBridge::Install(*engine_, std::move(host));

        Norvu::Module::Popup::RegisterPopupTemplates(*engine_);
        RegisterStartupScenes(*engine_);
        engine_->RegisterScene(Norvu::Module::CommonScene::kSplashNextScene,
                               [this](engine::Scene&) { ++arrivals_; });
    }
    void TearDown() override {
        service_.Stop();
        DataInitializer::ResetForNewProcess();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    /// The app facts of the device, with the packs it ships in `streaming`; opened links are recorded.
    void InstallApplication(const std::filesystem::path& streaming) {
        engine::ApplicationSettings settings;
        settings.serviceUrl = service_.BaseUrl();
        settings.language = engine::SystemLanguage::English;
        settings.debugBuild = false;
        settings.persistentDataPath = folder_ / "persistent";
        settings.streamingAssetsPath = streaming;
        app_ = &engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        app_->SetUrlLauncher([this](const std::vector<std::string>& argv) {
            opened_.push_back(argv.back());
            return true;
        });
    }

    void Scenario(const std::string& list) {
        lumeko::service::ServiceScenario scenario;
        std::string error;
        ASSERT_TRUE(lumeko::service::ApplyScenario(list, scenario, &error)) << error;
        service_.SetScenario(scenario);
    }

    /// Loads the splash and runs the frame that builds it.
    void StartSplash() { engine_.LoadNow(Norvu::Module::CommonScene::kSplashSceneName); }

    SplashScene* Splash() { return engine_->FindFirst<SplashScene>(); }
    double Now() { return engine_->Time().Time(); }

    /// Runs frames (letting network answers in) until `done` holds; false after `gameSeconds`
    /// of game time or about twenty seconds of real time.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        const double gameEnd = Now() + gameSeconds;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end || Now() > gameEnd) return false;
            client_->Wait(20);
            engine_.Step();
        }
        return true;
    }
    /// Runs until the splash stops at `step` (or has been left, for Step::Left).
    bool RunUntilStep(Step step, double gameSeconds = 30) {
        return RunUntil([&] {
            if (step == Step::Left) return arrivals_ > 0;
            return Splash() != nullptr && Splash()->CurrentStep() == step;
        }, gameSeconds);
    }

    bool EventLogged(const std::string& name) const {
        for (const std::string& line : analytics_->Events())
            if (line.find("\"" + name + "\"") != std::string::npos) return true;
        return false;
    }

    TestEngine engine_;
    lumeko::service::StandInService service_{LUMEKO_SERVICE_DATA_DIR};
    std::filesystem::path folder_;
    engine::Application* app_ = nullptr;
    engine::PreferenceStore* store_ = nullptr;
    engine::HttpClient* client_ = nullptr;
    engine::LocalPackDelivery* delivery_ = nullptr;
    engine::AnalyticsBackend* analytics_ = nullptr;
    engine::ScriptedHost* host_ = nullptr;
    std::vector<std::string> opened_;
    int arrivals_ = 0;
};

}  // namespace lumeko::testing
