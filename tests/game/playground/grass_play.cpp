/*
 * Plays the lawn race the way a finger would: each round looks at the board, picks a neighbouring
 * tile and taps it. NextTap makes the choice, MowUntil repeats it until a condition holds, and the
 * two public steps use that for the tutorial and for the race.
 */
#include "tests/game/playground/grass_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/core/data_mng.h"
#include "game/playground/grass_board.h"
#include "game/playground/grass_character.h"
#include "game/playground/grass_scene.h"
#include "game/playground/grass_tile.h"
#include "game/playground/mini_opening.h"

namespace lumeko::testing {
namespace {

using grass_board::Cell;

// Looks the instance up at each call, so it follows a scene change, but dereferences it without a
// check: callers first make sure that a scene exists.
GrassScene& Race() {
    return *GrassScene::Instance();
}

/// Where a child would tap next: the neighbour tile on the way to the nearest uncut tile the
/// mower can reach. None while the mower takes no taps.
std::optional<Cell> NextTap() {
    GrassCharacter& mower = *Race().listCharacter[0];
    if (!mower._isPlaying || mower._isMoving || mower.thunderLeft > 0)
        return std::nullopt;
    const Cell at{mower.tileIn->x, mower.tileIn->y};
    std::vector<Cell> uncut;
    const auto cut = Race().CutMap();
    for (int x = 0; x < GrassScene::SIZE_X; ++x)
        for (int y = 0; y < GrassScene::SIZE_Y; ++y)
            if (!cut[static_cast<size_t>(x)][static_cast<size_t>(y)])
                uncut.push_back({x, y});
    // The tiles were collected by x and then y, and the stable sort keeps that order among equal
    // distances.
    std::stable_sort(uncut.begin(), uncut.end(), [at](Cell a, Cell b) {
        return std::abs(a.x - at.x) + std::abs(a.y - at.y) < std::abs(b.x - at.x) + std::abs(b.y - at.y);
    });
    // A target closed off at the moment gives no path, and the next nearest is tried. Index 0 of a
    // path is the mower's own tile, so index 1 is the neighbour to tap.
    for (Cell target : uncut) {
        grass_board::Grid grid = Race().GetMap(mower);
        if (const auto path = grass_board::FindPath(grid, at, target))
            return (*path)[1];
    }
    return std::nullopt;
}

/// Mows by taps on the tiles where they are drawn until `done`.
bool MowUntil(ChildPlayer& child, const std::function<bool()>& done) {
    return child.WaitUntil([&] {
        if (done())
            return true;
        // While scenes change there may be no instance or no mower yet, and NextTap uses both.
        if (GrassScene::Instance() == nullptr || Race().listCharacter.empty())
            return false;
        if (const auto tap = NextTap()) {
            child.PressAt(Race().Tile(*tap)->Owner().Position().XY());
            child.Release();
        }
        return done();
    });
}

bool SceneIs(ChildPlayer& child, const char* name) {
    return child.Engine()->ActiveSceneName() == name;
}

}  // namespace

void PlayGrassTutorial(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil(
        [&] { return SceneIs(child, GrassTutorial::kSceneName) && GrassTutorial::Instance() != nullptr; }));
    // The cast relies on the wait above, which saw the tutorial scene active and its instance
    // present.
    GrassTutorial& tutorial = static_cast<GrassTutorial&>(Race());
    ASSERT_TRUE(child.Tap(*tutorial.objTutorial->Find("close")));
    ASSERT_TRUE(MowUntil(child, [&] { return SceneIs(child, GrassScene::kSceneName); }))
        << "the tutorial's four tiles load the race";
}

void WinGrassRace(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil(
        [] { return GrassScene::Instance() != nullptr && Race().listCharacter.size() == 2; }));
    ASSERT_TRUE(MowUntil(child, [&] { return SceneIs(child, MiniEnding::kSceneName); }));
    // The result scene follows a lost race too, so reaching it does not prove the win.
    EXPECT_TRUE(DataMNG::Instance().isTamiWin);
}

}  // namespace lumeko::testing
