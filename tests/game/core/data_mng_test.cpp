/*
 * Checks how the game state is written to and read from one JSON text under the "GameData" key,
 * and how rooms are judged, cleared and reset. DataMNG::Instance() loads the state on its first
 * use with an engine, so a test puts its text into the store before that call; a test that needs
 * several launches makes several engines. Field rules are tested directly through
 * DataMNG::FromJson, without a store. The recurring rule is that bad data costs as little as
 * possible: a bad field falls back to its default, and an unreadable document is copied aside
 * before a save can replace it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/data_mng.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {
namespace {

// The saved text is compared with this byte for byte, so the order of the fields and the lack of
// spaces count too. A field added to the state, or a changed default, has to be repeated here.
constexpr const char* kFirstLaunch =
    R"({"isCleanSofa":false,"potLeft":-1,"potRight":-1,"frame":-1,"tempPot":[0,0],"isCleanShelf":false,)"
    R"("isCleanTable":false,"isCleanFridge":false,"isCleanToilet":false,"isCleanBathtub":false,)"
    R"("isCleanLaundry":false,"listKidsToy":[0,1,2,3,4,5,6,7,8,9],"rugIndexProgress":0,"isCleanKidsShelf":false,)"
    R"("isCleanBoard":false,"rugIndexDone":-1,"treeIndex":0,"gardenTree":-1,"isCleanPool":false,)"
    R"("isCleanDogHouse":false,"miniSavePlayerIndex":0,"isCleanMakeUp":false,"isCleanBed":false,)"
    R"("isCleanCloset":false,"isTutorialGrass":true,"isTutorialRobot":true,"isTutorialRun":true,)"
    R"("nextGameScene":"","miniGameIndex":0,"miniOtherIndexProgress":0,"isTamiWin":false,"tilePattern":0,)"
    R"("stickerGetTutorial":true,"listSticker":[0,6,12,18,24,30,36],"listStickerChecked":[0,6,12,18,24,30,36],)"
    R"("stickersInUse":[-1,-1,-1,-1,-1,-1,-1],"stickerSceneTutorial":true,"introWatched":false,"allStickerGet":false})";

using DataMNGTest = GameCoreTest;

TEST_F(DataMNGTest, FirstLaunchSavesTheDefaultsAsOneCompactDocument) {
    // Called for its effect: it installs the preference store, which has to be in place before
    // DataMNG::Instance() loads from it.
    Store();
    DataMNG& data = DataMNG::Instance();
    EXPECT_EQ(&data, &DataMNG::Instance()) << "one state for the run";
    // With no stored document the defaults are written at once, without a call to SaveData.
    EXPECT_EQ(Store().GetString("GameData"), kFirstLaunch);
    EXPECT_EQ(data.ToJson(), kFirstLaunch);
    // A missing document is a first launch, not an unreadable one, so no backup key may appear.
    EXPECT_FALSE(Store().HasKey("GameData_unreadable"));
}

TEST_F(DataMNGTest, StoredDocumentIsReadOverTheDefaults) {
    // Missing keys keep their defaults, unknown ones are ignored, and nothing is saved on load.
    const std::string stored =
        R"({"isCleanSofa":true,"potLeft":2,"frame":1,"tempPot":[1,2],"nextGameScene":"mini_run",)"
        R"("listSticker":[0,6,12,18,24,30,36,1],"somethingNew":[1,2,3],"treeIndex":2})";
    // This has to come before the first Instance() call, which reads the store.
    Store().SetString("GameData", stored);
    DataMNG& data = DataMNG::Instance();
    EXPECT_TRUE(data.isCleanSofa);
    EXPECT_EQ(data.potLeft, 2);
    EXPECT_EQ(data.potRight, -1);
    EXPECT_EQ(data.frame, 1);
    // A stored list replaces the default list as a whole; the two aren't merged.
    EXPECT_EQ(data.tempPot, (std::vector<int>{1, 2}));
    EXPECT_EQ(data.nextGameScene, "mini_run");
    EXPECT_EQ(data.listSticker, (std::vector<int>{0, 6, 12, 18, 24, 30, 36, 1}));
    EXPECT_EQ(data.treeIndex, 2);
    EXPECT_FALSE(data.allStickerGet);
    EXPECT_TRUE(data.isTutorialRun);
    EXPECT_EQ(Store().GetString("GameData"), stored);
    // A save writes the full set of fields, so the unknown key disappears and fields that were
    // missing from the old text, such as allStickerGet, are added.
    DataMNG::SaveData();
    const std::string saved = Store().GetString("GameData");
    EXPECT_EQ(saved.find("somethingNew"), std::string::npos);
    EXPECT_NE(saved.find(R"("allStickerGet":false})"), std::string::npos);
}

// One rejected piece of JSON, written without its outer braces so that it can be placed between
// other fields, and a check that the field it names is back at its default.
struct InvalidField {
    const char* json;
    std::function<bool(const DataMNG&)> atDefault;
};

TEST_F(DataMNGTest, InvalidFieldsGoBackToTheirDefaultsOneByOne) {
    // The checks below capture this object by reference as the source of the default lists, so it
    // must outlive the table.
    const DataMNG d;
    // Lists are refused as a whole for a wrong length, a repeated entry or a value out of range.
    // Single numbers are refused just outside their range, such as 3 or -2 for a pot. A value of
    // the wrong JSON type isn't converted: 1 is not true, and 2.5 is not cut down to 2.
    const InvalidField cases[] = {
        {R"("tempPot":[1,2,0])", [&](const DataMNG& s) { return s.tempPot == d.tempPot; }},
        {R"("tempPot":[1,3])", [&](const DataMNG& s) { return s.tempPot == d.tempPot; }},
        {R"("listKidsToy":[0,1,2,3,4,5,6,7,8])",
         [&](const DataMNG& s) { return s.listKidsToy == d.listKidsToy; }},
        {R"("listKidsToy":[0,1,2,3,4,5,6,7,8,8])",
         [&](const DataMNG& s) { return s.listKidsToy == d.listKidsToy; }},
        {R"("stickersInUse":[-1,-1,-1,-1,-1,-1])",
         [&](const DataMNG& s) { return s.stickersInUse == d.stickersInUse; }},
        {R"("stickersInUse":[6,-1,-1,-1,-1,-1,-1])",
         [&](const DataMNG& s) { return s.stickersInUse == d.stickersInUse; }},
        {R"("listSticker":[0,6,6])", [&](const DataMNG& s) { return s.listSticker == d.listSticker; }},
        {R"("listStickerChecked":[0,42])",
         [&](const DataMNG& s) { return s.listStickerChecked == d.listStickerChecked; }},
        {R"("potLeft":3)", [&](const DataMNG& s) { return s.potLeft == -1; }},
        {R"("potRight":-2)", [&](const DataMNG& s) { return s.potRight == -1; }},
        {R"("frame":7)", [&](const DataMNG& s) { return s.frame == -1; }},
        {R"("rugIndexDone":3)", [&](const DataMNG& s) { return s.rugIndexDone == -1; }},
        {R"("rugIndexProgress":-1)", [&](const DataMNG& s) { return s.rugIndexProgress == 0; }},
        {R"("gardenTree":5)", [&](const DataMNG& s) { return s.gardenTree == -1; }},
        {R"("treeIndex":3)", [&](const DataMNG& s) { return s.treeIndex == 0; }},
        {R"("miniSavePlayerIndex":9)", [&](const DataMNG& s) { return s.miniSavePlayerIndex == 0; }},
        {R"("miniGameIndex":3)", [&](const DataMNG& s) { return s.miniGameIndex == 0; }},
        {R"("tilePattern":-1)", [&](const DataMNG& s) { return s.tilePattern == 0; }},
        {R"("isCleanSofa":1)", [&](const DataMNG& s) { return !s.isCleanSofa; }},
        {R"("nextGameScene":5)", [&](const DataMNG& s) { return s.nextGameScene.empty(); }},
        {R"("frame":2.5)", [&](const DataMNG& s) { return s.frame == -1; }},
        // 2^64 - 1 must not wrap round to -1 (an empty place) and make the list pass.
        {R"("listSticker":[3],"stickersInUse":[3,18446744073709551615,-1,-1,-1,-1,-1])",
         [&](const DataMNG& s) { return s.stickersInUse == d.stickersInUse; }},
    };
    for (const InvalidField& c : cases) {
        // Each bad field sits between two good ones, which must survive it.
        const std::string doc = std::string(R"({"isCleanBed":true,)") + c.json + R"(,"introWatched":true})";
        // A new state for each case, so that a value left by an earlier document can't hide a
        // failure.
        DataMNG state;
        // The result tells whether the document could be read at all, so it is true even though
        // one of its fields is refused.
        ASSERT_TRUE(DataMNG::FromJson(doc, state)) << doc;
        EXPECT_TRUE(c.atDefault(state)) << doc;
        EXPECT_TRUE(state.isCleanBed) << doc;
        EXPECT_TRUE(state.introWatched) << doc;
    }
}

// Numbers 0 to 4 must fill the first five places and 5 to 9 the last five, in any order within
// each half.
TEST_F(DataMNGTest, ToyOrderKeepsToysAndBooksInTheirOwnHalves) {
    struct Case {
        const char* list;
        bool kept;
    };
    // In the second half-swap case 9 stands in the fifth place and 4 in the last. All ten numbers
    // are present once, so a plain check for duplicates would let it pass. The remaining cases
    // break the list by a repeat, a value just out of range, or a wrong length.
    const Case cases[] = {
        {"[3,1,0,4,2,8,5,9,6,7]", true},
        {"[4,3,2,1,0,9,8,7,6,5]", true},
        // A permutation of 0..9 that swaps a toy and a book would hand a book out on the toy shelf.
        {"[5,1,2,3,4,0,6,7,8,9]", false},
        {"[0,1,2,3,9,5,6,7,8,4]", false},
        {"[0,1,2,3,3,5,6,7,8,9]", false},
        {"[0,1,2,3,4,5,6,7,8,10]", false},
        {"[0,1,2,3,4,5,6,7,8,-1]", false},
        {"[0,1,2,3,4,5,6,7,8,9,0]", false},
        {"[0,1,2,3,4]", false},
    };
    const DataMNG defaults;
    for (const Case& c : cases) {
        const std::string doc = std::string(R"({"listKidsToy":)") + c.list + "}";
        DataMNG state;
        ASSERT_TRUE(DataMNG::FromJson(doc, state)) << doc;
        // The JSON library dumps a number list without spaces, just as the cases are written, so
        // the texts can be compared directly.
        if (c.kept)
            EXPECT_EQ(nlohmann::json(state.listKidsToy).dump(), c.list) << doc;
        else
            EXPECT_EQ(state.listKidsToy, defaults.listKidsToy) << doc;
    }
}

TEST_F(DataMNGTest, UnreadableDocumentIsKeptAsideOnceAndTheGameGoesOnWithDefaults) {
    LogCapture log;
    // The text breaks off in the middle of a value, as a half-written document would.
    Store().SetString("GameData", "{\"isCleanSofa\":tr");
    // A backup from an earlier launch is already there. It must stay, so the new text has to go to
    // the "_last" key alone.
    Store().SetString("GameData_unreadable", "the oldest");
    DataMNG& data = DataMNG::Instance();
    EXPECT_FALSE(data.isCleanSofa);
    EXPECT_EQ(Store().GetString("GameData"), "{\"isCleanSofa\":tr") << "not overwritten by the defaults";
    EXPECT_EQ(Store().GetString("GameData_unreadable"), "the oldest");
    EXPECT_EQ(Store().GetString("GameData_unreadable_last"), "{\"isCleanSofa\":tr") << "the newest kept too";
    EXPECT_TRUE(log.Contains("cannot be read"));
    // Play goes on after the failed load: the next save replaces the broken text with a valid
    // document that holds the new change.
    data.isCleanPool = true;
    DataMNG::SaveData();
    EXPECT_NE(Store().GetString("GameData").find(R"("isCleanPool":true)"), std::string::npos);
}

TEST_F(DataMNGTest, UnreadableDocumentWithoutEarlierBackupIsCopied) {
    // The first text is valid JSON but an array rather than an object; the second can't be parsed.
    // Both count as unreadable.
    for (const char* text : {"[1,2,3]", "not json at all"}) {
        // Each text gets its own engine, so that Instance() loads again, and its own file, so that
        // no backup from the previous text is found there.
        TestEngine fresh;
        auto& store = fresh->SetService(std::make_unique<engine::PreferenceStore>(folder_ / text / "p.db"));
        store.SetString("GameData", text);
        DataMNG::Instance();
        EXPECT_EQ(store.GetString("GameData_unreadable"), text);
        // With no earlier backup the same text is both the oldest and the newest, so both keys
        // receive it.
        EXPECT_EQ(store.GetString("GameData_unreadable_last"), text);
        EXPECT_EQ(store.GetString("GameData"), text);
    }
}

TEST_F(DataMNGTest, GameDataStoredAsANumberIsUnreadableAndCopiedBeforeTheNextSave) {
    struct Case {
        const char* name;
        std::function<void(engine::PreferenceStore&)> store;
        const char* copy;
    };
    // The copy is the number in text form, with six decimals for the float. The zero case makes
    // sure that a stored 0 isn't mistaken for a missing document.
    const Case cases[] = {
        {"int", [](engine::PreferenceStore& s) { s.SetInt("GameData", 7); }, "7"},
        {"zero", [](engine::PreferenceStore& s) { s.SetInt("GameData", 0); }, "0"},
        {"float", [](engine::PreferenceStore& s) { s.SetFloat("GameData", 1.5f); }, "1.500000"},
    };
    for (const Case& c : cases) {
        TestEngine fresh;
        LogCapture log;
        auto& store = fresh->SetService(std::make_unique<engine::PreferenceStore>(folder_ / c.name / "p.db"));
        c.store(store);
        DataMNG::Instance();
        EXPECT_TRUE(log.Contains("cannot be read")) << c.name;
        EXPECT_EQ(store.GetString("GameData_unreadable"), c.copy) << c.name;
        EXPECT_EQ(store.GetString("GameData_unreadable_last"), c.copy) << c.name;
        // The save turns the number into a document, after which the copy is the one trace of the
        // old value.
        DataMNG::SaveData();
        EXPECT_EQ(store.GetString("GameData"), kFirstLaunch) << c.name;
        EXPECT_EQ(store.GetString("GameData_unreadable"), c.copy) << c.name << ": the copy outlives the save";
    }
}

TEST_F(DataMNGTest, EachUnreadableLaunchKeepsTheOldestAndTheNewestCopy) {
    // One file for all the launches, so that what a launch saves is there for the next one.
    const std::filesystem::path file = folder_ / "launches" / "p.db";
    for (const char* text : {"first bad", "second bad", "third bad"}) {
        // The engine goes out of scope at the end of each round, which stands for closing the
        // game; the next round opens the same file again.
        TestEngine launch;
        auto& store = launch->SetService(std::make_unique<engine::PreferenceStore>(file));
        // Overwrites the valid document saved by the previous round, so that this launch finds an
        // unreadable one too.
        store.SetString("GameData", text);
        DataMNG::Instance();
        DataMNG::SaveData();
    }
    // Opened after the loop, when the launches' own stores are gone, so it shows what reached the
    // file. "second bad" was held under the "_last" key until the third launch replaced it.
    engine::PreferenceStore store(file);
    EXPECT_EQ(store.GetString("GameData_unreadable"), "first bad");
    EXPECT_EQ(store.GetString("GameData_unreadable_last"), "third bad");
    EXPECT_EQ(store.GetString("GameData"), kFirstLaunch);
}

TEST_F(DataMNGTest, ARejectedPotValueResetsBothPots) {
    // Each document has one acceptable pot and one refused for its range or its type. Keeping the
    // acceptable one would leave a half-valid pair, so both go back to -1.
    const char* docs[] = {R"({"potLeft":2,"potRight":7,"frame":1})",
                          R"({"potLeft":"2","potRight":1,"frame":1})",
                          R"({"potLeft":-3,"potRight":0,"frame":1})"};
    for (const char* doc : docs) {
        DataMNG state;
        ASSERT_TRUE(DataMNG::FromJson(doc, state)) << doc;
        EXPECT_EQ(state.potLeft, -1) << doc;
        EXPECT_EQ(state.potRight, -1) << doc;
        EXPECT_EQ(state.frame, 1) << doc << ": other fields are not part of the pair";
    }
    // The counterpart: 2 is accepted on the left when the right pot is valid as well, so the first
    // document above fails because of the 7.
    DataMNG good;
    ASSERT_TRUE(DataMNG::FromJson(R"({"potLeft":2,"potRight":0})", good));
    EXPECT_EQ(good.potLeft, 2);
    EXPECT_EQ(good.potRight, 0);
}

// Splits the work of one room in two, so that the test can watch the answer change from not clear
// to clear on the last record.
struct RoomCase {
    int room;
    std::function<void(DataMNG&)> setAllButOne;  // the room done except one record
    std::function<void(DataMNG&)> finish;        // that record
};

TEST_F(DataMNGTest, RoomOperationsFollowTheRoomTable) {
    Store();
    // The yes/no records count when true. The numbered ones (potLeft, frame, rugIndexDone,
    // gardenTree) start at -1, and here a chosen value of 1 or 2 makes them count.
    const RoomCase rooms[] = {
        {0,
         [](DataMNG& d) {
             d.isCleanSofa = true;
             d.potLeft = 1;
         },
         [](DataMNG& d) { d.frame = 2; }},
        {1, [](DataMNG& d) { d.isCleanShelf = d.isCleanTable = true; },
         [](DataMNG& d) { d.isCleanFridge = true; }},
        {2, [](DataMNG& d) { d.isCleanToilet = d.isCleanBathtub = true; },
         [](DataMNG& d) { d.isCleanLaundry = true; }},
        {3, [](DataMNG& d) { d.isCleanMakeUp = d.isCleanBed = true; },
         [](DataMNG& d) { d.isCleanCloset = true; }},
        {4, [](DataMNG& d) { d.isCleanKidsShelf = d.isCleanBoard = true; },
         [](DataMNG& d) { d.rugIndexDone = 2; }},
        {5, [](DataMNG& d) { d.isCleanPool = d.isCleanDogHouse = true; },
         [](DataMNG& d) { d.gardenTree = 1; }},
    };
    DataMNG& data = DataMNG::Instance();
    // The rooms share one state and are handled in order; each round ends with a reset so that the
    // next starts from the defaults.
    for (const RoomCase& c : rooms) {
        c.setAllButOne(data);
        EXPECT_FALSE(data.IsInteractionClear(c.room)) << c.room;
        c.finish(data);
        EXPECT_TRUE(data.IsInteractionClear(c.room)) << c.room;
        // Later rooms haven't been touched yet, so one that reads as clear here would mean that a
        // record is counted for the wrong room.
        for (const RoomCase& other : rooms)
            if (other.room > c.room)
                EXPECT_FALSE(data.IsInteractionClear(other.room)) << c.room << " " << other.room;
        data.ResetData(c.room);
        EXPECT_FALSE(data.IsInteractionClear(c.room)) << c.room;
        // STAGE_CLEAR follows the last operation, whichever room it was for: a reset lowers it and
        // a clear raises it.
        EXPECT_FALSE(DataMNG::STAGE_CLEAR);
        // This time the room is finished by one call instead of by setting its fields, and the
        // same check must accept the result.
        data.ClearInteraction(c.room);
        EXPECT_TRUE(data.IsInteractionClear(c.room)) << c.room;
        EXPECT_TRUE(DataMNG::STAGE_CLEAR);
        EXPECT_EQ(Store().GetString("GameData"), data.ToJson()) << "saved";
        data.ResetData(c.room);
    }
    // Comparing the whole document also catches a field that a clear changed but the reset of the
    // same room didn't put back.
    EXPECT_EQ(data.ToJson(), DataMNG().ToJson()) << "every room back at its defaults";
}

TEST_F(DataMNGTest, RoomEdgeCases) {
    Store();
    DataMNG& data = DataMNG::Instance();
    data.isCleanSofa = true;
    // 0 is a valid choice, so it counts as done; potRight is still -1 at this point.
    data.potLeft = 0;
    data.frame = 1;
    EXPECT_TRUE(data.IsInteractionClear(0)) << "the pots are judged by potLeft alone";

    // The progress value is 2, yet clearing room 4 records 0 as the finished rug. The reset then
    // undoes the finished rug and leaves the progress alone.
    data.rugIndexProgress = 2;
    // FromJson would refuse this order because it mixes the two halves. Set directly, it is a
    // clear marker that the room operations leave the list as it is.
    data.listKidsToy = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    data.ClearInteraction(4);
    EXPECT_EQ(data.rugIndexDone, 0);
    data.ResetData(4);
    EXPECT_FALSE(data.IsInteractionClear(4));
    EXPECT_EQ(data.rugIndexProgress, 2);
    EXPECT_EQ(data.listKidsToy, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // Numbers on both sides of the valid 0 to 5. They must change no field, but the flag and the
    // save still happen.
    for (int room : {-1, 6, 7}) {
        const std::string before = data.ToJson();
        // With the key deleted, finding the document again afterwards proves that the call itself
        // saved it.
        Store().DeleteKey("GameData");
        EXPECT_FALSE(data.IsInteractionClear(room));
        // Lowered by hand, so that the true below can come from nothing but the call.
        DataMNG::STAGE_CLEAR = false;
        data.ClearInteraction(room);
        EXPECT_TRUE(DataMNG::STAGE_CLEAR);
        EXPECT_EQ(Store().GetString("GameData"), before) << "still saved";
        Store().DeleteKey("GameData");
        data.ResetData(room);
        EXPECT_FALSE(DataMNG::STAGE_CLEAR);
        EXPECT_EQ(data.ToJson(), before) << "no field changed";
        EXPECT_EQ(Store().GetString("GameData"), before) << "still saved";
    }
}

}  // namespace
}  // namespace lumeko::testing
