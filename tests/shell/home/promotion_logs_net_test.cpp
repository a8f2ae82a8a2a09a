#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/input_feed.h"
#include "services/server/server_manager.h"
#include "shell/home/home_popup_rules.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/loop_banner.h"
#include "shell/more_apps/more_app_list.h"
#include "shell/more_apps/more_app_page.h"
#include "shell/more_apps/promotion.h"
#include "shell/more_apps/side_ads.h"
#include "tests/shell/home/home_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

using Keys = Norvu::Module::CommonScene::HomePopupKeys;
using Fields = std::map<std::string, std::string>;

/// The promotions of the home screen played by taps against the stand-in: what its log paths
/// receive for each impression and tap, and the analytics entry of each tap.
class PromotionLogsTest : public HomeFixture {
protected:
    static std::string NowMs() {
        return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count());
    }
    /// Everything but the cross-promotion is marked shown; `crossPromotion` keeps it due.
    void OnlyDue(bool crossPromotion) {
        store_->SetString(Keys::NOTICE_TIME_KEY, NowMs());
        store_->SetString(std::string(Keys::AFFILIATE_RESET_TIME_KEY) + "event_1", "1767225600000");
        store_->SetString(std::string(Keys::AFFILIATE_LAST_SHOW_TIME) + "event_1", NowMs());
        if (!crossPromotion) {
            // Left unset, these two make the cross-promotion look new and so due.
            store_->SetString(Keys::POPUP_RESET_TIME_KEY, "1767225600000");
            store_->SetString(Keys::POPUP_APPEAR_KEY, "1767225600000");
        }
    }
    /// The log requests to `path` since the last call, each with the fields `expected` names.
    std::vector<Fields> Logged(const std::string& path, const Fields& expected) {
        // The service's list is read and not emptied, so repeated calls return the same requests
        // until ClearRequests is called.
        std::vector<Fields> seen;
        for (const auto& request : service_.Requests()) {
            if (request.path != path)
                continue;
            Fields fields;
            // The values in `expected` are not compared here, just its keys are used. With no keys
            // a request becomes an empty map, which is enough to count requests.
            for (const auto& [key, value] : expected)
                fields[key] = request.Field(key);
            seen.push_back(fields);
        }
        return seen;
    }
    /// Taps `element` and waits for the log request it causes at `path`.
    void TapAndExpect(ChildPlayer& child, const engine::Object& element, const std::string& path,
                      const Fields& expected, const std::string& analyticsEntry) {
        // Drops earlier log requests, which would otherwise end the wait at once and spoil the
        // comparison.
        service_.ClearRequests();
        ASSERT_TRUE(child.TapUi(element)) << element.Name();
        ASSERT_TRUE(RunUntil([&] { return !Logged(path, expected).empty(); }, 5)) << path;
        EXPECT_EQ(Logged(path, expected), std::vector<Fields>{expected}) << element.Name();
        if (!analyticsEntry.empty())
            EXPECT_TRUE(RunUntil([&] { return EventLogged("game_entry_" + analyticsEntry); }, 2))
                << analyticsEntry;
    }

    static constexpr const char* kShow = "/rpc/mobile/advertise/show";
    static constexpr const char* kClick = "/rpc/mobile/advertise/click";
};

Fields Flags(const char* home, const char* list, const char* banner, const char* popup,
             const char* packageKey, const std::string& package) {
    // The last key differs by path: popup_package for an impression, click_package for a tap.
    return {{"home", home}, {"list", list}, {"banner", banner}, {"popup", popup}, {packageKey, package}};
}

TEST_F(PromotionLogsTest, TheColumnAndTheMoreAppsPageLogEachImpressionAndTap) {
    ASSERT_TRUE(FetchInit());
    OnlyDue(false);
    // FetchInit's success is what makes initResponse non-null here.
    const auto& data = *Norvu::Module::Server::ServerManager::Instance().initResponse->data;
    // The column shows the other apps in this same order, so a tap on its first entry must log
    // this package.
    const std::string firstApp = MoreApp::OtherApps(data.apps).at(0).package_name;
    StartHome();
    // The chain's last step frees the screen, so no popup lies over the column when it is tapped.
    ASSERT_TRUE(RunUntil([&] { return !Home()->hiddenBlock->ActiveSelf(); }));
    // No fields are named, so an impression of whatever kind ends the wait; the full comparison
    // follows.
    ASSERT_TRUE(RunUntil([&] { return !Logged(kShow, {}).empty(); }, 5));
    EXPECT_EQ(Logged(kShow, Flags("1", "0", "0", "0", "popup_package", "")),
              std::vector<Fields>{Flags("1", "0", "0", "0", "popup_package", "")})
        << "one impression of the column";

    ChildPlayer child(engine_);
    MoreApp::SideAds& column = *Home()->sideAds;
    TapAndExpect(child, column.apps.at(0)->Owner(), kClick,
                 Flags("1", "0", "0", "0", "click_package", firstApp), "home_ad_app");
    // This button has no app behind it and logs a fixed word in the package field.
    TapAndExpect(child, column.youtube->Owner(), kClick,
                 Flags("1", "0", "0", "0", "click_package", "youtube"), "home_ad_youtube");

    // The page: one impression of the list, one of the list with its banners, then taps.
    service_.ClearRequests();
    ASSERT_TRUE(child.TapUi(column.moreApp->Owner()));
    MoreApp::MoreAppPage& page = *column.moreAppPage;
    // Two requests of whatever kind end the wait, and the comparison below tells them apart.
    ASSERT_TRUE(RunUntil([&] { return Logged(kShow, {}).size() >= 2; }, 5));
    std::vector<Fields> shows = Logged(kShow, Flags("0", "1", "0", "0", "popup_package", ""));
    // Maps compare key by key in alphabetical order, so banner decides: the entry with banner 0
    // sorts before the one with banner 1.
    std::sort(shows.begin(), shows.end());  // sent in one frame, they may arrive in either order
    EXPECT_EQ(shows, (std::vector<Fields>{Flags("0", "1", "0", "0", "popup_package", ""),
                                          Flags("0", "1", "1", "0", "popup_package", "")}));
    engine_.Step(5);
    // The entry's object is named after its package, which is what the tap must log.
    const engine::Object& entry = page.appList->appList.at(0)->Owner();
    TapAndExpect(child, entry, kClick, Flags("0", "1", "0", "0", "click_package", entry.Name()),
                 "moreapp_list");
    // The banners come with the page's own response, which has arrived by now, since an impression
    // with banners was logged.
    const std::string banner =
        MoreApp::OtherApps(Norvu::Module::Server::ServerManager::Instance().moreAppResponse->data->banners)
            .at(0)
            .package_name;
    // The carousel keeps banners on both sides; the one in the middle is the first.
    const engine::Object* shown = nullptr;
    for (const auto& rect : page.loopBanner->bannerList) {
        const auto at = ChildPlayer::UiScreenPoint(rect->Owner());
        // The screen is 1280 wide with its middle at 640, so this accepts the middle half; a
        // banner without a screen point is passed over.
        if (at && at->x > 320 && at->x < 960)
            shown = &rect->Owner();
    }
    ASSERT_NE(shown, nullptr);
    // A banner tap sets banner alone, though the impression of the page with its banners sets both
    // list and banner.
    TapAndExpect(child, *shown, kClick, Flags("0", "0", "1", "0", "click_package", banner), "moreapp_banner");
}

TEST_F(PromotionLogsTest, TheCrossPromotionLogsItsImpressionAndItsTap) {
    ASSERT_TRUE(FetchInit());
    OnlyDue(true);
    // Cleared after the init request and before the scene loads, so the column's and the popup's
    // impressions are both counted from here.
    service_.ClearRequests();
    StartHome();
    ASSERT_TRUE(RunUntilPopup("Advertisement"));
    // The stand-in lists its lowest view order first, which the rotation starts with.
    const std::string package =
        Norvu::Module::Server::ServerManager::Instance().initResponse->data->popup.at(0).package_name;
    ASSERT_TRUE(RunUntil([&] { return Logged(kShow, {}).size() >= 2; }, 5));
    EXPECT_EQ(Logged(kShow, Flags("", "", "", "", "popup_package", "")).size(), 2u);
    // The column logs first and the popup when it opens, so the last request received is the
    // popup's and carries its package.
    EXPECT_EQ(Logged(kShow, Flags("0", "0", "0", "1", "popup_package", package)).back(),
              Flags("0", "0", "0", "1", "popup_package", package))
        << "after the column's, the popup's own impression";

    service_.ClearRequests();
    TapTopButton();
    const Fields click = Flags("0", "0", "0", "1", "click_package", package);
    ASSERT_TRUE(RunUntil([&] { return !Logged(kClick, click).empty(); }, 5));
    EXPECT_EQ(Logged(kClick, click), std::vector<Fields>{click});
    EXPECT_TRUE(EventLogged("game_entry_popup_store"));
    // The one tap has three effects: the click log, the analytics entry and a single app page
    // opened through the host.
    EXPECT_EQ(host_->CallsTo("showAppPage").size(), 1u);
}

}  // namespace
}  // namespace lumeko::testing
