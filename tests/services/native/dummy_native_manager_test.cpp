/*
 * Checks the two ways to run without Android plug-ins: the dummy manager, which answers by itself,
 * and the desktop host installed behind the normal native bridge. Both have to end the intro
 * through a listener in a later frame, and both hand web pages to the Application's url launcher,
 * which the tests replace with a recorder.
 */
#include <gtest/gtest.h>

#include "engine/host/desktop_host.h"
#include "services/native/dummy_native_manager.h"
#include "tests/services/native/native_fixture.h"

namespace {

class DummyNativeManagerTest : public lumeko::testing::NativeFixture {
protected:
    // Each call makes another object with its own component, so a test calls this once and keeps
    // the reference.
    Norvu::Module::Native::DummyNativeManager& Dummy() {
        auto& object = engine_->CreateObject("dummy");
        auto& dummy = object.AddComponent<Norvu::Module::Native::DummyNativeManager>();
        engine_->CreateNow(dummy);
        return dummy;
    }
};

TEST_F(DummyNativeManagerTest, InterstitialClosesAtOnceAndIntroEndsInTheNextFrame) {
    auto& dummy = Dummy();
    int closed = 0;
    dummy.InterstitialAd("whatever", [&] { ++closed; });
    EXPECT_EQ(closed, 1);
    int finished = 0;
    dummy.AddIntroVideoListener([&] { ++finished; });
    dummy.ShowIntroVideo();
    EXPECT_EQ(finished, 0);
    engine_.Step();
    EXPECT_EQ(finished, 1);
}

TEST_F(DummyNativeManagerTest, WebViewOpensOnlySafeLinksWithTheSystemOpener) {
    auto& dummy = Dummy();
    dummy.OpenWebView("javascript:alert(1)");
    EXPECT_TRUE(launched_.empty());
    dummy.OpenWebView("https://www.norvu.com/terms");
    EXPECT_EQ(launched_, (std::vector<std::string>{"https://www.norvu.com/terms"}));
    dummy._bannerPixelHeight = 90;
    EXPECT_EQ(dummy.GetBannerHeight(), 90);
    // The view size is ignored here; the Android manager's formula would turn 90 pixels into 2 *
    // 3.6 * 90 / 720 = 0.9.
    EXPECT_EQ(dummy.GetBannerHeight(3.6f, 720), 90) << "unscaled";
}

TEST(NativeDesktop, TheDesktopHostPlaysTheIntroAndOpensPagesThroughTheSafeOpener) {
    lumeko::testing::TestEngine engine;
    engine::ApplicationSettings settings;
    settings.persistentDataPath = ::testing::TempDir() + "native_desktop";
    auto& app = engine->SetService(std::make_unique<engine::Application>(*engine, settings));
    std::vector<std::string> opened;
    app.SetUrlLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    Norvu::Module::Native::InstallDesktop(*engine, {.versionCode = 7, .introVideoSeconds = 0.5});
    auto& bridge = Norvu::Module::Native::NativeManager::NativeBridge();
    EXPECT_EQ(bridge.GetVersionCode(), 7);
    int finished = 0;
    Norvu::Module::Native::NativeManager::NativeEvent().AddIntroVideoListener([&] { ++finished; });
    bridge.ShowIntroVideo();
    // The intro lasts 0.5 seconds: after 0.3 it is still running, and after 0.3 + 0.4 = 0.7 it has
    // ended once.
    engine.StepSeconds(0.3);
    EXPECT_EQ(finished, 0);
    engine.StepSeconds(0.4);
    EXPECT_EQ(finished, 1);
    bridge.OpenWebView("https://www.norvu.com/privacy");
    bridge.OpenWebView("javascript:alert(1)");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.norvu.com/privacy"}));
}

}  // namespace
