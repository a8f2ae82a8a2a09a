/*
 * Checks how the sound table gets from JSON text to rows, and whether the game's own table obeys
 * the rules that playback relies on. The first tests feed made-up text or absent paths to the
 * parser and loader, which log problems and still return a table. The GameSoundTable tests put a
 * Resources service over the real data directory, load the table through it and compare it with
 * the raw JSON, with clip limits and with known keys. The last of them installs the table in the
 * manager and plays from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "framework/sound/sound_table_file.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::LogCapture;
using lumeko::testing::TestEngine;
using namespace Norvu::Module::Sound;

// Built from a compile-time path, so the tests find the data whatever the working directory is.
std::filesystem::path DataRoot() { return std::filesystem::path(LUMEKO_SOURCE_DIR) / "data"; }

TEST(SoundTableFile, BadRowsAreLoggedAndSkippedTheOthersKeepTheirFieldsAndClips) {
    // This test writes no clip files here; the rows still get clips, because Resources supplies
    // one for a name without a file.
    engine::Resources resources(std::filesystem::temp_directory_path() / "lumeko_sound_table_file");
    LogCapture log;
    // Six entries, counted from 0: rows 0 and 5 are good. Row 1 has a channel in the wrong case,
    // row 2 a string for a boolean, row 3 a string for a list, and row 4 is no object. Each bad
    // row costs itself alone.
    auto table = ParseSoundSourceData(R"({"soundSourceList": [
        {"category1": "living", "category2": "3", "type": "Narration", "localize": true, "fileName": "narr_a",
         "ext": "wav", "delay": 0.5, "loop": false, "interval": 0, "volume": 0.9, "overlap": -1, "key": "narr_a",
         "clips": ["sound/Narration/narr_a"], "idx": 4},
        {"type": "bgm", "key": "lower_case_channel"},
        {"type": "Effect", "key": "wrong_field", "loop": "yes"},
        {"type": "Effect", "key": "clips_not_a_list", "clips": "sound/Effect/x"},
        7,
        {"type": "Effect", "key": "tap", "clips": ["sound/Effect/tap_1", "sound/Effect/tap_2"], "overlap": 2}
    ]})",
                                      resources);
    ASSERT_EQ(table->soundSourceList.size(), 2u);
    // Read from the list: a lookup would build the index and reload this localised row's clips.
    SoundSource* narration = table->soundSourceList[0].get();
    EXPECT_EQ(narration->type, ESoundType::Narration);
    EXPECT_EQ(narration->category1, "living");
    EXPECT_TRUE(narration->localize);
    EXPECT_FLOAT_EQ(narration->delay, 0.5f);
    EXPECT_FLOAT_EQ(narration->volume, 0.9f);
    EXPECT_EQ(narration->idx, 4);
    ASSERT_EQ(narration->clips.size(), 1u);
    EXPECT_GE(narration->clips[0]->LengthSeconds(), 1.5f) << "a narration stand-in, not a chime";
    EXPECT_EQ(narration->key, "narr_a");
    SoundSource* tap = table->GetSoundSourceByKey("tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->clips.size(), 2u);
    EXPECT_EQ(tap->overlap, 2);
    int skipped = 0;
    // Adds 1 for each line that mentions a skip, so the sum must equal the four bad rows.
    for (const auto& line : log.Lines()) skipped += line.find("skipped") != std::string::npos;
    EXPECT_EQ(skipped, 4);
    EXPECT_TRUE(log.Contains("row 1 skipped, unknown channel 'bgm'"));
}

// Covers empty text, cut-off JSON, a root that is no object and a list that is a number. The
// result can be dereferenced each time, so callers get an empty table and one log line, never
// null.
TEST(SoundTableFile, UnreadableOrMissingTablesGiveAnEmptyTable) {
    engine::Resources resources(std::filesystem::temp_directory_path() / "lumeko_sound_table_missing");
    for (const char* text : {"", "{", "[]", R"({"soundSourceList": 3})"}) {
        LogCapture log;
        EXPECT_TRUE(ParseSoundSourceData(text, resources)->soundSourceList.empty()) << text;
        EXPECT_EQ(log.Lines().size(), 1u) << text;
    }
    LogCapture log;
    EXPECT_TRUE(LoadSoundSourceData(resources, "sound/none/here")->soundSourceList.empty());
    const size_t afterFirst = log.Lines().size();
    EXPECT_GE(afterFirst, 1u);
    // The second load of the same missing path must add no line. The first may log more than one,
    // so its count is remembered rather than fixed.
    EXPECT_TRUE(LoadSoundSourceData(resources, "sound/none/here")->soundSourceList.empty());
    EXPECT_EQ(log.Lines().size(), afterFirst) << "logged once";
}

// With no Resources service the install still leaves a table in place, an empty one, so later
// lookups find no row instead of no table.
TEST(SoundTableFile, InstallingWithoutResourcesLeavesAnEmptyTable) {
    TestEngine engine;
    LogCapture log;
    SoundManager::Instance().LoadAndInitSoundSourceData();
    ASSERT_NE(SoundManager::Instance().InstalledTable(), nullptr);
    EXPECT_EQ(SoundManager::Instance().GetSoundSourceByKey("narr_clean_11"), nullptr);
    EXPECT_TRUE(log.Contains("no Resources service"));
}

class GameSoundTable : public ::testing::Test {
protected:
    GameSoundTable() {
        engine_->SetService(std::make_unique<engine::Resources>(DataRoot()));
        std::ifstream file(DataRoot() / "sound/ScriptableObject/cleanup.json");
        // The false argument turns parse exceptions off. A missing or broken file then yields a
        // discarded value, which the first test asserts on, instead of a throw from the fixture's
        // constructor.
        raw_ = nlohmann::json::parse(file, nullptr, false);
    }
    engine::Resources& Res() { return *engine_->FindService<engine::Resources>(); }
    TestEngine engine_;
    nlohmann::json raw_;
};

// The row count is compared with the raw JSON, so a dropped row shows up. The index count is
// compared with the row count, because a repeated key would share one index entry.
TEST_F(GameSoundTable, EveryRowLoadsWithoutErrorsOrDuplicateKeys) {
    ASSERT_FALSE(raw_.is_discarded());
    LogCapture log;
    auto table = LoadSoundSourceData(Res());
    table->Init();
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find("skipped"), std::string::npos) << line;
    EXPECT_FALSE(log.Contains("중복키가 사용되었습니다."));
    EXPECT_FALSE(log.Contains("clip range"));
    EXPECT_EQ(table->soundSourceList.size(), raw_["soundSourceList"].size());
    EXPECT_EQ(table->GetSoundSourcesDic().size(), table->soundSourceList.size());
}

// The sheet tool rewrites the table file: reading and writing it again must not change a byte,
// or every sync would show the whole file as changed.
TEST_F(GameSoundTable, WritingTheReadTableGivesTheFileBack) {
    // The comparison is on the whole string, so field order, number formatting, indentation and
    // the final line ending all have to match what the writer produces.
    const std::optional<std::string> text = Res().Text(kSoundTablePath);
    ASSERT_TRUE(text.has_value());
    auto table = ParseSoundSourceData(*text, Res());
    EXPECT_EQ(SoundSourceDataToJson(*table), *text);
}

TEST_F(GameSoundTable, ClipsFitTheirChannels) {
    auto table = LoadSoundSourceData(Res());
    // Init reloads the clips of localised rows, so the limits below are checked on the clips that
    // a lookup would hand to playback.
    table->Init();
    for (const auto& row : table->soundSourceList) {
        SCOPED_TRACE(row->key);
        ASSERT_TRUE(row->HasClip());
        EXPECT_GT(row->volume, 0);
        // PlayEffectByKey refuses a limit of 0, so an effect row with that value could not be
        // heard; -1 means no limit.
        EXPECT_NE(row->overlap, 0);
        if (row->type == ESoundType::Narration) {
            for (const auto& clip : row->clips) {
                EXPECT_GE(clip->LengthSeconds(), 1.5f);
                EXPECT_LE(clip->LengthSeconds(), 4.0f);
            }
        }
        if (row->type == ESoundType::Bgm) {
            EXPECT_TRUE(row->loop);
        }
    }
}

TEST_F(GameSoundTable, KeysTheGameNamesAreOnTheirChannels) {
    auto table = LoadSoundSourceData(Res());
    struct Case {
        const char* key;
        ESoundType type;
    };
    // Lookups compare keys exactly, so spellings such as living_3_prticle_02 and
    // ktichen_particle_02 must stay the same here, in the table and in the game. The channel
    // matters too, since the manager's lookups search one channel each. Init is not called: the
    // first lookup builds the index.
    for (const Case& c : {Case{"living_3_tape_guide", ESoundType::Effect}, Case{"living_3_prticle_02", ESoundType::Effect},
                          Case{"narr_clean_11", ESoundType::Narration}, Case{"living_2_tami_praise", ESoundType::Narration},
                          Case{"living_get_reward", ESoundType::Narration}, Case{"cutting_move", ESoundType::Effect},
                          Case{"robot_bumper_tami_win", ESoundType::Effect}, Case{"run_pim_lose", ESoundType::Effect},
                          Case{"living_elmivasti_happy_01", ESoundType::Effect}, Case{"bgm_contents", ESoundType::Bgm},
                          Case{"bgm_cutting", ESoundType::Bgm}, Case{"eff_ui", ESoundType::UI},
                          Case{"narr_title", ESoundType::Narration}, Case{"ktichen_particle_02", ESoundType::Effect}}) {
        SCOPED_TRACE(c.key);
        SoundSource* row = table->GetSoundSourceByKey(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->type, c.type);
    }
    EXPECT_TRUE(table->GetSoundSourceByKey("living_3_cleaner")->loop) << "the vacuum hums until released";
    EXPECT_EQ(table->GetSoundSourceByKey("living_3_cleaner")->overlap, 1);
}

// Runs the whole path: load from disk, install, play by key through the facade, which takes the
// channel from the row, then find the live sound on that channel.
TEST_F(GameSoundTable, InstalledTablePlaysNarrationLongEnoughToWaitOn) {
    SoundManager& manager = SoundManager::Instance();
    manager.LoadAndInitSoundSourceData(kSoundTablePath);
    manager.GetExtension().Play("narr_clean_06");
    SourceObject* live = manager.GetNarrationByKey("narr_clean_06");
    ASSERT_NE(live, nullptr);
    EXPECT_GE(live->sourceData.length, 1.5f);
    EXPECT_EQ(live->sourceData.filename, "narr_clean_06");
    manager.GetExtension().Play("bgm_contents");
    EXPECT_TRUE(manager.GetExtension().IsPlaying("bgm_contents"));
}

}  // namespace
