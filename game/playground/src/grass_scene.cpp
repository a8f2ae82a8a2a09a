/*
 * Runs the race from building the board to leaving the scene. BeforeFade lays out the tiles and
 * makes both mowers; PlaceOpponent and StartRace then put the opponent on the lawn and set
 * everything going. Each tile reports its cuts to the gauge and to CutGrass, which ends the race
 * when a count reaches the goal. The player is entry 0 of `listCharacter` and the opponent entry
 * 1, and the cut counts use the same numbering.
 */
#include "game/playground/grass_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/game_sounds.h"

namespace tw = engine::tween;
using grass_board::Cell;
using Norvu::Module::Resolution::ResolutionManager;

void GrassScene::BeforeFade() {
    SceneMNG::BeforeFade();
    // The board has to exist before the mowers, since the player is put on a tile as soon as it is
    // made. The player is made first to become entry 0.
    BuildBoard();
    GrassCharacter& player = MakeCharacter(-1, true);
    otherIndex = playground::RotateOpponent();
    GrassCharacter& other = MakeCharacter(otherIndex, true);
    // The opponent waits out of sight without a tile until PlaceOpponent, so GetMap reports no
    // second mower before then.
    other.Owner().SetPosition(kOffBoard);
    if (gauge)
        gauge->Init(otherIndex);
    if (cam && tiles[0][0] && tiles[SIZE_X - 1][SIZE_Y - 1])
        cam->StartGame(player.Owner(), tiles[0][0]->Owner(), tiles[SIZE_X - 1][SIZE_Y - 1]->Owner());
}

void GrassScene::BuildBoard() {
    if (!tileTemplate || !trTileParent) {
        engine::LogError("GrassScene: no tile template or tile parent, no board");
        return;
    }
    // The callbacks below hold a checked reference, so a tile that outlives the scene does nothing
    // when it is tapped or cut.
    engine::Ref<GrassScene> self(this);
    for (int x = 0; x < SIZE_X; ++x)
        for (int y = 0; y < SIZE_Y; ++y) {
            GrassTile& tile = tileTemplate(*trTileParent);
            tile.Owner().SetLocalPosition(
                {kTileStep * static_cast<float>(x), kTileStep * static_cast<float>(y), 0});
            tile.Init(x, y, [self](GrassTile& t) {
                if (self)
                    self->TileClick(t);
            });
            tile.cutGrass.AddListener([self](int i, int count, GrassTile* t) {
                if (self && self->gauge)
                    self->gauge->CutGrass(i, count, t);
            });
            tile.cutGrass.AddListener([self](int i, int count, GrassTile* t) {
                if (self)
                    self->CutGrass(i, count, t);
            });
            tiles[static_cast<size_t>(x)][static_cast<size_t>(y)] = &tile;
        }
    DataMNG& data = DataMNG::Instance();
    // A saved number outside the known layouts falls back to 0. The next one is stored at once, so
    // each visit moves on even if the race is not finished: 0 stores 1, 1 stores 2, and 2 stores
    // 0.
    pattern = data.tilePattern >= 0 && data.tilePattern < grass_board::kLayouts ? data.tilePattern : 0;
    data.tilePattern = pattern + 1 > 2 ? 0 : pattern + 1;
    DataMNG::SaveData();
    const grass_board::Layout& layout = grass_board::LayoutOf(pattern);
    for (Cell c : layout.trees)
        if (GrassTile* t = Tile(c))
            t->SetObstacle(false);
    for (Cell c : layout.hedgehogs)
        if (GrassTile* t = Tile(c))
            t->SetObstacle(true);
}

GrassCharacter& GrassScene::MakeCharacter(int idx, bool underGame) {
    engine::Object& parent = underGame && trGame ? *trGame : Owner();
    GrassCharacter& mower = characterTemplate(parent);
    mower.Init(idx, *this);
    if (idx == -1) {
        // Only the player's moves drive the camera, so an opponent gets no move action and no
        // starting tile here.
        engine::Ref<GrassCamera> camera = cam;
        mower.SetActionMove([camera] {
            if (camera)
                camera->SetMove();
        });
        if (GrassTile* start = Tile(grass_board::kPlayerStart)) {
            mower.Owner().SetPosition(start->Owner().Position());
            mower.MoveInstant(*start);
        }
    }
    listCharacter.emplace_back(&mower);
    return mower;
}

// Gives null for a cell off the board and for one whose tile was not built, so callers have to
// test the result.
GrassTile* GrassScene::Tile(Cell c) const {
    return grass_board::OnBoard(c) ? tiles[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)].Get()
                                   : nullptr;
}

GrassCharacter* GrassScene::Other(const GrassCharacter& self) const {
    for (const auto& mower : listCharacter)
        if (mower && mower.Get() != &self)
            return mower.Get();
    return nullptr;
}

std::array<std::array<bool, GrassScene::SIZE_Y>, GrassScene::SIZE_X> GrassScene::CutMap() const {
    std::array<std::array<bool, SIZE_Y>, SIZE_X> cut{};
    for (int x = 0; x < SIZE_X; ++x)
        for (int y = 0; y < SIZE_Y; ++y) {
            const GrassTile* t = Tile({x, y});
            // A missing tile counts as cut, so the search for the nearest uncut cell can't choose
            // it.
            cut[static_cast<size_t>(x)][static_cast<size_t>(y)] = t == nullptr || t->isCut;
        }
    return cut;
}

// Describes the lawn as one mower sees it: the obstacles, its own cell and the other mower's. A
// mower in mid-step counts as being on its destination. Missing tiles count as obstacles so that
// no path leads through them.
grass_board::Grid GrassScene::GetMap(const GrassCharacter& self) const {
    std::array<std::array<bool, SIZE_Y>, SIZE_X> obstacle{};
    for (int x = 0; x < SIZE_X; ++x)
        for (int y = 0; y < SIZE_Y; ++y) {
            const GrassTile* t = Tile({x, y});
            obstacle[static_cast<size_t>(x)][static_cast<size_t>(y)] = t == nullptr || t->isObstacle;
        }
    auto cellOf = [](const GrassCharacter* c) -> std::optional<Cell> {
        if (c == nullptr || !c->tileIn)
            return std::nullopt;
        return Cell{c->tileIn->x, c->tileIn->y};
    };
    return grass_board::MakeGrid(obstacle, cellOf(&self).value_or(Cell{-1, -1}), cellOf(Other(self)));
}

void GrassScene::TileClick(GrassTile& tile) {
    if (!listCharacter.empty() && listCharacter[0])
        listCharacter[0]->TryMove(tile);
}

engine::Tween GrassScene::GaugeMoveIn() {
    // Without a gauge an empty interval stands in, so the caller still gets a tween it can chain.
    return gauge ? gauge->MoveIn() : tw::Interval(GetEngine().Tweens(), 0);
}

void GrassScene::PlaceOpponent() {
    if (listCharacter.size() < 2 || !listCharacter[1])
        return;
    if (GrassTile* start = Tile(grass_board::kOpponentStart)) {
        listCharacter[1]->Owner().SetPosition(start->Owner().Position());
        listCharacter[1]->MoveInstant(*start);
    }
}

// The opponent needs its tile from PlaceOpponent before this, because PathFinding does nothing
// while `tileIn` is empty.
void GrassScene::StartRace() {
    if (listCharacter.size() < 2 || !listCharacter[0] || !listCharacter[1]) {
        engine::LogError("listCharacter: 2 mowers expected");
        return;
    }
    listCharacter[0]->StartGame();
    listCharacter[1]->StartAI();
    thunder_ = StartRoutine(CThunder());
    for (const auto& column : tiles)
        for (const auto& tile : column)
            if (tile)
                tile->ShowHedgehog();
}

bool GrassScene::ThunderRunning() {
    return thunder_ && GetEngine().Routines().IsRunning(thunder_);
}

engine::Routine GrassScene::CThunder() {
    // The loop has no end of its own; CutGrass stops the routine at the finish. The wait comes
    // first, so no lightning appears at the start, and a round without a suitable tile waits a
    // full interval again.
    while (true) {
        co_await engine::WaitSeconds(kThunderEvery);
        std::vector<GrassTile*> free;
        for (const auto& column : tiles)
            for (const auto& tile : column)
                if (tile && tile->IsThunderMakable())
                    free.push_back(tile.Get());
        if (free.empty())
            continue;
        if (const auto pick = CommonOwn::GetRandomOne(free))
            (*pick)->MakeThunder(thunderTemplate);
    }
}

// Index 0 is the player, whose cuts alone throw grass particles. The exact comparison with `kGoal`
// ends the race on the cut that reaches it and ignores other counts. Both mowers are stopped, and
// i decides which one wins: i = 1 gives the player false and the opponent true.
void GrassScene::CutGrass(int i, int count, GrassTile* tileCut) {
    if (i == 0 && tileCut && !particles.empty())
        activity_kit::CopyAt(particles[0], tileCut->Owner().Position());
    if (count != GrassGauge::kGoal || listCharacter.size() < 2)
        return;
    if (listCharacter[0])
        listCharacter[0]->StopPlay(i == 0);
    if (listCharacter[1])
        listCharacter[1]->StopPlay(i == 1);
    if (thunder_)
        StopRoutine(thunder_);
    thunder_ = {};
    for (const auto& column : tiles)
        for (const auto& tile : column)
            if (tile)
                tile->FinishGame();
    StartRoutine(CFinish(i == 0));
}

// Waits until the losing mower has come to rest, then plays the closing sequence and leaves the
// scene.
engine::Routine GrassScene::CFinish(bool win) {
    while (!finishReady)
        co_await engine::WaitSeconds(0.1f);
    // The camera has to stop following first, or OnFrame would keep starting tweens against the
    // move below.
    if (cam)
        cam->FinishGame();
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween s = tw::Sequence(tweens);
    if (gauge)
        s.Append(gauge->MoveOut());
    s.AppendCallback([] { GameSounds::RowSound("cutting_finish"); });
    if (cam) {
        const float y = ResolutionManager::Instance().GameRealSize().y - 5.8f;
        s.Append(tw::Move(tweens, cam->Owner(), {0, y, cam->Owner().Position().z}, 2));
    }
    // Joined, so the lawn shrinks while the camera moves. With a gauge and a camera the sequence
    // takes 0.5 seconds for the gauge, 2 for this and 3 for the particles, 5.5 in all.
    if (trGame)
        s.Join(tw::Scale(tweens, *trGame, engine::Vec3{0.55f, 0.55f, 0.5f}, 2));
    engine::Ref<GrassScene> self(this);
    s.AppendCallback([self] {
        GameSounds::RowSound("cutting_particle");
        if (self && self->particles.size() > 1)
            activity_kit::CopyAt(self->particles[1], self->particles[1]->Position());
    });
    s.AppendInterval(3);
    s.AppendCallback([win] { playground::FinishRace(0, win); });
}
