/*
 * Holds the lawn's obstacle layouts and the grid logic for moving over it: layout checks, path
 * search, choice of the nearest uncut tile, single tap steps and facing. Nothing is kept between
 * calls except the constant layout table. For a path, MakeGrid first builds a fresh grid from the
 * obstacles and the mowers' tiles, then FindPath searches it and writes its costs and parents into
 * it, so each search needs a new grid. Moves go along the four sides of a tile, never diagonally.
 */
#include "game/playground/grass_board.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace grass_board {
namespace {

using Flags = std::array<std::array<bool, SIZE_Y>, SIZE_X>;

const std::array<Layout, kLayouts>& Layouts() {
    static const std::array<Layout, kLayouts> layouts = {{
        {{{1, 1}, {8, 3}, {10, 0}}, {{1, 3}, {4, 0}, {7, 1}, {7, 5}}},
        {{{4, 0}, {6, 3}, {8, 1}}, {{1, 2}, {2, 5}, {4, 3}, {10, 2}}},
        {{{3, 4}, {8, 2}, {10, 2}}, {{1, 3}, {2, 0}, {6, 1}, {7, 5}}},
    }};
    return layouts;
}

// Compares addresses, not coordinates: a node stays in its place in the grid during a search, so
// its address identifies its tile.
bool Contains(const std::vector<const Node*>& list, const Node* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}

int Manhattan(Cell a, Cell b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

}  // namespace

// A pattern outside 0..kLayouts - 1, negative ones included, falls back to the first layout.
const Layout& LayoutOf(int pattern) {
    return Layouts()[pattern >= 0 && pattern < kLayouts ? static_cast<size_t>(pattern) : 0];
}

// Logs each problem and carries on, so one call can report several; the result is false if there
// was at least one.
bool CheckLayout(const Layout& layout, const std::string& name) {
    Flags blocked{};
    bool ok = true;
    std::vector<Cell> obstacles = layout.trees;
    obstacles.insert(obstacles.end(), layout.hedgehogs.begin(), layout.hedgehogs.end());
    for (Cell c : obstacles) {
        // The bounds test must come before `blocked` is indexed. A rejected obstacle is left
        // unmarked, so its tile counts as free and the total below is off as well.
        if (!OnBoard(c) || c == kPlayerStart || c == kOpponentStart) {
            engine::LogError(name + ": obstacle (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                             ") is off the board or on a start tile");
            ok = false;
            continue;
        }
        blocked[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = true;
    }
    int free = 0;
    for (const auto& column : blocked)
        free += static_cast<int>(std::count(column.begin(), column.end(), false));
    // Each layout has seven obstacles, so 65 free tiles make a board of 72. Two obstacles on one
    // tile mark it once, which gives 66 and fails here.
    if (free != 65) {
        engine::LogError(name + ": " + std::to_string(free) + " free tiles, 65 expected");
        ok = false;
    }
    // Flood from a start tile: every free tile must be reachable.
    Flags seen{};
    std::vector<Cell> stack{kPlayerStart};
    int reached = 0;
    while (!stack.empty()) {
        const Cell c = stack.back();
        stack.pop_back();
        // Neighbours are pushed unchecked and filtered when popped. A tile can therefore be on the
        // stack several times, but `seen` lets it count once.
        if (!OnBoard(c) || blocked[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] ||
            seen[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)])
            continue;
        seen[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)] = true;
        ++reached;
        stack.insert(stack.end(), {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}});
    }
    if (reached != free) {
        engine::LogError(name + ": only " + std::to_string(reached) + " of " + std::to_string(free) +
                         " free tiles are connected");
        ok = false;
    }
    return ok;
}

// Both mowers' tiles become walls, so a path cannot cross the rival. The searcher's own tile may
// be a wall too, because FindPath never tests its start. An absent or off-board mower is skipped.
Grid MakeGrid(const Flags& obstacle, Cell self, std::optional<Cell> other) {
    Grid grid;
    for (int x = 0; x < SIZE_X; ++x)
        for (int y = 0; y < SIZE_Y; ++y)
            grid[static_cast<size_t>(x)][static_cast<size_t>(y)] =
                Node{obstacle[static_cast<size_t>(x)][static_cast<size_t>(y)], nullptr, x, y, 0, 0};
    for (std::optional<Cell> mower : {std::optional<Cell>(self), other})
        if (mower && OnBoard(*mower))
            grid[static_cast<size_t>(mower->x)][static_cast<size_t>(mower->y)].isWall = true;
    return grid;
}

// An A* search whose result includes both ends: {0, 0} to {2, 1} on open ground gives four cells.
// Equal start and target give one cell. An end off the board, a walled target other than the
// start, or no way through gives nullopt.
std::optional<std::vector<Cell>> FindPath(Grid& grid, Cell start, Cell target) {
    if (!OnBoard(start) || !OnBoard(target))
        return std::nullopt;
    auto at = [&grid](int x, int y) -> Node& { return grid[static_cast<size_t>(x)][static_cast<size_t>(y)]; };
    const Node* startNode = &at(start.x, start.y);
    const Node* targetNode = &at(target.x, target.y);
    std::vector<const Node*> open{startNode};
    std::vector<const Node*> closed;
    bool found = false;
    while (!open.empty()) {
        const Node* cur = open[0];
        // Of two nodes with equal F, the one with the lower H, nearer the target, is taken; a full
        // tie keeps the one opened earlier.
        for (size_t i = 1; i < open.size(); ++i)
            if (open[i]->F() <= cur->F() && open[i]->H < cur->H)
                cur = open[i];
        open.erase(std::find(open.begin(), open.end(), cur));
        closed.push_back(cur);
        if (cur == targetNode) {
            found = true;
            break;
        }
        const Cell around[4] = {
            {cur->x, cur->y + 1}, {cur->x + 1, cur->y}, {cur->x, cur->y - 1}, {cur->x - 1, cur->y}};
        for (Cell c : around) {
            if (!OnBoard(c))
                continue;
            Node& node = at(c.x, c.y);
            if (node.isWall || Contains(closed, &node))
                continue;
            const int g = cur->G + 10;
            // A node not yet opened still has G 0, so the cost test alone would refuse it; the
            // second test lets it in.
            if (g < node.G || !Contains(open, &node)) {
                node.G = g;
                // Scaled by 10 like the step cost, so G and H add up in one unit: a target 3
                // across and 2 down gives H 50.
                node.H = 10 * Manhattan(c, target);
                node.ParentNode = cur;
                open.push_back(&node);
            }
        }
    }
    if (!found)
        return std::nullopt;
    std::vector<Cell> path;
    // Parents always point to closed nodes nearer the start, so this walk ends; the bound only
    // guards against a grid reused without being made afresh.
    for (const Node* n = targetNode; n != startNode && n != nullptr && path.size() <= SIZE_X * SIZE_Y;
         n = n->ParentNode)
        path.push_back({n->x, n->y});
    // The walk back from the target stops before the start, so the start is added by hand, then
    // the list is turned to run from start to target.
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

// Distance ignores walls, so the tile found is not necessarily reachable. `from` itself is
// skipped, and nullopt means no other uncut tile was found.
std::optional<Cell> NearestUncut(const Flags& cut, Cell from) {
    std::optional<Cell> best;
    int bestDistance = 100;
    for (int x = 0; x < SIZE_X; ++x)
        for (int y = 0; y < SIZE_Y; ++y) {
            const Cell c{x, y};
            if (cut[static_cast<size_t>(x)][static_cast<size_t>(y)] || c == from)
                continue;
            const int d = Manhattan(c, from);
            // Strictly less keeps the first of equals, the lowest x and then the lowest y: from
            // {5, 2}, {4, 2} wins over {5, 3}.
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

// One tile towards a tap in the same column or row: from {4, 2}, a tap on {4, 5} gives {4, 3},
// while {7, 5} gives nullopt. A tap on `at` returns `at`. Walls are not checked here.
std::optional<Cell> TapStep(Cell at, Cell tapped) {
    auto toward = [](int from, int to) { return from + (to > from) - (to < from); };
    if (tapped.x == at.x)
        return Cell{at.x, toward(at.y, tapped.y)};
    if (tapped.y == at.y)
        return Cell{toward(at.x, tapped.x), at.y};
    return std::nullopt;
}

// x is tested first, so a diagonal difference yields "r" or "l". Equal cells have no direction and
// give nullopt.
std::optional<std::string> Direction(Cell from, Cell to) {
    if (to.x > from.x)
        return "r";
    if (to.x < from.x)
        return "l";
    if (to.y > from.y)
        return "b";
    if (to.y < from.y)
        return "fb";
    return std::nullopt;
}

}  // namespace grass_board
