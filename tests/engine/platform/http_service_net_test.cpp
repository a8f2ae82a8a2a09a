/*
 * Runs the HTTP client against a local test service and checks results, delivery and logging. A
 * test sends requests, steps engine frames through StepUntil until the awaited callbacks have run,
 * and reads the outcome from Answers, which files counts and responses under the key given for
 * each request. Scenarios set on the service make it answer late, wrongly, out of order or with
 * padding. Where the number of callbacks matters, Settle runs extra frames so that a surplus one
 * is counted. The logging test works without the fixture because it needs a new engine and client
 * for each setting.
 */
#include <nlohmann/json.hpp>

#include "tests/engine/platform/http_fixture.h"

namespace {

using engine::HttpForm;
using engine::HttpRequest;
using engine::HttpResult;
using lumeko::service::ServiceScenario;
using lumeko::testing::Answers;
using lumeko::testing::HttpFixture;
using nlohmann::json;

constexpr const char* kInit = "/rpc/mobile/lumeko/main/init/v2/";
constexpr const char* kMoreApps = "/rpc/mobile/lumeko/main/more_app/v2/";

using HttpServiceTest = HttpFixture;

TEST_F(HttpServiceTest, FormPostSendsFieldsInOrderAndAnswersOnAFrame) {
    HttpForm form = BaseForm();
    // The ampersand, equals sign, percent sign, plus and Korean letters would each damage the form
    // if sent unescaped, so they test the whole way to the service and back out of its parser.
    form.Add("text", "great game & fun = 100% 좋아요+");
    Answers answers;
    client->Send(HttpRequest::Post(Url("/rpc/mobile/lumeko/main/review"), form.Add("rate_count", int64_t{5})),
                 answers.For(1));
    EXPECT_EQ(answers.Calls(1), 0);  // nothing is delivered outside a frame
    ASSERT_TRUE(StepUntil([&] { return answers.Calls(1) > 0; }));
    Settle();
    EXPECT_EQ(answers.Calls(1), 1);
    const auto& response = answers.last[1];
    EXPECT_EQ(response.result, HttpResult::Success);
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.error.empty());
    // The service sends success as the text "true", not as a JSON boolean.
    EXPECT_EQ(json::parse(response.body).value("success", ""), "true");

    // The service's own record shows what arrived. A single entry also means that the client did
    // not send the form twice.
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& field : requests[0].fields)
        keys.push_back(field.first);
    // The first five keys come from BaseForm, and the two added in this test must follow them in
    // the order of the Add calls.
    EXPECT_EQ(keys, (std::vector<std::string>{"package_name", "os", "language", "version", "code", "text",
                                              "rate_count"}));
    EXPECT_EQ(requests[0].Field("text"), "great game & fun = 100% 좋아요+");
    EXPECT_EQ(requests[0].Field("code"), "7");
}

// One row of the scenario table. A status of 0 means that no HTTP answer was received, and an
// empty check leaves the body unexamined.
struct ScenarioCase {
    const char* name;
    ServiceScenario scenario;
    double timeoutSeconds;
    HttpResult result;
    long status;
    std::function<void(const std::string& body)> check;
};

// Parses with exceptions turned off: invalid text gives a discarded value, which the "not json"
// row tests for, and does not end the test.
json Parsed(const std::string& body) {
    return json::parse(body, nullptr, false);
}

TEST_F(HttpServiceTest, EveryScenarioCallsBackExactlyOnce) {
    // Applies one change to a default scenario, so a row differs from normal behaviour only in
    // what its lambda sets.
    auto with = [](auto change) {
        ServiceScenario s;
        change(s);
        return s;
    };
    const ScenarioCase cases[] = {
        {"plain",
         {},
         5,
         HttpResult::Success,
         200,
         [](const std::string& body) {
             const json j = Parsed(body);
             EXPECT_EQ(j["success"], "true");
             EXPECT_EQ(j["data"]["init"]["maintenance"], 0);
             EXPECT_EQ(j["data"]["personalInfoGet"], 0);
             EXPECT_GT(j["data"]["time"].get<int64_t>(), 1700000000000);
         }},
        {"maintenance", with([](auto& s) { s.maintenance = true; }), 5, HttpResult::Success, 200,
         [](const std::string& body) {
             const json j = Parsed(body)["data"];
             EXPECT_EQ(j["init"]["maintenance"], 1);
             // The service's own time must fall inside the maintenance window, with the start
             // included and the end excluded.
             EXPECT_LE(j["init"]["maintenance_info"]["start_date"].get<int64_t>(), j["time"].get<int64_t>());
             EXPECT_LT(j["time"].get<int64_t>(), j["init"]["maintenance_info"]["end_date"].get<int64_t>());
         }},
        {"forced update", with([](auto& s) { s.forcedUpdate = true; }), 5, HttpResult::Success, 200,
         [](const std::string& body) {
             // BaseForm sends version code 7, so a larger force_code is what tells this client
             // that it must update.
             EXPECT_GT(Parsed(body)["data"]["init"]["force_code"].get<int>(), 7);
         }},
        {"consent", with([](auto& s) { s.consentRequested = true; }), 5, HttpResult::Success, 200,
         [](const std::string& body) { EXPECT_EQ(Parsed(body)["data"]["personalInfoGet"], 1); }},
        {"success not true", with([](auto& s) { s.success = "True"; }), 5, HttpResult::Success, 200,
         [](const std::string& body) { EXPECT_EQ(Parsed(body)["success"], "True"); }},
        {"missing nested", with([](auto& s) { s.dropPointer = "/data/init"; }), 5, HttpResult::Success, 200,
         [](const std::string& body) {
             // Just the named branch is removed. Its neighbour "apps" must remain, which tells a
             // missing object apart from an empty answer.
             const json j = Parsed(body);
             EXPECT_TRUE(j["data"].contains("apps"));
             EXPECT_FALSE(j["data"].contains("init"));
         }},
        {"not json", with([](auto& s) { s.notJson = true; }), 5, HttpResult::Success, 200,
         [](const std::string& body) { EXPECT_TRUE(Parsed(body).is_discarded()); }},
        {"http 500", with([](auto& s) { s.http500 = true; }), 5, HttpResult::HttpError, 500, nullptr},
        {"slow past the time-out", with([](auto& s) { s.delaySeconds = 3; }), 0.3, HttpResult::TimedOut, 0,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.SetScenario(c.scenario);
        // The callback points at this object, so it has to live until the request is over. A new
        // one for each row also starts the counts at zero.
        Answers answers;
        HttpRequest request = HttpRequest::Post(Url(kInit), BaseForm());
        // The slow row allows 0.3 seconds while the service waits 3, so the client gives up first.
        // The other rows allow 5 seconds.
        request.timeoutSeconds = c.timeoutSeconds;
        client->Send(request, answers.For(0));
        ASSERT_TRUE(StepUntil([&] { return answers.Calls(0) > 0; }));
        Settle();
        EXPECT_EQ(answers.Calls(0), 1);
        const auto& response = answers.last[0];
        EXPECT_EQ(response.result, c.result);
        EXPECT_EQ(response.status, c.status);
        // An error text must be present exactly when the result is not Success. A 500 answer
        // therefore carries one too, although the transfer itself worked.
        EXPECT_EQ(response.error.empty(), c.result == HttpResult::Success) << response.error;
        // Calling an empty std::function would throw, and the rows without a check pass nullptr.
        if (c.check)
            c.check(response.body);
        // Failed and timed-out requests must leave the pending list as well, or they would pile up
        // from row to row.
        EXPECT_EQ(client->Pending(), 0u);
    }
}

TEST_F(HttpServiceTest, ABodyPastItsLimitStopsWithAClearError) {
    // The init answer is a few kilobytes; padded past each limit it must stop, under it pass.
    ServiceScenario scenario;
    // The padding lies between the limits used below: 100000 bytes is too small for the answer and
    // 400000 is enough.
    scenario.oversizeBytes = 200000;
    service.SetScenario(scenario);
    struct Case {
        const char* name;
        size_t requestLimit;
        size_t clientDefault;
        HttpResult result;
    };
    // A request limit of 0 means that the client's default applies; any other value here replaces
    // the default in both directions. In the third row 400000 beats a default of 100000 and the
    // body passes. The first default, 16 shifted left by 20, is 16777216 bytes.
    const Case cases[] = {
        {"the request's own limit", 100000, size_t{16} << 20, HttpResult::TooLarge},
        {"the client's default", 0, 100000, HttpResult::TooLarge},
        {"a request above the default", 400000, 100000, HttpResult::Success},
        {"both roomy", 0, 400000, HttpResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumeko::testing::LogCapture log;
        engine::HttpSettings roomy;
        roomy.defaultMaxBodyBytes = c.clientDefault;
        // The default limit belongs to the client, so each row installs one with its own settings.
        // The fixture's pointer has to follow, because StepUntil waits on it.
        client = &engine::HttpClient::Install(*engine, roomy);
        Answers answers;
        HttpRequest request = HttpRequest::Post(Url(kInit), BaseForm());
        request.maxBodyBytes = c.requestLimit;
        client->Send(request, answers.For(0));
        ASSERT_TRUE(StepUntil([&] { return answers.Calls(0) > 0; }));
        const auto& response = answers.last[0];
        EXPECT_EQ(response.result, c.result) << response.error;
        if (c.result == HttpResult::TooLarge) {
            // The part received before the limit was hit is not handed to the caller.
            EXPECT_TRUE(response.body.empty());
            EXPECT_NE(response.error.find("larger than"), std::string::npos) << response.error;
            EXPECT_TRUE(log.Contains("larger than")) << "logged whatever the request logging";
        } else {
            // The padding alone is 200000 bytes, so a complete answer must be larger than that.
            EXPECT_GT(response.body.size(), 200000u);
        }
    }
}

TEST_F(HttpServiceTest, OutOfOrderAnswersReachTheirOwnCallbacks) {
    ServiceScenario scenario;
    scenario.outOfOrder = true;
    service.SetScenario(scenario);
    Answers answers;
    HttpForm more = BaseForm();
    // The count asks for three apps, which is the number checked in the second answer below.
    more.Add("count", int64_t{3}).Add("last_key", "0");
    client->Send(HttpRequest::Post(Url(kInit), BaseForm()), answers.For(0));
    // Waits until the service has the first request before sending the second. The arrival order
    // is then fixed, and the reversed callbacks can be put down to the service.
    ASSERT_TRUE(StepUntil([&] { return service.Requests().size() == 1; }));
    client->Send(HttpRequest::Post(Url(kMoreApps), more), answers.For(1));
    ASSERT_TRUE(StepUntil([&] { return answers.Calls(0) > 0 && answers.Calls(1) > 0; }));
    Settle();
    EXPECT_EQ(answers.Calls(0), 1);
    EXPECT_EQ(answers.Calls(1), 1);
    // The second request is answered first. The body checks below then show that each answer went
    // to the callback of its own request and not to the oldest one waiting.
    EXPECT_EQ(answers.order, (std::vector<int>{1, 0}));
    EXPECT_TRUE(Parsed(answers.last[0].body)["data"].contains("init"));
    EXPECT_EQ(Parsed(answers.last[1].body)["data"]["apps"].size(), 3u);
}

TEST_F(HttpServiceTest, GoneOwnerOrCancelMeansNoCallback) {
    ServiceScenario scenario;
    // The delay holds the answers back long enough to destroy the owner and cancel a request while
    // they are still awaited.
    scenario.delaySeconds = 0.5;
    service.SetScenario(scenario);
    Answers answers;
    engine::Object& owner = engine->CreateObject("caller");
    // This form of Send ties the callback to an owner through a Ref; once the owner is destroyed,
    // its callback must stay silent.
    client->Send(HttpRequest::Post(Url(kInit), BaseForm()), engine::Ref<engine::Identifiable>(&owner),
                 answers.For(0));
    const auto cancelled = client->Send(HttpRequest::Post(Url(kInit), BaseForm()), answers.For(1));
    client->Send(HttpRequest::Post(Url(kInit), BaseForm()), answers.For(2));
    // All three requests must have reached the service first. Otherwise the test might cover
    // requests that were dropped before being sent.
    ASSERT_TRUE(StepUntil([&] { return service.Requests().size() == 3; }));
    engine->Destroy(&owner);
    EXPECT_TRUE(client->Cancel(cancelled));
    // The first Cancel used up the id, so a second one finds nothing and returns false.
    EXPECT_FALSE(client->Cancel(cancelled));
    // The third request is the control: it was sent last under the same delay, so its answer shows
    // that enough time has passed for the others. The 40 extra frames widen that margin.
    ASSERT_TRUE(StepUntil([&] { return answers.Calls(2) > 0; }));
    Settle(40);
    EXPECT_EQ(answers.Calls(0), 0);
    EXPECT_EQ(answers.Calls(1), 0);
    EXPECT_EQ(answers.Calls(2), 1);
    EXPECT_EQ(client->Pending(), 0u);
}

TEST_F(HttpServiceTest, ProbeImagesAndMissingImages) {
    Answers answers;
    client->Send(HttpRequest::Head(Url("/")), answers.For(0));
    client->Send(HttpRequest::Get(Url("/images/app_1.png")), answers.For(1));
    client->Send(HttpRequest::Get(Url("/images/nothing.png")), answers.For(2));
    // Counts distinct keys, not callbacks, so it holds once each of the three requests has
    // answered at least once.
    ASSERT_TRUE(StepUntil([&] { return answers.calls.size() == 3; }));
    EXPECT_EQ(answers.last[0].result, HttpResult::Success);
    EXPECT_TRUE(answers.last[0].body.empty());
    const auto image = answers.last[1].DecodeImage();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 192) << "an app icon at a real service's size";
    EXPECT_EQ(answers.last[1].Header("Content-Type"), "image/png");
    EXPECT_EQ(answers.last[2].result, HttpResult::HttpError);
    EXPECT_EQ(answers.last[2].status, 404);
    // The body of a 404 answer is no picture, and decoding it must give an empty result.
    EXPECT_FALSE(answers.last[2].DecodeImage().has_value());

    ServiceScenario scenario;
    // From here the probe of the root path answers 503. A HEAD request must report this as an
    // error and keep the status, although it has no body.
    scenario.probeStatus = 503;
    service.SetScenario(scenario);
    client->Send(HttpRequest::Head(Url("/")), answers.For(3));
    ASSERT_TRUE(StepUntil([&] { return answers.Calls(3) > 0; }));
    EXPECT_EQ(answers.last[3].result, HttpResult::HttpError);
    EXPECT_EQ(answers.last[3].status, 503);
}

TEST_F(HttpServiceTest, UnreachableAndRefusedAddressesFailOnALaterFrame) {
    // The address is taken while the service still runs. After Stop nothing listens on that port,
    // so the connection is refused.
    const std::string closed = service.BaseUrl() + "/";
    service.Stop();
    Answers answers;
    client->Send(HttpRequest::Head(closed), answers.For(0));
    client->Send(HttpRequest::Get("ftp://127.0.0.1/file"), answers.For(1));
    client->Send(HttpRequest::Get("not an address"), answers.For(2));
    // Even addresses that can be refused at once must not call back from inside Send, so callers
    // can rely on Send returning first.
    EXPECT_TRUE(answers.calls.empty());
    ASSERT_TRUE(StepUntil([&] { return answers.calls.size() == 3; }));
    Settle();
    // A closed port, a refused scheme and a malformed address all look the same to the caller: one
    // callback, TransportError, status 0 because no HTTP answer came, and a text that says why.
    for (int key : {0, 1, 2}) {
        EXPECT_EQ(answers.Calls(key), 1) << key;
        EXPECT_EQ(answers.last[key].result, HttpResult::TransportError) << key;
        EXPECT_EQ(answers.last[key].status, 0) << key;
        EXPECT_FALSE(answers.last[key].error.empty()) << key;
    }
}

}  // namespace

namespace {

TEST(HttpLogging, NamesTheRequestButNeverItsContents) {
    lumeko::service::StandInService service(LUMEKO_SOURCE_DIR "/data/service");
    ASSERT_TRUE(service.Start(0)) << service.Error();
    // Runs with request logging on and off. The private texts must be absent both times, while the
    // address should appear only when logging is on.
    for (bool logRequests : {true, false}) {
        SCOPED_TRACE(logRequests);
        lumeko::testing::TestEngine engine;
        engine::HttpSettings settings;
        settings.logRequests = logRequests;
        auto& client = engine::HttpClient::Install(*engine, settings);
        // Capturing starts after the client is installed and before the request is sent, so it
        // covers the request from start to finish.
        lumeko::testing::LogCapture log;
        engine::HttpForm form;
        form.Add("text", "my-secret-review");
        int calls = 0;
        // One private text sits in the query string and the other in the form, the two places from
        // which a logged request could leak contents.
        client.Send(engine::HttpRequest::Post(
                        service.BaseUrl() + "/rpc/mobile/lumeko/main/review?token=hidden-token", form),
                    [&](const engine::HttpResponse&) { ++calls; });
        // Steps the engine by hand because StepUntil belongs to the fixture. The log is examined
        // after the answer has arrived, so lines written on completion are included.
        for (int i = 0; i < 1500 && calls == 0; ++i) {
            client.Wait(20);
            engine.Step();
        }
        ASSERT_EQ(calls, 1);
        // Comparing with logRequests covers both runs: the line must be there when logging is on
        // and missing when it is off. The expected text stops before the query string.
        EXPECT_EQ(log.Contains("POST " + service.BaseUrl() + "/rpc/mobile/lumeko/main/review"), logRequests);
        EXPECT_FALSE(log.Contains("my-secret-review"));
        EXPECT_FALSE(log.Contains("hidden-token"));
    }
}

}  // namespace
