/*
 * Connects the runners' positions to what surrounds them: things on the track, the progress gauge
 * and the camera. RunObject turns trigger contacts into boosts and slow-downs on the runner and
 * plays its own animation to match. RunGauge has to be given its runners by Init, and starts
 * following them only once MoveIn has finished. RunCamera follows its target along x. The
 * positions are turned into fractions and limits by run_model, so the tuning lies there.
 */
#include "game/playground/run_track.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/resolution/resolution_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/playground/run_character.h"
#include "game/playground/run_model.h"

namespace tw = engine::tween;
using Norvu::Module::Resolution::ResolutionManager;

namespace {

// Gives null for a contact without a RunCharacter, which lets the three trigger handlers ignore
// everything that is not a runner.
RunCharacter* RunnerOf(const engine::Contact2D& contact) {
    return contact.otherObject ? contact.otherObject->GetComponent<RunCharacter>() : nullptr;
}

}  // namespace

void RunObject::OnStart() {
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
}

void RunObject::OnTriggerEnter(const engine::Contact2D& contact) {
    RunCharacter* runner = RunnerOf(contact);
    if (runner == nullptr)
        return;
    switch (type) {
        case kBoostPad:
            runner->CBoost();
            // When the second runner hits a pad that is still lit, the first routine has to end
            // here; otherwise its wait would run out early and put the pad back to idle during the
            // second glow.
            StopRoutine(on_);
            on_ = StartRoutine(CPlayOn());
            break;
        case kCarpet:
            if (_rendering)
                _rendering->SetAnimation("fur", true, false, 0);
            runner->SlowDown(kCarpet);
            break;
        case kBook:
            runner->SlowDown(kBook);
            break;
        default:
            break;
    }
}

void RunObject::OnTriggerStay(const engine::Contact2D& contact) {
    RunCharacter* runner = RunnerOf(contact);
    if (runner == nullptr || type != kBook || !_rendering)
        return;
    // The page shown depends on where the runner is and not on time, so a slow runner opens the
    // book slowly. With both runners inside, each contact sets the page in turn.
    _rendering->SetAnimation("spread", false, true,
                             run_model::BookOpening(Owner().Position().x, runner->Owner().Position().x));
}

void RunObject::OnTriggerExit(const engine::Contact2D& contact) {
    RunCharacter* runner = RunnerOf(contact);
    if (runner == nullptr || (type != kCarpet && type != kBook))
        return;
    // A book keeps the last page it showed.
    if (type == kCarpet && _rendering)
        _rendering->SetAnimation("idle", true, false, 0);
    runner->SlowFinish();
}

engine::Routine RunObject::CPlayOn() {
    if (!_rendering)
        co_return;
    _rendering->SetAnimation("on", true, false, 0);
    // Stays lit for four lengths of the "on" animation: 2 seconds if it lasts 0.5. The length is
    // asked for only after that animation has been set.
    co_await engine::WaitSeconds(4 * _rendering->GetAnimationEnd());
    _rendering->SetAnimation("idle", true, false, 0);
}

void RunGauge::OnStart() {
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

// Guards the methods that index the lists. Entry 0 is the start or the player, entry 1 the end or
// the opponent.
bool RunGauge::Authored() const {
    return listIcon.size() >= 2 && listIcon[0] && listIcon[1] && listPositionGauge.size() >= 2 &&
           listPositionGauge[0] && listPositionGauge[1] && listPositionReal.size() >= 2 &&
           listPositionReal[0] && listPositionReal[1];
}

void RunGauge::Init(int indexOther, engine::Object& tami, engine::Object& other) {
    if (!Authored()) {
        engine::LogError("RunGauge: listIcon, listPositionGauge and listPositionReal need 2 entries each");
        return;
    }
    listIcon[1]->SetSprite(activity_kit::Picture(GetEngine(), run_art::GaugeIcon(indexOther)));
    listCharacter = {engine::Ref<engine::Object>(&tami), engine::Ref<engine::Object>(&other)};
    // Both lengths are measured once. The gauge moves later, but its markers move together, so
    // their distance holds.
    dXAll = listPositionReal[1]->Position().x - listPositionReal[0]->Position().x;
    dGaugeAll = listPositionGauge[1]->Position().x - listPositionGauge[0]->Position().x;
}

engine::Tween RunGauge::MoveIn() {
    engine::Ref<RunGauge> self(this);
    engine::Tween s = tw::Sequence(GetEngine().Tweens());
    // This runs when the sequence plays, not when MoveIn is called. It brings the icons back to
    // the start marker with the player's in front.
    s.AppendCallback([self] {
        if (!self || !self->Authored())
            return;
        const float x = self->listPositionGauge[0]->Position().x;
        for (const auto& icon : self->listIcon) {
            engine::Vec3 at = icon->Owner().Position();
            at.x = x;
            icon->Owner().SetPosition(at);
        }
        self->listIcon[0]->SetSortingOrder(kFrontOrder);
        self->listIcon[1]->SetSortingOrder(kBackOrder);
        GameSounds::RowSound("run_gauge_appear");
    });
    s.Append(MoveInGauge());
    // Set only after the drop, so OnLateFrame leaves the icons alone until the gauge is in place.
    s.AppendCallback([self] {
        if (self)
            self->_isPlaying = true;
    });
    return s;
}

engine::Tween RunGauge::MoveInGauge() {
    const float y = ResolutionManager::Instance().GameRealSize().y - 0.8f;
    return tw::MoveY(GetEngine().Tweens(), Owner(), y, 0.5f).SetEase(engine::Ease::OutBack);
}

engine::Tween RunGauge::MoveOut() {
    engine::Ref<RunGauge> self(this);
    engine::Tween s = tw::Sequence(GetEngine().Tweens());
    s.AppendCallback([self] {
        GameSounds::RowSound("run_gauge_disappear");
        if (self)
            self->_isPlaying = false;
    });
    // The icons stop following before the gauge leaves. Without an InOutObject the sequence ends
    // after that callback.
    if (_inOut)
        s.Append(_inOut->MoveOut());
    return s;
}

void RunGauge::OnLateFrame() {
    if (!_isPlaying || !Authored() || listCharacter.size() < 2)
        return;
    // Read again each frame because the gauge rides with the camera. A runner halfway along the
    // track gets r = 0.5, which puts its icon 2.9 right of the start marker on a gauge 5.8 long.
    const float gaugeStart = listPositionGauge[0]->Position().x;
    const float realStart = listPositionReal[0]->Position().x;
    for (size_t i = 0; i < 2; ++i) {
        if (!listCharacter[i])
            continue;
        const float r = run_model::GaugeFraction(listCharacter[i]->Position().x, realStart, dXAll);
        engine::Vec3 at = listIcon[i]->Owner().Position();
        at.x = gaugeStart + r * dGaugeAll;
        listIcon[i]->Owner().SetPosition(at);
    }
    // On a tie the player's icon stays in front. The tutorial relies on this, since both icons
    // there follow the same runner.
    const bool opponentAhead = listIcon[0]->Owner().Position().x < listIcon[1]->Owner().Position().x;
    listIcon[0]->SetSortingOrder(opponentAhead ? kBackOrder : kFrontOrder);
    listIcon[1]->SetSortingOrder(opponentAhead ? kFrontOrder : kBackOrder);
}

void RunCamera::OnFrame() {
    if (!target)
        return;
    // The old tween is dropped and a new one started towards the current target every frame, so a
    // single tween moves the camera and it trails the runner smoothly.
    move_.Kill();
    move_ = tw::MoveX(GetEngine().Tweens(), Owner(), run_model::CameraX(target->Position().x, isTutorial),
                      run_model::kMoveSeconds);
}
