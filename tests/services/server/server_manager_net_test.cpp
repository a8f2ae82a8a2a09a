#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "services/server/server_manager.h"
#include "tests/services/server/server_fixture.h"

using Norvu::Module::Server::InitResponse;
using Norvu::Module::Server::LogResponse;
using Norvu::Module::Server::MoreAppResponse;
using Norvu::Module::Server::ReviewResponse;
using Norvu::Module::Server::ServerManager;
using Fields = std::vector<std::pair<std::string, std::string>>;

namespace {

class ServerManagerNetTest : public lumeko::testing::ServerFixture {
protected:
    // Turns the asynchronous init request into a blocking call by running frames until the
    // callback fires. A failed request and a timeout both return nullptr, but only the timeout
    // also fails the expectation inside, so tests of failures can use this too.
    std::shared_ptr<InitResponse> Init() {
        std::shared_ptr<InitResponse> answer;
        bool called = false;
        Server().InitRequest([&](std::shared_ptr<InitResponse> r) {
            answer = std::move(r);
            called = true;
        });
        EXPECT_TRUE(RunUntil([&] { return called; }));
        return answer;
    }
};

// One build setup and the complete form it must send. Fields is a vector of pairs, not a map, so
// the comparison also covers the order and any repeated field.
struct BaseFormCase {
    const char* name;
    bool debugBuild;
    engine::SystemLanguage language;
    int versionCode;  // -1: never set
    Fields expected;
};

class BaseForms : public ServerManagerNetTest, public ::testing::WithParamInterface<BaseFormCase> {};

TEST_P(BaseForms, InitSendsTheBaseFormFieldByFieldInOrder) {
    engine::ApplicationSettings settings;
    settings.identifier = "com.norvu.lumeko";
    settings.version = "2.3.4";
    settings.debugBuild = GetParam().debugBuild;
    settings.language = GetParam().language;
    Install(settings);
    // A negative code leaves VersionCode untouched, and the form must then carry "0", not leave
    // the field out.
    if (GetParam().versionCode >= 0)
        Server().VersionCode = GetParam().versionCode;
    ASSERT_NE(Init(), nullptr);
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, std::string(ServerManager::INIT_PATH));
    EXPECT_EQ(requests[0].fields, GetParam().expected);
}

// A debug build sends the package name test.norvu.app in place of its identifier. The language is
// the enum name in lower case without separators, so ChineseTraditional becomes
// "chinesetraditional".
INSTANTIATE_TEST_SUITE_P(Builds, BaseForms,
                         ::testing::Values(BaseFormCase{"Release",
                                                        false,
                                                        engine::SystemLanguage::Korean,
                                                        42,
                                                        {{"package_name", "com.norvu.lumeko"},
                                                         {"os", "android"},
                                                         {"language", "korean"},
                                                         {"version", "2.3.4"},
                                                         {"code", "42"}}},
                                           BaseFormCase{"DebugPackage",
                                                        true,
                                                        engine::SystemLanguage::English,
                                                        7,
                                                        {{"package_name", "test.norvu.app"},
                                                         {"os", "android"},
                                                         {"language", "english"},
                                                         {"version", "2.3.4"},
                                                         {"code", "7"}}},
                                           BaseFormCase{"CodeNeverSet",
                                                        false,
                                                        engine::SystemLanguage::ChineseTraditional,
                                                        -1,
                                                        {{"package_name", "com.norvu.lumeko"},
                                                         {"os", "android"},
                                                         {"language", "chinesetraditional"},
                                                         {"version", "2.3.4"},
                                                         {"code", "0"}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The requests answer with different record types, so each row wraps its own call behind one
// callback that takes a flag for "got a record" and the record's success text.
struct PathCase {
    const char* name;
    std::function<void(ServerManager&, std::function<void(bool, std::string)>)> send;
    std::string_view path;
    Fields extra;  // after the base or statistics form
    bool statistics;
};

class Paths : public ServerManagerNetTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(Paths, EachRequestPostsItsFormToItsPathAndDeliversTheRecordOnce) {
    engine::ApplicationSettings settings;
    settings.debugBuild = false;
    settings.language = engine::SystemLanguage::ChineseTraditional;
    Install(settings);
    Server().VersionCode = 3;
    int calls = 0;
    bool ok = false;
    std::string success;
    GetParam().send(Server(), [&](bool gotRecord, std::string s) {
        ++calls;
        ok = gotRecord;
        success = std::move(s);
    });
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    // RunUntil stops at the first callback, so five more frames run to give a wrong second one the
    // chance to show up in the count.
    engine_.Step(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(success, "true");

    // The statistics form is not a subset of the base form: it says "package" instead of
    // "package_name", sends the language under "country", and has no version or code. Identifier
    // and version are not set in this test, so the values expected here are the defaults of
    // ApplicationSettings.
    Fields expected =
        GetParam().statistics
            ? Fields{{"package", "com.norvu.lumeko"}, {"os", "android"}, {"country", "chinesetraditional"}}
            : Fields{{"package_name", "com.norvu.lumeko"},
                     {"os", "android"},
                     {"language", "chinesetraditional"},
                     {"version", "1.0.0"},
                     {"code", "3"}};
    expected.insert(expected.end(), GetParam().extra.begin(), GetParam().extra.end());
    const auto requests = service_.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, std::string(GetParam().path));
    EXPECT_EQ(requests[0].fields, expected);
}

// Adapts the common callback to one record type. A missing record is reported as false with an
// empty text, so the record is never read through a null pointer.
template <class T>
std::function<void(std::shared_ptr<T>)> Report(std::function<void(bool, std::string)> done) {
    return [done = std::move(done)](std::shared_ptr<T> r) { done(r != nullptr, r ? r->success : ""); };
}

// The more-apps overload without a key posts last_key 0, and the other posts the key it is given,
// here 103. The review text contains an ampersand, which would split the field in two if the form
// were sent without escaping.
INSTANTIATE_TEST_SUITE_P(
    Requests, Paths,
    ::testing::Values(
        PathCase{"MoreAppsFirstPage",
                 [](ServerManager& s, auto done) { s.MoreAppRequest(5, Report<MoreAppResponse>(done)); },
                 ServerManager::MORE_APP_PATH,
                 {{"count", "5"}, {"last_key", "0"}},
                 false},
        PathCase{
            "MoreAppsNextPage",
            [](ServerManager& s, auto done) { s.MoreAppRequest(3, "103", Report<MoreAppResponse>(done)); },
            ServerManager::MORE_APP_PATH,
            {{"count", "3"}, {"last_key", "103"}},
            false},
        PathCase{"Review",
                 [](ServerManager& s, auto done) {
                     s.ReviewRequest(4, "nice & clean", Report<ReviewResponse>(done));
                 },
                 ServerManager::REVIEW_PATH,
                 {{"rate_count", "4"}, {"text", "nice & clean"}},
                 false},
        PathCase{"Show",
                 [](ServerManager& s, auto done) {
                     s.LogShowRequest(0, 1, 1, 0, "com.norvu.app02", Report<LogResponse>(done));
                 },
                 ServerManager::LOG_SHOW_PATH,
                 {{"home", "0"},
                  {"list", "1"},
                  {"banner", "1"},
                  {"popup", "0"},
                  {"popup_package", "com.norvu.app02"}},
                 true},
        PathCase{
            "Click",
            [](ServerManager& s, auto done) {
                s.LogClickRequest(1, 0, 0, 0, "youtube", Report<LogResponse>(done));
            },
            ServerManager::LOG_CLICK_PATH,
            {{"home", "1"}, {"list", "0"}, {"banner", "0"}, {"popup", "0"}, {"click_package", "youtube"}},
            true},
        PathCase{"Event",
                 [](ServerManager& s, auto done) {
                     s.LogEventRequest("event_1", "click", Report<LogResponse>(done));
                 },
                 ServerManager::LOG_EVENT_PATH,
                 {{"event_name", "event_1"}, {"type", "click"}},
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerManagerNetTest, InitRecordIsParsedAndStoredWithMissingNestedObjectsLeftNone) {
    const auto full = Init();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(Server().initResponse, full);
    // The checks run from left to right, so each optional is known to be filled before the next
    // level is read through it.
    ASSERT_TRUE(full->data && full->data->init && full->data->init->use_admob);
    EXPECT_EQ(full->data->init->use_admob->banner, 1);
    EXPECT_EQ(full->data->apps.size(), 4u);
    EXPECT_EQ(full->data->localpush.at(1).tbl_key, "0");
    EXPECT_EQ(full->data->privacy_url, service_.BaseUrl() + "/privacy");

    lumeko::service::ServiceScenario scenario;
    // Removes one nested object from the answer. The rest must still parse: init stays empty while
    // the four apps arrive, and the new record replaces the stored one.
    scenario.dropPointer = "/data/init";
    service_.SetScenario(scenario);
    const auto dropped = Init();
    ASSERT_NE(dropped, nullptr);
    ASSERT_TRUE(dropped->data.has_value());
    EXPECT_FALSE(dropped->data->init.has_value());
    EXPECT_EQ(dropped->data->apps.size(), 4u);
    EXPECT_EQ(Server().initResponse, dropped);
}

// "Failed" at the service level differs from a failed request. The answer was received and parsed,
// so the caller gets the record with success "false", and it is stored like a good one.
TEST_F(ServerManagerNetTest, AServiceFailureArrivesAsARecordNotAsNone) {
    lumeko::service::ServiceScenario scenario;
    scenario.success = "false";
    service_.SetScenario(scenario);
    const auto answer = Init();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->success, "false");
    EXPECT_EQ(Server().initResponse, answer);
}

// One way for a request to fail. The scenario function changes the service's behaviour, closedPort
// sends the requests to another address, and timeoutSeconds limits the wait.
struct FailureCase {
    const char* name;
    std::function<void(lumeko::service::ServiceScenario&)> scenario;
    bool closedPort;
    double timeoutSeconds;
};

class Failures : public ServerManagerNetTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, EndOnceWithNoneClearTheStoredRecordsAndAreLogged) {
    // Both stored records are filled by good requests first; otherwise finding them null at the
    // end would not prove that the failure cleared them.
    ASSERT_NE(Init(), nullptr);
    bool moreDone = false;
    Server().MoreAppRequest(2, [&](std::shared_ptr<MoreAppResponse>) { moreDone = true; });
    ASSERT_TRUE(RunUntil([&] { return moreDone; }));
    ASSERT_NE(Server().moreAppResponse, nullptr);

    lumeko::service::ServiceScenario scenario;
    GetParam().scenario(scenario);
    service_.SetScenario(scenario);
    // Install replaces the Application but keeps the HttpClient, so the manager's next requests go
    // to the new address through the same client.
    if (GetParam().closedPort) {
        engine::ApplicationSettings settings;
        settings.serviceUrl = "http://127.0.0.1:1";
        Install(settings);
    }
    // This is a static setting shared by the whole program; the fixture's TearDown puts 15 back
    // for the tests that follow.
    ServerManager::REQUEST_TIMEOUT_SECONDS = GetParam().timeoutSeconds;

    lumeko::testing::LogCapture log;
    int initCalls = 0, moreCalls = 0;
    // Both start as real objects, so a null afterwards shows that the callback was handed none and
    // not that it never ran.
    std::shared_ptr<InitResponse> init = std::make_shared<InitResponse>();
    std::shared_ptr<MoreAppResponse> more = std::make_shared<MoreAppResponse>();
    Server().InitRequest([&](std::shared_ptr<InitResponse> r) {
        ++initCalls;
        init = std::move(r);
    });
    Server().MoreAppRequest(2, [&](std::shared_ptr<MoreAppResponse> r) {
        ++moreCalls;
        more = std::move(r);
    });
    ASSERT_TRUE(RunUntil([&] { return initCalls > 0 && moreCalls > 0; }));
    engine_.Step(5);
    EXPECT_EQ(initCalls, 1);
    EXPECT_EQ(moreCalls, 1);
    EXPECT_EQ(init, nullptr);
    EXPECT_EQ(more, nullptr);
    EXPECT_EQ(Server().initResponse, nullptr);
    EXPECT_EQ(Server().moreAppResponse, nullptr);
    EXPECT_TRUE(log.Contains("<color=red>Error :</color> "));
}

// In the TimedOut row the service waits 4 seconds against a limit of 0.5, so the request ends by
// timeout well inside RunUntil's ten seconds. With the usual 15 the same delay would end in a
// normal answer. The Transport row leaves the scenario alone because its requests go to the other
// address.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Failures,
    ::testing::Values(FailureCase{"Transport", [](auto&) {}, true, 15},
                      FailureCase{"Http500", [](auto& s) { s.http500 = true; }, false, 15},
                      FailureCase{"NotJson", [](auto& s) { s.notJson = true; }, false, 15},
                      FailureCase{"TimedOut", [](auto& s) { s.delaySeconds = 4; }, false, 0.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerManagerNetTest, OutOfOrderInitAnswersLeaveTheLaterArrivalStored) {
    lumeko::service::ServiceScenario scenario;
    scenario.outOfOrder = true;
    service_.SetScenario(scenario);
    std::vector<int> arrivals;
    std::shared_ptr<InitResponse> first, second;
    Server().InitRequest([&](std::shared_ptr<InitResponse> r) {
        arrivals.push_back(1);
        first = std::move(r);
    });
    // The second request is sent only after the service has recorded the first. Without this wait
    // the two could reach it in either order, and the expected arrivals of 2, then 1 would depend
    // on chance.
    ASSERT_TRUE(RunUntil([&] { return service_.Requests().size() == 1; }));
    Server().InitRequest([&](std::shared_ptr<InitResponse> r) {
        arrivals.push_back(2);
        second = std::move(r);
    });
    ASSERT_TRUE(RunUntil([&] { return arrivals.size() == 2; }));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(arrivals, (std::vector<int>{2, 1}));
    // What is stored follows the order of arrival, not of sending: the older request's answer came
    // in later and overwrites the newer one.
    EXPECT_EQ(Server().initResponse, first) << "the first request arrived last";
}

TEST_F(ServerManagerNetTest, ServerClockRunsOnGameTimeFromTheLastGoodInitTime) {
    const int64_t device = engine_->Time().UnixMs();
    EXPECT_EQ(Server().CurrentTimeMS(), device) << "no init answer yet: the device's clock";

    const auto answer = Init();
    ASSERT_TRUE(answer && answer->data);
    const int64_t base = answer->data->time;
    ASSERT_GT(base, 0);
    // Makes the checks below meaningful: if both clocks showed the same minute, a manager still
    // using the device's clock could pass them.
    EXPECT_NE(base / 60000, device / 60000) << "the stand-in's clock differs from the test's manual clock";
    const int64_t atArrival = Server().CurrentTimeMS();
    EXPECT_GE(atArrival, base);
    // The 20 ms leave room for game time that passes between the arrival of the answer and this
    // reading.
    EXPECT_LE(atArrival, base + 20);
    engine_.StepSeconds(2.0);
    // Two seconds of game time should add about 2000 ms, so the window from 1990 to 2040 allows
    // for frame rounding and the small start offset.
    EXPECT_GE(Server().CurrentTimeMS(), base + 1990);
    EXPECT_LE(Server().CurrentTimeMS(), base + 2040);

    lumeko::service::ServiceScenario scenario;
    scenario.http500 = true;
    service_.SetScenario(scenario);
    EXPECT_EQ(Init(), nullptr);
    EXPECT_EQ(Server().initResponse, nullptr);
    const int64_t afterFailure = Server().CurrentTimeMS();
    EXPECT_GE(afterFailure, base + 1990) << "a failed init keeps the last good time base";
    // The upper limit is a full minute because waiting for the failed answer also runs frames, and
    // their game time counts here.
    EXPECT_LT(afterFailure, base + 60000);
}

// For an empty url the callback runs inside the call itself, so calls is already 1 before a frame
// has passed. The cache object must not even be created, hence the search for it by name after
// three frames.
TEST_F(ServerManagerNetTest, EmptyTextureUrlCallsBackNoneAtOnceWithoutTheCache) {
    int calls = 0;
    Server().DownloadTexture("", [&](std::shared_ptr<engine::Texture> texture) {
        ++calls;
        EXPECT_EQ(texture, nullptr);
    });
    EXPECT_EQ(calls, 1);
    bool spriteCalled = false;
    Server().DownloadSprite("", [&](std::optional<engine::Sprite> sprite) {
        spriteCalled = true;
        EXPECT_FALSE(sprite.has_value());
    });
    EXPECT_TRUE(spriteCalled);
    engine_.Step(3);
    EXPECT_EQ(engine_->Find("WebTextureCache"), nullptr);
    EXPECT_TRUE(service_.Requests().empty());
}

TEST_F(ServerManagerNetTest, PromotionPicturesArriveAsTextureThenSprite) {
    // SetUp deletes the data folder, so no earlier run can have left this picture in the file
    // cache and the first download has to reach the service.
    const std::string url = service_.BaseUrl() + "/images/app_2.png";
    std::shared_ptr<engine::Texture> texture;
    bool textureDone = false;
    Server().DownloadTexture(url, [&](std::shared_ptr<engine::Texture> t) {
        texture = std::move(t);
        textureDone = true;
    });
    ASSERT_TRUE(RunUntil([&] { return textureDone; }));
    ASSERT_NE(texture, nullptr);
    EXPECT_GT(texture->Width(), 0);

    std::optional<engine::Sprite> sprite;
    bool spriteDone = false;
    Server().DownloadSprite(url, [&](std::optional<engine::Sprite> s) {
        sprite = std::move(s);
        spriteDone = true;
    });
    ASSERT_TRUE(RunUntil([&] { return spriteDone; }));
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->GetTexture()->Width(), texture->Width());
    // Only requests for the picture's own path are counted, and both downloads together may make
    // one.
    size_t imageGets = 0;
    for (const auto& r : service_.Requests())
        imageGets += r.path == "/images/app_2.png" ? 1 : 0;
    EXPECT_EQ(imageGets, 1u) << "the sprite comes from the cache the first download filled";
}

TEST_F(ServerManagerNetTest, OversizedAnswersAndPicturesFailWithALoggedError) {
    struct Case {
        size_t padding;
        bool fits;
    };
    // One padding size tests two limits. 5 << 20 is 5242880 bytes, above both the 1048576 for
    // answers and the 4194304 for pictures, while 100000 is below both. The second round also
    // shows that a normal request works again after an oversized one.
    for (const Case c : {Case{(size_t{5} << 20), false}, Case{100000, true}}) {
        SCOPED_TRACE(c.padding);
        lumeko::service::ServiceScenario scenario;
        scenario.oversizeBytes = c.padding;
        service_.SetScenario(scenario);
        // A new capture for each round keeps the first round's size errors out of the second,
        // where they must be absent.
        lumeko::testing::LogCapture log;
        EXPECT_EQ(Init() != nullptr, c.fits);
        EXPECT_EQ(log.Contains("larger than 1048576 bytes"), !c.fits);

        // A fresh url each time, so the cache's file and memory hold nothing for it.
        const std::string url = service_.BaseUrl() + "/images/app_" + (c.fits ? "3" : "4") + ".png";
        std::shared_ptr<engine::Texture> texture;
        bool done = false;
        Server().DownloadTexture(url, [&](std::shared_ptr<engine::Texture> t) {
            texture = std::move(t);
            done = true;
        });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_EQ(texture != nullptr, c.fits);
        EXPECT_EQ(log.Contains("larger than 4194304 bytes"), !c.fits);
    }
}

// With ShowLog on, the url line is written in both builds. The debug build adds the form and the
// answer body, but the review text appears there as its length: "my secret words" has 15
// characters, so "(15 bytes)" is expected. The release build shows neither of the two, and the
// text itself must not appear in either.
TEST_F(ServerManagerNetTest, RequestLogsShowReviewTextsByLengthAndBodiesOnlyInDebugBuilds) {
    for (const bool debug : {true, false}) {
        engine::ApplicationSettings settings;
        settings.debugBuild = debug;
        Install(settings);
        Server().ShowLog = true;
        lumeko::testing::LogCapture log;
        bool done = false;
        Server().ReviewRequest(5, "my secret words", [&](std::shared_ptr<ReviewResponse>) { done = true; });
        ASSERT_TRUE(RunUntil([&] { return done; }));
        EXPECT_TRUE(log.Contains("<color=blue>Request :</color> url:" + service_.BaseUrl() +
                                 std::string(ServerManager::REVIEW_PATH)));
        EXPECT_FALSE(log.Contains("secret")) << "debug " << debug;
        EXPECT_EQ(log.Contains("(15 bytes)"), debug);
        EXPECT_EQ(log.Contains("review saved"), debug) << "the answer body";
    }
}

TEST_F(ServerManagerNetTest, EndpointSettingsApplyWithoutAServiceAddress) {
    for (const bool debug : {true, false}) {
        engine::ApplicationSettings settings;
        settings.debugBuild = debug;
        settings.serviceUrl = "";
        settings.persistentDataPath = ::testing::TempDir() + "server_endpoints";
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        EXPECT_EQ(Server().SERVER(), debug ? ServerManager::DEV_SERVER : ServerManager::REAL_SERVER);
    }
}

}  // namespace
