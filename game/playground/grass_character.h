#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"
#include "game/playground/grass_board.h"

class GrassScene;
class GrassTile;

/// A mower of the lawn race: index -1 the player's, moved a tile per tap; 0..2 the opponent,
/// driven by its search towards the nearest uncut tile. Bumps into obstacles and the other
/// mower, a lightning boost of four quick automatic steps, the end of play.
class GrassCharacter : public engine::Component {
public:
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kBoostedStepSeconds = 0.3f;
    static constexpr float kPassSeconds = 1.1f;
    static constexpr float kBoostedPassSeconds = 0.5f;
    static constexpr int kBoostSteps = 4;

    int index = -1;
    engine::Ref<GrassScene> scene;
    engine::Ref<RenderingObject> renderingCharacter;
    engine::Ref<GrassTile> tileIn;
    engine::Ref<GrassTile> _tileTarget;
    int thunderLeft = 0;
    bool _isPlaying = false;
    bool _isMoving = false;
    bool _isTami = false;
    int count = 0;
    engine::Event<> _actionMove;

    /// Index, scene, drawing order (50 player, 51 opponent), skeleton by index, idle pose.
    void Init(int idx, GrassScene& grassScene);
    void SetActionMove(std::function<void()> action) { _actionMove.AddListener(std::move(action)); }
    /// Stands on `tile`, which is cut without a report.
    void MoveInstant(GrassTile& tile);
    void StartGame() { _isPlaying = true; }
    /// Plays and starts the automatic movement.
    void StartAI();
    /// A tap on `tile`.
    void TryMove(GrassTile& tile);
    /// One step to `tile`, or a bump.
    void MoveTo(GrassTile& tile);
    /// `tile` is an obstacle or under either mower.
    bool CheckBump(const GrassTile& tile) const;
    /// The bump reaction, appended to `seq`.
    engine::Tween SetBump(engine::Tween seq, GrassTile& tile);
    /// The lightning boost.
    void SetThunder();
    /// The nearest uncut tile (never the own one) becomes the target; none when none is left.
    void SetThunderTarget();
    void SetTargetTile() { SetThunderTarget(); }
    /// At most one step along the search's path to the target.
    void PathFinding();
    /// The race is over for this mower.
    void StopPlay(bool bWin);
    /// The direction of the current animation ("r", "l", "b", "fb"), none when it names none.
    std::optional<std::string> CurrentDirection() const;
    bool IsAutoMoving() const;

private:
    engine::Routine CAutoMove();
    engine::Routine CStop(bool bWin);
    /// Plays `prefix` + the current direction; nothing when the animation names none.
    void PlayFacing(const std::string& prefix, bool loop);
    void Play(const std::string& name, bool loop);
    grass_board::Cell CellOf(const GrassTile& tile) const;
    bool autoRunning_ = false;
    bool stopAuto_ = false;
};
