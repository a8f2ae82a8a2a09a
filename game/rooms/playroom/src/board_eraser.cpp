/*
 * Drives the eraser: dragging it wipes the doodle held in mask, while a polling routine begun at
 * start watches for the board to come clean. When it does, the eraser is inactivated, the doodle
 * fades and the scene moves to step 3. A press stops the scene's non-touch sequence and starts the
 * erase animation; the release reverses both and stops the chalk dust.
 */
#include "game/rooms/playroom/board_eraser.h"

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/board_doodle.h"
#include "game/rooms/playroom/board_scene.h"
#include "game/rooms/playroom/src/board_slide.h"

namespace tw = engine::tween;
using GameSounds::RowSound;

void BoardEraser::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    StartRoutine(CCheckDone());
}

engine::Tween BoardEraser::MoveIn() {
    return board_slide::SoundThenSlide(GetEngine().Tweens(), "playroom_1_eraser_appear", _inOut, true);
}

engine::Tween BoardEraser::MoveOut() {
    return board_slide::SoundThenSlide(GetEngine().Tweens(), "playroom_1_eraser_disappear", _inOut, false);
}

bool BoardEraser::CheckDone() {
    // Without a mask this stays false, so the polling goes on and step 3 is not reached from here.
    if (!mask || !mask->IsClear())
        return false;
    Inactivate(true);
    doodleFade_ = mask->FadeOut();
    return true;
}

engine::Routine BoardEraser::CCheckDone() {
    engine::Ref<BoardEraser> self(this);
    for (;;) {
        co_await engine::WaitSeconds(kCheckSeconds);
        // The eraser may have been destroyed during the wait.
        if (!self)
            co_return;
        if (CheckDone())
            break;
    }
    if (BoardScene* scene = BoardScene::Instance())
        scene->SetStep(3);
}

void BoardEraser::OnPressedAdditional() {
    BoardScene* scene = BoardScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    if (mask)
        mask->DrawStart(Owner().Position(), offset);
    if (_rendering)
        _rendering->SetAnimation("erase", true, false, 0);
    RowSound("playroom_1_eraser_select");
    // The guide hand is sent away on the first press only. The flag is cleared even if there is no
    // hand to send.
    if (_isFirst) {
        _isFirst = false;
        if (GuideHand* hand = scene != nullptr ? GuideHand::Of(scene->tamiHand) : nullptr)
            hand->Out();
    }
}

void BoardEraser::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    // The sound depends on Draw's result, so a drag for which it returns false stays silent.
    if (mask && mask->Draw(Owner().Position(), offset))
        RowSound("playroom_1_erase");
}

void BoardEraser::OnFrame() {
    // Runs on each frame of a press, but the flag in ShowParticle lets only the first call start
    // the dust and its sound.
    if (isPressed)
        StartRoutine(ShowParticle());
}

engine::Routine BoardEraser::ShowParticle() {
    if (_isShowingParticle)
        co_return;
    _isShowingParticle = true;
    RowSound("playroom_1_particle_02");
    activity_kit::SetRate(particle, kDustRate);
    co_return;
}

void BoardEraser::OnReleasedAdditional() {
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    if (BoardScene* scene = BoardScene::Instance())
        scene->SetNonTouchSequence();
    GameSounds::StopRowSound("playroom_1_particle_02");
    activity_kit::SetRate(particle, 0);
    // Lets the next press start the dust again.
    _isShowingParticle = false;
}
