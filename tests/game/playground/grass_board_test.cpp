/*
 * Checks the rules of the lawn board without a scene: the layouts, the path search, the choice of
 * the next tile and the step a tap gives. Layouts or drawn pictures become obstacle flags,
 * MakeGrid turns these and the mowers' tiles into walls, and FindPath searches the result. Flags
 * and grids are indexed [x][y], with y counted upwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/playground/grass_board.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using grass_board::Cell;
using grass_board::SIZE_X;
using grass_board::SIZE_Y;
using Flags = std::array<std::array<bool, SIZE_Y>, SIZE_X>;

// A board drawn as text, top row (y = 5) first: '#' obstacle, '.' free.
Flags Picture(const std::vector<std::string>& rows) {
    Flags flags{};
    // Text runs downwards and y upwards, so the row index is flipped: with SIZE_Y = 6, a '#' at
    // the start of row 3 becomes (0, 2). The indexing is unchecked, so a picture needs at least
    // SIZE_Y rows of SIZE_X characters.
    for (int row = 0; row < SIZE_Y; ++row)
        for (int x = 0; x < SIZE_X; ++x)
            flags[static_cast<size_t>(x)][static_cast<size_t>(SIZE_Y - 1 - row)] =
                rows[static_cast<size_t>(row)][static_cast<size_t>(x)] == '#';
    return flags;
}

Flags Obstacles(const grass_board::Layout& layout) {
    Flags flags{};
    for (const auto* list : {&layout.trees, &layout.hedgehogs})
        for (Cell c : *list)
            flags[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = true;
    return flags;
}

// A path must start and end where asked, move one tile at a time and never enter a wall.
void ExpectWalkable(const std::vector<Cell>& path, const grass_board::Grid& grid, Cell start, Cell target) {
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), start);
    EXPECT_EQ(path.back(), target);
    // A sum of exactly 1 rules out jumps, diagonals and standing still. The start is left out of
    // the wall check because MakeGrid marks the searching mower's own tile as a wall too.
    for (size_t i = 1; i < path.size(); ++i) {
        EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1)
            << "step " << i;
        EXPECT_FALSE(grid[static_cast<size_t>(path[i].x)][static_cast<size_t>(path[i].y)].isWall)
            << "(" << path[i].x << ", " << path[i].y << ") is a wall";
    }
}

TEST(GrassBoardTest, EveryLayoutPassesItsCheckAndEveryFreeTileIsReachedAroundBothMowers) {
    for (int p = 0; p < grass_board::kLayouts; ++p) {
        SCOPED_TRACE("layout " + std::to_string(p));
        const auto& layout = grass_board::LayoutOf(p);
        EXPECT_TRUE(grass_board::CheckLayout(layout, "layout"));
        const Flags obstacle = Obstacles(layout);
        // The opponent searches from its start; the player's mower stands beside it.
        const Cell self = grass_board::kOpponentStart, other = grass_board::kPlayerStart;
        int reached = 0;
        for (int x = 0; x < SIZE_X; ++x)
            for (int y = 0; y < SIZE_Y; ++y) {
                const Cell target{x, y};
                if (obstacle[static_cast<size_t>(x)][static_cast<size_t>(y)] || target == self ||
                    target == other)
                    continue;
                // Built anew for each target, so no search can be affected by the one before it.
                grass_board::Grid grid = grass_board::MakeGrid(obstacle, self, other);
                const auto path = grass_board::FindPath(grid, self, target);
                ASSERT_TRUE(path) << "no way to (" << x << ", " << y << ")";
                ExpectWalkable(*path, grid, self, target);
                ++reached;
            }
        // 72 tiles less 7 obstacles less the 2 start tiles skipped above.
        EXPECT_EQ(reached, 63);
    }
}

TEST(GrassBoardTest, TilesUnderEitherMowerOrWalledInByThemAreUnreachable) {
    // The pocket at the bottom left is closed by obstacles and the other mower at (1, 1).
    const Flags obstacle = Picture({
        "............",
        "............",
        "............",
        "##..........",
        ".#..........",
        ".#..........",
    });
    const Cell self{6, 4}, other{0, 1};
    struct Case {
        Cell target;
        bool reachable;
    } cases[] = {{{0, 0}, false}, {{0, 1}, false}, {{2, 0}, true}, {{11, 5}, true}};
    // (0, 0) has only two neighbours: (1, 0) is an obstacle and (0, 1) holds the other mower. (2,
    // 0) lies just across the obstacle column and stays reachable.
    for (const Case& c : cases) {
        grass_board::Grid grid = grass_board::MakeGrid(obstacle, self, other);
        EXPECT_EQ(grass_board::FindPath(grid, self, c.target).has_value(), c.reachable)
            << "(" << c.target.x << ", " << c.target.y << ")";
    }
    // Both mowers are walls; the searching mower's own tile is still the start.
    grass_board::Grid grid = grass_board::MakeGrid(obstacle, self, other);
    EXPECT_TRUE(grid[6][4].isWall);
    EXPECT_TRUE(grid[0][1].isWall);
    const auto own = grass_board::FindPath(grid, self, self);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->size(), 1u) << "a target under the mower gives a path too short to step";
}

TEST(GrassBoardTest, TheSearchGoesRoundAWallThatFacesTheTarget) {
    // A cup open to the left between the mower and its target: the estimate leads into it.
    const Flags obstacle = Picture({
        "............",
        "...####.....",
        "......#.....",
        "......#.....",
        "...####.....",
        "............",
    });
    // The mower starts inside the cup, and (6, 3) blocks the straight row to (9, 3), so it must
    // first go left to x = 2, away from the target. The path has to be walkable, but its length is
    // not checked. nullopt leaves out the second mower.
    const Cell self{4, 3}, target{9, 3};
    grass_board::Grid grid = grass_board::MakeGrid(obstacle, self, std::nullopt);
    const auto path = grass_board::FindPath(grid, self, target);
    ASSERT_TRUE(path);
    ExpectWalkable(*path, grid, self, target);
}

TEST(GrassBoardTest, TheNearestUncutTileTiesToSmallestXThenYAndIsNeverTheMowersOwn) {
    Flags cut{};
    for (auto& column : cut)
        column.fill(true);
    // Sets the whole board to cut before clearing the listed tiles, so nothing carries over from
    // the case before.
    auto uncut = [&cut](std::vector<Cell> cells) {
        for (auto& column : cut)
            column.fill(true);
        for (Cell c : cells)
            cut[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = false;
    };
    struct Case {
        std::vector<Cell> uncut;
        Cell from;
        std::optional<Cell> expected;
    } cases[] = {
        {{{7, 4}, {5, 4}, {6, 5}, {6, 3}}, {6, 4}, Cell{5, 4}},  // four at distance 1: smallest x
        {{{6, 5}, {6, 3}}, {6, 4}, Cell{6, 3}},                  // same x: smallest y
        {{{9, 0}, {3, 4}}, {6, 4}, Cell{3, 4}},                  // strictly nearer wins
        // The mower is still rolling into its uncut tile: that tile is not its next goal.
        {{{6, 4}, {0, 0}}, {6, 4}, Cell{0, 0}},
        {{{6, 4}}, {6, 4}, std::nullopt},
        {{}, {6, 4}, std::nullopt},
    };
    // In steps along rows and columns from (6, 4), (9, 0) is 3 + 4 = 7 away and (3, 4) is 3, so
    // the third case picks (3, 4).
    for (const Case& c : cases) {
        uncut(c.uncut);
        EXPECT_EQ(grass_board::NearestUncut(cut, c.from), c.expected)
            << "from " << c.from.x << ", " << c.from.y;
    }
}

TEST(GrassBoardTest, ATapMovesOneTileAlongTheSharedRowOrColumnOnly) {
    const Cell at{5, 4};
    struct Case {
        Cell tapped;
        std::optional<Cell> step;
        std::optional<std::string> direction;
    } cases[] = {
        {{11, 4}, Cell{6, 4}, "r"},
        {{0, 4}, Cell{4, 4}, "l"},
        {{5, 5}, Cell{5, 5}, "b"},
        {{5, 0}, Cell{5, 3}, "fb"},
        {{5, 4}, Cell{5, 4}, std::nullopt},
        {{6, 5}, std::nullopt, std::nullopt},
        {{0, 0}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto step = grass_board::TapStep(at, c.tapped);
        EXPECT_EQ(step, c.step) << "tap " << c.tapped.x << ", " << c.tapped.y;
        // Without a step there is nothing to hand to Direction. A tap on the mower's own tile does
        // give a step, to where it stands, and that one has no direction.
        if (step)
            EXPECT_EQ(grass_board::Direction(at, *step), c.direction);
    }
}

TEST(GrassBoardTest, TheLayoutCheckNamesAFaultyLayout) {
    // Each layout is caught by a different rule. The first has the usual 7 obstacles but one on
    // the start tile (5, 4); the second has 6, leaving 72 - 6 = 66 free tiles where 7 would leave
    // 65; the third has the right number but cuts a corner off.
    struct Case {
        grass_board::Layout layout;
        std::string expected;
    } cases[] = {
        {{{{5, 4}, {8, 3}, {10, 0}}, {{1, 3}, {4, 0}, {7, 1}, {7, 5}}}, "on a start tile"},
        {{{{1, 1}, {8, 3}}, {{1, 3}, {4, 0}, {7, 1}, {7, 5}}}, "66 free tiles"},
        // (0, 0) shut in by (1, 0) and (0, 1).
        {{{{1, 0}, {0, 1}, {10, 0}}, {{1, 3}, {4, 0}, {7, 1}, {7, 5}}}, "connected"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(grass_board::CheckLayout(c.layout, "bad"));
        EXPECT_TRUE(log.Contains(c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace lumeko::testing
