/*
 * Tests the in-memory sound table: its row list, the key index built from it, and the clips that
 * localised rows fetch from a language pack. Init walks the list, reloads clips for localised
 * rows, and rebuilds the index; lookups answer from that index and build it when there is none.
 * FakePack replaces the process-wide clip provider for the length of a test, so the requested
 * names can be compared with the expansion of a range such as "hello_1~3". The remaining tests
 * cover duplicate and missing keys, searches over several tables, export to the sheet form and the
 * editor preview.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "framework/sound/sound_source_data.h"
#include "framework/sound/sound_util.h"
#include "tests/framework/sound/sound_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::LogCapture;
using lumeko::testing::SoundFixture;
using namespace Norvu::Module::Sound;

// An empty fileName falls back to the key. The row has no clips, so a test that needs some adds
// them itself or marks the row localised.
std::shared_ptr<SoundSource> Row(const std::string& key, ESoundType type = ESoundType::Effect,
                                 const std::string& fileName = "", bool localize = false) {
    auto row = std::make_shared<SoundSource>();
    row->key = key;
    row->type = type;
    row->fileName = fileName.empty() ? key : fileName;
    row->localize = localize;
    return row;
}

// Records every name the language pack is asked for and answers only the names it holds.
class FakePack {
public:
    // Installs itself as the global provider through a lambda that holds this, so the object must
    // stay alive and in place while tables load. Misses are recorded too, before the answer is
    // looked up.
    explicit FakePack(std::vector<std::string> holds) : holds_(std::move(holds)) {
        SetBundleClipProvider([this](std::string_view name, ESoundType type) -> AudioClip {
            asked.emplace_back(name);
            types.push_back(type);
            for (const auto& held : holds_)
                if (held == name) return SoundFixture::Tone(std::string(name), 2.0f);
            return nullptr;
        });
    }
    // Clears the provider, which would otherwise keep pointing at a dead object and answer for
    // later tests.
    ~FakePack() { SetBundleClipProvider({}); }
    // A copy's destructor would clear the provider while the first object is still in use, and the
    // lambda would go on writing to the first one's lists.
    FakePack(const FakePack&) = delete;
    FakePack& operator=(const FakePack&) = delete;

    std::vector<std::string> asked;
    std::vector<ESoundType> types;

private:
    std::vector<std::string> holds_;
};

std::vector<std::string> ClipNames(const SoundSource& row) {
    std::vector<std::string> names;
    // Keeps the part after the last slash. Without a slash rfind gives npos, and npos + 1 wraps to
    // 0, so the whole name is kept.
    for (const auto& clip : row.clips) names.push_back(clip->name.substr(clip->name.rfind('/') + 1));
    return names;
}

struct RangeCase {
    std::string fileName;
    std::vector<std::string> requested;
};

class ClipRangeTest : public ::testing::TestWithParam<RangeCase> {};

// The pack is filled with exactly the expected names, so the requests show how the range expands
// and the clips show that order is kept and nothing is lost.
TEST_P(ClipRangeTest, LocalisedRowRequestsTheNamesOfItsRangeInOrder) {
    const RangeCase& c = GetParam();
    FakePack pack(c.requested);  // the pack holds every requested clip
    SoundSourceData table;
    table.Add(Row("row", ESoundType::Narration, c.fileName, true));
    table.Init();
    EXPECT_EQ(pack.asked, c.requested);
    EXPECT_EQ(ClipNames(*table.GetSoundSourceByKey("row")), c.requested);
}

// The digits right before the first "~" are the start and the part after it is the end, both
// included. Leading zeros keep their width (hit_01), while 9 to 11 grows from one digit to two. A
// reversed range such as 5 to 2 is valid but empty, a name without "~" stands for itself, and in
// "b3~3~9" the third part is ignored, leaving b3.
INSTANTIATE_TEST_SUITE_P(
    Names, ClipRangeTest,
    ::testing::Values(RangeCase{"hello_1~3", {"hello_1", "hello_2", "hello_3"}},
                      RangeCase{"x_10~12", {"x_10", "x_11", "x_12"}},
                      RangeCase{"hit_01~03", {"hit_01", "hit_02", "hit_03"}},
                      RangeCase{"x_9~11", {"x_9", "x_10", "x_11"}}, RangeCase{"a12~14", {"a12", "a13", "a14"}},
                      RangeCase{"x5~2", {}}, RangeCase{"plain_name", {"plain_name"}},
                      RangeCase{"b3~3~9", {"b3"}}));

// A range is malformed when no digits precede "~" ("~3", "ab~3") or when the end is not a plain
// number ("x", nothing, "2x", "-2"). The row loses its clips but stays in the index, and the next
// row loads as usual.
TEST(ClipRange, MalformedRangesLogAndLeaveOnlyThatRowWithoutClips) {
    for (const char* bad : {"~3", "ab~3", "a1~x", "a1~", "x5~2x", "a1~-2"}) {
        SCOPED_TRACE(bad);
        FakePack pack({"good_1", "good_2"});
        SoundSourceData table;
        table.Add(Row("bad", ESoundType::Narration, bad, true));
        table.Add(Row("good", ESoundType::Narration, "good_1~2", true));
        auto badRow = table.soundSourceList[0];
        badRow->clips.push_back(SoundFixture::Tone("stale", 1.0f));
        LogCapture log;
        table.Init();
        EXPECT_TRUE(log.Contains("malformed clip range"));
        EXPECT_FALSE(badRow->HasClip()) << "the stale clip is discarded as well";
        ASSERT_NE(table.GetSoundSourceByKey("bad"), nullptr) << "the row stays indexed";
        EXPECT_EQ(ClipNames(*table.GetSoundSourceByKey("good")), (std::vector<std::string>{"good_1", "good_2"}));
    }
}

// Two Init calls ask for both localised names twice, even the one that was missing. The effect row
// is not localised, so it is never requested and keeps the clip it was given.
TEST(SoundTable, LocalisedRowsReloadFromThePackAtEveryRebuildOthersKeepTheirClips) {
    FakePack pack({"narr_a"});
    SoundSourceData table;
    table.Add(Row("narr_a", ESoundType::Narration, "narr_a", true));
    table.Add(Row("narr_missing", ESoundType::Narration, "narr_missing", true));
    auto fixed = Row("eff", ESoundType::Effect);
    fixed->clips.push_back(SoundFixture::Tone("eff", 0.3f));
    table.Add(fixed);
    table.Init();
    table.Init();
    EXPECT_EQ(pack.asked, (std::vector<std::string>{"narr_a", "narr_missing", "narr_a", "narr_missing"}));
    EXPECT_EQ(pack.types.front(), ESoundType::Narration);
    EXPECT_EQ(table.GetSoundSourceByKey("narr_a")->clips.size(), 1u) << "reloading replaces, never appends";
    EXPECT_FALSE(table.GetSoundSourceByKey("narr_missing")->HasClip());
    EXPECT_EQ(ClipNames(*table.GetSoundSourceByKey("eff")), std::vector<std::string>{"eff"});
}

// With no provider set, the name is built from the channel and the file name and passed to
// Resources. The function is static and fills a single row, so no table is needed, but the engine
// with its service must exist first.
TEST(SoundTable, DefaultPackLookupIsTheResourcesClipInTheChannelFolder) {
    lumeko::testing::TestEngine engine;
    auto root = std::filesystem::temp_directory_path() / "lumeko_sound_default_pack";
    engine->SetService(std::make_unique<engine::Resources>(root));
    SoundSource row = *Row("narr", ESoundType::Narration, "narr_clean_11", true);
    SoundSourceData::LoadFromBundleSound(row);
    ASSERT_EQ(row.clips.size(), 1u);
    EXPECT_EQ(row.clips[0]->name, "sound/Narration/narr_clean_11");
    EXPECT_GE(row.clips[0]->LengthSeconds(), 1.5f) << "narration stand-ins are long enough to wait on";
    EXPECT_LE(row.clips[0]->LengthSeconds(), 4.0f);
}

// Three rows give two index entries: the later "dup" is logged and left out. One duplicate over
// two rebuilds makes two lines.
TEST(SoundTable, DuplicateKeyKeepsTheFirstRowAndIsLoggedAtEachRebuild) {
    SoundSourceData table;
    auto first = Row("dup");
    auto second = Row("dup");
    table.Add(first);
    table.Add(Row("other"));
    table.Add(second);
    LogCapture log;
    table.Init();
    table.Init();
    EXPECT_EQ(table.GetSoundSourceByKey("dup"), first.get());
    EXPECT_EQ(table.GetSoundSourcesDic().size(), 2u);
    int logged = 0;
    for (const auto& line : log.Lines()) logged += line == "중복키가 사용되었습니다. dup";
    EXPECT_EQ(logged, 2);
}

// No case folding and no trimming: "tap" and "Tap " both miss the row "Tap".
TEST(SoundTable, KeysCompareExactlyAndTheIndexIsBuiltOnDemand) {
    SoundSourceData table;
    table.Add(Row("Tap"));
    EXPECT_NE(table.GetSoundSourceByKey("Tap"), nullptr) << "no Init call: built on first lookup";
    EXPECT_EQ(table.GetSoundSourceByKey("tap"), nullptr);
    EXPECT_EQ(table.GetSoundSourceByKey("Tap "), nullptr);
}

TEST(SoundTable, EmptyTableAnswersEveryLookupWithNoneSilently) {
    SoundSourceData table;
    LogCapture log;
    EXPECT_TRUE(table.GetSoundSourcesDic().empty());
    EXPECT_EQ(table.GetSoundSourceByKey("any"), nullptr);
    EXPECT_EQ(table.GetSoundSourceByKey(""), nullptr);
    EXPECT_EQ(Util::GetSoundSourceNull(&table, "any"), nullptr);
    // The cast gives the null a table pointer type, selecting the form for one table, which
    // answers null without logging.
    EXPECT_EQ(Util::GetSoundSourceNull(static_cast<SoundSourceData*>(nullptr), "any"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// Lookups read the index, not the list, so any edit of the list stays invisible until Init runs:
// after Clear the old key still answers, and after the rebuild just "b" does.
TEST(SoundTable, AddAndClearLeaveTheIndexUntilTheNextRebuild) {
    SoundSourceData table;
    table.Add(Row("a"));
    table.Init();
    table.Clear();
    EXPECT_TRUE(table.soundSourceList.empty());
    EXPECT_NE(table.GetSoundSourceByKey("a"), nullptr) << "the stale index still answers";
    table.Add(Row("b"));
    table.Init();
    EXPECT_EQ(table.GetSoundSourceByKey("a"), nullptr);
    EXPECT_NE(table.GetSoundSourceByKey("b"), nullptr);
}

// Over several tables a key must be found exactly once. Three hits give null rather than the first
// row, and no hit gives null too; each case logs its own line, unlike the silent search of one
// table.
TEST(SoundTable, GetSoundSourceNullOverSeveralTables) {
    SoundSourceData one;
    SoundSourceData two;
    SoundSourceData three;
    auto only = Row("only");
    one.Add(only);
    one.Add(Row("shared"));
    two.Add(Row("shared"));
    three.Add(Row("shared"));
    const std::vector<SoundSourceData*> tables{&one, &two, &three};
    {
        LogCapture log;
        EXPECT_EQ(Util::GetSoundSourceNull(tables, "only"), only.get());
        EXPECT_TRUE(log.Lines().empty());
    }
    {
        LogCapture log;
        EXPECT_EQ(Util::GetSoundSourceNull(tables, "shared"), nullptr);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"duplicated key (SoundSourceDataCount :: 3 key count :: 3)"});
    }
    {
        LogCapture log;
        EXPECT_EQ(Util::GetSoundSourceNull(tables, "ghost"), nullptr);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"ghost :: not exist key"});
    }
}

// The file name goes out as the unexpanded range, since the sheet holds what was typed and not the
// clips. Init is not needed: the export reads the list, in its order.
TEST(SoundTable, ToSoundSheetCopiesEveryRowInListOrderWithTheChannelName) {
    SoundSourceData table;
    auto narration = Row("narr_clean_11", ESoundType::Narration, "narr_clean_1~2", true);
    narration->category1 = "living";
    narration->category2 = "sofa";
    narration->ext = "wav";
    narration->delay = 0.5f;
    narration->loop = true;
    narration->interval = 1.25f;
    narration->volume = 0.8f;
    narration->overlap = 3;
    narration->idx = 7;
    table.Add(narration);
    table.Add(Row("btn", ESoundType::UI));
    table.Add(Row("music", ESoundType::Bgm));
    const SoundSheet sheet = table.ToSoundSheet();
    ASSERT_EQ(sheet.datas.size(), 3u);
    const SoundSheetRow& r = sheet.datas[0];
    EXPECT_EQ(r.type, "Narration");
    EXPECT_EQ(r.category1, "living");
    EXPECT_EQ(r.category2, "sofa");
    EXPECT_TRUE(r.localize);
    EXPECT_EQ(r.file_name, "narr_clean_1~2");
    EXPECT_EQ(r.ext, "wav");
    EXPECT_FLOAT_EQ(r.delay, 0.5f);
    EXPECT_TRUE(r.loop);
    EXPECT_FLOAT_EQ(r.interval, 1.25f);
    EXPECT_FLOAT_EQ(r.volume, 0.8f);
    EXPECT_EQ(r.overlap, 3);
    EXPECT_EQ(r.key, "narr_clean_11");
    EXPECT_EQ(sheet.datas[1].type, "UI");
    EXPECT_EQ(sheet.datas[2].type, "Bgm");

    // ordered_json keeps members in the order of the text; the plain json type would sort them by
    // name and hide a change. idx is set on the row but is not among the exported members.
    const auto json = nlohmann::ordered_json::parse(ToJson(sheet));
    std::vector<std::string> members;
    for (auto it = json["datas"][0].begin(); it != json["datas"][0].end(); ++it) members.push_back(it.key());
    EXPECT_EQ(members, (std::vector<std::string>{"category1", "category2", "type", "localize", "file_name", "ext",
                                                 "delay", "loop", "interval", "volume", "overlap", "key"}));
    EXPECT_EQ(json["datas"][0]["type"], "Narration");
}

// The previewed row moves to the front and the others keep their order: a, b, c becomes b, a, c.
// The playing flag stays set until the reset clears it.
TEST(SoundTable, EditorPreviewMovesTheRowToTheFrontAndLogsItsSettings) {
    SoundSourceData table;
    table.Add(Row("a"));
    auto b = Row("b", ESoundType::Narration);
    table.Add(b);
    table.Add(Row("c"));
    LogCapture log;
    table.PlayStateForEditor(*b);
    EXPECT_TRUE(b->playing);
    EXPECT_EQ(table.soundSourceList[0], b);
    EXPECT_EQ(table.soundSourceList[1]->key, "a");
    EXPECT_EQ(table.soundSourceList[2]->key, "c");
    EXPECT_TRUE(log.Contains("<color=red>Play Sound.</color>  type:<b>Narration</b> : key:<b>b</b>"));
    EXPECT_TRUE(log.Contains("clipCount:<b>0</b>"));
    table.ResetPlayStateForEditor();
    EXPECT_FALSE(b->playing);
}

}  // namespace
