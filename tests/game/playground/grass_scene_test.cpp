#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {
namespace {

using grass_board::Cell;

class GrassTest : public PlaygroundTest {
protected:
    /// The race with obstacle layout `layout`, run to its start, the opponent held still.
    void Start(int layout, bool holdOpponent = true) {
        Data().tilePattern = layout;
        Open(GrassScene::kSceneName);
        ToRaceStart();
        if (holdOpponent)
            HoldOpponent();
    }
    Cell At(const GrassCharacter& mower) { return {mower.tileIn->x, mower.tileIn->y}; }
    bool Idle(const GrassCharacter& mower) { return !mower._isMoving; }
    std::string Animation(const GrassCharacter& mower) {
        return mower.renderingCharacter->GetAnimationName();
    }
    int Copies(const std::string& name) {
        int n = 0;
        const engine::Scene& scene = engine_->ActiveScene();
        for (int i = 0; i < scene.RootCount(); ++i)
            if (scene.Root(i)->Name() == name && scene.Root(i)->ActiveSelf())
                ++n;
        return n;
    }
    GrassTile* ThunderTile() {
        for (int x = 0; x < GrassScene::SIZE_X; ++x)
            for (int y = 0; y < GrassScene::SIZE_Y; ++y)
                if (TileAt(x, y).thunder)
                    return &TileAt(x, y);
        return nullptr;
    }
};

// A tap moves the mower one tile along the shared row or column towards the tapped tile;
// a diagonal tap does nothing. Each new tile counts once, gives a cut puff and moves the gauge.
TEST_F(GrassTest, ATapStepsOneTileTowardsTheTappedTileAndCutsItOnce) {
    Start(0);
    GrassGauge& gauge = *Race().gauge;
    const engine::Vec3 empty = gauge.listStartPosition[0]->LocalPosition();
    const engine::Vec3 full = gauge.listEndPosition[0]->LocalPosition();
    struct Case {
        Cell tap;
        Cell after;
        int count;
        int puffs;
    } cases[] = {
        {{4, 5}, {5, 4}, 1, 0},  // diagonal: nothing
        {{0, 4}, {4, 4}, 2, 1},  // far in the row: one tile left
        {{4, 0}, {4, 3}, 3, 1},  // down the column
        {{4, 5}, {4, 4}, 3, 0},  // back onto a cut tile: no count
        {{4, 4}, {4, 4}, 3, 0},  // its own tile: nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tap " + std::to_string(c.tap.x) + ", " + std::to_string(c.tap.y));
        const int puffs = Copies("particle_cut");
        TapTile(c.tap.x, c.tap.y);
        engine_.StepSeconds(0.6);
        EXPECT_EQ(At(Player()), c.after);
        EXPECT_EQ(Player().count, c.count);
        EXPECT_TRUE(TileAt(c.after.x, c.after.y).isCut);
        EXPECT_EQ(Copies("particle_cut") - puffs, c.puffs);
    }
    engine_.StepSeconds(1);
    // Two real cuts after the start tile: the fill stands at 3/30 of its way.
    const engine::Vec3 fill = gauge.listSpriteFill[0]->LocalPosition();
    EXPECT_NEAR(fill.x, empty.x + (full.x - empty.x) * 3 / 30, 0.01f);
    EXPECT_EQ(TileAt(4, 4).rendererOwner->Owner().ActiveSelf(), true) << "the badge shows who cut it";
}

// Into a tree: the "hedgehog_" bump with both crash sounds; into a hidden hedgehog: the "wow_"
// bump with the hedgehog's sound too, and the hedgehog attacks. Nobody moves or counts.
TEST_F(GrassTest, BumpsIntoATreeOrAHiddenHedgehogReactWithoutMoving) {
    // Layout 2: a tree at (3, 4); layout 1: a hedgehog at (4, 3).
    struct Case {
        int layout;
        std::vector<Cell> taps;
        Cell obstacle;
        const char* animation;
        bool hedgehog;
    } cases[] = {
        {2, {{4, 4}}, {3, 4}, "hedgehog_l", false},
        {1, {{5, 3}}, {4, 3}, "wow_l", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        Start(c.layout);
        for (Cell t : c.taps) {
            TapTile(t.x, t.y);
            ASSERT_TRUE(child.WaitUntil([this] { return Idle(Player()); }));
        }
        const Cell before = At(Player());
        const int count = Player().count;
        GrassTile& obstacle = TileAt(c.obstacle.x, c.obstacle.y);
        if (c.hedgehog)
            ASSERT_TRUE(
                child.WaitUntil([&] { return obstacle.renderingTree->GetAnimationName() == "idle"; }));
        TapTile(c.obstacle.x, c.obstacle.y);
        EXPECT_EQ(Animation(Player()), c.animation);
        EXPECT_TRUE(EffectAlive("cutting_crash"));
        EXPECT_TRUE(EffectAlive("cutting_tami_crash"));
        EXPECT_EQ(EffectAlive("cutting_hedgehog"), c.hedgehog);
        if (c.hedgehog)
            EXPECT_TRUE(
                child.WaitUntil([&] { return obstacle.renderingTree->GetAnimationName() == "attack"; }));
        ASSERT_TRUE(child.WaitUntil([this] { return Idle(Player()); }));
        EXPECT_EQ(At(Player()), before);
        EXPECT_EQ(Player().count, count);
        EXPECT_EQ(Animation(Player()), "idle_l");
    }
}

// Tapping towards the opponent: both react, nobody moves.
TEST_F(GrassTest, TappingTowardsTheOpponentMakesBothReactInPlace) {
    Start(0);
    // The opponent set off at the start; put it back beside the player.
    ASSERT_TRUE(child.WaitUntil([this] { return Idle(Opponent()); }));
    Opponent().Owner().SetPosition(TileAt(6, 4).Owner().Position());
    Opponent().MoveInstant(TileAt(6, 4));
    Opponent().renderingCharacter->SetAnimation("idle_r", true, false, 0);
    TapTile(6, 4);
    EXPECT_TRUE(EffectAlive("cutting_tami_crash"));
    EXPECT_TRUE(EffectAlive("cutting_ruvo_surprise"));
    EXPECT_EQ(Animation(Player()), "wow_r");
    EXPECT_EQ(Animation(Opponent()), "wow_r") << "bumped in place, facing as it stood";
    ASSERT_TRUE(child.WaitUntil([this] { return Idle(Player()) && Idle(Opponent()); }));
    EXPECT_EQ(At(Player()), (Cell{5, 4}));
    EXPECT_EQ(At(Opponent()), (Cell{6, 4}));
}

// Lightning: an item every 2 s on an uncut free tile; one not taken fades after 5 s and is
// forgotten 0.5 s later. Hedgehogs cycle from the start; trees never move.
TEST_F(GrassTest, LightningItemsComeEveryTwoSecondsAndExpireAndHedgehogsCycle) {
    Start(0);
    const double t0 = engine_->Time().Time();
    EXPECT_EQ(ThunderTile(), nullptr);
    engine_.StepSeconds(2.05);
    GrassTile* first = ThunderTile();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isCut);
    EXPECT_FALSE(first->isObstacle);
    engine::Object* item = first->thunder.Get();
    engine_.StepSeconds(t0 + 8.1 - engine_->Time().Time());
    EXPECT_LT(item->GetComponentInChildren<engine::SpriteRenderer>(true)->GetColor().a, 0.01f);
    EXPECT_FALSE(first->thunder) << "forgotten 5.5 s after it came";
    int lying = 0;
    for (int x = 0; x < GrassScene::SIZE_X; ++x)
        for (int y = 0; y < GrassScene::SIZE_Y; ++y)
            lying += TileAt(x, y).thunder ? 1 : 0;
    EXPECT_GE(lying, 2);
    EXPECT_LE(lying, 3);

    bool up = false;
    for (int i = 0; i < 120 && !up; ++i, engine_.Step())
        up = TileAt(4, 0).renderingTree->GetAnimationName() == "up";
    EXPECT_TRUE(up) << "the hedgehog at (4, 0) pops up";
    EXPECT_FALSE(TileAt(1, 1).renderingTree->Owner().ActiveSelf()) << "a tree tile shows no hedgehog";
    EXPECT_TRUE(TileAt(1, 1).IsHedgehog()) << "a tree always counts as shown";
}

// Taking an item: four automatic steps 0.5 s apart, each 0.3 s, taps ignored meanwhile; then
// taps move the mower again.
TEST_F(GrassTest, ALightningItemDrivesThePlayersMowerFourQuickStepsThenTapsCountAgain) {
    Start(0);
    TileAt(4, 4).MakeThunder(Race().thunderTemplate);
    TapTile(0, 4);
    // The boost begins on arrival, and with it the first automatic step.
    ASSERT_TRUE(child.WaitUntil([this] { return Player().thunderLeft > 0; }));
    EXPECT_TRUE(EffectAlive("cutting_tami_boost"));
    EXPECT_NE(Player().tileIn.Get(), &TileAt(4, 4));
    const double boosted = engine_->Time().Time();
    std::vector<double> starts{0}, lengths;
    GrassTile* last = Player().tileIn.Get();
    double began = boosted;
    while (engine_->Time().Time() - boosted < 3) {
        if (Player().tileIn.Get() != last) {
            last = Player().tileIn.Get();
            began = engine_->Time().Time();
            starts.push_back(began - boosted);
        }
        if (!Player()._isMoving && began > 0) {
            lengths.push_back(engine_->Time().Time() - began);
            began = 0;
        }
        if (Player().thunderLeft == 0 && Idle(Player()))
            break;
        TapTile(11, 4);  // ignored while boosted
    }
    ASSERT_EQ(starts.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(starts[i], 0.5 * static_cast<double>(i), 0.06) << "step " << i;
        if (i < lengths.size())
            EXPECT_NEAR(lengths[i], 0.3, 0.06) << "step " << i;
    }
    EXPECT_FALSE(Player().IsAutoMoving());
    const Cell at = At(Player());
    engine_.StepSeconds(0.6);
    EXPECT_EQ(At(Player()), at) << "the automatic steps have ended";
    const Cell up{at.x, at.y + 1 < GrassScene::SIZE_Y ? at.y + 1 : at.y - 1};
    TapTile(up.x, up.y);
    ASSERT_TRUE(child.WaitUntil([this] { return Idle(Player()); }));
    EXPECT_EQ(At(Player()), up);
}

// The 30th tile ends the race at once: both mowers stop, the spawner stops, items fade and
// hedgehogs go down; a step under way when the race is won cuts nothing; the result follows
// once the loser rests.
TEST_F(GrassTest, TheThirtiethTileEndsTheRaceAndAStepUnderWayCutsNothing) {
    Start(0, false);
    Opponent().count = GrassGauge::kGoal - 1;
    // The opponent's next step wins; the player sets off while it rolls.
    ASSERT_TRUE(child.WaitUntil([this] { return Opponent()._isMoving && !Opponent().tileIn->isCut; }));
    TapTile(5, 5);
    ASSERT_TRUE(Player()._isMoving);
    GrassTile& playerTarget = *Player().tileIn;
    ASSERT_TRUE(child.WaitUntil([this] { return !Opponent()._isPlaying; }));
    EXPECT_FALSE(Player()._isPlaying);
    EXPECT_FALSE(Race().ThunderRunning());
    EXPECT_EQ(Animation(Opponent()), "ending_01_fb");
    EXPECT_EQ(Animation(Player()), "ending_02_fb");
    for (int x = 0; x < GrassScene::SIZE_X; ++x)
        for (int y = 0; y < GrassScene::SIZE_Y; ++y)
            if (TileAt(x, y).IsHedgehogTile())
                EXPECT_EQ(TileAt(x, y).renderingTree->GetAnimationName(), "down");
    ASSERT_TRUE(child.WaitUntil([this] { return Idle(Player()); }));
    EXPECT_FALSE(playerTarget.isCut) << "the step that ended after the finish cut nothing";
    EXPECT_EQ(Player().count, 1);
    std::vector<GrassTile*> lying;
    for (int x = 0; x < GrassScene::SIZE_X; ++x)
        for (int y = 0; y < GrassScene::SIZE_Y; ++y)
            if (TileAt(x, y).thunder)
                lying.push_back(&TileAt(x, y));
    engine_.StepSeconds(2.5);
    for (GrassTile* tile : lying)
        EXPECT_LT(tile->thunder->GetComponentInChildren<engine::SpriteRenderer>(true)->GetColor().a, 0.01f);
    int after = 0;
    for (int x = 0; x < GrassScene::SIZE_X; ++x)
        for (int y = 0; y < GrassScene::SIZE_Y; ++y)
            after += TileAt(x, y).thunder ? 1 : 0;
    EXPECT_EQ(after, static_cast<int>(lying.size())) << "no item is made after the finish";
    ASSERT_TRUE(child.WaitUntil([] { return CommonOwn::SCENE_LOADING; }));
    EXPECT_EQ(CommonOwn::SCENE_LOADING_TARGET, MiniEnding::kSceneName);
    EXPECT_EQ(Data().miniGameIndex, 0);
    EXPECT_FALSE(Data().isTamiWin);
    EXPECT_NEAR(Race().trGame->LocalScale().x, 0.55f, 0.01f) << "the lawn zoomed out";
}

}  // namespace
}  // namespace lumeko::testing
