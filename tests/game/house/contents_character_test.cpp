/*
 * Runs the house characters in a hub scene and checks their idle clips, tap reactions, completion
 * sequences and the progress they save. The fixture wires a ContentsCharacter to its own body, to
 * tami and, if wanted, to a sticker panel; tests then call Init, Click or Clear and move time on
 * with Run. The activity just finished is handed over in static DataMNG fields, which must be set
 * before Clear is called. Results are read from the DataMNG instance, from the stored "GameData"
 * text and from the list of sounds heard. Some tests call RecordActivityClear directly to check
 * the records without any animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/tween/builders.h"
#include "framework/sound/sound_manager.h"
#include "game/core/data_mng.h"
#include "game/core/rendering_object.h"
#include "game/house/contents_character.h"
#include "game/house/grand_parents.h"
#include "framework/input/user_input.h"
#include "game/house/sticker_getting_panel.h"
#include "tests/game/house/room_hub_fixture.h"

namespace lumeko::testing {
namespace {

constexpr const char* kCommon = "03_contents/source/common/";

class CharacterTest : public RoomHubTest {
protected:
    // GoogleTest builds a new fixture for each test, so the sound data is loaded before each test
    // body, ahead of the clips whose sounds are looked up.
    CharacterTest() { SoundManager::Instance().LoadAndInitSoundSourceData(); }

    // The returned component belongs to the new engine object, so the reference lasts only as long
    // as that object does.
    RenderingObject& Skeleton(const std::string& name, const std::string& data, engine::Vec3 at) {
        engine::Object& object = engine_->CreateObject(name);
        object.SetPosition(at);
        object.AddComponent<engine::SkeletonAnimation>().SetDataPath(std::string(kCommon) + data);
        object.AddComponent<engine::SkeletonRenderer>();
        return object.AddComponent<RenderingObject>();
    }

    /// A room character with the lead character off to the right and, when asked, a sticker box.
    ContentsCharacter& Character(int room, const std::string& data, bool withPanel = false) {
        RenderingObject& body = Skeleton("character", data, {4, -3, 0});
        auto& character = body.Owner().AddComponent<ContentsCharacter>();
        character.index = room;
        character.rendering = &body;
        // Five units to the right of the character at x = 4; the completion test checks that tami
        // covers that distance and comes back to 9.
        character.tami = &Skeleton("tami", "contents_tami_SkeletonData", {9, -3, 0});
        if (withPanel) {
            engine::Object& panelObject = engine_->CreateObject("panel");
            auto& panel = panelObject.AddComponent<StickerGettingPanel>();
            engine::Object& box = panelObject.CreateChild("box");
            box.AddComponent<engine::SkeletonAnimation>().SetDataPath(std::string(kCommon) +
                                                                      "contents_reward_box_SkeletonData");
            panel.renderingBox = &box.AddComponent<RenderingObject>();
            // Starts hidden, so a test can tell by the active flag whether Clear opened the box.
            panelObject.SetActive(false);
            character.stickerGetting = &panel;
        }
        // Gives the new components one frame before the test calls Init or Click on the character.
        engine_.Step();
        return character;
    }

    std::string Clip(const ContentsCharacter& c) { return c.rendering->GetAnimationName(); }
};

TEST_F(CharacterTest, IdleLoopPlaysFiveFirstAndTwoSecondClipsEverySevenSeconds) {
    ContentsCharacter& character = Character(0, "contents_character_elmivasti_SkeletonData");
    character.Init(false);
    std::vector<std::string> clips;
    // Samples in the middle of each second, half a second away from any clip change. Fourteen
    // samples cover two cycles of 5 + 2, which hold four plays of "dirty_02".
    for (int second = 0; second < 14; ++second) {
        Run(0.5);
        clips.push_back(Clip(character));
        Run(0.5);
    }
    const std::vector<std::string> cycle = {"dirty_01", "dirty_01", "dirty_01", "dirty_01",
                                            "dirty_01", "dirty_02", "dirty_02"};
    std::vector<std::string> twice = cycle;
    twice.insert(twice.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(clips, twice);
    // The table has a row for "dirty_02" only; the other clip is silent.
    EXPECT_EQ(TimesOf("living_elmivasti_dirty_02").size(), 4u);
    EXPECT_FALSE(WasHeard("living_elmivasti_dirty_01"));
}

TEST_F(CharacterTest, TapReactsOnceThenTheIdleLoopRestarts) {
    ContentsCharacter& character = Character(0, "contents_character_elmivasti_SkeletonData");
    character.Init(true);
    Run(2.5);
    character.Click();
    Run(0.05);
    // Either of two clips may be chosen, so the test reads the name and builds the expected sound
    // key from it.
    const std::string reaction = Clip(character);
    EXPECT_TRUE(reaction == "happy_01" || reaction == "happy_02") << reaction;
    EXPECT_EQ(heard_.back().key, "living_elmivasti_" + reaction);
    // An unchanged count after the second tap shows that the reaction was not started again.
    const size_t sounds = heard_.size();
    character.Click();
    Run(0.05);
    EXPECT_EQ(heard_.size(), sounds) << "a second tap while reacting does nothing";
    EXPECT_EQ(Clip(character), reaction);
    // About 1.7 s after the first tap, when the reaction has given way to the idle loop.
    Run(1.6);
    EXPECT_EQ(Clip(character), "clean_01") << "the idle loop starts over";

    // An index with no room gives an empty prefix. A valid prefix ends in an underscore, so that a
    // clip name can be appended directly.
    EXPECT_EQ(ContentsCharacter::SoundPrefix(7), "");
    EXPECT_EQ(ContentsCharacter::SoundPrefix(5), "yard_ruvo_");
}

TEST_F(CharacterTest, ClearOfAnActivityRecordsSavesAndCheersOnce) {
    ContentsCharacter& character = Character(1, "contents_character_pim_SkeletonData");
    character.Init(false);
    // Activity 4 is the kitchen table, which is why isCleanTable is the flag expected below.
    DataMNG::STAGE_FROM = 4;
    int particles = 0;
    // With false as the first argument only the activity is recorded, and sticker 7 is passed but
    // must not be added. The callback runs before Clear returns, so the count is already 1 on the
    // next line.
    engine::Tween q = character.Clear(false, 7, [&particles] { ++particles; });
    EXPECT_EQ(particles, 1) << "the hub's particle shows at once";
    EXPECT_EQ(Clip(character), "joy");
    const float joy = character.rendering->GetAnimationEnd();
    // The sequence lasts exactly as long as the "joy" clip in the data, so a different clip length
    // changes the wait as well.
    EXPECT_NEAR(q.Duration(), joy, 1e-4f);
    Run(0.05);
    EXPECT_TRUE(DataMNG::Instance().isCleanTable);
    EXPECT_NE(Store().GetString("GameData", "").find("\"isCleanTable\":true"), std::string::npos);
    EXPECT_EQ(DataMNG::Instance().listSticker.size(), 7u) << "no sticker before the room is clean";
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, -1);
    EXPECT_TRUE(WasHeard("kitchen_pim_joy"));
    Run(joy);
    EXPECT_EQ(Clip(character), "dirty_01") << "idle again after the joy";
}

TEST_F(CharacterTest, RoomCompletionWithAStickerRunsTheBoxThenTheEndingAt485Seconds) {
    ContentsCharacter& character = Character(1, "contents_character_pim_SkeletonData", true);
    character.Init(true);
    DataMNG::STAGE_FROM = 5;
    // Stays -1 until the callback runs, which would fail the time check below.
    double ending = -1;
    const double start = Now();
    engine::Tween q = character.Clear(true, 7, [&] { ending = Now() - start; });
    // The ending starts at 4.85 s and 3 s follow it. Without a sticker the same 3 s follow a start
    // at 1 s, giving 4 s, so the box accounts for 3.85 s.
    EXPECT_NEAR(q.Duration(), 7.85f, 1e-3f);
    Run(0.05);
    DataMNG& d = DataMNG::Instance();
    EXPECT_TRUE(d.isCleanFridge);
    EXPECT_EQ(d.listSticker.back(), 7);
    // The room number, not the activity: 5 / 3 = 1, as each room has three activities.
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, 1);
    EXPECT_NE(Store().GetString("GameData", "").find(",7]"), std::string::npos) << "saved in the first step";
    EXPECT_TRUE(character.stickerGetting->Owner().ActiveSelf());
    EXPECT_EQ(character.tami->GetAnimationName(), "walk");
    EXPECT_EQ(Clip(character), "clap");
    Run(0.6);
    EXPECT_NEAR(character.tami->Owner().Position().x, 4, 1e-3f) << "walked in by 5";
    EXPECT_EQ(character.tami->GetAnimationName(), "clap");
    // 0.05 + 0.6 + 4.3 = 4.95 s since the start, just past the ending at 4.85 s.
    Run(4.3);
    EXPECT_NEAR(ending, 4.85, 0.05);
    EXPECT_TRUE(WasHeard("living_tami_ending"));
    EXPECT_TRUE(WasHeard("kitchen_pim_ending"));
    Run(2.0);
    // A negative x scale mirrors the figure, so it faces the way it walks.
    EXPECT_LT(character.tami->Owner().LocalScale().x, 0) << "turned to walk back";
    // Reaches 8.05 s, past the full 7.85 s, so tami is back at the starting point and the idle
    // loop runs again.
    Run(1.1);
    EXPECT_NEAR(character.tami->Owner().Position().x, 9, 1e-3f);
    EXPECT_EQ(Clip(character), "clean_01");
}

TEST_F(CharacterTest, RoomCompletionWithoutStickerWalksInForOneSecond) {
    ContentsCharacter& character = Character(2, "contents_character_tavik_SkeletonData", true);
    character.Init(true);
    DataMNG::STAGE_FROM = 8;
    // A copy of the list, so it keeps the old contents whatever Clear does to the original.
    const auto before = DataMNG::Instance().listSticker;
    double ending = -1;
    const double start = Now();
    // -1 stands for no sticker. The panel is wired up all the same, so its staying hidden is due
    // to that argument.
    engine::Tween q = character.Clear(true, -1, [&] { ending = Now() - start; });
    EXPECT_NEAR(q.Duration(), 4, 1e-3f);
    Run(1.1);
    EXPECT_NEAR(ending, 1, 0.05);
    EXPECT_FALSE(character.stickerGetting->Owner().ActiveSelf()) << "no box";
    EXPECT_EQ(DataMNG::Instance().listSticker, before);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, 2);
}

// Each case records one room completion on a chosen list of owned ids. An id already owned leaves
// the list alone, and allStickerGet depends on distinct ids rather than on the list's length.
TEST_F(CharacterTest, AwardsKeepStickersDistinctAndNoticeTheLastOne) {
    struct Case {
        const char* name;
        std::vector<int> owned;
        int stageFrom, sticker;
        size_t count;
        bool all;
        int interact;
    };
    std::vector<int> allBut41;
    for (int id = 0; id < 41; ++id) allBut41.push_back(id);
    std::vector<int> allBut35WithDuplicate = allBut41;
    // Position 35 holds id 35 because the list is still in order. With 41 then added twice there
    // are 42 entries but only 41 distinct ids, so the list is not yet complete; awarding 35 makes
    // 43 entries and 42 distinct ids.
    allBut35WithDuplicate.erase(allBut35WithDuplicate.begin() + 35);
    allBut35WithDuplicate.push_back(41);
    allBut35WithDuplicate.push_back(41);
    // The expected room is the activity divided by three: 17 / 3 = 5 and 11 / 3 = 3. The value 104
    // does not follow that division and still has to give room 3.
    const Case cases[] = {
        {"the 42nd sticker", allBut41, 17, 41, 42, true, 5},
        {"a duplicate id is not counted twice", allBut35WithDuplicate, 17, 35, 43, true, 5},
        {"an owned sticker is not added again", {0, 6, 12, 18, 24, 30, 36, 19}, 11, 19, 8, false, 3},
        {"a hub reloaded from itself records no activity", {0, 6, 12, 18, 24, 30, 36}, 104, 19, 8, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataMNG& d = DataMNG::Instance();
        // Assigning a fresh object resets the shared instance in place, so the reference stays
        // valid. The static fields are not part of the object and are set separately below.
        d = DataMNG();
        d.listSticker = c.owned;
        DataMNG::CLEAR_INTERACT = -1;
        DataMNG::STAGE_FROM = c.stageFrom;
        RecordActivityClear(c.stageFrom, true, c.sticker);
        EXPECT_EQ(d.listSticker.size(), c.count);
        EXPECT_EQ(d.allStickerGet, c.all);
        EXPECT_EQ(DataMNG::CLEAR_INTERACT, c.interact);
        EXPECT_EQ(Store().GetString("GameData", "").find("\"allStickerGet\":true") != std::string::npos, c.all);
        // These two flags belong to activities 9 and 10, which no case uses. The closet flag is
        // left out because activity 11 does set it.
        EXPECT_FALSE(d.isCleanBed || d.isCleanMakeUp) << "no bedroom record";
    }
}

TEST_F(CharacterTest, RecordsTakeTheHandOverValuesOfTheirActivity) {
    DataMNG& d = DataMNG::Instance();
    // Activities leave their results in temporary fields, and recording the clear copies them into
    // the lasting ones. Zero is a real result here and must be copied like any other number.
    d.tempPot = {2, 0};
    d.rugIndexProgress = 2;
    DataMNG::TEMP_FRAME = 1;
    DataMNG::TREE_INDEX = 0;
    // Each call passes false for the room completion, so CLEAR_INTERACT has to keep its -1
    // throughout.
    for (int from : {0, 2, 13, 15, 16, 99}) RecordActivityClear(from, false, -1);
    EXPECT_EQ(d.potLeft, 2);
    EXPECT_EQ(d.potRight, 0);
    EXPECT_EQ(d.frame, 1);
    EXPECT_EQ(d.rugIndexDone, 2);
    EXPECT_EQ(d.gardenTree, 0);
    EXPECT_TRUE(d.isCleanDogHouse);
    EXPECT_EQ(DataMNG::CLEAR_INTERACT, -1) << "not a room completion";
}

TEST_F(CharacterTest, KitchenBathroomAndBedroomActivitiesEachSaveTheirOwnFlag) {
    struct Flag {
        const char* name;
        // A pointer to member lets one loop read any of the flags through d.*f.field.
        bool DataMNG::*field;
    };
    // Indices 3 to 11 in order.
    const Flag flags[] = {
        {"isCleanShelf", &DataMNG::isCleanShelf},     {"isCleanTable", &DataMNG::isCleanTable},
        {"isCleanFridge", &DataMNG::isCleanFridge},   {"isCleanToilet", &DataMNG::isCleanToilet},
        {"isCleanBathtub", &DataMNG::isCleanBathtub}, {"isCleanLaundry", &DataMNG::isCleanLaundry},
        {"isCleanMakeUp", &DataMNG::isCleanMakeUp},   {"isCleanBed", &DataMNG::isCleanBed},
        {"isCleanCloset", &DataMNG::isCleanCloset}};
    for (int index = 3; index <= 11; ++index) {
        DataMNG& d = DataMNG::Instance();
        // Starts every round with fresh data, so a flag set in an earlier round cannot hide a
        // wrong one in this round.
        d = DataMNG{};
        RecordActivityClear(index, false, -1);
        const std::string saved = Store().GetString("GameData", "");
        for (int other = 3; other <= 11; ++other) {
            // Activity 3 is at position 0 and activity 11 at position 8, so the order of the table
            // must follow the activity numbers.
            const Flag& f = flags[other - 3];
            EXPECT_EQ(d.*f.field, other == index) << "index " << index << ", " << f.name;
            EXPECT_NE(saved.find("\"" + std::string(f.name) + "\":" + (other == index ? "true" : "false")),
                      std::string::npos)
                << "index " << index << " saved " << f.name;
        }
    }
}

}  // namespace
}  // namespace lumeko::testing

namespace lumeko::testing {
namespace {

// Checks the grandparents' own idle rhythm of three first and two second clips, and their reaction
// to a press. They react with a worry clip here because the room counts as dirty.
TEST_F(CharacterTest, GrandParentsIdleThreeFirstTwoSecondClipsAndWorryWhenPressed) {
    DataMNG::Instance().isCleanSofa = true;  // the frame is still -1: the room is dirty
    engine::Object& object = engine_->CreateObject("grandParents");
    object.AddComponent<engine::SkeletonAnimation>().SetDataPath(std::string(kCommon) +
                                                                 "contents_character_elmivasti_SkeletonData");
    // Added before GrandParents, which later exposes its input as userInput for the press below.
    object.AddComponent<Norvu::Module::Input::UserInput>().useClick = true;
    auto& grandParents = object.AddComponent<GrandParents>();
    std::vector<std::string> clips;
    // Attached before time runs, so the very first clip is recorded too.
    object.GetComponent<engine::SkeletonAnimation>()->OnAnimationStart().AddListener(
        [&clips](engine::TrackEntry& entry) { clips.push_back(entry.AnimationName()); });
    // Clips start at 0, 1, up to 9 s, so 9.5 s gives ten starts, two full cycles of five, and ends
    // in the middle of a clip.
    Run(9.5);  // clips of 1 s each
    const std::vector<std::string> expected = {"dirty_01", "dirty_01", "dirty_01", "dirty_02", "dirty_02",
                                               "dirty_01", "dirty_01", "dirty_01", "dirty_02", "dirty_02"};
    EXPECT_EQ(clips, expected);
    // Raises the press event directly, without a pointer. The reaction starts within the call,
    // since the clip name is read before another frame runs.
    grandParents.userInput->onPress.Invoke(grandParents.userInput.Get());
    const std::string reaction = grandParents._animation->CurrentAnimationName(0);
    EXPECT_TRUE(reaction == "worry_01" || reaction == "worry_02") << reaction;
    Run(grandParents._animation->CurrentDuration(0) + 0.05);
    // rfind with position 0 tests for a prefix, so either dirty clip is accepted.
    EXPECT_EQ(grandParents._animation->CurrentAnimationName(0).rfind("dirty_0", 0), 0u) << "the idle resumes";
}

}  // namespace
}  // namespace lumeko::testing
