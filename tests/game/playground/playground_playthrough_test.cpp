#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "game/core/interactive_object.h"
#include "game/house/contents_select.h"
#include "game/house/contents_sticker_tutorial.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

using grass_board::Cell;

class PlaygroundPlaythroughTest : public PlaygroundTest {
protected:
    PlaygroundPlaythroughTest() : PlaygroundTest(true) {}

    /// Where a child would tap next: the neighbour tile on the way to the nearest uncut tile the
    /// mower can reach. None while the mower takes no taps.
    std::optional<Cell> NextTap() {
        GrassCharacter& mower = Player();
        if (!mower._isPlaying || mower._isMoving || mower.thunderLeft > 0)
            return std::nullopt;
        const Cell at{mower.tileIn->x, mower.tileIn->y};
        std::vector<Cell> uncut;
        const auto cut = Race().CutMap();
        for (int x = 0; x < GrassScene::SIZE_X; ++x)
            for (int y = 0; y < GrassScene::SIZE_Y; ++y)
                if (!cut[static_cast<size_t>(x)][static_cast<size_t>(y)])
                    uncut.push_back({x, y});
        std::stable_sort(uncut.begin(), uncut.end(), [at](Cell a, Cell b) {
            return std::abs(a.x - at.x) + std::abs(a.y - at.y) < std::abs(b.x - at.x) + std::abs(b.y - at.y);
        });
        for (Cell target : uncut) {
            grass_board::Grid grid = Race().GetMap(mower);
            if (const auto path = grass_board::FindPath(grid, at, target))
                return (*path)[1];
        }
        return std::nullopt;
    }
    /// Mows by taps until `done`.
    bool MowUntil(const std::function<bool()>& done) {
        return child.WaitUntil([&] {
            if (done())
                return true;
            if (GrassScene::Instance() == nullptr || Race().listCharacter.empty())
                return false;
            if (const auto tap = NextTap())
                TapTile(tap->x, tap->y);
            return done();
        });
    }
};

// The first visit: house hub, menu, opening, tutorial, race won by taps, result, house hub
// with the next wall decoration; the second visit skips the tutorial, meets the next opponent,
// and a child who does not mow loses and gets nothing.
TEST_F(PlaygroundPlaythroughTest, AFirstVisitWonByTouchAndASecondVisitLost) {
    DataMNG::STAGE_FROM = -2;  // the first arrival, from the home scene
    engine_.LoadNow(ContentsSelect::kSceneName);
    ChooseRace(0);
    ASSERT_TRUE(WaitForScene(GrassTutorial::kSceneName));
    ASSERT_TRUE(child.WaitUntil([] { return GrassTutorial::Instance() != nullptr; }));
    GrassTutorial& tutorial = static_cast<GrassTutorial&>(Race());
    ASSERT_TRUE(child.Tap(*tutorial.objTutorial->Find("close")));
    ASSERT_TRUE(MowUntil([this] { return SceneIs(GrassScene::kSceneName); }));

    ASSERT_TRUE(
        child.WaitUntil([this] { return GrassScene::Instance() && Race().listCharacter.size() == 2; }));
    EXPECT_EQ(Race().otherIndex, 0) << "the opponent the opening showed";
    ASSERT_TRUE(MowUntil([this] { return SceneIs(MiniEnding::kSceneName); }));
    EXPECT_TRUE(Data().isTamiWin);
    EXPECT_EQ(Data().miniGameIndex, 0);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return Owns(Saved(), 37); }))
        << "the hub awards the next wall decoration";

    // The first sticker's tutorial sends the child to the sticker book; the second visit comes
    // from the home screen another day.
    ASSERT_TRUE(
        child.WaitUntil([] { return ContentsSelect::Instance()->stickerTutorial->hand->ActiveSelf(); }));
    DataMNG::STAGE_FROM = -2;
    DataMNG::STAGE_CLEAR = false;
    engine_.LoadNow(ContentsSelect::kSceneName);
    ChooseRace(0);
    ASSERT_TRUE(WaitForScene(GrassScene::kSceneName)) << "the tutorial is not due any more";
    ASSERT_TRUE(
        child.WaitUntil([this] { return GrassScene::Instance() && Race().listCharacter.size() == 2; }));
    EXPECT_EQ(Race().otherIndex, 1);
    ASSERT_TRUE(WaitForScene(MiniEnding::kSceneName));
    EXPECT_FALSE(Data().isTamiWin);
    ASSERT_TRUE(WaitForScene(ContentsSelect::kSceneName));
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    engine_.StepSeconds(8);
    EXPECT_FALSE(Owns(Saved(), 38)) << "a loss awards nothing";
    EXPECT_EQ(Saved().miniSavePlayerIndex, 2);
}

}  // namespace
}  // namespace lumeko::testing
