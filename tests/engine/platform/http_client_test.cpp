/*
 * Checks the parts of the HTTP client that need no server: form encoding, delivery of callbacks
 * and header lookup. Form fields are escaped one by one and joined into the text that becomes the
 * body of a POST. The delivery test drives the client by hand with Poll and records in a list
 * which callbacks ran and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/http.h"

namespace {

using engine::HttpClient;
using engine::HttpForm;
using engine::HttpRequest;
using engine::HttpResponse;

TEST(HttpForm, EncodesFieldsInInsertionOrder) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // A space becomes a plus sign and a real plus becomes %2B, so the two stay distinct. Text
    // outside ASCII is escaped byte by byte: one three-byte UTF-8 character gives three groups.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"k=v&x", "k%3Dv%26x"},
        {"100%", "100%25"},
        {"\xED\x95\x9C", "%ED%95%9C"},
        {"/?#[]@", "%2F%3F%23%5B%5D%40"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpForm::Escape(c.text), c.encoded) << c.text;

    HttpForm form;
    form.Add("package_name", "test.norvu.app").Add("os", "android").Add("code", int64_t{-12}).Add("text", "hi there");
    form.Add("os", "again");  // a repeated key stays where it was added
    EXPECT_EQ(form.Encode(), "package_name=test.norvu.app&os=android&code=-12&text=hi+there&os=again");
    const auto request = HttpRequest::Post("http://127.0.0.1:1/x", form);
    EXPECT_EQ(request.body, form.Encode());
    EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded");
}

// Requests to a scheme the client refuses fail without any network, still through Poll.
TEST(HttpClient, CallbacksMaySendAndCancelDuringDelivery) {
    HttpClient client;
    std::vector<std::string> calls;
    // Declared before the first Send because that callback captures it by reference. The id is
    // assigned by the second Send, before Poll first delivers anything.
    engine::HttpRequestId second = 0;
    client.Send(HttpRequest::Get("ftp://127.0.0.1/a"), [&](const HttpResponse& response) {
        calls.push_back("first:" + std::to_string(static_cast<int>(response.result)));
        // The second request is still waiting for delivery, so cancelling it from inside another
        // callback must succeed and keep its own callback from running.
        EXPECT_TRUE(client.Cancel(second));
        client.Send(HttpRequest::Get("ftp://127.0.0.1/c"), [&](const HttpResponse&) { calls.push_back("third"); });
    });
    second = client.Send(HttpRequest::Get("ftp://127.0.0.1/b"), [&](const HttpResponse&) { calls.push_back("second"); });
    EXPECT_EQ(client.Pending(), 2u);
    EXPECT_TRUE(calls.empty());

    // Stops after the first Poll that delivers. Exactly one entry then shows that the request sent
    // from inside the callback waits for a later Poll.
    for (int i = 0; i < 200 && calls.empty(); ++i) client.Poll();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "first:" + std::to_string(static_cast<int>(engine::HttpResult::TransportError)));
    for (int i = 0; i < 200 && calls.size() < 2; ++i) client.Poll();
    EXPECT_EQ(calls, (std::vector<std::string>{calls[0], "third"}));
    // Extra polls give the cancelled callback a chance to appear, which would raise the count
    // above two.
    for (int i = 0; i < 5; ++i) client.Poll();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(client.Pending(), 0u);
}

TEST(HttpResponse, HeaderLookupIgnoresLetterCase) {
    HttpResponse response;
    // For a repeated name the first value is returned. The shorter name "content" must find
    // nothing, so names are compared whole.
    response.headers = {{"content-type", "text/plain"}, {"set-cookie", "a"}, {"set-cookie", "b"}};
    EXPECT_EQ(response.Header("Content-Type"), "text/plain");
    EXPECT_EQ(response.Header("SET-COOKIE"), "a");
    EXPECT_FALSE(response.Header("content").has_value());
}

}  // namespace
