/*
 * Posts reviews to the fixture's service and checks three ends of the exchange: the form fields
 * the service recorded, the answer given to the callback, and the log. Sending returns at once, so
 * the tests keep the client and engine running until the callback has had time to come.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/home/review_sender.h"
#include "tests/services/server/server_fixture.h"

using Norvu::Module::CommonScene::SendReview;
using Norvu::Module::Server::ReviewResponse;

namespace {

class ReviewSenderNetTest : public lumeko::testing::ServerFixture {};

TEST_F(ReviewSenderNetTest, TheWrittenTextArrivesWhole) {
    // Characters that would split or end a form field if they were not encoded.
    const std::string text = "a&b=c+d %41 ?x#y\n두 번째 줄 \xF0\x9F\x98\x80";
    bool answered = false;
    std::shared_ptr<ReviewResponse> answer;
    lumeko::testing::LogCapture log;
    Server().ShowLog = true;
    ASSERT_TRUE(SendReview(2, text, [&](std::shared_ptr<ReviewResponse> response) {
        answered = true;
        answer = std::move(response);
    }));
    ASSERT_TRUE(RunUntil([&] { return answered; }));
    ASSERT_NE(answer, nullptr);
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/rpc/mobile/lumeko/main/review");
    EXPECT_EQ(requests[0].Field("text"), text);
    EXPECT_EQ(requests[0].Field("rate_count"), "2");
    EXPECT_FALSE(log.Contains("a&b=c")) << "the player's words stay out of the log";
    EXPECT_FALSE(log.Contains("두 번째"));
}

TEST_F(ReviewSenderNetTest, AnEmptyTextSendsNothing) {
    bool called = false;
    EXPECT_FALSE(SendReview(1, "", [&](std::shared_ptr<ReviewResponse>) { called = true; }));
    // These rounds give a request sent by mistake, or a late callback, time to show up. Checking
    // straight after the call could miss both.
    for (int i = 0; i < 10; ++i) {
        client_->Wait(5);
        engine_.Step();
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(service_.Requests().empty());
}

}  // namespace
