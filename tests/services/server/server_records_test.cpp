/*
 * Feeds JSON bodies to ParseRecord and checks the record that comes back, or the null result with
 * its reason. The tests move from a well-formed answer, through bodies refused as a whole, to
 * answers that stand although some list entries are dropped. A wrong type in a single field
 * refuses the whole body, while the same fault inside a list entry costs only that entry. Null
 * counts as a missing key in both cases tested here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "services/server/server_records.h"
#include "tests/support/test_engine.h"

using namespace Norvu::Module::Server;

namespace {

// One body covers present, absent, unknown and null keys together. The "unknown" object must be
// passed over without an error, and the time value does not fit 32 bits, so it also shows that the
// field is wider than that.
TEST(ServerRecords, KeysAreReadOverDefaultsAndMissingNestedObjectsStayNone) {
    const auto r = ParseRecord<InitResponse>(R"({
        "success": "true", "unknown": {"deep": [1, 2]},
        "data": {"time": 1767225600123, "personalInfoGet": 1,
                 "init": {"code": 12, "force_version": "2.0.0", "use_admob": {"banner": 1},
                          "event_info": [{"tbl_key": "e1", "fix_date": 5}]},
                 "apps": [{"tbl_key": "101", "view_order": 7}, {}],
                 "localpush": [{"tbl_key": "push_1", "duration": 86400, "text": null}]}})");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->success, "true");
    ASSERT_TRUE(r->data.has_value());
    EXPECT_EQ(r->data->time, 1767225600123);
    EXPECT_EQ(r->data->personalInfoGet, 1);
    EXPECT_EQ(r->data->service_url, "");
    // A nested object that was not sent stays without a value, so callers can tell "not sent" from
    // "sent with defaults"; plain fields such as service_url cannot show that difference.
    EXPECT_FALSE(r->data->youtube.has_value());
    ASSERT_TRUE(r->data->init.has_value());
    const Init& init = *r->data->init;
    EXPECT_EQ(init.code, 12);
    EXPECT_EQ(init.force_version, "2.0.0");
    EXPECT_EQ(init.version, "");
    ASSERT_TRUE(init.use_admob.has_value());
    EXPECT_EQ(init.use_admob->banner, 1);
    EXPECT_EQ(init.use_admob->interstitial, 0);
    EXPECT_FALSE(init.use_mores.has_value());
    EXPECT_FALSE(init.maintenance_info.has_value());
    EXPECT_FALSE(init.notice_info.has_value());
    ASSERT_EQ(init.event_info.size(), 1u);
    EXPECT_EQ(init.event_info[0].fix_date, 5);
    ASSERT_EQ(r->data->apps.size(), 2u);
    EXPECT_EQ(r->data->apps[0].view_order, 7);
    // The empty object {} still counts as an entry, filled with defaults, so the list keeps both.
    EXPECT_EQ(r->data->apps[1].tbl_key, "");
    ASSERT_EQ(r->data->localpush.size(), 1u);
    EXPECT_EQ(r->data->localpush[0].duration, 86400);
    // The body sends null here, and the field keeps its default instead of making the entry
    // invalid.
    EXPECT_EQ(r->data->localpush[0].text, "");
    EXPECT_TRUE(r->data->popup.empty());
}

TEST(ServerRecords, MoreAppsAndSimpleAnswers) {
    const auto more = ParseRecord<MoreAppResponse>(
        R"({"success":"true","data":{"last_key":"","use_banner":1,"banners":[{"img_url":"x.png"}],"web_site":"w"}})");
    ASSERT_TRUE(more && more->data);
    EXPECT_EQ(more->data->last_key, "");
    EXPECT_EQ(more->data->use_banner, 1);
    ASSERT_EQ(more->data->banners.size(), 1u);
    EXPECT_EQ(more->data->banners[0].img_url, "x.png");
    // Here data is a plain string, not an object. A "false" in success is only content: parsing
    // still succeeds and the pointer is not null.
    const auto log = ParseRecord<LogResponse>(R"({"success":"false","data":"ok"})");
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->success, "false");
    EXPECT_EQ(log->data, "ok");
    const auto empty = ParseRecord<ReviewResponse>(R"({"success":null,"data":null})");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->success, "");
}

class NotTheRecord : public ::testing::TestWithParam<const char*> {};

// The error string starts empty, so finding text in it afterwards proves that ParseRecord wrote a
// reason for this body.
TEST_P(NotTheRecord, GivesNoneWithAReason) {
    std::string error;
    EXPECT_EQ(ParseRecord<InitResponse>(GetParam(), &error), nullptr);
    EXPECT_FALSE(error.empty());
}

// Besides broken JSON and wrong types, the bodies probe number limits. A code of 5000000000 or
// 2147483648.0 lies above the 32-bit maximum 2147483647, and 18446744073709551615 lies above the
// signed 64-bit maximum. "apps":"none" refuses everything because the list itself has the wrong
// type, not one of its entries.
INSTANTIATE_TEST_SUITE_P(Bodies, NotTheRecord,
                         ::testing::Values("", "<html><body>Service temporarily unavailable</body></html>",
                                           R"({"success":"true")", "[1,2]", R"("true")", R"({"success":true})",
                                           R"({"data":[]})", R"({"data":{"time":"soon"}})",
                                           R"({"data":{"init":{"code":5000000000}}})", R"({"data":{"apps":"none"}})",
                                           R"({"data":{"init":{"use_admob":"on"}}})",
                                           // Found by fuzzing: numbers beyond the field's range.
                                           R"({"data":{"init":{"code":1e10}}})", R"({"data":{"time":1e19}})",
                                           R"({"data":{"time":-9.3e18}})", R"({"data":{"time":18446744073709551615}})",
                                           R"({"data":{"init":{"code":2147483648.0}}})"));

// Fractions are cut, not rounded: 2147483647.9 becomes 2147483647, where rounding would leave the
// range. 1.5e3 is read as the whole number 1500, and the lowest 32-bit value is still accepted.
TEST(ServerRecords, FractionsInsideTheRangeAreCut) {
    const auto record = ParseRecord<InitResponse>(
        R"({"data":{"time":1.5e3,"init":{"code":-2147483648.0,"force_code":2147483647.9}}})");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->data->time, 1500);
    EXPECT_EQ(record->data->init->code, -2147483648);
    EXPECT_EQ(record->data->init->force_code, 2147483647);
}

struct BadEntry {
    const char* body;
    // Dereferences data, and init for event_info, so it may be called only once the answer is
    // known to be non-null.
    std::function<size_t(const InitResponse&)> kept;  // entries left in the list
    const char* list;
};

// Each body has exactly one good entry, placed after a bad one, so a count of 1 shows that reading
// goes on past the fault. In "apps" the number 1 and the entry with a numeric img_url both go,
// leaving the middle one.
TEST(ServerRecords, ABadListEntryIsSkippedWithALogLineAndTheAnswerStands) {
    const BadEntry cases[] = {
        {R"({"success":"true","data":{"popup":[{"view_order":"2","package_name":"a.b"},{"package_name":"c.d"}]}})",
         [](const InitResponse& r) { return r.data->popup.size(); }, "popup"},
        {R"({"success":"true","data":{"apps":[1,{"package_name":"c.d"},{"img_url":7}]}})",
         [](const InitResponse& r) { return r.data->apps.size(); }, "apps"},
        {R"({"success":"true","data":{"localpush":[{"duration":"1h"},{"tbl_key":"p1"}]}})",
         [](const InitResponse& r) { return r.data->localpush.size(); }, "localpush"},
        {R"({"success":"true","data":{"init":{"event_info":[{"fix_date":"x"},{"tbl_key":"e"}]}}})",
         [](const InitResponse& r) { return r.data->init->event_info.size(); }, "event_info"},
    };
    for (const BadEntry& c : cases) {
        // Created before the parse so that it is listening when the skip is logged, and anew for
        // each body.
        lumeko::testing::LogCapture log;
        std::string error;
        const auto answer = ParseRecord<InitResponse>(c.body, &error);
        ASSERT_NE(answer, nullptr) << c.body << ": " << error;
        EXPECT_EQ(answer->success, "true");
        EXPECT_EQ(c.kept(*answer), 1u) << c.body;
        // The key is searched for with its quotes, for example "popup" entry, so the log line must
        // name the list that lost an entry.
        EXPECT_TRUE(log.Contains(std::string("\"") + c.list + "\" entry")) << c.body;
    }
    // The same rule holds for another record type, and the fault in banners leaves the
    // neighbouring apps list whole.
    const auto more = ParseRecord<MoreAppResponse>(
        R"({"success":"true","data":{"last_key":"","banners":[{"view_order":[]},{"img_url":"u"}],"apps":[{"tbl_key":"k"}]}})");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->data->banners.size(), 1u);
    EXPECT_EQ(more->data->banners[0].img_url, "u");
    EXPECT_EQ(more->data->apps.size(), 1u);
}

}  // namespace
