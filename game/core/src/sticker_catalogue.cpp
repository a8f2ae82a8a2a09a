/*
 * Turns sticker ids into category words, names and picture paths, and answers which stickers are
 * still to be won. Two constant tables hold the text, and an id splits into category and index by
 * division and remainder with kPerCategory. The path functions of CommonOwn check the range first
 * and then share WordAndName, which does not check. The owned lists are read only, in any order
 * and with duplicates allowed.
 */
#include "game/core/sticker_catalogue.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <string>

#include "game/core/common_own.h"

namespace StickerCatalogue {
namespace {

// The position is the category number and must match the row order of kNames; these words end up
// in file names.
constexpr std::array<std::string_view, kCategoryCount> kWords = {"table", "wall",   "floor",   "bed",
                                                                 "toy",   "window", "walldeco"};

constexpr std::array<std::array<std::string_view, kPerCategory>, kCategoryCount> kNames = {{
    {"basic", "pink", "sofa", "bear", "tent", "horse"},
    {"basic", "zigzag", "purple", "pink", "blue", "animal"},
    {"basic", "check", "diamond", "puzzle", "heart", "grass"},
    {"basic", "cloud", "pink", "cat", "hammock", "car"},
    {"basic", "dino", "train", "castle", "doll", "robot"},
    {"basic", "garden", "city", "ocean", "sunset", "night"},
    {"basic", "paint", "clock", "garland", "doll", "cloud"},
}};

// The position of "toy" in kWords; it has to move along if the categories are reordered.
constexpr int kToyCategory = 4;

bool IsSticker(int64_t id) {
    return id >= 0 && id < kStickerCount;
}

// The id of (type, index) kept wide, so far-off arguments fall outside the table instead of overflowing.
int64_t IdOf(int type, int index) {
    // The index is not held to 0..5 here: (0, 7) gives 7, the same id as (1, 1).
    return int64_t{type} * kPerCategory + index;
}

// "<word>_<name>" of an id in range.
std::string WordAndName(int id) {
    // For 15, 15 / 6 = 2 and 15 % 6 = 3 give "floor_puzzle". An id out of range would read past
    // the tables.
    const int category = id / kPerCategory;
    return std::string(kWords[static_cast<size_t>(category)]) + "_" +
           std::string(kNames[static_cast<size_t>(category)][static_cast<size_t>(id % kPerCategory)]);
}

}  // namespace

// Out of range gives an empty view. The views point at string literals, so they stay valid for the
// whole run.
std::string_view CategoryWord(int category) {
    return category >= 0 && category < kCategoryCount ? kWords[static_cast<size_t>(category)]
                                                      : std::string_view();
}

std::string_view StickerName(int category, int index) {
    if (category < 0 || category >= kCategoryCount || index < 0 || index >= kPerCategory)
        return {};
    return kNames[static_cast<size_t>(category)][static_cast<size_t>(index)];
}

int NextToAward(const std::vector<int>& owned, int category) {
    if (category < 0 || category >= kCategoryCount)
        return -1;
    const int first = category * kPerCategory;
    // One bit per sticker makes duplicates harmless and order irrelevant. For category 0 and owned
    // ids 0, 1, 3 the answer is 2, where counting the owned ones would give 3.
    std::bitset<kPerCategory> have;
    for (int id : owned) {
        if (id >= first && id < first + kPerCategory)
            have.set(static_cast<size_t>(id - first));
    }
    // Stickers of a category are won in index order, so the lowest one missing is the next.
    for (int i = 0; i < kPerCategory; ++i) {
        if (!have.test(static_cast<size_t>(i)))
            return first + i;
    }
    return -1;
}

bool OwnsAll(const std::vector<int>& owned) {
    std::bitset<kStickerCount> have;
    for (int id : owned) {
        // Ids outside the table must be skipped, since bitset::set throws on a position out of
        // range.
        if (IsSticker(id))
            have.set(static_cast<size_t>(id));
    }
    return have.all();
}

}  // namespace StickerCatalogue

namespace {

// Both folders end in a slash, so file names are appended directly.
constexpr const char* kGettingFolder = "04_contents_select/source/contents/";
constexpr const char* kRewardFolder = "05_reward/source/reward/";

}  // namespace

// An id out of range gives the bare folder, unlike the reward paths below, which give an empty
// string. For 26 the name is "contents_i_sticker_sticker_toy_train".
std::string CommonOwn::GetGettingStickerPath(int index) {
    // Taken as unsigned, so every negative id lands outside the table too.
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(StickerCatalogue::kStickerCount))
        return kGettingFolder;
    // The toy stickers' won pictures carry "sticker" twice in their file names.
    const bool toy = index / StickerCatalogue::kPerCategory == StickerCatalogue::kToyCategory;
    return std::string(kGettingFolder) + (toy ? "contents_i_sticker_sticker_" : "contents_i_sticker_") +
           StickerCatalogue::WordAndName(index);
}

// For 8 the file name is "reward_f_sticker_wall_purple"; no extension is added.
std::string CommonOwn::GetRewardStickerPath(int index) {
    if (!StickerCatalogue::IsSticker(index))
        return "";
    return std::string(kRewardFolder) + "reward_f_sticker_" + StickerCatalogue::WordAndName(index);
}

std::string CommonOwn::GetRewardStickerPath(int type, int index) {
    // The range is checked before narrowing to int. Type 715827883 with index 0 makes 4294967298,
    // which would wrap to 2 and pass for a real sticker.
    const int64_t id = StickerCatalogue::IdOf(type, index);
    return StickerCatalogue::IsSticker(id) ? GetRewardStickerPath(static_cast<int>(id)) : "";
}

// Same ids and names as the reward sticker, with another prefix: 20 gives
// "reward_a_object_bed_pink".
std::string CommonOwn::GetRewardObjectPath(int index) {
    if (!StickerCatalogue::IsSticker(index))
        return "";
    return std::string(kRewardFolder) + "reward_a_object_" + StickerCatalogue::WordAndName(index);
}

// (6, 5) gives 41, the last id, while (7, 0) gives 42 and so an empty string.
std::string CommonOwn::GetRewardObjectPath(int type, int index) {
    const int64_t id = StickerCatalogue::IdOf(type, index);
    return StickerCatalogue::IsSticker(id) ? GetRewardObjectPath(static_cast<int>(id)) : "";
}
