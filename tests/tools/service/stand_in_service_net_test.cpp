#include <httplib.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/service/stand_in_service.h"

namespace {

using lumeko::service::StandInService;
using nlohmann::json;

// Enough for the init path as it stands. Paths that want more fields get them appended after an
// "&".
const std::string kBaseForm = "package_name=test.norvu.app&os=android&language=korean&version=1.0.0&code=3";

struct StandInTest : ::testing::Test {
    // Port 0 lets the system pick a free port, so test processes running side by side do not
    // collide. Port() and BaseUrl() are of use only after this.
    void SetUp() override { ASSERT_TRUE(service.Start(0)) << service.Error(); }
    // The result is false when no answer came at all. An HTTP error status still gives a true
    // result, so callers check both.
    httplib::Result Post(const std::string& path, const std::string& body) {
        httplib::Client client("127.0.0.1", service.Port());
        client.set_read_timeout(10, 0);
        return client.Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }
    StandInService service{LUMEKO_SOURCE_DIR "/data/service"};
};

TEST_F(StandInTest, ListensOnLoopbackOnlyOnAFreePort) {
    EXPECT_GT(service.Port(), 0);
    EXPECT_EQ(service.BaseUrl(), "http://127.0.0.1:" + std::to_string(service.Port()));
    StandInService second(LUMEKO_SOURCE_DIR "/data/service");
    EXPECT_FALSE(second.Start(service.Port()));  // that port is taken
    EXPECT_FALSE(second.Error().empty());
    // Bound to 127.0.0.1, not to every address: 127.0.0.2 is loopback too, but not bound.
    httplib::Client other("127.0.0.2", service.Port());
    // Bounds the wait in case the system drops the attempt instead of refusing it.
    other.set_connection_timeout(2, 0);
    EXPECT_FALSE(other.Head("/"));
    httplib::Client local("127.0.0.1", service.Port());
    auto probe = local.Head("/");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
}

TEST_F(StandInTest, EveryPathAnswersItsRecordAndWantsItsFields) {
    struct Case {
        const char* path;
        std::string body;
        const char* missing;  // a field the body leaves out, or null
    };
    // The advertise paths call the field "package", where the others say "package_name", so
    // kBaseForm cannot serve them.
    const std::string stats = "package=test.norvu.app&os=android&country=chinesetraditional";
    const Case cases[] = {
        {"/rpc/mobile/lumeko/main/init/v2/", kBaseForm, nullptr},
        {"/rpc/mobile/lumeko/main/more_app/v2/", kBaseForm + "&count=20&last_key=0", nullptr},
        {"/rpc/mobile/lumeko/main/review", kBaseForm + "&rate_count=5&text=nice", nullptr},
        {"/rpc/mobile/advertise/show", stats + "&home=1&list=0&banner=0&popup=0&popup_package=", nullptr},
        {"/rpc/mobile/advertise/click", stats + "&home=1&list=0&banner=0&popup=0&click_package=youtube", nullptr},
        {"/rpc/mobile/advertise/event", stats + "&event_name=event_1&type=show", nullptr},
        {"/rpc/mobile/lumeko/main/init/v2/", "package_name=a&os=android&language=korean&version=1", "code"},
        {"/rpc/mobile/lumeko/main/more_app/v2/", kBaseForm + "&count=20", "last_key"},
        {"/rpc/mobile/advertise/click", stats + "&home=1&list=0&banner=0&popup=0", "click_package"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        auto result = Post(c.path, c.body);
        ASSERT_TRUE(result);
        // A missing field does not change the HTTP status. The refusal is in the body: success is
        // the string "false" and data is a text naming the field instead of a record.
        EXPECT_EQ(result->status, 200);
        const json answer = json::parse(result->body);
        if (c.missing) {
            EXPECT_EQ(answer["success"], "false");
            EXPECT_NE(answer["data"].get<std::string>().find(c.missing), std::string::npos);
        } else {
            EXPECT_EQ(answer["success"], "true");
            EXPECT_TRUE(answer.contains("data"));
        }
    }
    const auto requests = service.Requests();
    // Refused requests are recorded too, so the count equals the number of cases. The check is
    // fatal because the indexes below rely on it; they follow the order of the table, with 3 the
    // show and 4 the click.
    ASSERT_EQ(requests.size(), std::size(cases));
    EXPECT_EQ(requests[4].Field("click_package"), "youtube");
    EXPECT_EQ(requests[3].Field("country"), "chinesetraditional");
}

TEST_F(StandInTest, ServesNamedImagesAndNothingElse) {
    const json init = json::parse(Post("/rpc/mobile/lumeko/main/init/v2/", kBaseForm)->body);
    httplib::Client client("127.0.0.1", service.Port());
    const std::string url = init["data"]["apps"][0]["img_url"];
    // The record holds an absolute address while the client wants a path, so the base is cut off
    // and "/images/..." remains.
    const std::string path = url.substr(service.BaseUrl().size());
    auto image = client.Get(path.c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    // A PNG file begins with one non-text byte followed by these three letters.
    EXPECT_EQ(image->body.substr(1, 3), "PNG");
    // An unknown name, an encoded slash that decodes to "../init.json", a hidden file and a data
    // file outside the picture path.
    for (const char* bad : {"/images/missing.png", "/images/..%2Finit.json", "/images/.hidden", "/init.json"}) {
        auto result = client.Get(bad);
        ASSERT_TRUE(result) << bad;
        EXPECT_EQ(result->status, 404) << bad;
    }
}

// Width and height from a PNG's header chunk (bytes 16..23, big-endian).
std::pair<int, int> PngSize(const std::string& png) {
    // Shifts in four bytes, the highest first: 00 00 04 B0 gives 4 * 256 + 176 = 1200. The cast to
    // unsigned keeps a byte such as B0 from turning negative and setting all the higher bits. at()
    // throws if the body is too short to hold the header.
    auto word = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(png.at(at + i));
        return value;
    };
    return {word(16), word(20)};
}

TEST_F(StandInTest, EveryPictureTheRecordsNameComesAtARealServicesSize) {
    const json init = json::parse(Post("/rpc/mobile/lumeko/main/init/v2/", kBaseForm)->body)["data"];
    std::vector<std::string> urls = {init["youtube"]["img"], init["init"]["event_info"][0]["img_url"]};
    for (const auto& app : init["apps"])
        urls.push_back(app["img_url"]);
    for (const auto& popup : init["popup"])
        urls.push_back(popup["img_url"]);
    httplib::Client client("127.0.0.1", service.Port());
    const std::map<std::string, std::pair<int, int>> sizes = {{"app", {192, 192}},
                                                              {"video", {192, 192}},
                                                              {"banner", {1200, 300}},
                                                              {"popup", {800, 600}},
                                                              {"event", {800, 600}}};
    for (const std::string& url : urls) {
        // Only the file name is taken from the address. The request goes to the fixture's own
        // service.
        const std::string name = url.substr(url.rfind('/') + 1);
        auto picture = client.Get(("/images/" + name).c_str());
        ASSERT_TRUE(picture) << name;
        ASSERT_EQ(picture->status, 200) << name;
        // The part before the first "_" or "." picks the expected size: "banner_1.png" gives
        // "banner".
        const std::string kind = name.substr(0, name.find_first_of("_."));
        // Fatal, because at() below would throw for a kind that is not in the table.
        ASSERT_TRUE(sizes.count(kind)) << name;
        EXPECT_EQ(PngSize(picture->body), sizes.at(kind)) << name;
    }
    // These banners are not among the addresses collected from the init answer, so they are asked
    // for by name.
    for (const char* name : {"banner_1.png", "banner_2.png"}) {
        auto picture = client.Get((std::string("/images/") + name).c_str());
        ASSERT_TRUE(picture);
        EXPECT_EQ(PngSize(picture->body), (std::pair<int, int>{1200, 300})) << name;
    }
}

// The program the README starts: a free port printed on its first line, stopped by SIGTERM.
TEST(StandInProgram, PrintsItsPortAnswersAndStopsOnSigterm) {
    char self[PATH_MAX] = {};
    // readlink does not terminate the text. The zeroed buffer and the byte held back do.
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    // The program is found relative to the test binary: /b/tests/t leads to
    // /b/tools/lumeko-service.
    const auto program = std::filesystem::path(self).parent_path().parent_path() / "tools/lumeko-service";
    ASSERT_TRUE(std::filesystem::exists(program)) << program << " (built with the whole tree)";

    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child sends its standard output into the pipe and becomes the program. If execl fails it
    // leaves through _exit, which skips the exit handlers and buffered output copied from the test
    // process.
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::execl(program.c_str(), program.c_str(), "--port", "0", "--scenario", "consent", "--quiet", nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its own write end by now, so a child that dies early gives end of file
    // here instead of an endless wait.
    FILE* stream = ::fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, stream), nullptr);
    const std::string first = line;
    // The last colon is the one before the port, and stoi stops at the first character that is not
    // a digit.
    const auto colon = first.rfind(':');
    ASSERT_NE(first.find("listening on http://127.0.0.1:"), std::string::npos) << first;
    const int port = std::stoi(first.substr(colon + 1));

    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto result = client.Post("/rpc/mobile/lumeko/main/init/v2/", kBaseForm, "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    // The value 1 comes from the consent scenario, so the command line's switch has reached the
    // answers.
    EXPECT_EQ(json::parse(result->body)["data"]["personalInfoGet"], 1);

    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Closed only after the child has ended, so that a late write by it does not hit a broken
    // pipe.
    std::fclose(stream);
    // True only if the program exited by itself. Death by the signal's default action would fail
    // here, and the exit status below would mean nothing.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
