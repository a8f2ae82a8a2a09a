/*
 * Checks the startup decisions as plain function calls, without an engine or a service. Records
 * are built from JSON text through the same parser type the code under test reads, so absent
 * fields and absent nested objects look as they would after parsing. The current time, the app
 * version and the code are passed in as arguments, which lets the tests sit exactly on each
 * boundary. The maintenance text also depends on the time zone of the process, which its test
 * changes and puts back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "services/server/server_records.h"
#include "shell/startup/splash_scene.h"
#include "shell/startup/startup_rules.h"

namespace {

using namespace Norvu::Module::CommonScene;
using Norvu::Module::Server::InitResponse;
using Norvu::Module::Server::ParseRecord;

// Uses EXPECT because ASSERT needs a function that returns void. Text that does not parse is
// reported with its content, and null goes back to the caller.
std::shared_ptr<InitResponse> Record(const std::string& json) {
    auto record = ParseRecord<InitResponse>(json);
    EXPECT_NE(record, nullptr) << json;
    return record;
}

// The argument is pasted in as the value of init, so it has to be a complete JSON object.
std::shared_ptr<InitResponse> InitRecord(const std::string& initJson) {
    return Record(R"({"success":"true","data":{"init":)" + initJson + "}}");
}

TEST(StartupRules, DottedVersionsParseOnlyTwoToFourWholeParts) {
    struct Case {
        const char* text;
        std::optional<std::vector<int>> parts;
    };
    // A leading zero is dropped, so "01" gives 1, and the largest int is still accepted. A sign, a
    // space, a letter or an empty part refuses the whole text; no shortened list comes back.
    const Case cases[] = {
        {"1.2", std::vector<int>{1, 2}},
        {"1.10.0", std::vector<int>{1, 10, 0}},
        {"01.2.3.4", std::vector<int>{1, 2, 3, 4}},
        {"2147483647.0", std::vector<int>{2147483647, 0}},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {".1.2", std::nullopt},
        {"1.-2", std::nullopt},
        {"1.+2", std::nullopt},
        {" 1.2", std::nullopt},
        {"1.2b", std::nullopt},
        {"1.2147483648", std::nullopt},  // beyond an int: not a version, not a wrapped number
        {"1.99999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDottedVersion(c.text), c.parts) << '"' << c.text << '"';
}

TEST(StartupRules, ForcedUpdateFollowsTheVersionTable) {
    struct Case {
        const char* app;
        const char* forced;
        int code;
        int forceCode;
        bool update;
    };
    // An update is due when the version is lower or the code is lower. In the last row 1.0.0 is
    // above 0.9, but code 3 is below 4, so the answer is true. Where either version cannot be
    // read, as with "abc" against "9.9", the version rule drops out and 4 against 4 gives false.
    const Case cases[] = {
        {"1.10", "1.9", 5, 1, false},    // parts compare as numbers
        {"1.9", "1.10", 5, 1, true},
        {"1.2", "1.2.0", 5, 1, true},    // a missing part is lower than any present one
        {"1.2.0", "1.2", 5, 1, false},
        {"1.2.0", "1.2.0", 5, 1, false},
        {"2.0", "1.99.99.99", 5, 1, false},
        {"1.0.0", "", 5, 1, false},      // the codes alone decide
        {"1.0.0", "abc", 3, 4, true},
        {"1.0.0", "abc", 4, 4, false},   // an equal code needs no update
        {"abc", "9.9", 4, 4, false},
        {"1.0.0", "1.2147483648", 4, 4, false},
        {"1.0.0", "0.9", 3, 4, true},    // either rule is enough
    };
    for (const Case& c : cases) {
        // The version text is inserted without escaping, so a new case must not contain quotes or
        // backslashes.
        const auto record = InitRecord(R"({"force_version":")" + std::string(c.forced) +
                                       R"(","force_code":)" + std::to_string(c.forceCode) + "}");
        EXPECT_EQ(IsUpdateRequired(record.get(), c.app, c.code), c.update)
            << c.app << " against " << c.forced << ", code " << c.code << " against " << c.forceCode;
    }
}

TEST(StartupRules, MaintenanceHoldsFromTheStartUpToButNotIncludingTheEnd) {
    const auto window = InitRecord(R"({"maintenance":1,"maintenance_info":{"start_date":1000,"end_date":2000}})");
    EXPECT_FALSE(IsMaintenance(window.get(), 999));
    EXPECT_TRUE(IsMaintenance(window.get(), 1000));
    EXPECT_TRUE(IsMaintenance(window.get(), 1999));
    EXPECT_FALSE(IsMaintenance(window.get(), 2000));

    const auto off = InitRecord(R"({"maintenance":0,"maintenance_info":{"start_date":1000,"end_date":2000}})");
    // The time lies inside the window, so the flag alone makes this false.
    EXPECT_FALSE(IsMaintenance(off.get(), 1500));
    // Signed 64-bit bounds: a window far beyond 32 bits still compares right.
    const auto late = InitRecord(
        R"({"maintenance":1,"maintenance_info":{"start_date":1767225600000,"end_date":1767229200000}})");
    EXPECT_TRUE(IsMaintenance(late.get(), 1767225600000));
    EXPECT_FALSE(IsMaintenance(late.get(), 1767229200000));
}

TEST(StartupRules, AnAbsentRecordOrNestedObjectMeansNothingIsDue) {
    // Each row leaves out one level less: no record, no data, no init, and an init without its
    // window.
    const std::shared_ptr<InitResponse> records[] = {
        nullptr,
        Record(R"({"success":"true"})"),
        Record(R"({"success":"true","data":{"time":5}})"),
        InitRecord(R"({"maintenance":1,"force_code":0})"),  // maintenance without its window
    };
    for (const auto& record : records) {
        EXPECT_FALSE(IsMaintenance(record.get(), 0));
        // The app's code is 0, the lowest value used here, so a missing force_code read as
        // anything above 0 would show up as an update.
        EXPECT_FALSE(IsUpdateRequired(record.get(), "1.0.0", 0));
        EXPECT_TRUE(LocalPushesToSchedule(record.get()).empty());
    }
}

TEST(StartupRules, LocalPushesSkipEmptyAndZeroKeysAndKeepTheOrder) {
    const auto record = Record(R"({"success":"true","data":{"localpush":[
        {"tbl_key":"b","duration":60,"renew_time":7,"title":"B","text":"bb"},
        {"tbl_key":"0","duration":1},
        {"tbl_key":"","duration":2},
        {"tbl_key":"a","duration":86400,"renew_time":604800,"title":"A","text":"aa"},
        {"tbl_key":"00","duration":3}]}})");
    // Two of the five entries are dropped, the exact "0" and the empty key. The rest come back as
    // b, a, 00, an order that sorting by key would not give.
    const auto pushes = LocalPushesToSchedule(record.get());
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[0].tbl_key, "b");
    EXPECT_EQ(pushes[0].renew_time, 7);
    EXPECT_EQ(pushes[1].tbl_key, "a");
    EXPECT_EQ(pushes[1].duration, 86400);
    EXPECT_EQ(pushes[2].tbl_key, "00");  // only the exact "0" is skipped
}

TEST(StartupRules, MaintenanceTextShowsTheEndInLocalTimeWithTwoDigitParts) {
    const char* previous = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. The pointer
    // itself is later tested for null only, to tell an unset variable from an empty one.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TZ", "Asia/Seoul", 1);
    // The C library takes over the changed variable at this call; the same holds after each later
    // change.
    tzset();
    // 2026-03-04 22:05 UTC is 2026-03-05 07:05 in Seoul.
    EXPECT_EQ(FormatMaintenanceText("until {0}-{1}-{2} {3}:{4}", 1772661900000), "until 2026-03-05 07:05");
    setenv("TZ", "UTC", 1);
    tzset();
    // The same instant with the slots in another order shows that they are filled by number, not
    // by position. Seoul is nine hours ahead, which is why the day is 04 here and 05 above.
    EXPECT_EQ(FormatMaintenanceText("{3}:{4} {2}/{1}/{0}", 1772661900000), "22:05 04/03/2026");
    // The checks above are EXPECTs, so a failed one still reaches this restore and later tests
    // keep their time zone.
    if (previous != nullptr) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST(StartupRules, IndexedFormatFillsKnownSlotsAndLeavesOtherBraces) {
    EXPECT_EQ(FormatIndexed("<link=\"{0}\">a</link> <link=\"{1}\">b</link>", {"http://x/t", "http://x/p"}),
              "<link=\"http://x/t\">a</link> <link=\"http://x/p\">b</link>");
    // With two values only {0} and {1} can be filled. A number past the end, a name, an empty pair
    // and an unclosed brace are copied through as they stand.
    EXPECT_EQ(FormatIndexed("{2} {x} {} {0", {"a", "b"}), "{2} {x} {} {0");
    EXPECT_EQ(FormatIndexed("{0}{0}", {"ab"}), "abab");
}

TEST(StartupRules, LoadingBarColoursAreBytesOverTwoHundredFiftyFive) {
    // By the division, 51 / 255 gives 0.2 and 102 / 255 gives 0.4. The bar leaves out r, b and a
    // on purpose to show their default.
    const auto data = LoadingBarData::Parse(R"({"background":{"r":255,"g":0,"b":51,"a":128},"bar":{"g":102}})");
    ASSERT_TRUE(data.has_value());
    const engine::Color back = data->background.ToColor();
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    EXPECT_FLOAT_EQ(back.g, 0.0f);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_FLOAT_EQ(back.a, 128.0f / 255.0f);
    const engine::Color bar = data->bar.ToColor();  // missing channels stay full
    EXPECT_FLOAT_EQ(bar.r, 1.0f);
    EXPECT_FLOAT_EQ(bar.g, 0.4f);
    EXPECT_FLOAT_EQ(bar.a, 1.0f);
    EXPECT_FALSE(LoadingBarData::Parse("not json").has_value());
    // An array is valid JSON but not an object, so it is refused like broken text.
    EXPECT_FALSE(LoadingBarData::Parse("[1, 2]").has_value());
    // Channels past a byte are held at its ends rather than wrapped into another colour.
    const auto odd = LoadingBarData::Parse(R"({"bar":{"r":4294967552,"g":-3,"b":256,"a":18446744073709551615}})");
    ASSERT_TRUE(odd.has_value());
    const engine::Color held = odd->bar.ToColor();
    // The red value is 2^32 + 256, which would become 0 if cut to a byte. The alpha value is 2^64
    // - 1, which read as a signed number would be -1 and end at 0. Both are held at 255 and give
    // 1.
    EXPECT_FLOAT_EQ(held.r, 1.0f);
    EXPECT_FLOAT_EQ(held.g, 0.0f);
    EXPECT_FLOAT_EQ(held.b, 1.0f);
    EXPECT_FLOAT_EQ(held.a, 1.0f);
}

}  // namespace
