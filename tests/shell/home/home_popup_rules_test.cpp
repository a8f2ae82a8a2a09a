/*
 * Tests the rules that decide which start-up popups are due, without a scene or a service. A test
 * hands a rule plain records and a time of its own choosing, and the answer depends on those and
 * on the marks kept in a preference store. Showing a popup takes two calls, one that asks and one
 * that marks, and several tests ask again after the mark. Some of the asking calls write to the
 * store too, so the order of the expectations matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "shell/home/home_popup_rules.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

namespace Home = Norvu::Module::CommonScene;
using Keys = Home::HomePopupKeys;
using Norvu::Module::Server::AffiliateEvent;
using Norvu::Module::Server::NoticeInfo;
using Norvu::Module::Server::Popup;

class HomePopupRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto file = std::filesystem::path(::testing::TempDir()) / "home_popup_rules.db";
        // The file has one fixed path, so marks left by the test before would decide this one's
        // answers if it stayed.
        std::filesystem::remove(file);
        store_ = std::make_unique<engine::PreferenceStore>(file);
        engine::ApplicationSettings settings;
        // The round-robin test lists an entry with this same package and expects it to be dropped
        // as the app itself.
        settings.identifier = "com.norvu.lumeko";
        settings.persistentDataPath = ::testing::TempDir() + "home_popup_rules";
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
    }
    static Popup Entry(int viewOrder, std::string package, int64_t fixDate = 100) {
        Popup entry;
        entry.view_order = viewOrder;
        entry.package_name = std::move(package);
        entry.fix_date = fixDate;
        return entry;
    }

    TestEngine engine_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

// Shown at 5000 with an interval of 1000: at 6000 the difference is 1000, which is not more than
// the interval, and at 6001 it is 1001.
TEST_F(HomePopupRulesTest, NoticeIsDueOnceMoreThanItsIntervalHasPassed) {
    const NoticeInfo notice{"n1", "Hello", 1000};
    EXPECT_TRUE(Home::IsShowNoticePopup(*store_, notice, 5000)) << "never shown: due at once";
    Home::MarkNoticeShown(*store_, 5000);
    EXPECT_EQ(store_->GetString(Keys::NOTICE_TIME_KEY), "5000");
    EXPECT_FALSE(Home::IsShowNoticePopup(*store_, notice, 6000)) << "exactly the interval is not due";
    EXPECT_TRUE(Home::IsShowNoticePopup(*store_, notice, 6001));
    // Interval 0 and a showing long past would make this notice due, so the empty key alone holds
    // it back.
    EXPECT_FALSE(Home::IsShowNoticePopup(*store_, NoticeInfo{"", "Hello", 0}, 100000)) << "no key, no notice";
    store_->SetString(Keys::NOTICE_TIME_KEY, "not a number");
    EXPECT_TRUE(Home::IsShowNoticePopup(*store_, notice, 1001)) << "an unreadable time counts as never shown";
}

TEST_F(HomePopupRulesTest, StoredNumbersThatDoNotParseCountAsAbsent) {
    // The ways to fail: nothing, letters after or before the digits, more than 64 bits hold, a
    // leading space. A parser that stopped at the first letter would give 12 for "12x" instead of
    // the fallback.
    for (const char* bad : {"", "12x", "x12", "99999999999999999999", " 5"}) {
        store_->SetString("k", bad);
        EXPECT_EQ(Home::StoredNumber(*store_, "k", -7), -7) << bad;
    }
    store_->SetString("k", "-42");
    EXPECT_EQ(Home::StoredNumber(*store_, "k", 0), -42);
    EXPECT_EQ(Home::StoredNumber(*store_, "absent", 3), 3);
}

TEST_F(HomePopupRulesTest, AffiliateEventsAreDueOnANewFixDateOrAfterTheirInterval) {
    AffiliateEvent event;
    event.tbl_key = "e1";
    event.interval = 60000;
    event.fix_date = 20260101;
    // Holds the event by reference, so the fix date changed below reaches the later calls.
    auto due = [&](int64_t now) { return Home::GetShowAffiliateList(*store_, {event}, now).size(); };

    EXPECT_EQ(due(1000000), 1u) << "first time: a new fix date";
    Home::MarkAffiliateShown(*store_, event, 1000000);
    EXPECT_EQ(due(1000000 + 60000), 0u) << "exactly the interval";
    EXPECT_EQ(due(1000000 + 60001), 1u);
    Home::MarkAffiliateShown(*store_, event, 2000000);
    event.fix_date = 20260202;
    EXPECT_EQ(due(2000000 + 60), 1u) << "a new fix date shows even a minute after the last showing";
    // The list call itself dropped the key on seeing the new fix date, and it keeps that date: the
    // same call made again right after finds nothing due.
    EXPECT_FALSE(store_->HasKey(std::string(Keys::AFFILIATE_LAST_SHOW_TIME) + "e1"))
        << "its last showing is forgotten";
    EXPECT_EQ(due(2000000 + 60), 0u) << "a missing last showing counts as now";
}

TEST_F(HomePopupRulesTest, DueAffiliateEventsKeepTheirOrder) {
    std::vector<AffiliateEvent> events(3);
    for (int i = 0; i < 3; ++i)
        events[static_cast<size_t>(i)].tbl_key = "e" + std::to_string(i);
    const auto due = Home::GetShowAffiliateList(*store_, events, 10);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].tbl_key + due[1].tbl_key + due[2].tbl_key, "e0e1e2");
}

TEST_F(HomePopupRulesTest, CrossPromotionRoundRobinByViewOrder) {
    // The list runs 3, 1, 2 while the turns must run 1, 2, 3 and then wrap to 1.
    const std::vector<Popup> entries = {Entry(3, "com.a.three"), Entry(1, "com.a.one"), Entry(2, "com.a.two"),
                                        Entry(0, "com.norvu.lumeko"), Entry(0, "")};
    const auto valid = Home::GetValidNorvuAppPopupList(entries);
    ASSERT_EQ(valid.size(), 3u) << "the app itself and entries without a package are never counted";

    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        // With the fix date unchanged this leaves the position alone; a reset here would give
        // com.a.one on each turn.
        Home::CheckPopUpResetTime(*store_, valid);
        shown.push_back(Home::GetProperPopupInfo(*store_, valid)->package_name);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"com.a.one", "com.a.two", "com.a.three", "com.a.one"}));

    // A new fix date of the first valid entry starts again at the lowest view order.
    std::vector<Popup> changed = valid;
    // Four turns have been taken, so without a reset the next would be com.a.two.
    changed.front().fix_date = 200;
    Home::CheckPopUpResetTime(*store_, changed);
    EXPECT_EQ(Home::GetProperPopupInfo(*store_, changed)->package_name, "com.a.one");
    EXPECT_FALSE(Home::GetProperPopupInfo(*store_, {}).has_value());
}

TEST_F(HomePopupRulesTest, CrossPromotionShowsOncePerResetMark) {
    Norvu::Module::Server::Init init;
    init.reset_popup = 5;
    EXPECT_TRUE(Home::IsTimeToShowNorvuApp(*store_, init));
    Home::MarkNorvuAppShown(*store_, init);
    EXPECT_FALSE(Home::IsTimeToShowNorvuApp(*store_, init));
    init.reset_popup = 6;
    EXPECT_TRUE(Home::IsTimeToShowNorvuApp(*store_, init));

    Home::MarkNorvuAppShown(*store_, init);
    // No reset time is stored yet, so 999 counts as new and starts the round robin over. The mark
    // for 6 goes with it, and the same init is due again.
    Home::CheckPopUpResetTime(*store_, {Entry(1, "com.a.one", 999)});
    EXPECT_TRUE(Home::IsTimeToShowNorvuApp(*store_, init)) << "a new round robin forgets the mark";

    Norvu::Module::Server::InitResponse response;
    EXPECT_FALSE(Home::UseNorvuAppPopup(nullptr));
    EXPECT_FALSE(Home::UseNorvuAppPopup(&response)) << "no data";
    response.data.emplace();
    EXPECT_FALSE(Home::UseNorvuAppPopup(&response)) << "no init";
    response.data->init.emplace();
    response.data->init->use_popup = 1;
    EXPECT_TRUE(Home::UseNorvuAppPopup(&response));
}

TEST_F(HomePopupRulesTest, ReviewPromptTurnsAreTheThirdSixthUpToTheFifteenth) {
    std::vector<int> turns;
    // Twenty visits go past 18, the next multiple of three, which shows that the prompts end at
    // 15.
    for (int visit = 1; visit <= 20; ++visit) {
        if (Home::TakeReviewPromptTurn(*store_))
            turns.push_back(visit);
    }
    EXPECT_EQ(turns, (std::vector<int>{3, 6, 9, 12, 15}));
    // A count of 3 is a prompting turn, so the sent mark alone refuses it, and the refused turn
    // leaves the count at 3.
    store_->SetInt(Keys::REVIEW_COUNT_KEY, 3);
    store_->SetInt(Keys::REVIEW_SENT_KEY, 1);
    EXPECT_FALSE(Home::TakeReviewPromptTurn(*store_)) << "never after a review was sent";
    EXPECT_EQ(store_->GetInt(Keys::REVIEW_COUNT_KEY), 3);
}

TEST_F(HomePopupRulesTest, AWrittenReviewWaitsAnHourAfterTheLastOne) {
    constexpr int64_t kNow = 1798243200;  // 2026-12-26
    EXPECT_TRUE(Home::ReviewIntervalPassed(*store_, kNow)) << "never reviewed";
    // This time is in seconds, so 3600 is the hour, and reaching it is enough; the notice and
    // affiliate rules want more than their interval.
    store_->SetString(Keys::REVIEW_TIME_KEY, std::to_string(kNow));
    EXPECT_FALSE(Home::ReviewIntervalPassed(*store_, kNow + 600)) << "ten minutes later";
    EXPECT_FALSE(Home::ReviewIntervalPassed(*store_, kNow + 3599));
    EXPECT_TRUE(Home::ReviewIntervalPassed(*store_, kNow + 3600));
}

}  // namespace
}  // namespace lumeko::testing
