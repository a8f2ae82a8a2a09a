#pragma once

#include <string_view>
#include <vector>

/// The 42 stickers: 7 categories of 6, id = category x 6 + index. Index 0 of every category is
/// owned from the start; the others are won in index order, so a category's next sticker is its
/// first id plus the number of its ids already owned.
namespace StickerCatalogue {

inline constexpr int kCategoryCount = 7;
inline constexpr int kPerCategory = 6;
inline constexpr int kStickerCount = kCategoryCount * kPerCategory;

/// The category won by a playground race (the rooms 0..5 award the categories of their index).
inline constexpr int kPlaygroundCategory = 6;

/// The lower-case category word of the pictures' file names ("table", ..., "walldeco").
std::string_view CategoryWord(int category);
/// The lower-case name of sticker `index` (0..5) of a category ("basic", "pink", ...).
std::string_view StickerName(int category, int index);

/// The id a category awards next given the owned ids, or -1 when all six are owned (or the
/// category is out of range).
int NextToAward(const std::vector<int>& owned, int category);

/// True when every one of the 42 ids is among `owned` (duplicates do not count twice).
bool OwnsAll(const std::vector<int>& owned);

}  // namespace StickerCatalogue
