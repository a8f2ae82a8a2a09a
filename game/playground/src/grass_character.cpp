/*
 * Drives one mower on the lawn, whether its steps come from taps or from a routine. TryMove and
 * PathFinding both end in MoveTo, which either bumps or starts a step tween whose callback hands
 * the mower to the tile it reached. `_isMoving` covers a step or a bump and keeps both callers
 * from starting another, `_isPlaying` gates play, and `thunderLeft` counts the boosted steps left.
 * Init comes first, then MoveInstant to give the mower a tile, then the start of play; StopPlay
 * ends it but lets a step in progress run out.
 */
#include "game/playground/grass_character.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"
#include "game/playground/grass_scene.h"
#include "game/playground/grass_tile.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"

namespace tw = engine::tween;
namespace {
void Effect(const std::string& key) {
    GameSounds::RowSound(key);
}
}  // namespace

void GrassCharacter::Init(int idx, GrassScene& grassScene) {
    index = idx;
    scene = &grassScene;
    // Index -1 marks the mower that follows taps; with any other index it is an opponent.
    _isTami = idx == -1;
    if (!renderingCharacter)
        renderingCharacter = Owner().GetComponentInChildren<RenderingObject>(true);
    if (!renderingCharacter) {
        engine::LogError("GrassCharacter: the mower has no figure");
        return;
    }
    renderingCharacter->Init();
    renderingCharacter->SetSortingOrder(_isTami ? 50 : 51, true);
    renderingCharacter->SetSkeletonDataAsset(playground_art::MowerSkeleton(idx));
    // This also sets the first facing, which PlayFacing later reads back from the animation's
    // name.
    Play(_isTami ? "idle_l" : "idle_r", true);
}

grass_board::Cell GrassCharacter::CellOf(const GrassTile& tile) const {
    return {tile.x, tile.y};
}

void GrassCharacter::Play(const std::string& name, bool loop) {
    if (renderingCharacter)
        renderingCharacter->SetAnimation(name, loop, false, 0);
}

void GrassCharacter::PlayFacing(const std::string& prefix, bool loop) {
    if (const auto direction = CurrentDirection())
        Play(prefix + *direction, loop);
}

// The facing has no field of its own: it is cut out of the name of the current animation, so
// "walk_l" gives "l" and "ending_01_fb" gives "fb". Without a figure or a known suffix the result
// is empty, and PlayFacing then leaves the animation as it is.
std::optional<std::string> GrassCharacter::CurrentDirection() const {
    if (!renderingCharacter)
        return std::nullopt;
    const std::string name = renderingCharacter->GetAnimationName();
    for (const char* suffix : {"_r", "_l", "_b", "_fb"})
        if (name.find(suffix) != std::string::npos)
            return std::string(suffix + 1);
    return std::nullopt;
}

void GrassCharacter::MoveInstant(GrassTile& tile) {
    tileIn = &tile;
    tile.MoveIn(*this, true);
}

void GrassCharacter::StartAI() {
    _isPlaying = true;
    if (!autoRunning_)
        StartRoutine(CAutoMove());
}

bool GrassCharacter::IsAutoMoving() const {
    return autoRunning_;
}

void GrassCharacter::TryMove(GrassTile& tile) {
    // Taps are dropped during a step, a bump or a boost; while boosted, CAutoMove chooses the
    // steps.
    if (!_isPlaying || _isMoving || thunderLeft > 0 || !tileIn || !scene)
        return;
    const auto step = grass_board::TapStep(CellOf(*tileIn), CellOf(tile));
    if (!step)
        return;
    GrassTile* target = scene->Tile(*step);
    if (target == nullptr)
        return;
    _actionMove.Invoke();
    Effect("cutting_move");
    MoveTo(*target);
}

bool GrassCharacter::CheckBump(const GrassTile& tile) const {
    if (tile.isObstacle || tileIn.Get() == &tile)
        return true;
    const GrassCharacter* other = scene ? scene->Other(*this) : nullptr;
    return other != nullptr && other->tileIn.Get() == &tile;
}

void GrassCharacter::MoveTo(GrassTile& tile) {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    if (!tileIn || tileIn.Get() == &tile)
        return;
    if (CheckBump(tile)) {
        SetBump(seq, tile);
        return;
    }
    if (_isTami)
        Effect("cutting_tami_move");
    if (const auto direction = grass_board::Direction(CellOf(*tileIn), CellOf(tile)))
        Play((thunderLeft < 1 ? "walk_" : "light_") + *direction, true);
    _isMoving = true;
    // The destination is claimed when the step starts, not on arrival, so CheckBump and GetMap
    // already count it as taken for the other mower. The direction above has to be worked out
    // first, from the old tile.
    tileIn = &tile;
    engine::Ref<GrassCharacter> self(this);
    engine::Ref<GrassTile> to(&tile);
    seq.Append(tw::Move(GetEngine().Tweens(), Owner(), tile.Owner().Position(),
                        thunderLeft != 0 ? kBoostedStepSeconds : kStepSeconds));
    seq.AppendCallback([self, to] {
        if (!self)
            return;
        if (!self->_isPlaying) {
            // The race ended on the way: this tile is not cut.
            self->_isMoving = false;
            return;
        }
        // PathFinding has already counted the last boosted step down to 0 by now, so that arrival
        // returns to idle; with steps left the "light_" animation goes on.
        if (self->thunderLeft == 0)
            self->PlayFacing("idle_", true);
        self->_isMoving = false;
        if (to)
            to->MoveIn(*self, false);
    });
}

// Plays the reaction to a blocked step on the given sequence. `tileIn` stays unchanged, so the
// mower never leaves its tile.
engine::Tween GrassCharacter::SetBump(engine::Tween seq, GrassTile& tile) {
    _isMoving = true;
    if (!_isTami)
        Effect(playground::OpponentVoice("cutting_", index, "_surprise"));
    GrassCharacter* other = scene ? scene->Other(*this) : nullptr;
    // The mower that was run into gets its own bump on the tile it stands on, and so takes the
    // PlayFacing branch below. The `_isTami` test keeps the two from calling each other in turn.
    if (_isTami && other != nullptr && other->tileIn.Get() == &tile) {
        Effect("cutting_tami_crash");
        other->SetBump(tw::Sequence(GetEngine().Tweens()), tile);
    }
    const bool hedgehog = tile.IsHedgehog();
    if (tileIn.Get() == &tile) {
        PlayFacing("wow_", false);
    } else if (const auto direction = grass_board::Direction(CellOf(*tileIn), CellOf(tile))) {
        Play((hedgehog ? "hedgehog_" : "wow_") + *direction, false);
    }
    if (tile.isObstacle) {
        if (tile.IsHedgehogTile())
            Effect("cutting_hedgehog");
        Effect("cutting_crash");
        Effect("cutting_tami_crash");
        tile.ShowAttack();
    }
    engine::Ref<GrassCharacter> self(this);
    // The length belongs to the reaction animation, so that has to be playing before this line.
    seq.AppendInterval(renderingCharacter ? renderingCharacter->GetAnimationEnd() : 0);
    seq.AppendCallback([self] {
        if (!self)
            return;
        // After the finish the mower keeps its ending pose.
        if (self->_isPlaying)
            self->PlayFacing("idle_", false);
        self->_isMoving = false;
    });
    return seq;
}

void GrassCharacter::SetThunder() {
    if (!_isPlaying)
        return;
    if (_isTami)
        Effect("cutting_tami_boost");
    Effect("cutting_boost");
    thunderLeft = kBoostSteps;
    PlayFacing("light_", false);
    // An opponent's loop is already running and picks up the new count by itself. A second boost
    // during the first only refills `thunderLeft`.
    if (_isTami && !autoRunning_)
        StartRoutine(CAutoMove());
}

void GrassCharacter::SetThunderTarget() {
    _tileTarget.Reset();
    if (!scene || !tileIn)
        return;
    if (const auto cell = grass_board::NearestUncut(scene->CutMap(), CellOf(*tileIn)))
        _tileTarget = scene->Tile(*cell);
}

void GrassCharacter::PathFinding() {
    // The second pass can only follow a target that was the mower's own tile, which the new
    // choice never is; the bound only keeps a broken board from spinning.
    for (int pass = 0; pass < 2; ++pass) {
        if (!_tileTarget || !_isPlaying || !scene || !tileIn)
            return;
        grass_board::Grid grid = scene->GetMap(*this);
        const auto path = grass_board::FindPath(grid, CellOf(*tileIn), CellOf(*_tileTarget));
        if (!path) {
            engine::LogInfo("no way");
            _tileTarget.Reset();
            return;
        }
        // The path begins with the mower's own cell, so fewer than two cells means it already
        // stands on the target.
        if (path->size() < 2) {
            SetThunderTarget();
            continue;
        }
        if (_isMoving)
            return;
        if (GrassTile* next = scene->Tile((*path)[1]))
            MoveTo(*next);
        // The count drops after MoveTo has read it: with 1 left, the step still gets the boosted
        // speed and animation, then the count becomes 0. An attempt that ends in a bump uses one
        // up too.
        if (thunderLeft >= 1) {
            --thunderLeft;
            if (thunderLeft == 0 && _isTami) {
                stopAuto_ = true;
                _tileTarget.Reset();
            }
        }
        return;
    }
}

engine::Routine GrassCharacter::CAutoMove() {
    autoRunning_ = true;
    while (_isPlaying) {
        if (!_tileTarget)
            SetTargetTile();
        PathFinding();
        if (stopAuto_)
            break;
        co_await engine::WaitSeconds(thunderLeft != 0 ? kBoostedPassSeconds : kPassSeconds);
    }
    stopAuto_ = false;
    autoRunning_ = false;
}

void GrassCharacter::StopPlay(bool bWin) {
    Effect("cutting_" + playground::Token(index) + (bWin ? "_win" : "_lose"));
    _isPlaying = false;
    Play(bWin ? "ending_01_fb" : "ending_02_fb", true);
    StartRoutine(CStop(bWin));
}

// Waits for the last step or bump to finish. The loser then raises `finishReady`, which the
// scene's CFinish polls before it starts the closing sequence.
engine::Routine GrassCharacter::CStop(bool bWin) {
    while (_isMoving)
        co_await engine::WaitSeconds(0.1f);
    if (!bWin && scene)
        scene->finishReady = true;
    if (tileIn)
        Owner().SetParent(&tileIn->Owner(), true);
}
