#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/playground/grass_board.h"
#include "game/playground/grass_character.h"
#include "game/playground/grass_parts.h"
#include "game/playground/grass_tile.h"
#include "game/playground/playground_frame.h"

namespace engine {
class Engine;
}

/// The lawn-mowing race ("mini_grass"): 12 x 6 grass tiles with seven obstacles in one of three
/// layouts; the player's mower moves a tile per tap, the opponent's finds its way; lightning
/// items boost, hedgehogs pop up; the first to 30 cut tiles wins.
class GrassScene : public playground::MiniRaceScene {
public:
    static constexpr const char* kSceneName = "mini_grass";
    static constexpr int SIZE_X = grass_board::SIZE_X;
    static constexpr int SIZE_Y = grass_board::SIZE_Y;
    static constexpr float kTileStep = 1.8f;
    static constexpr float kThunderEvery = 2;
    static constexpr engine::Vec3 kOffBoard{0, 10, 0};

    engine::Ref<GrassGauge> gauge;
    /// [0] the player's mower, [1] the opponent's.
    std::vector<engine::Ref<GrassCharacter>> listCharacter;
    engine::Ref<engine::Object> trTileParent;
    engine::Ref<engine::Object> trGame;
    engine::Ref<GrassCamera> cam;
    /// The templates: a tile under the tile parent, a mower, a lightning item on a tile.
    std::function<GrassTile&(engine::Object& parent)> tileTemplate;
    std::function<GrassCharacter&(engine::Object& parent)> characterTemplate;
    std::function<engine::Object&(engine::Object& tile)> thunderTemplate;
    /// [0] the cut puff, [1] the finish celebration.
    std::vector<engine::Ref<engine::Object>> particles;
    std::array<std::array<engine::Ref<GrassTile>, SIZE_Y>, SIZE_X> tiles;
    bool finishReady = false;
    /// The layout this board was built with.
    int pattern = 0;

    /// The scene's controller (the race's or the tutorial's); null elsewhere.
    static GrassScene* Instance() { return SceneInstance<GrassScene>::Instance(); }

    const playground::RaceInfo& Race() const override { return playground::Races()[0]; }
    /// Board, layout, both mowers, opponent rotation, gauge and camera.
    void BeforeFade() override;
    /// A tap on a tile goes to the player's mower.
    void TileClick(GrassTile& tile);
    /// After the gauge: a cut puff for the player's cuts; the 30th tile ends the race.
    virtual void CutGrass(int i, int count, GrassTile* tileCut);
    /// The search grid of `self`'s search.
    grass_board::Grid GetMap(const GrassCharacter& self) const;
    /// The cut state of every tile [x][y].
    std::array<std::array<bool, SIZE_Y>, SIZE_X> CutMap() const;
    GrassTile* Tile(grass_board::Cell c) const;
    /// The other mower of `self` (null when there is none).
    GrassCharacter* Other(const GrassCharacter& self) const;
    /// Who won, then the result.
    void SkipGame(bool win) { playground::FinishRace(0, win); }
    /// Whether the lightning spawner runs.
    bool ThunderRunning();

protected:
    engine::Tween GaugeMoveIn() override;
    void PlaceOpponent() override;
    void StartRace() override;
    /// Tiles under the tile parent reporting to the gauge and to CutGrass, then the next layout.
    void BuildBoard();
    /// The player's mower on its start tile; `underGame` puts it under trGame.
    GrassCharacter& MakeCharacter(int idx, bool underGame);

private:
    engine::Routine CThunder();
    engine::Routine CFinish(bool win);
    engine::RoutineHandle thunder_;
};

/// The mowing tutorial ("mini_grass_tutorial"): the same board and the player's mower alone;
/// after the overlay is closed, four cut tiles load the race.
class GrassTutorial : public GrassScene {
public:
    static constexpr const char* kSceneName = "mini_grass_tutorial";
    static constexpr int kGoal = 4;

    engine::Ref<engine::Object> objTutorial;

    /// Replaces the race's set-up: the flag cleared and saved, the board, the player's mower.
    void BeforeFade() override;
    /// The overlay, touch freed, the instruction.
    void AfterFade() override;
    /// A plain back: the tutorials log no event.
    void OnBackButtonPressed(const std::string& scene) override;
    /// Overlay hidden, play on, the first step to the left.
    void CloseTutorial();
    void CutGrass(int i, int count, GrassTile* tileCut) override;
};

/// Registers "mini_grass" and "mini_grass_tutorial".
void RegisterGrassScenes(engine::Engine& engine);
