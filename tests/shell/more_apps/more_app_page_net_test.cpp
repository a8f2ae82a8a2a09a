/*
 * Drives the more-apps page through real HTTP requests to a local service and compares what the
 * page shows with what the service recorded. Opening asks for the first page, scrolling near the
 * end asks for the next with the key from the last answer, and closing empties the lists. A test
 * changes the service's scenario before the request it should affect, then polls the client and
 * steps the engine until the page stops waiting. The waiting flags clear on failure as well as
 * success, so the entries and requests are checked afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/platform/http.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_view.h"
#include "services/server/server_manager.h"
#include "shell/more_apps/loop_banner.h"
#include "shell/more_apps/more_app_list.h"
#include "shell/more_apps/more_app_page.h"
#include "tests/shell/more_apps/more_apps_fixture.h"
#include "tools/service/stand_in_service.h"

namespace lumeko::testing {
namespace {

using lumeko::service::RecordedRequest;

/// The more-apps page against the stand-in service on loopback (31 apps, pages of 20).
class MoreAppPageTest : public MoreAppsFixture {
protected:
    void SetUp() override {
        // The service has to run before the base set-up, which reads ServiceUrl() into the
        // application settings. The HTTP client comes last because it is installed on the engine
        // prepared there. If the start fails, the assertion leaves this method and the test body
        // is not run.
        ASSERT_TRUE(service_.Start(0)) << service_.Error();
        MoreAppsFixture::SetUp();
        client_ = &engine::HttpClient::Install(*engine_);
    }
    void TearDown() override { service_.Stop(); }
    std::string ServiceUrl() override { return service_.BaseUrl(); }

    // Returns false after ten seconds of real time, so a lost answer fails the test instead of
    // hanging it. The condition is tested before the clock and before any frame, so one that
    // already holds returns true without a step.
    bool RunUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            client_->Wait(20);
            engine_.Step();
        }
        return true;
    }
    // Matches any part of the path and keeps the order in which the service recorded the requests,
    // so at(0) is the first page and back() the latest request.
    std::vector<RecordedRequest> Sent(const std::string& pathPart) const {
        std::vector<RecordedRequest> sent;
        for (const auto& request : service_.Requests()) {
            if (request.path.find(pathPart) != std::string::npos)
                sent.push_back(request);
        }
        return sent;
    }
    // True means that the wait is over, not that the page loaded: a first answer that is not JSON
    // also ends it.
    bool OpenAndWait() {
        page_->Open();
        if (!RunUntil([&] { return !page_->WaitingForFirstPage(); }))
            return false;
        engine_.Step();  // the page is laid out for its first drawing
        return true;
    }
    int Entries() const { return static_cast<int>(page_->appList->appList.size()); }
    /// Scrolls the list down until less than the paging distance is left below the view.
    void ScrollToEnd() {
        engine::ScrollView& scroll = *page_->rootScroll;
        // The height is read on each call because every page that arrives makes the content
        // longer.
        const float height = scroll.Content()->Size().y;
        scroll.SetContentPosition({scroll.ContentPosition().x, height - 500});
        engine_.Step();
    }

    lumeko::service::StandInService service_{LUMEKO_SERVICE_DATA_DIR};
    engine::HttpClient* client_ = nullptr;
};

TEST_F(MoreAppPageTest, OpeningTwiceBeforeTheAnswerSendsOneRequestAndShowsThePage) {
    page_->Open();
    page_->Open();
    ASSERT_TRUE(RunUntil([&] { return !page_->WaitingForFirstPage(); }));
    EXPECT_EQ(Sent("more_app").size(), 1u);
    EXPECT_EQ(Sent("more_app").at(0).Field("last_key"), "0");
    EXPECT_EQ(Sent("more_app").at(0).Field("count"), "20");
    EXPECT_TRUE(page_->Owner().ActiveSelf());
    EXPECT_EQ(Entries(), 20);
    EXPECT_FALSE(page_->footer->ActiveSelf());
    EXPECT_TRUE(page_->loopBanner->Owner().ActiveSelf());
    EXPECT_EQ(page_->dotNavigation->DotCount(), page_->loopBanner->ContentCount());
    // The reports of what was shown go out separately from the page request, so they need a wait
    // of their own.
    ASSERT_TRUE(RunUntil([&] { return Sent("advertise/show").size() >= 2; }));
    // Two requests on their way at once may arrive in either order.
    std::vector<std::string> placements;
    // Each report is joined into two digits, list then banner, so "10" is the page and "11" the
    // banners. Sorting removes the order of arrival from the comparison.
    for (const auto& show : Sent("advertise/show"))
        placements.push_back(show.Field("list") + show.Field("banner"));
    std::sort(placements.begin(), placements.end());
    EXPECT_EQ(placements, (std::vector<std::string>{"10", "11"})) << "the page, then its banners";
}

TEST_F(MoreAppPageTest, ScrollingNearTheEndPagesWithTheLastKeyThenShowsTheFooter) {
    ASSERT_TRUE(OpenAndWait());
    // The key is copied before scrolling, because the next answer replaces the held response and
    // its key is empty.
    const std::string lastKey =
        Norvu::Module::Server::ServerManager::Instance().moreAppResponse->data->last_key;
    ASSERT_FALSE(lastKey.empty());

    ScrollToEnd();
    ASSERT_TRUE(page_->WaitingForNextPage());
    ScrollToEnd();  // a second scroll while the page is on its way asks for nothing
    ASSERT_TRUE(RunUntil([&] { return !page_->WaitingForNextPage(); }));
    engine_.Step();
    ASSERT_EQ(Sent("more_app").size(), 2u);
    EXPECT_EQ(Sent("more_app").at(1).Field("last_key"), lastKey);
    // The first page added a full 20 entries. The second brings the remaining 11 apps and adds 10,
    // as this app itself is left out.
    EXPECT_EQ(Entries(), 30) << "31 apps, one of them this app";

    ScrollToEnd();
    EXPECT_TRUE(page_->footer->ActiveSelf()) << "an empty last key ends the list";
    ScrollToEnd();
    engine_.Step(5);
    EXPECT_EQ(Sent("more_app").size(), 2u);
}

TEST_F(MoreAppPageTest, AFailedNextPageStopsPagingUntilTheNextOpening) {
    ASSERT_TRUE(OpenAndWait());
    // The scenario is a copy. A change to it has no effect on the service until SetScenario hands
    // it back, which is why the recovery below sets it again.
    auto scenario = service_.Scenario();
    scenario.http500 = true;
    service_.SetScenario(scenario);
    ScrollToEnd();
    ASSERT_TRUE(RunUntil([&] { return !page_->WaitingForNextPage(); })) << "the flag clears on a failure";
    ScrollToEnd();
    engine_.Step(3);
    // The two requests are the first page and the one that failed. Scrolling again adds none,
    // since without a held answer there is no key to continue from.
    EXPECT_EQ(Sent("more_app").size(), 2u) << "no record held: no further page";
    EXPECT_EQ(Entries(), 20);

    scenario.http500 = false;
    service_.SetScenario(scenario);
    // Closing and opening again fetches the first page afresh. That gives paging a new key, and
    // the count climbs from 20 to 30 as in an undisturbed visit.
    page_->OnButtonClose();
    ASSERT_TRUE(OpenAndWait());
    ScrollToEnd();
    ASSERT_TRUE(RunUntil([&] { return !page_->WaitingForNextPage(); }));
    EXPECT_EQ(Entries(), 30) << "paging works again after reopening";
}

TEST_F(MoreAppPageTest, WithoutBannersTheCarouselAndDotsStayHidden) {
    auto scenario = service_.Scenario();
    scenario.dropPointer = "/data/use_banner";
    service_.SetScenario(scenario);
    ASSERT_TRUE(OpenAndWait());
    EXPECT_FALSE(page_->loopBanner->Owner().ActiveSelf());
    EXPECT_FALSE(page_->dotNavigation->Owner().ActiveSelf());
    EXPECT_EQ(Entries(), 20);
    // A few more frames let a banner report go out if one was wrongly queued. Reports for the page
    // itself are allowed, and they carry banner 0.
    engine_.Step(10);
    for (const auto& show : Sent("advertise/show"))
        EXPECT_EQ(show.Field("banner"), "0");
}

TEST_F(MoreAppPageTest, ServiceNamesAndBannerTitlesShowTheirTagsAsText) {
    const std::string tagged = R"(<color=red>Big</color> <b>Sale</b> <link="https://x.example/">now</link>)";
    auto scenario = service_.Scenario();
    // The keys are paths into the JSON answer, so the same tagged text replaces the first app's
    // name and the first banner's title.
    scenario.texts = {{"/data/apps/0/ad_name", tagged}, {"/data/banners/0/img_text", tagged}};
    service_.SetScenario(scenario);
    ASSERT_TRUE(OpenAndWait());
    std::vector<const engine::UiText*> labels;
    for (const auto* list : {&page_->appList->appList, &page_->loopBanner->bannerList}) {
        for (const auto& entry : *list) {
            const auto* text = entry->Owner().GetComponentInChildren<engine::UiText>(true);
            if (text != nullptr && text->GetText().find("Sale") != std::string::npos)
                labels.push_back(text);
        }
    }
    ASSERT_GE(labels.size(), 2u) << "the app's name and the banner's title (the carousel may repeat it)";
    for (const engine::UiText* label : labels) {
        std::string shown;
        // The label is parsed as rich text, the way markup would take effect. No span may carry a
        // link, bold or a colour other than the label's own, and the joined spans must give back
        // the whole text, angle brackets included.
        for (const engine::TextSpan& span : engine::ParseRichText(label->GetText(), label->Style())) {
            EXPECT_TRUE(span.link.empty()) << "no link from the service";
            EXPECT_FALSE(span.bold);
            EXPECT_EQ(span.color, label->Style().color);
            shown += engine::EncodeUtf8(span.text);
        }
        // NUL characters and word joiners (U+2060) are taken out before comparing, so a label may
        // hold them to break up tags as long as the visible characters are unchanged.
        std::erase(shown, '\0');
        const std::string joiner = "\u2060";
        for (size_t at = shown.find(joiner); at != std::string::npos; at = shown.find(joiner))
            shown.erase(at, joiner.size());
        EXPECT_EQ(shown, tagged) << "the tags read as they were sent";
    }
}

TEST_F(MoreAppPageTest, AFailedFirstPageStillShowsThePage) {
    auto scenario = service_.Scenario();
    scenario.notJson = true;
    service_.SetScenario(scenario);
    ASSERT_TRUE(OpenAndWait());
    EXPECT_TRUE(page_->Owner().ActiveSelf());
    EXPECT_FALSE(page_->loopBanner->Owner().ActiveSelf());
    EXPECT_EQ(Entries(), 0);
}

TEST_F(MoreAppPageTest, ClosingAndReopeningStartsAgainAtTheTop) {
    ASSERT_TRUE(OpenAndWait());
    ScrollToEnd();
    ASSERT_TRUE(RunUntil([&] { return !page_->WaitingForNextPage(); }));
    // This goes through the button's own event, so it also proves that the button is wired to the
    // page.
    page_->closeButton->onComplete.Invoke();
    engine_.Step();
    EXPECT_FALSE(page_->Owner().ActiveSelf());
    EXPECT_EQ(Entries(), 0);
    EXPECT_TRUE(page_->loopBanner->bannerList.empty());

    ASSERT_TRUE(OpenAndWait());
    // The list had been paged before closing. Starting from "0" again shows that the old key was
    // not carried over.
    EXPECT_EQ(Sent("more_app").back().Field("last_key"), "0");
    EXPECT_EQ(Entries(), 20);
    EXPECT_FLOAT_EQ(page_->rootScroll->VerticalNormalizedPosition(), 1) << "at the top";
}

}  // namespace
}  // namespace lumeko::testing
