/*
 * Checks how sticker ids turn into picture paths and how a list of owned ids decides the next
 * award and a complete collection. The path tests go through CommonOwn, with single ids and with
 * category and index pairs; the ownership tests hand plain id lists to StickerCatalogue. No test
 * prepares state first: each passes the values its answer depends on.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/core/common_own.h"
#include "game/core/sticker_catalogue.h"

namespace lumeko::testing {
namespace {

constexpr const char* kGetting = "04_contents_select/source/contents/";
constexpr const char* kReward = "05_reward/source/reward/";

TEST(StickerCatalogueTest, PathsOfIdsInAndOutOfRange) {
    struct Case {
        int id;
        std::string getting, sticker, object;
    };
    // Ids 0 and 41 are the ends of the valid range, and 29 and 30 sit on either side of a category
    // change, since 30 = 5 * 6. In the toy rows the first name has "sticker" twice, and the lookup
    // must return it that way.
    const std::vector<Case> cases = {
        {0, "contents_i_sticker_table_basic", "reward_f_sticker_table_basic", "reward_a_object_table_basic"},
        {25, "contents_i_sticker_sticker_toy_dino", "reward_f_sticker_toy_dino", "reward_a_object_toy_dino"},
        {29, "contents_i_sticker_sticker_toy_robot", "reward_f_sticker_toy_robot",
         "reward_a_object_toy_robot"},
        {30, "contents_i_sticker_window_basic", "reward_f_sticker_window_basic",
         "reward_a_object_window_basic"},
        {41, "contents_i_sticker_walldeco_cloud", "reward_f_sticker_walldeco_cloud",
         "reward_a_object_walldeco_cloud"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CommonOwn::GetGettingStickerPath(c.id), kGetting + c.getting);
        EXPECT_EQ(CommonOwn::GetRewardStickerPath(c.id), kReward + c.sticker);
        EXPECT_EQ(CommonOwn::GetRewardObjectPath(c.id), kReward + c.object);
    }
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, and a
    // wider element would stop the braced list from having one type.
    for (int id : {-1, 42, -2147483647 - 1, 2147483647}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(CommonOwn::GetGettingStickerPath(id), kGetting) << "the folder alone names no picture";
        EXPECT_EQ(CommonOwn::GetRewardStickerPath(id), "");
        EXPECT_EQ(CommonOwn::GetRewardObjectPath(id), "");
    }
}

TEST(StickerCatalogueTest, CategoryAndIndexOverloadsAddUpToTheId) {
    // Six ids per category: 6 * 6 + 5 = 41.
    EXPECT_EQ(CommonOwn::GetRewardObjectPath(6, 5), CommonOwn::GetRewardObjectPath(41));
    EXPECT_EQ(CommonOwn::GetRewardStickerPath(1, 0), std::string(kReward) + "reward_f_sticker_wall_basic");
    // 0 * 6 + 7 = 7, so an index past 5 runs on into the next category.
    EXPECT_EQ(CommonOwn::GetRewardStickerPath(0, 7), CommonOwn::GetRewardStickerPath(7))
        << "index is not limited to 0..5";
    EXPECT_EQ(CommonOwn::GetRewardStickerPath(7, 0), "");
    EXPECT_EQ(CommonOwn::GetRewardObjectPath(2147483647, 5), "") << "no overflow into a valid id";
}

TEST(StickerCatalogueTest, EveryIdHasItsOwnPictures) {
    // One set takes all three kinds of path, so a clash between kinds fails too, as would a second
    // empty path.
    std::set<std::string> seen;
    for (int id = 0; id < StickerCatalogue::kStickerCount; ++id) {
        EXPECT_TRUE(seen.insert(CommonOwn::GetGettingStickerPath(id)).second) << id;
        EXPECT_TRUE(seen.insert(CommonOwn::GetRewardStickerPath(id)).second) << id;
        EXPECT_TRUE(seen.insert(CommonOwn::GetRewardObjectPath(id)).second) << id;
    }
}

TEST(StickerCatalogueTest, NextToAwardIsTheLowestMissingIdOfTheCategory) {
    // The first id of each category, so in category 6 (ids 36 to 41) the first gap is 37.
    const std::vector<int> start = {0, 6, 12, 18, 24, 30, 36};
    EXPECT_EQ(StickerCatalogue::NextToAward(start, 0), 1);
    EXPECT_EQ(StickerCatalogue::NextToAward(start, 6), 37);
    // Id 6 belongs to category 1 and leaves the gap at 3.
    EXPECT_EQ(StickerCatalogue::NextToAward({0, 1, 2, 6}, 0), 3);
    EXPECT_EQ(StickerCatalogue::NextToAward({0, 1, 1, 2}, 0), 3) << "a duplicate does not skip a sticker";
    EXPECT_EQ(StickerCatalogue::NextToAward({0, 1, 2, 3, 4, 5}, 0), -1) << "all six owned";
    EXPECT_EQ(StickerCatalogue::NextToAward(start, 7), -1);
    EXPECT_EQ(StickerCatalogue::NextToAward(start, -1), -1);
}

TEST(StickerCatalogueTest, OwnsAllCountsDistinctIds) {
    std::vector<int> all;
    for (int id = 0; id < StickerCatalogue::kStickerCount; ++id)
        all.push_back(id);
    EXPECT_TRUE(StickerCatalogue::OwnsAll(all));
    std::vector<int> padded(all.begin(), all.end() - 1);
    padded.push_back(0);  // 42 entries, one repeated
    EXPECT_FALSE(StickerCatalogue::OwnsAll(padded));
    // Now 43 entries and 42 different values, but only 41 of those lie in 0..41.
    padded.push_back(99);
    EXPECT_FALSE(StickerCatalogue::OwnsAll(padded)) << "ids out of range do not count";
}

}  // namespace
}  // namespace lumeko::testing
