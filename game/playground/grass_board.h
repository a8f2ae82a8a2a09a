#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The lawn's grid and its three obstacle layouts, and the opponent's way across it: plain
// data and pure functions, apart from any scene, so the search can be tested on a fixture.
namespace grass_board {

inline constexpr int SIZE_X = 12;
inline constexpr int SIZE_Y = 6;
inline constexpr int kLayouts = 3;

struct Cell {
    int x = 0;
    int y = 0;
    bool operator==(const Cell&) const = default;
};

/// Where the player's and the opponent's mowers start.
inline constexpr Cell kPlayerStart{5, 4};
inline constexpr Cell kOpponentStart{6, 4};

struct Layout {
    std::vector<Cell> trees;
    std::vector<Cell> hedgehogs;
};

/// Layout `pattern` (0..2); any other value gives layout 0.
const Layout& LayoutOf(int pattern);
/// Logs what is wrong with a layout (an obstacle outside the board or on a start tile, not 65
/// free tiles, free tiles not all connected); true when nothing is.
bool CheckLayout(const Layout& layout, const std::string& name);

inline bool OnBoard(Cell c) {
    return c.x >= 0 && c.x < SIZE_X && c.y >= 0 && c.y < SIZE_Y;
}

/// One node of the search grid; F = G + H.
struct Node {
    bool isWall = false;
    const Node* ParentNode = nullptr;
    int x = 0, y = 0;
    int G = 0, H = 0;
    int F() const { return G + H; }
};

/// The grid indexed [x][y].
using Grid = std::array<std::array<Node, SIZE_Y>, SIZE_X>;

/// A fresh grid: obstacle tiles are walls, and so are the tiles under both mowers (`self`,
/// the searching mower, and `other`; a mower off the board walls nothing).
Grid MakeGrid(const std::array<std::array<bool, SIZE_Y>, SIZE_X>& obstacle, Cell self,
              std::optional<Cell> other);

/// The path from `start` to `target` (both included, start first) as the game's search finds
/// it: the start is put on the open list though it is a wall; the next node is the first open
/// one, replaced by each later one whose F is not larger and whose H is smaller; neighbours in
/// the order up, right, down, left at cost 10. None when the target cannot be reached.
std::optional<std::vector<Cell>> FindPath(Grid& grid, Cell start, Cell target);

/// The uncut tile nearest to `from` (Manhattan), ties to the smallest x then y, never `from`
/// itself: a mower still rolling into its tile must not pick it as its next goal.
std::optional<Cell> NearestUncut(const std::array<std::array<bool, SIZE_Y>, SIZE_X>& cut, Cell from);

/// The one-tile step a tap on `tapped` asks of a mower on `at`: towards it along the shared
/// column, else the shared row; `at` itself for a tap on it; none for any other tile.
std::optional<Cell> TapStep(Cell at, Cell tapped);

/// The direction suffix of a step: "r", "l", "b" (up the board) or "fb" (down); none for no step.
std::optional<std::string> Direction(Cell from, Cell to);

}  // namespace grass_board
