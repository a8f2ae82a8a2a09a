/*
 * Checks the column of side buttons: which are shown for a given record, and what a click on them
 * asks of the host. Init takes the switches, the video link and the apps, and fills the slots from
 * the first one down. Clicks invoke the button's event directly, and the scripted host records the
 * store and video calls that follow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/promotion.h"
#include "shell/more_apps/side_ads.h"
#include "tests/shell/more_apps/more_apps_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Server::App;
using Norvu::Module::Server::UseMores;
using Norvu::Module::Server::Youtube;

class SideAdsTest : public MoreAppsFixture {
protected:
    // The base set-up comes first because it creates the canvas and the page that the column is
    // built on. The column gets five app slots.
    void SetUp() override {
        MoreAppsFixture::SetUp();
        ads_ = &MoreApp::BuildSideAds(canvas_->Owner(), *page_, 5);
    }
    static App AppOf(const std::string& package) {
        App app;
        app.package_name = package;
        return app;
    }
    std::vector<std::string> ShownSlots() const {
        std::vector<std::string> shown;
        for (const auto& slot : ads_->apps)
            shown.push_back(slot->Owner().ActiveSelf() ? "on" : "off");
        return shown;
    }
    void Click(engine::Object& object) { object.GetComponent<engine::Button>()->OnClick().Invoke(); }

    MoreApp::SideAds* ads_ = nullptr;
};

TEST_F(SideAdsTest, SwitchesAndAppsFillTheColumnInRecordOrder) {
    // The first switch governs the video button and is 0 here, so a valid link alone does not show
    // it. Four apps with the own one skipped fill three of the five slots without leaving a gap:
    // slot 1 holds "com.norvu.two", not the own app.
    ads_->Init(UseMores{0, 1, 1}, Youtube{"https://video.example/v", ""},
               {AppOf("com.norvu.one"), AppOf(kOwnApp), AppOf("com.norvu.two"), AppOf("com.norvu.three")});
    EXPECT_TRUE(ads_->Owner().ActiveSelf());
    EXPECT_TRUE(ads_->moreApp->Owner().ActiveSelf());
    EXPECT_FALSE(ads_->youtube->Owner().ActiveSelf()) << "youtube 0: no video button";
    EXPECT_EQ(ShownSlots(), (std::vector<std::string>{"on", "on", "on", "off", "off"}));

    Click(ads_->apps[1]->Owner());
    Click(ads_->apps[2]->Owner());
    EXPECT_EQ(StorePages(), (std::vector<std::string>{"com.norvu.two", "com.norvu.three"}))
        << "own app skipped";
}

TEST_F(SideAdsTest, NoSwitchesHideEverything) {
    ads_->Init(std::nullopt, std::nullopt, {AppOf("com.norvu.one")});
    EXPECT_FALSE(ads_->moreApp->Owner().ActiveSelf());
    EXPECT_FALSE(ads_->youtube->Owner().ActiveSelf());
    EXPECT_EQ(ShownSlots(), (std::vector<std::string>(5, "off")));
}

TEST_F(SideAdsTest, VideoButtonOpensTheLinkAndClicksReplaceEarlierOnes) {
    // Init may run again on the same column. If it added its listener without removing the earlier
    // one, a single click would make two calls.
    ads_->Init(UseMores{1, 0, 0}, Youtube{"https://video.example/first", ""}, {});
    ads_->Init(UseMores{1, 0, 0}, Youtube{"https://video.example/second", ""}, {});
    ASSERT_TRUE(ads_->youtube->Owner().ActiveSelf());
    Click(ads_->youtube->Owner());
    const auto calls = host_->CallsTo("showYoutube");
    ASSERT_EQ(calls.size(), 1u) << "one listener after two inits";
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "https://video.example/second");
}

TEST_F(SideAdsTest, PackagesThatAreNoPackageNamesAreNeverOpened) {
    ads_->Init(UseMores{0, 1, 0}, std::nullopt,
               {AppOf("com.norvu.ok"), AppOf("javascript:alert(1)"), AppOf("com.norvu.x&y=1")});
    // A bad package may be refused by hiding its slot or by ignoring the click. Clicking whatever
    // is visible accepts both, as long as the host hears of the good package alone.
    for (const auto& slot : ads_->apps) {
        if (slot->Owner().ActiveSelf())
            Click(slot->Owner());
    }
    EXPECT_EQ(StorePages(), (std::vector<std::string>{"com.norvu.ok"}));
}

}  // namespace
}  // namespace lumeko::testing
