#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/platform/http.h"
#include "engine/ui/graphic.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_server_scene.h"
#include "tools/service/stand_in_service.h"

namespace lumeko::testing {
namespace {

// The sample against the stand-in on a free loopback port: the init answer, the icons from
// the image cache and the paging walk, drawn offscreen.
TEST_F(DevSceneTest, DevServerShowsTheInitRecordIconsAndPageCount) {
    lumeko::service::StandInService service(LUMEKO_SERVICE_DATA_DIR);
    // Port 0 lets the system pick a free port, so the base URL is read after the start.
    ASSERT_TRUE(service.Start(0)) << service.Error();
    engine::ApplicationSettings settings;
    settings.serviceUrl = service.BaseUrl();
    settings.persistentDataPath = ::testing::TempDir() + "dev_server_scene";
    // Clears what an earlier run stored, so the icons cannot come from an old cache.
    std::filesystem::remove_all(settings.persistentDataPath);
    engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
    auto& client = engine::HttpClient::Install(*engine_);

    // Set up before the scene loads so that its first request line is captured too.
    LogCapture log;
    Load(tools::RegisterDevServerScene, "dev_server");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The scene logs this mark with its page count once the walk is over. The limit is in real
    // time because the answers come over a socket and not from the engine's clock.
    while (!log.Contains("@: ") && std::chrono::steady_clock::now() < end) {
        client.Wait(20);
        engine_.Step();
    }
    // Further turns for downloads that are still under way when the page count is logged.
    for (int i = 0; i < 30; ++i) {
        client.Wait(5);
        engine_.Step();
    }
    EXPECT_TRUE(log.Contains("<color=blue>Request :</color> url:" + service.BaseUrl()));
    size_t pages = 0;
    // Counted on the service's side, so the number in the scene's log is checked against an
    // independent source.
    for (const auto& r : service.Requests()) pages += r.path == "/rpc/mobile/lumeko/main/more_app/v2/" ? 1 : 0;
    ASSERT_GT(pages, 1u) << "the stand-in's list is longer than one page of three";
    EXPECT_TRUE(log.Contains("@: " + std::to_string(pages)));

    int loaded = 0;
    for (int i = 0; i < 4; ++i) {
        auto* icon = engine_->Find("Icon " + std::to_string(i));
        ASSERT_NE(icon, nullptr);
        loaded += icon->GetComponent<engine::UiImage>()->GetSprite().Valid() ? 1 : 0;
    }
    EXPECT_EQ(loaded, 4) << "every app of the init record has its icon";

    engine::Image frame;
    ASSERT_TRUE(render_->ReadPixels(frame));
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render_->SaveScreenshot(std::string(dir) + "/dev_server.png"));
    }
    service.Stop();
}

}  // namespace
}  // namespace lumeko::testing
