#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/image.h"
#include "engine/render/render_system.h"
#include "engine/ui/selectable.h"
#include "shell/home/home_popup_rules.h"
#include "shell/more_apps/loop_banner.h"
#include "shell/more_apps/more_app_list.h"
#include "shell/more_apps/more_app_page.h"
#include "shell/more_apps/side_ads.h"
#include "tests/shell/home/home_fixture.h"
#include "tests/support/display.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

using Keys = Norvu::Module::CommonScene::HomePopupKeys;

/// The home screen drawn offscreen at 1280 x 720 against the stand-in service.
class HomeSceneRenderTest : public HomeFixture {
protected:
    void SetUp() override {
        std::string why;
        // Checked first, so a machine without a display skips before the home fixture is set up.
        if (!EnsureDisplay(why))
            GTEST_SKIP() << why;
        HomeFixture::SetUp();
        // The renderer goes into an engine that is already set up. A failure here skips the test,
        // so render_ is set whenever a test body runs.
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    // Pixel at a canvas point (canvas units are screen pixels at 1280 x 720, y up from the bottom).
    static engine::Rgba8 At(const engine::Image& frame, int x, int y) {
        // Image rows count from the top: at a height of 720, canvas y 150 is row 569.
        return frame.At(x, frame.height - 1 - y);
    }

    engine::RenderSystem* render_ = nullptr;
};

TEST_F(HomeSceneRenderTest, TheTitleScreenAndTheMoreAppsPageShow) {
    ASSERT_TRUE(FetchInit());
    // The largest signed 64-bit time lies ahead of the present, so the time since that showing is
    // negative and no interval has passed.
    store_->SetString(Keys::NOTICE_TIME_KEY, "9223372036854775807");  // nothing due: a clean screen
    store_->SetString(std::string(Keys::AFFILIATE_RESET_TIME_KEY) + "event_1", "1767225600000");
    store_->SetString(std::string(Keys::AFFILIATE_LAST_SHOW_TIME) + "event_1", "9223372036854775807");
    store_->SetString(Keys::POPUP_RESET_TIME_KEY, "1767225600000");
    store_->SetString(Keys::POPUP_APPEAR_KEY, "1767225600000");
    StartHome();
    ASSERT_TRUE(RunUntil([&] { return Home()->sideAds->Owner().ActiveSelf(); }));
    engine_.StepSeconds(1.5);  // the fade-in
    engine::Image frame = ReadFrame(*render_, "home.png");
    const engine::Rgba8 play = At(frame, 540, 150);  // beside the white triangle
    EXPECT_GT(play.r, 200) << "the orange play button";
    EXPECT_LT(play.b, 120);
    const engine::Rgba8 sky = At(frame, 640, 690);
    EXPECT_GT(sky.b, 200) << "the sky behind the title";

    Home()->sideAds->moreApp->OnClick().Invoke();
    MoreApp::MoreAppPage& page = *Home()->sideAds->moreAppPage;
    // The page can be active while its first list is still loading, and the checks below need the
    // entries.
    ASSERT_TRUE(RunUntil([&] { return page.Owner().ActiveSelf() && !page.WaitingForFirstPage(); }));
    EXPECT_GT(page.appList->appList.size(), 0u);
    EXPECT_GT(page.loopBanner->bannerList.size(), 0u);
    // The carousel's empty frame is one pale colour; the banner's picture is a landscape.
    const auto bannerShown = [&] {
        const engine::Image shown = ReadFrame(*render_);
        // Canvas y 420 and 290 on the middle line: in the empty frame both have the one pale
        // colour and count as near, in the landscape they differ.
        return !Near(At(shown, 640, 720 - 90 - 210), At(shown, 640, 720 - 90 - 340), 10);
    };
    EXPECT_TRUE(RunUntil(bannerShown)) << "the banner's picture arrives";
    engine_.StepSeconds(0.5);
    frame = ReadFrame(*render_, "more_apps.png");
    const engine::Rgba8 banner = At(frame, 640, 720 - 90 - 210);
    const engine::Rgba8 margin = At(frame, 20, 720 - 90 - 210);
    EXPECT_FALSE(Near(banner, margin, 10)) << "a banner covers the middle of the carousel";
}

TEST_F(HomeSceneRenderTest, TheStartUpPopupsShowTheServicesPictures) {
    ASSERT_TRUE(FetchInit());
    StartHome();
    ASSERT_TRUE(RunUntilPopup("SimpleOneButton"));
    engine_.StepSeconds(0.5);  // the scale-in
    ReadFrame(*render_, "home_notice.png");
    TapTopButton();
    // The event's present and the cross-promotion's character, drawn by the stand-in at 800 x 600.
    for (const char* kind : {"Affiliate", "Advertisement"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(RunUntilPopup(kind));
        engine_.StepSeconds(0.5);
        const engine::Image frame = ReadFrame(*render_, std::string("home_") + kind + ".png");
        // Offsets from the centre (640, 360). At 800 x 600, 250 is inside half the height of 300
        // and 350 inside half the width of 400, so both points fall on the picture.
        const engine::Rgba8 sky = At(frame, 640, 360 + 250);
        const engine::Rgba8 ground = At(frame, 640 - 350, 360 - 250);
        EXPECT_FALSE(Near(sky, ground, 30)) << "a drawn picture: sky at the top, hills at the bottom";
        EXPECT_GT(ground.g, ground.r + 40) << "green hills";
        TapTopButton();
    }
}

}  // namespace
}  // namespace lumeko::testing
