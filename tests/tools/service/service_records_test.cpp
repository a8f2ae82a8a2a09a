/*
 * Checks, with no server running, the JSON answers that the service builds from the files in
 * data/service. The fixture loads those files anew for each of its tests, and every request gets
 * the same time and base address, so the answers depend only on the data and the scenario. A
 * scenario is parsed from a text of comma-separated switches and then passed to the call whose
 * answer it shapes. The tests without the fixture cover that parser and a folder whose files are
 * missing or broken.
 */
#include "tools/service/service_records.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using lumeko::service::ApplyScenario;
using lumeko::service::ServiceRecords;
using lumeko::service::ServiceScenario;
using nlohmann::json;

// Fixed, so that the maintenance window and the returned time can be compared without reading the
// clock.
constexpr int64_t kNow = 1767225600000;
// Only text here, as no test connects to it: picture addresses must begin with it once {base} is
// filled in.
const std::string kBase = "http://127.0.0.1:5555";

struct RecordsTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        // A fatal failure in SetUp skips the test body, so no test runs on records that failed to
        // load.
        ASSERT_TRUE(records.Load(LUMEKO_SOURCE_DIR "/data/service", &error)) << error;
    }
    ServiceRecords records;
};

// Walks arrays and objects to their leaves. Iterating an object yields its values, so a
// placeholder in a key would not be found.
bool MentionsPlaceholder(const json& value) {
    if (value.is_string()) return value.get<std::string>().find("{base}") != std::string::npos;
    if (!value.is_structured()) return false;
    for (const auto& child : value)
        if (MentionsPlaceholder(child)) return true;
    return false;
}

TEST_F(RecordsTest, DefaultInitRecordLetsTheGameStart) {
    const json answer = records.Init({}, kNow, kBase);
    EXPECT_EQ(answer["success"], "true");
    // Reading through a const json with operator[] needs the key to exist, as it cannot add one.
    // Where a key may be absent, ask contains() first.
    const json& data = answer["data"];
    EXPECT_EQ(data["time"], kNow);
    EXPECT_EQ(data["personalInfoGet"], 0);
    const json& init = data["init"];
    EXPECT_EQ(init["maintenance"], 0);
    EXPECT_LE(init["force_code"].get<int>(), 1);
    EXPECT_FALSE(init["notice_info"]["tbl_key"].get<std::string>().empty());
    EXPECT_EQ(init["use_admob"]["banner"], 1);
    for (const char* key : {"youtube", "home_apps", "more_apps"}) EXPECT_EQ(init["use_mores"][key], 1) << key;
    EXPECT_FALSE(data["apps"].empty());
    EXPECT_FALSE(data["popup"].empty());
    EXPECT_FALSE(data["localpush"].empty());
    EXPECT_TRUE(data["youtube"].contains("link"));
    EXPECT_FALSE(MentionsPlaceholder(answer));
    // rfind with position 0 can match only at the start, so the result 0 means the address begins
    // with the base.
    EXPECT_EQ(data["apps"][0]["img_url"].get<std::string>().rfind(kBase + "/images/", 0), 0u);
}

TEST_F(RecordsTest, ScenariosShapeTheInitRecord) {
    ServiceScenario scenario;
    // The space after the first comma must be tolerated. drop takes a JSON pointer from the root
    // of the answer, so it removes use_admob and leaves its neighbour use_mores.
    ASSERT_TRUE(ApplyScenario("maintenance, forced_update,consent,success=false,drop=/data/init/use_admob", scenario));
    const json answer = records.Init(scenario, kNow, kBase);
    const json& init = answer["data"]["init"];
    EXPECT_EQ(answer["success"], "false");
    EXPECT_EQ(init["maintenance"], 1);
    EXPECT_LE(init["maintenance_info"]["start_date"].get<int64_t>(), kNow);
    EXPECT_GT(init["maintenance_info"]["end_date"].get<int64_t>(), kNow);
    EXPECT_GT(init["force_code"].get<int>(), 100000);
    EXPECT_EQ(answer["data"]["personalInfoGet"], 1);
    EXPECT_FALSE(init.contains("use_admob"));
    EXPECT_TRUE(init.contains("use_mores"));

    scenario = {};
    scenario.dropPointer = "/data/nothing/here";  // absent: the answer stays whole
    EXPECT_EQ(records.Init(scenario, kNow, kBase), records.Init({}, kNow, kBase));
}

TEST_F(RecordsTest, MoreAppsPagesFollowLastKeyToTheEnd) {
    std::vector<std::string> seen;
    std::string key = "0";
    int pages = 0;
    // The limit ends the test if last_key never comes back empty.
    while (pages < 100) {
        const json answer = records.MoreApps({}, 7, key, kNow, kBase);
        ++pages;
        const json& data = answer["data"];
        EXPECT_LE(data["apps"].size(), 7u);
        for (const auto& app : data["apps"]) seen.push_back(app["tbl_key"]);
        EXPECT_EQ(data["use_banner"], 1);
        EXPECT_FALSE(data["banners"].empty());
        key = data["last_key"];
        if (key.empty()) break;
        // The cursor is the key of the last app handed out, and the next page begins after it.
        EXPECT_EQ(key, seen.back());
    }
    const size_t total = records.AppCount();
    EXPECT_EQ(seen.size(), total);
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), total);
    // Division rounded up: 15 apps give (15 + 6) / 7 = 3 pages, and 14 give 2, so a full last page
    // must already carry the empty key.
    EXPECT_EQ(pages, static_cast<int>((total + 6) / 7));
}

TEST_F(RecordsTest, MoreAppsEdgeCases) {
    struct Case {
        int count;
        const char* lastKey;
        size_t apps;
        bool more;
    };
    const size_t total = records.AppCount();
    const Case cases[] = {
        {0, "0", 1, true},                // a count below one asks for one
        {1000, "0", 100, false},          // capped
        {static_cast<int>(total), "0", total, false},
        {5, "no-such-key", 0, false},     // an unknown key ends the list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " " + c.lastKey);
        const json data = records.MoreApps({}, c.count, c.lastKey, kNow, kBase)["data"];
        // Capped by the total, so that the table does not depend on how many apps the data holds.
        EXPECT_EQ(data["apps"].size(), std::min(c.apps, total));
        EXPECT_EQ(!data["last_key"].get<std::string>().empty(), c.more && total > c.apps);
    }
}

TEST(ServiceScenario, ParsesSwitchesAndRefusesUnknownOnes) {
    ServiceScenario scenario;
    ASSERT_TRUE(ApplyScenario("http500,not_json,slow=2.5,out_of_order,probe=503", scenario));
    EXPECT_TRUE(scenario.http500);
    EXPECT_TRUE(scenario.notJson);
    EXPECT_EQ(scenario.delaySeconds, 2.5);
    EXPECT_TRUE(scenario.outOfOrder);
    EXPECT_EQ(scenario.probeStatus, 503);
    // In turn: not a number, a status below the accepted range, a pointer without its leading
    // slash, an unknown switch and a negative delay.
    for (const char* bad : {"slow=soon", "probe=99", "drop=data", "teapot", "slow=-1"}) {
        ServiceScenario other;
        std::string error;
        EXPECT_FALSE(ApplyScenario(bad, other, &error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(ServiceRecords, MissingOrBrokenDataIsReported) {
    const auto dir = std::filesystem::temp_directory_path() / ("lumeko_service_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ServiceRecords records;
    std::string error;
    EXPECT_FALSE(records.Load(dir, &error));
    EXPECT_NE(error.find("init.json"), std::string::npos);
    // The temporary stream closes at the end of the statement, so the cut-off text is on disk
    // before Load reads it.
    std::ofstream(dir / "init.json") << "{\"success\":";
    std::ofstream(dir / "more_apps.json") << "{\"apps\":[]}";
    EXPECT_FALSE(records.Load(dir, &error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos);
    // Reached even when a check above fails, because EXPECT does not leave the test.
    std::filesystem::remove_all(dir);
}

}  // namespace
