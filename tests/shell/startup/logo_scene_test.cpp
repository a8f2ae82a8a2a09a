/*
 * Tests the logo scene and the data initializer against a scripted host, which answers plug-in
 * calls, records them and posts messages back. Most tests load a small "logo" scene built in SetUp
 * that leaves for a stub counting arrivals. The scene leaves when the host posts the end of the
 * intro video, so the tests decide that moment through Post. The last test loads the product's own
 * registration instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/host/native_bridge.h"
#include "engine/host/scripted_host.h"
#include "engine/input/input.h"
#include "engine/platform/analytics.h"
#include "engine/platform/application.h"
#include "services/native/native_event.h"
#include "services/native/native_manager.h"
#include "services/server/server_manager.h"
#include "shell/startup/data_initializer.h"
#include "shell/startup/logo_scene.h"
#include "shell/startup/startup_scenes.h"
#include "tests/support/test_engine.h"

namespace {

using Norvu::Module::CommonScene::LogoScene;
using Norvu::Module::Server::ServerManager;

constexpr const char* kUtil = "com.norvu.plugin.Util";

class LogoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Whether the initializer has run is remembered outside the engine. Without this reset, an
        // earlier test would stop it from reading the version code again.
        DataInitializer::ResetForNewProcess();
        engine::ApplicationSettings settings;
        settings.persistentDataPath = ::testing::TempDir() + "logo_scene_test";
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        engine::AnalyticsSettings analytics;
        // The delay keeps the analytics check unfinished while the logo scene starts, which the
        // test of the dropped entry event relies on.
        analytics.checkDelaySeconds = 0.25;
        analytics_ = &engine_->SetService(std::make_unique<engine::AnalyticsBackend>(analytics));
        input_ = &engine::Input::Install(*engine_);
        auto host = std::make_unique<engine::ScriptedHost>();
        // The pointer is taken before ownership moves to the bridge, so tests can still script the
        // host and inspect its calls.
        host_ = host.get();
        host_->Returns(kUtil, "getVersion", int32_t{42});
        engine::NativeBridge::Install(*engine_, std::move(host));

        // The logo as the product builds it, but leaving for a scene that only counts arrivals.
        engine_->RegisterScene("logo", [](engine::Scene& scene) {
            scene.CreateObject("DataInitializer").AddComponent<DataInitializer>();
            scene.CreateObject("LogoScene").AddComponent<LogoScene>().nextScene = "after_logo";
        });
        engine_->RegisterScene("after_logo", [this](engine::Scene&) { ++arrivals_; });
    }
    void TearDown() override { DataInitializer::ResetForNewProcess(); }

    // Posts a host message and runs one frame so that its effects can be checked straight away. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Post(const std::string& method) {
        ASSERT_TRUE(host_->Post(method, ""));
        engine_.Step();
    }

    lumeko::testing::TestEngine engine_;
    engine::ScriptedHost* host_ = nullptr;
    engine::AnalyticsBackend* analytics_ = nullptr;
    engine::Input* input_ = nullptr;
    int arrivals_ = 0;
};

TEST_F(LogoSceneTest, TheInitializerRunsOncePerProcessHoweverOftenItsSceneLoads) {
    // Multi-touch starts out enabled, so finding it off after the load shows that the initializer
    // turned it off.
    ASSERT_TRUE(input_->MultiTouchEnabled());
    engine_.LoadNow("logo");
    EXPECT_TRUE(DataInitializer::IsInitialized());
    EXPECT_FALSE(input_->MultiTouchEnabled());
    EXPECT_EQ(ServerManager::Instance().VersionCode, 42);
    EXPECT_EQ(host_->CallsTo("getVersion").size(), 1u);

    // A later visit reads nothing again: the version code stays what the first one read.
    input_->SetMultiTouchEnabled(true);
    host_->Returns(kUtil, "getVersion", int32_t{43});
    engine_.LoadNow("after_logo");
    engine_.LoadNow("logo");
    EXPECT_EQ(ServerManager::Instance().VersionCode, 42);
    EXPECT_EQ(host_->CallsTo("getVersion").size(), 1u);
    EXPECT_TRUE(input_->MultiTouchEnabled());
}

TEST_F(LogoSceneTest, WithoutTheHostPluginTheVersionCodeIsZero) {
    // The answer of 42 scripted in SetUp no longer counts once the whole class is missing, and the
    // version code falls back to zero.
    host_->SetMissing(kUtil);
    engine_.LoadNow("logo");
    EXPECT_EQ(ServerManager::Instance().VersionCode, 0);
}

TEST_F(LogoSceneTest, StartsAnalyticsAsksForTheVideoAndLeavesOnlyWhenItEnds) {
    engine_.LoadNow("logo");
    engine_.Step();  // start hooks
    EXPECT_EQ(host_->CallsTo("showIntroVideo").size(), 1u);
    // The dependency check has only just started: the entry event is dropped, not queued.
    engine_.StepSeconds(1);
    for (const std::string& event : analytics_->Events())
        EXPECT_EQ(event.find("game_entry_Norvu_logo"), std::string::npos) << event;

    // Half a minute without an end message must leave the logo in place, since the host's message
    // is the only way out tested here.
    engine_.StepSeconds(30);  // no time-out, no skip
    EXPECT_EQ(engine_->ActiveSceneName(), "logo");
    EXPECT_EQ(arrivals_, 0);

    Post("OnIntroVideoFinished");
    EXPECT_EQ(engine_->ActiveSceneName(), "after_logo");
    EXPECT_EQ(arrivals_, 1);
}

TEST_F(LogoSceneTest, AnEndMessageAfterTheSceneWasLeftReachesNoListener) {
    engine_.LoadNow("logo");
    engine_.Step();
    auto& events = Norvu::Module::Native::NativeManager::NativeEvent();
    // The scene subscribes in its start hook, which is why a frame has to run after the load
    // before the count is one.
    EXPECT_EQ(events.introVideoEvent.ListenerCount(), 1);
    Post("OnIntroVideoFinished");
    ASSERT_EQ(arrivals_, 1);
    // The event is reached through a static accessor and does not go away with the scene, so the
    // scene must take its listener off when it is left.
    EXPECT_EQ(events.introVideoEvent.ListenerCount(), 0);

    Post("OnIntroVideoFinished");
    engine_.Step(2);
    EXPECT_EQ(arrivals_, 1) << "no second load";
    EXPECT_EQ(engine_->ActiveSceneName(), "after_logo");
}

TEST_F(LogoSceneTest, TheProductLogoCarriesTheInitializerAndGoesOnToTheSplash) {
    // Here the product's registration is used in place of the small scene from SetUp, so the
    // wiring itself is under test.
    RegisterStartupScenes(*engine_);
    engine_.LoadNow(Norvu::Module::CommonScene::kLogoSceneName);
    auto* logo = engine_->FindFirst<LogoScene>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->nextScene, Norvu::Module::CommonScene::kSplashSceneName);
    EXPECT_NE(engine_->FindFirst<DataInitializer>(), nullptr);
    EXPECT_TRUE(DataInitializer::IsInitialized());
}

}  // namespace
