/*
 * Moves the score gauge and the camera that follows the player. The gauge drops in from above,
 * attaches itself to the main camera and then slides one fill per mower in proportion to its
 * count. The camera is given its target and two corner tiles once, then chases a clamped goal on
 * each frame until FinishGame drops the target.
 */
#include "game/playground/grass_parts.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"

namespace tw = engine::tween;
using Norvu::Module::Resolution::ResolutionManager;

void GrassGauge::Init(int other) {
    if (listSpriteIcon.size() < 2 || !listSpriteIcon[1]) {
        engine::LogError("listSpriteIcon: 2 icons expected");
        return;
    }
    // Icon 1 belongs to the opponent, who is known only once the race is set up; icon 0 stays as
    // authored.
    listSpriteIcon[1]->SetSprite(activity_kit::Picture(
        GetEngine(), playground_art::Picture("common/gauge_icon_" + playground::Token(other))));
}

engine::Tween GrassGauge::MoveIn() {
    GameSounds::RowSound("cutting_gauge_appear");
    const float y = ResolutionManager::Instance().GameRealSize().y - 0.8f;
    engine::Ref<GrassGauge> self(this);
    return tw::MoveY(GetEngine().Tweens(), Owner(), y, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (!self)
                return;
            // Attached only on arrival, because the tween above aims at a world height; from then
            // on the gauge rides with the camera.
            if (engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(self->GetEngine()))
                self->Owner().SetParent(&camera->Owner(), true);
        });
}

engine::Tween GrassGauge::MoveOut() {
    GameSounds::RowSound("cutting_gauge_disappear");
    // The gauge is normally the camera's child by now, so it leaves by a local offset rather than
    // to a world height.
    return tw::LocalMoveY(GetEngine().Tweens(), Owner(), Owner().LocalPosition().y + 3, 0.5f)
        .SetEase(engine::Ease::InBack);
}

void GrassGauge::CutGrass(int i, int count, GrassTile*) {
    if (i < 0 || i > 1 || static_cast<size_t>(i) >= listSpriteFill.size() ||
        static_cast<size_t>(i) >= listStartPosition.size() ||
        static_cast<size_t>(i) >= listEndPosition.size() || !listSpriteFill[static_cast<size_t>(i)]) {
        engine::LogError("GrassGauge: bar " + std::to_string(i) + " is not authored");
        return;
    }
    const size_t b = static_cast<size_t>(i);
    const engine::Vec3 start = listStartPosition[b]->LocalPosition();
    const engine::Vec3 end = listEndPosition[b]->LocalPosition();
    // Stops the slide still running for this bar, so two tweens don't pull at one fill; the new
    // one starts from wherever the fill is. With half of `kGoal` cut and ends at -2.9 and 3.3, it
    // goes to -2.9 + 6.2 * 0.5 = 0.2.
    fills_[b].Kill();
    fills_[b] = tw::LocalMove(GetEngine().Tweens(), *listSpriteFill[b],
                              start + (end - start) * (static_cast<float>(count) / kGoal), 1);
}

void GrassCamera::StartGame(engine::Object& character, engine::Object& leftBot, engine::Object& rightTop) {
    if (_isInitialized)
        return;
    _isInitialized = true;
    const engine::Vec2 size = ResolutionManager::Instance().GameRealSize();
    GAP_X = size.x - 0.9f;
    GAP_Y = size.y - 0.9f;
    _character = &character;
    _leftBot = &leftBot;
    _rightTop = &rightTop;
}

void GrassCamera::FinishGame() {
    _isMoving = false;
    _character.Reset();
}

// Keeps the view within the lawn's corners, with 1.8 of extra room below and above. The upper
// limit is applied last and wins if the limits cross. The references are not tested here; OnFrame
// does that first.
engine::Vec3 GrassCamera::Goal() const {
    const engine::Vec3 at = _character->Position();
    const engine::Vec3 lb = _leftBot->Position(), rt = _rightTop->Position();
    float x = std::max(at.x, lb.x + GAP_X);
    x = std::min(x, rt.x - GAP_X);
    float y = std::max(at.y + 0.5f, lb.y + GAP_Y - 1.8f);
    y = std::min(y, rt.y - GAP_Y + 1.8f);
    return {x, y, -10};
}

void GrassCamera::OnFrame() {
    if (!_isMoving || !_character || !_leftBot || !_rightTop)
        return;
    // Replacing the half-second tween on each frame makes the camera trail the mower smoothly
    // instead of snapping to it.
    move_.Kill();
    move_ = tw::Move(GetEngine().Tweens(), Owner(), Goal(), 0.5f);
}
