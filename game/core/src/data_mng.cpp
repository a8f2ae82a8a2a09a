/*
 * Holds the game's progress as one object, registered as an engine service, and stores it as a
 * JSON document in the preference store. Saving and loading both go through VisitFields, which
 * hands each saved field with its key to a Writer or a Reader, so the two directions share one
 * list. Instance loads the document on first use, and SaveData writes the whole of it again. A
 * missing or rejected field keeps its default, and text that cannot be read is copied to separate
 * keys before a later save can replace it. The room methods change fields and then save.
 */
#include "game/core/data_mng.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace {

using Json = nlohmann::ordered_json;
using IntCheck = std::function<bool(int)>;
using ListCheck = std::function<bool(const std::vector<int>&)>;

IntCheck Range(int lo, int hi) {
    return [lo, hi](int v) { return v >= lo && v <= hi; };
}

ListCheck ListOf(size_t size, int lo, int hi) {
    return [size, lo, hi](const std::vector<int>& v) {
        return v.size() == size &&
               std::all_of(v.begin(), v.end(), [lo, hi](int x) { return x >= lo && x <= hi; });
    };
}
// Length is free, so an empty list passes; the set drops repeats, which makes [3, 3] shrink to one
// entry and fail the size comparison.
bool IsStickerList(const std::vector<int>& v) {
    const std::set<int> distinct(v.begin(), v.end());
    return distinct.size() == v.size() &&
           std::all_of(v.begin(), v.end(), [](int x) { return x >= 0 && x <= 41; });
}

// One visit per saved field, in document order, with the check a stored value must pass.
template <class Visitor>
void VisitFields(DataMNG& d, Visitor&& v) {
    // -1 stands for no choice yet in potLeft, frame, rugIndexDone and gardenTree, as
    // IsInteractionClear reads them, so their ranges start one below the choices.
    const IntCheck flower = Range(-1, 2);
    const IntCheck three = Range(0, 2);
    const IntCheck threeOrNone = Range(-1, 2);
    // A key is the name used in stored documents: after a change of spelling, Reader finds nothing
    // under the new key and the field loses its old value.
    v("isCleanSofa", d.isCleanSofa);
    v("potLeft", d.potLeft, flower);
    v("potRight", d.potRight, flower);
    v("frame", d.frame, Range(-1, 2));
    v("tempPot", d.tempPot, ListOf(2, 0, 2));
    v("isCleanShelf", d.isCleanShelf);
    v("isCleanTable", d.isCleanTable);
    v("isCleanFridge", d.isCleanFridge);
    v("isCleanToilet", d.isCleanToilet);
    v("isCleanBathtub", d.isCleanBathtub);
    v("isCleanLaundry", d.isCleanLaundry);
    v("listKidsToy", d.listKidsToy, ListCheck(DataMNG::IsKidsToyOrder));
    v("rugIndexProgress", d.rugIndexProgress, three);
    v("isCleanKidsShelf", d.isCleanKidsShelf);
    v("isCleanBoard", d.isCleanBoard);
    v("rugIndexDone", d.rugIndexDone, threeOrNone);
    v("treeIndex", d.treeIndex, three);
    v("gardenTree", d.gardenTree, threeOrNone);
    v("isCleanPool", d.isCleanPool);
    v("isCleanDogHouse", d.isCleanDogHouse);
    v("miniSavePlayerIndex", d.miniSavePlayerIndex, three);
    v("isCleanMakeUp", d.isCleanMakeUp);
    v("isCleanBed", d.isCleanBed);
    v("isCleanCloset", d.isCleanCloset);
    v("isTutorialGrass", d.isTutorialGrass);
    v("isTutorialRobot", d.isTutorialRobot);
    v("isTutorialRun", d.isTutorialRun);
    v("nextGameScene", d.nextGameScene);
    v("miniGameIndex", d.miniGameIndex, three);
    v("miniOtherIndexProgress", d.miniOtherIndexProgress, three);
    v("isTamiWin", d.isTamiWin);
    v("tilePattern", d.tilePattern, three);
    v("stickerGetTutorial", d.stickerGetTutorial);
    v("listSticker", d.listSticker, ListCheck(IsStickerList));
    v("listStickerChecked", d.listStickerChecked, ListCheck(IsStickerList));
    v("stickersInUse", d.stickersInUse, ListOf(7, -1, 5));
    v("stickerSceneTutorial", d.stickerSceneTutorial);
    v("introWatched", d.introWatched);
    v("allStickerGet", d.allStickerGet);
}

// Takes values by const reference, which is what lets ToJson cast away const. The checks are
// ignored, so a value out of range is written as it stands.
struct Writer {
    Json& doc;
    void operator()(const char* key, const bool& value) { doc[key] = value; }
    void operator()(const char* key, const std::string& value) { doc[key] = value; }
    void operator()(const char* key, const int& value, const IntCheck&) { doc[key] = value; }
    void operator()(const char* key, const std::vector<int>& value, const ListCheck&) { doc[key] = value; }
};

// Fields written together by one activity: when one of them is rejected the other would pair a
// stored choice with a default one, so both go back to their defaults.
const std::vector<std::vector<const char*>> kFieldGroups = {{"potLeft", "potRight"}};

// The overload is picked by the field's type. Each one changes its field only after the stored
// value has passed, so a rejected or absent key leaves whatever the caller's object held.
struct Reader {
    const Json& doc;
    std::set<std::string>* rejected = nullptr;
    void Invalid(const char* key) {
        engine::LogWarning(std::string("GameData: invalid ") + key + ", default kept");
        if (rejected != nullptr)
            rejected->insert(key);
    }
    // Absence and a wrong value differ: null here means the field is kept silently, while a stored
    // JSON null is found, fails the type test and is reported by Invalid.
    const Json* Find(const char* key) {
        auto it = doc.find(key);
        return it == doc.end() ? nullptr : &*it;
    }
    void operator()(const char* key, bool& value) {
        if (const Json* j = Find(key)) {
            if (j->is_boolean())
                value = j->get<bool>();
            else
                Invalid(key);
        }
    }
    void operator()(const char* key, std::string& value) {
        if (const Json* j = Find(key)) {
            if (j->is_string())
                value = j->get<std::string>();
            else
                Invalid(key);
        }
    }
    // Accepts whole numbers that fit an int; 3.0 is parsed as a floating value and fails.
    static bool IsInt(const Json& j) {
        if (!j.is_number_integer())
            return false;
        // Read as signed, 2^64 - 1 would pass as -1.
        if (j.is_number_unsigned())
            return j.get<unsigned long long>() <= INT32_MAX;
        const auto v = j.get<long long>();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    void operator()(const char* key, int& value, const IntCheck& check) {
        if (const Json* j = Find(key)) {
            // IsInt has to run first, because get<int> would narrow a larger number: 2^32 + 1
            // could arrive as 1 and pass the range check.
            if (IsInt(*j) && check(j->get<int>()))
                value = j->get<int>();
            else
                Invalid(key);
        }
    }
    void operator()(const char* key, std::vector<int>& value, const ListCheck& check) {
        if (const Json* j = Find(key)) {
            std::vector<int> list;
            bool ok = j->is_array();
            if (ok)
                for (const Json& item : *j) {
                    if (!IsInt(item)) {
                        ok = false;
                        break;
                    }
                    list.push_back(item.get<int>());
                }
            if (ok && check(list))
                value = std::move(list);
            else
                Invalid(key);
        }
    }
};

engine::PreferenceStore* Store() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<engine::PreferenceStore>()
                                        : nullptr;
}

// "GameData" as text, whatever type it was stored with; none when it is absent or empty. The
// store answers the fallback for another type, so two fallbacks tell a stored number apart.
std::optional<std::string> StoredText(const engine::PreferenceStore& store) {
    if (!store.HasKey(DataMNG::kPreferenceKey))
        return std::nullopt;
    const char* key = DataMNG::kPreferenceKey;
    // A stored integer 5 answers 5 to both calls, whereas text answers 0 and then 1. The returned
    // "5" parses as JSON but is no object, so FromJson refuses it and Instance keeps it under the
    // unreadable keys.
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) {
        engine::LogError("GameData: stored as an integer, not as a document");
        return std::to_string(store.GetInt(key));
    }
    if (store.GetFloat(key, 0) == store.GetFloat(key, 1)) {
        engine::LogError("GameData: stored as a number, not as a document");
        return std::to_string(store.GetFloat(key));
    }
    std::string text = store.GetString(key);
    if (text.empty())
        return std::nullopt;
    return text;
}

void KeepUnreadable(engine::PreferenceStore& store, const std::string& text) {
    // The first unreadable text is not replaced here, while the second key follows the latest one,
    // so after repeated failures both the earliest and the newest remain.
    if (!store.HasKey(DataMNG::kUnreadableKey))
        store.SetString(DataMNG::kUnreadableKey, text);
    store.SetString(DataMNG::kUnreadableLastKey, text);
}

void LogNoStore() {
    static bool logged = false;
    if (!logged)
        engine::LogError("GameData: no preference store; progress is kept for this run only");
    logged = true;
}

}  // namespace

std::string DataMNG::ToJson() const {
    Json doc = Json::object();
    VisitFields(const_cast<DataMNG&>(*this), Writer{doc});
    return doc.dump();
}

// False means the text is no JSON object, and out is then untouched. Otherwise out should hold
// defaults on entry, since missing fields are left alone.
bool DataMNG::FromJson(const std::string& text, DataMNG& out) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    std::set<std::string> rejected;
    VisitFields(out, Reader{doc, &rejected});
    const Json defaults = Json::parse(DataMNG().ToJson());
    for (const auto& group : kFieldGroups) {
        // With potLeft 1 and potRight 7, the first pass sets potLeft to 1 and rejects potRight.
        // The part then holds just these two keys at their defaults, and a second visit copies
        // them in without touching other fields.
        const bool hit =
            std::any_of(group.begin(), group.end(), [&](const char* k) { return rejected.count(k) > 0; });
        if (!hit)
            continue;
        Json part = Json::object();
        for (const char* key : group)
            part[key] = defaults[key];
        engine::LogWarning(std::string("GameData: ") + group.front() +
                           " and its pair go back to their defaults");
        VisitFields(out, Reader{part});
    }
    return true;
}

DataMNG& DataMNG::Instance() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* loaded = engine.FindService<DataMNG>())
        return *loaded;
    auto state = std::make_unique<DataMNG>();
    engine::PreferenceStore* store = engine.FindService<engine::PreferenceStore>();
    const std::optional<std::string> text = store != nullptr ? StoredText(*store) : std::nullopt;
    // Only a missing or empty document is replaced straight away. Unreadable text stays under its
    // key until the next save, after KeepUnreadable has copied it.
    bool saveNow = !text.has_value();
    if (text.has_value() && !FromJson(*text, *state)) {
        engine::LogError("GameData: the stored document cannot be read; starting from the defaults");
        KeepUnreadable(*store, *text);
        saveNow = false;
    }
    // Registration comes before SaveData, which calls Instance itself: it must find this service,
    // or it would load again and recurse.
    DataMNG& result = engine.SetService(std::move(state));
    if (saveNow)
        SaveData();
    return result;
}

void DataMNG::SaveData() {
    DataMNG& state = Instance();
    engine::PreferenceStore* store = Store();
    if (store == nullptr) {
        LogNoStore();
        return;
    }
    store->SetString(kPreferenceKey, state.ToJson());
}

// None of these values is visited by VisitFields, so the reset needs no save.
void DataMNG::ResetHandOverValues() {
    STAGE_FROM = -1;
    STAGE_CLEAR = false;
    TEMP_FRAME = -1;
    TREE_INDEX = -1;
    CLEAR_INTERACT = -1;
}

// An unknown room counts as not clear. Of the two pots, room 0 looks at potLeft alone.
bool DataMNG::IsInteractionClear(int room) const {
    switch (room) {
        case 0:
            return isCleanSofa && potLeft != -1 && frame != -1;
        case 1:
            return isCleanShelf && isCleanTable && isCleanFridge;
        case 2:
            return isCleanToilet && isCleanBathtub && isCleanLaundry;
        case 3:
            return isCleanMakeUp && isCleanBed && isCleanCloset;
        case 4:
            return isCleanKidsShelf && isCleanBoard && rugIndexDone != -1;
        case 5:
            return gardenTree != -1 && isCleanPool && isCleanDogHouse;
        default:
            return false;
    }
}

// Marks a room as finished in one step, taking choice 0 where a kind must be picked. SaveData
// stores the object from Instance, so call this on that one.
void DataMNG::ClearInteraction(int room) {
    switch (room) {
        case 0:
            isCleanSofa = true;
            potLeft = potRight = frame = 0;
            break;
        case 1:
            isCleanFridge = isCleanShelf = isCleanTable = true;
            break;
        case 2:
            isCleanLaundry = isCleanToilet = isCleanBathtub = true;
            break;
        case 3:
            isCleanCloset = isCleanMakeUp = isCleanBed = true;
            break;
        case 4:
            rugIndexDone = 0;
            isCleanKidsShelf = isCleanBoard = true;
            break;
        case 5:
            gardenTree = 0;
            isCleanPool = isCleanDogHouse = true;
            break;
        default:
            break;
    }
    STAGE_CLEAR = true;
    SaveData();
}

// Takes back the fields ClearInteraction sets, with -1 for the choices, so IsInteractionClear
// turns false for the room; values such as rugIndexProgress and treeIndex stay.
void DataMNG::ResetData(int room) {
    switch (room) {
        case 0:
            isCleanSofa = false;
            potLeft = potRight = frame = -1;
            break;
        case 1:
            isCleanFridge = isCleanShelf = isCleanTable = false;
            break;
        case 2:
            isCleanLaundry = isCleanToilet = isCleanBathtub = false;
            break;
        case 3:
            isCleanCloset = isCleanMakeUp = isCleanBed = false;
            break;
        case 4:
            rugIndexDone = -1;
            isCleanKidsShelf = isCleanBoard = false;
            break;
        case 5:
            gardenTree = -1;
            isCleanPool = isCleanDogHouse = false;
            break;
        default:
            break;
    }
    SaveData();
    STAGE_CLEAR = false;
}

// Each half must be a permutation of its own places, or a basket would hand out an object of
// the other kind or the same object twice.
bool DataMNG::IsKidsToyOrder(const std::vector<int>& order) {
    if (order.size() != 10)
        return false;
    // Places 0 to 4 belong to the first half and 5 to 9 to the second. Sorting a copy must give
    // exactly that run: 4, 0, 1, 2, 3 passes as a first half, but 0, 1, 2, 3, 5 and 0, 0, 1, 2, 3
    // fail.
    for (size_t half = 0; half < 2; ++half) {
        std::vector<int> places(order.begin() + static_cast<long>(half * 5),
                                order.begin() + static_cast<long>(half * 5 + 5));
        std::sort(places.begin(), places.end());
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i] != static_cast<int>(half * 5 + i))
                return false;
    }
    return true;
}
