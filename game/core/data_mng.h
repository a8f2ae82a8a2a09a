#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
}

/// The child's progress, stored as one compact JSON document under the preference "GameData"
/// (keys: the public fields below, in declared order), plus the hand-over values that carry
/// news from one scene to the next within a run. The loaded state hangs on the engine (one per
/// run); main thread only.
class DataMNG {
public:
    static constexpr const char* kPreferenceKey = "GameData";
    /// The first unreadable "GameData" met on this device, kept for good.
    static constexpr const char* kUnreadableKey = "GameData_unreadable";
    /// The latest unreadable "GameData", replaced by every later one.
    static constexpr const char* kUnreadableLastKey = "GameData_unreadable_last";

    bool isCleanSofa = false;
    int potLeft = -1;
    int potRight = -1;
    int frame = -1;
    std::vector<int> tempPot = {0, 0};
    bool isCleanShelf = false;
    bool isCleanTable = false;
    bool isCleanFridge = false;
    bool isCleanToilet = false;
    bool isCleanBathtub = false;
    bool isCleanLaundry = false;
    std::vector<int> listKidsToy = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int rugIndexProgress = 0;
    bool isCleanKidsShelf = false;
    bool isCleanBoard = false;
    int rugIndexDone = -1;
    int treeIndex = 0;
    int gardenTree = -1;
    bool isCleanPool = false;
    bool isCleanDogHouse = false;
    int miniSavePlayerIndex = 0;
    bool isCleanMakeUp = false;
    bool isCleanBed = false;
    bool isCleanCloset = false;
    bool isTutorialGrass = true;
    bool isTutorialRobot = true;
    bool isTutorialRun = true;
    std::string nextGameScene;
    int miniGameIndex = 0;
    int miniOtherIndexProgress = 0;
    bool isTamiWin = false;
    int tilePattern = 0;
    bool stickerGetTutorial = true;
    std::vector<int> listSticker = {0, 6, 12, 18, 24, 30, 36};
    std::vector<int> listStickerChecked = {0, 6, 12, 18, 24, 30, 36};
    std::vector<int> stickersInUse = {-1, -1, -1, -1, -1, -1, -1};
    bool stickerSceneTutorial = true;
    bool introWatched = false;
    bool allStickerGet = false;

    // Hand-over values: never saved, initial at every launch.
    static inline int STAGE_FROM = -1;
    static inline bool STAGE_CLEAR = false;
    static inline int TEMP_FRAME = -1;
    static inline int TREE_INDEX = -1;
    static inline int CLEAR_INTERACT = -1;

    /// The state of the current engine's run: read from "GameData" on first use (missing keys
    /// keep their defaults, unknown keys are ignored, invalid fields go back to their defaults);
    /// with no stored document the defaults are saved at once; a document that does not parse,
    /// or a "GameData" stored as a number, is copied as text under "GameData_unreadable_last"
    /// (and under "GameData_unreadable" when that is still empty), logged, and the defaults are
    /// used; the document itself stays until the next save.
    static DataMNG& Instance();
    /// Writes the state as compact JSON under "GameData" (no store: logged once, kept in memory).
    static void SaveData();
    /// Sets the five hand-over values back to their launch values.
    static void ResetHandOverValues();

    /// Whether the room's (0..5) three activities are done; false for another number.
    bool IsInteractionClear(int room) const;
    /// Marks the room's three activities done, then STAGE_CLEAR = true and saves.
    void ClearInteraction(int room);
    /// Marks the room's three activities not done, then saves and STAGE_CLEAR = false.
    void ResetData(int room);

    /// The document text of this state (compact, keys in declared order).
    std::string ToJson() const;
    /// This state read over the defaults from a document; false (nothing changed) when the text
    /// is not a JSON object. Invalid fields are logged and left at their defaults; fields stored
    /// as a pair (potLeft and potRight) go back to their defaults together.
    static bool FromJson(const std::string& text, DataMNG& out);
    /// Whether `order` is a put-away order of the playroom's objects: ten entries, 0-4 a
    /// permutation of 0-4 (the toys) and 5-9 of 5-9 (the books). listKidsToy is read only so.
    static bool IsKidsToyOrder(const std::vector<int>& order);
};
