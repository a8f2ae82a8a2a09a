#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/audio_codec.h"
#include "framework/sound/sound_types.h"
#include "tests/support/test_engine.h"
#include "tools/service/stand_in_service.h"
#include "tools/sheet_sync/sheet_sync_manager.h"

namespace lumeko::testing {
namespace {

using lumeko::service::StandInService;
using lumeko::tools::SheetSyncManager;
using Norvu::Module::Sound::ESoundType;
using Norvu::Module::Sound::SoundSource;
using Norvu::Module::Sound::SoundSourceData;
using nlohmann::json;

// A row as the sheet holds it. The type is free text, unlike the enum in TableRow, so a row can
// name a channel that does not exist.
json SheetRow(const std::string& key, const std::string& type, const std::string& fileName = "clip") {
    return {{"category1", "room"}, {"category2", "1"}, {"type", type},       {"localize", false},
            {"file_name", fileName}, {"ext", "wav"},   {"delay", 0.25},    {"loop", true},
            {"interval", 1.5},     {"volume", 0.8},   {"overlap", -1},     {"key", key}};
}

// The file name equals the key, so a row called "clip" finds the clip of that name and one called
// "missing" finds none.
std::shared_ptr<SoundSource> TableRow(const std::string& key, int idx) {
    auto row = std::make_shared<SoundSource>();
    row->key = key;
    row->type = ESoundType::Effect;
    row->fileName = key;
    row->idx = idx;
    return row;
}

// A data folder of its own with a few real clips, and the stand-in playing the sheet's script.
class SheetSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first: the script address set below contains the port, which is known only
        // once the service has started.
        ASSERT_TRUE(service_.Start(0)) << service_.Error();
        root_ = std::filesystem::temp_directory_path() /
                ("lumeko_sheet_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left, so that stray clips cannot turn up in a
        // range.
        std::filesystem::remove_all(root_);
        // The hit names are padded to two digits and the x names are not. The x names also cross
        // from 9 to 10, where the number grows a digit.
        for (const char* clip : {"Effect/clip", "Effect/hit_01", "Effect/hit_02", "Effect/hit_03", "Effect/x_9",
                                 "Effect/x_10", "Effect/x_11", "Effect/x_12", "Bgm/tune", "Narration/hello_1"})
            WriteClip(clip);
        resources_ = std::make_unique<engine::Resources>(root_);
        sync_ = std::make_unique<SheetSyncManager>(http_, *resources_, table_);
        sync_->SCRIPT_APP_URL = service_.BaseUrl() + lumeko::service::kSheetScriptPath;
        sync_->DOCUMENT_PREFIX = "https://sheets.example/spreadsheets/d/";
        sync_->SHEET_URL = "https://sheets.example/spreadsheets/d/DOC123/edit#gid=0";
        sync_->sheetName = "cleanup";
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The name includes the channel folder: "Effect/clip" becomes sound/Effect/clip.wav under the
    // root.
    void WriteClip(const std::string& name) {
        const std::filesystem::path path = root_ / "sound" / (name + ".wav");
        std::filesystem::create_directories(path.parent_path());
        engine::AudioClipData clip;
        clip.samples.assign(64, 0.1f);
        const std::vector<uint8_t> bytes = engine::EncodeWav16(clip);
        // The temporary stream closes at the end of the statement, so the clip is complete when
        // the function returns.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    // Runs one action to its end; the result, or nullopt when no callback came.
    template <class Action>
    std::optional<bool> Run(Action action) {
        // Stays empty until the callback comes, which keeps "no answer" apart from "answered with
        // failure".
        std::optional<bool> result;
        int calls = 0;
        // Captures locals by reference, so the callback may run only while this function is still
        // polling.
        action([&](bool ok) {
            result = ok;
            ++calls;
        });
        // Skipped when the action ends without sending anything. The limit of 200 rounds ends the
        // wait for a request that stays pending.
        for (int i = 0; i < 200 && http_.Pending() > 0; ++i) {
            http_.Wait(50);
            http_.Poll();
        }
        EXPECT_LE(calls, 1) << "one result per action";
        return result;
    }
    std::optional<bool> Download() {
        return Run([&](SheetSyncManager::Result r) { sync_->DownloadSheetData(std::move(r)); });
    }
    std::optional<bool> Upload() {
        return Run([&](SheetSyncManager::Result r) { sync_->UploadSheetData(std::move(r)); });
    }
    // Puts rows on the stand-in's sheet through its own POST.
    void SeedSheet(const json& rows) {
        SoundSourceData other;
        // A client of its own, so that seeding leaves nothing pending on http_, which Run watches.
        engine::HttpClient client;
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        // The manager's own address, so the rows land on the same document and sheet name that a
        // later download asks for.
        request.url = sync_->MakeURL();
        // The braces make an object with one member, "datas", holding the array of rows.
        request.body = json{{"datas", rows}}.dump();
        request.contentType = "application/json";
        bool done = false;
        client.Send(request, [&](const engine::HttpResponse& r) {
            EXPECT_TRUE(r.Ok()) << r.error;
            done = true;
        });
        // Ends only when the callback has run, so the rows are on the sheet before the test goes
        // on. The callback writes to the local flag, which must outlive it.
        while (!done) {
            client.Wait(50);
            client.Poll();
        }
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& row : table_.soundSourceList) keys.push_back(row->key);
        return keys;
    }

    TestEngine engine_;
    StandInService service_{LUMEKO_SOURCE_DIR "/data/service"};
    std::filesystem::path root_;
    engine::HttpClient http_;
    std::unique_ptr<engine::Resources> resources_;
    SoundSourceData table_;
    // Declared last and so destroyed first, before the client, resources and table it was built
    // on.
    std::unique_ptr<SheetSyncManager> sync_;
};

TEST_F(SheetSyncTest, DownloadKeepsRowsWithAKeyAndAChannelNumberingOnlyThoseKept) {
    // Three of the six rows must be dropped: the one without a key, "effect" because case matters,
    // and "Voice" because there is no such channel.
    SeedSheet(json::array({SheetRow("first", "Effect"), SheetRow("", "Effect"), SheetRow("wrong_case", "effect"),
                           SheetRow("music", "Bgm", "tune"), SheetRow("unknown", "Voice"),
                           SheetRow("range", "Effect", "hit_01~03")}));
    // Must be gone afterwards, as a download replaces the table and does not add to it.
    table_.Add(TableRow("stale", 7));
    // Comparing the optional with true also fails when no callback came.
    ASSERT_EQ(Download(), true);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"first", "music", "range"}));
    const SoundSource& first = *table_.soundSourceList[0];
    EXPECT_EQ(first.idx, 0);
    EXPECT_EQ(first.category1, "room");
    EXPECT_EQ(first.type, ESoundType::Effect);
    EXPECT_FLOAT_EQ(first.delay, 0.25f);
    EXPECT_TRUE(first.loop);
    EXPECT_FLOAT_EQ(first.interval, 1.5f);
    EXPECT_FLOAT_EQ(first.volume, 0.8f);
    EXPECT_EQ(first.overlap, -1);
    ASSERT_EQ(first.clips.size(), 1u);
    EXPECT_EQ(first.clips[0]->name, "sound/Effect/clip");
    EXPECT_EQ(table_.soundSourceList[1]->idx, 1);
    EXPECT_EQ(table_.soundSourceList[1]->clips.size(), 1u) << "the Bgm row finds its clip in the Bgm folder";
    // The range row is at position 5 on the sheet but gets idx 2, since dropped rows use up no
    // number.
    EXPECT_EQ(table_.soundSourceList[2]->idx, 2);
    EXPECT_EQ(table_.soundSourceList[2]->clips.size(), 3u);
}

TEST_F(SheetSyncTest, AnEmptySheetEmptiesTheTable) {
    // An empty list is a valid answer. An answer with no "datas" at all is a failure, which the
    // next test covers.
    SeedSheet(json::array());
    table_.Add(TableRow("stale", 0));
    EXPECT_EQ(Download(), true);
    EXPECT_TRUE(table_.soundSourceList.empty());
}

// Whatever goes wrong, the table stays as it was and the caller hears of it.
TEST_F(SheetSyncTest, AFailedDownloadLeavesTheTableAndReportsFailure) {
    // Seeded while the service still answers normally. The sheet holds a valid row, so a table
    // overwritten in spite of the failure would show "new" instead of "kept".
    SeedSheet(json::array({SheetRow("new", "Effect")}));
    struct Case {
        const char* what;
        const char* scenario;
    };
    // The stopped service has to be the last case, because nothing starts it again.
    for (const Case c : {Case{"an HTTP error status", "http500"}, Case{"a body that is not JSON", "not_json"},
                         Case{"an object without datas", "drop=/datas"}, Case{"the script gone", nullptr}}) {
        SCOPED_TRACE(c.what);
        // Each case begins from the same single row, whatever the one before did to the table.
        table_.Clear();
        table_.Add(TableRow("kept", 0));
        if (c.scenario != nullptr) {
            lumeko::service::ServiceScenario scenario;
            ASSERT_TRUE(lumeko::service::ApplyScenario(c.scenario, scenario));
            service_.SetScenario(scenario);
        } else {
            service_.Stop();
        }
        LogCapture log;
        EXPECT_EQ(Download(), false);
        EXPECT_EQ(Keys(), (std::vector<std::string>{"kept"}));
        // Takes the scenario back, so that the next case meets only its own fault.
        service_.SetScenario({});
    }
}

TEST_F(SheetSyncTest, UploadSendsTheRowsInIdxOrderAsJsonAndReadsBackTheSame) {
    // Added in the order 2, 0, 1. An upload in table order would read back as third, first,
    // second.
    for (auto [key, idx] : {std::pair{"third", 2}, std::pair{"first", 0}, std::pair{"second", 1}})
        table_.Add(TableRow(key, idx));
    ASSERT_EQ(Upload(), true);
    SoundSourceData back;
    // A second manager with an empty table of its own, so the keys compared below can have come
    // only from the sheet. It shares http_, which is the client that Run polls.
    SheetSyncManager reader(http_, *resources_, back);
    reader.SCRIPT_APP_URL = sync_->SCRIPT_APP_URL;
    reader.DOCUMENT_PREFIX = sync_->DOCUMENT_PREFIX;
    reader.SHEET_URL = sync_->SHEET_URL;
    reader.sheetName = "cleanup";
    ASSERT_EQ(Run([&](SheetSyncManager::Result r) { reader.DownloadSheetData(std::move(r)); }), true);
    std::vector<std::string> keys;
    for (const auto& row : back.soundSourceList) keys.push_back(row->key);
    EXPECT_EQ(keys, (std::vector<std::string>{"first", "second", "third"}));
    const auto requests = service_.Requests();
    ASSERT_FALSE(requests.empty());
    // The first request is the upload, as this test does not seed the sheet. The download follows
    // it.
    EXPECT_EQ(requests.front().method, "POST");
    EXPECT_EQ(requests.front().Field("sheetId"), "DOC123");
}

TEST_F(SheetSyncTest, AnUploadAnsweredWithAnErrorStatusFailsWhateverItsBody) {
    table_.Add(TableRow("row", 0));
    lumeko::service::ServiceScenario scenario;
    scenario.http500 = true;  // the stand-in's 500 carries a JSON object body
    service_.SetScenario(scenario);
    EXPECT_EQ(Upload(), false);
    // From here no response comes at all, so the second upload fails without any status to judge
    // by.
    service_.Stop();
    EXPECT_EQ(Upload(), false) << "a network error reports failure too";
}

TEST_F(SheetSyncTest, QueryValuesArePercentEncodedAndArriveAsTyped) {
    // Sent unencoded, this would split at the "&" into a sheetName of "living room" and a separate
    // field "kitchen".
    sync_->sheetName = "living room&kitchen=1";
    sync_->category1 = "a/b?c";
    sync_->category2 = "plain-1";
    // The trailing "&" marks the end of the value, so nothing may have been added to it.
    EXPECT_NE(sync_->MakeURL().find("category2=plain-1&"), std::string::npos) << "plain values stay as they are";
    ASSERT_EQ(Download(), true);
    const auto requests = service_.Requests();
    // Fatal, because the checks below index the first request.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("sheetName"), "living room&kitchen=1");
    EXPECT_EQ(requests[0].Field("category1"), "a/b?c");
    EXPECT_EQ(requests[0].Field("category2"), "plain-1");
    EXPECT_EQ(requests[0].Field("sheetId"), "DOC123");
}

TEST_F(SheetSyncTest, DocumentIdIsTheAddressPieceAfterThePrefix) {
    struct Case {
        const char* sheetUrl;
        const char* id;
    };
    // The id runs from the end of the prefix to the next slash, or to the end when there is none.
    // An address without the prefix is read from its start, so "DOC9/edit" gives DOC9.
    for (const Case c : {Case{"https://sheets.example/spreadsheets/d/DOC123/edit#gid=0", "DOC123"},
                         Case{"https://sheets.example/spreadsheets/d/DOC123", "DOC123"},
                         Case{"DOC9/edit", "DOC9"}}) {
        sync_->SHEET_URL = c.sheetUrl;
        EXPECT_EQ(sync_->DocumentId(), c.id) << c.sheetUrl;
    }
}

TEST_F(SheetSyncTest, ClipNamesLoadRangesAndNeverLeaveTheirFolder) {
    struct Case {
        ESoundType type;
        const char* name;
        std::vector<std::string> loaded;
        const char* logged;  // a refusal's log fragment, or null
    };
    // Ranges keep the padding of their first number: "hit_01~03" asks for 01, 02 and 03, while
    // "x_9~11" asks for 9, 10 and 11. A backward range loads nothing, and numbers without a file
    // are left out, so "hit_01~05" still yields three clips. In "a/../../tune" the first ".." only
    // returns to Effect and the second one leaves it. A backslash counts as a separator too.
    const Case cases[] = {
        {ESoundType::Effect, "clip", {"sound/Effect/clip"}, nullptr},
        {ESoundType::Effect, "hit_01~03", {"sound/Effect/hit_01", "sound/Effect/hit_02", "sound/Effect/hit_03"}, nullptr},
        {ESoundType::Effect, "x_10~12", {"sound/Effect/x_10", "sound/Effect/x_11", "sound/Effect/x_12"}, nullptr},
        {ESoundType::Effect, "x_9~11", {"sound/Effect/x_9", "sound/Effect/x_10", "sound/Effect/x_11"}, nullptr},
        {ESoundType::Effect, "hit_03~01", {}, nullptr},
        {ESoundType::Effect, "hit_01~05", {"sound/Effect/hit_01", "sound/Effect/hit_02", "sound/Effect/hit_03"}, nullptr},
        {ESoundType::Effect, "missing", {}, nullptr},
        {ESoundType::Narration, "hello_1", {"sound/Narration/hello_1"}, nullptr},
        {ESoundType::Effect, "hit_x~3", {}, "malformed clip range"},
        {ESoundType::Effect, "../Bgm/tune", {}, "leaves its folder"},
        {ESoundType::Effect, "a/../../tune", {}, "leaves its folder"},
        {ESoundType::Effect, "/etc/passwd", {}, "leaves its folder"},
        {ESoundType::Effect, "..\\Bgm\\tune", {}, "leaves its folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a refusal logged by an earlier one cannot satisfy the
        // check.
        LogCapture log;
        std::vector<std::string> loaded;
        // A clip's name is its path below the root without the extension, so this also shows which
        // channel folder was searched.
        for (const auto& clip : sync_->GetClipsByName(c.type, c.name)) loaded.push_back(clip->name);
        EXPECT_EQ(loaded, c.loaded);
        // Where no fragment is given, the log is not checked, even for names that load nothing.
        if (c.logged != nullptr) EXPECT_TRUE(log.Contains(c.logged));
    }
}

TEST_F(SheetSyncTest, FindAudioFileReloadsEveryRowsClips) {
    table_.Add(TableRow("clip", 0));
    table_.Add(TableRow("missing", 1));
    // Gives the row a clip that does not match its file name. A reload that only appended would
    // leave it in place.
    table_.soundSourceList[1]->clips.push_back(resources_->Clip("sound/Effect/clip"));
    sync_->FindAudioFile();
    EXPECT_EQ(table_.soundSourceList[0]->clips.size(), 1u);
    EXPECT_TRUE(table_.soundSourceList[1]->clips.empty()) << "a clip that no longer exists is dropped";
}

}  // namespace
}  // namespace lumeko::testing
