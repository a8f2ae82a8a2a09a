/*
 * Shows the race between two robots as two icons climbing one gauge. OnStart hands SetIcon to each
 * robot in listCharacter as a callback, and SetIcon rereads both counts and sends the icons to
 * their new heights. A slot number means the same robot in listIcon and listCharacter, while
 * listPosition holds the bottom and top markers. MoveIn and MoveOut pair a sound with the tween
 * they return.
 */
#include "game/playground/vacuum_gauge.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/resolution/resolution_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/playground/playground_frame.h"
#include "game/playground/src/playground_art.h"
#include "game/playground/vacuum_robot.h"
#include "game/playground/vacuum_rules.h"

namespace tw = engine::tween;
using Norvu::Module::Resolution::ResolutionManager;

void VacuumCleanerGauge::OnStart() {
    _inOut = Owner().GetComponent<InOutObject>();
    engine::Ref<VacuumCleanerGauge> self(this);
    for (const auto& robot : listCharacter)
        if (robot)
            robot->LinkIcon([self] {
                if (self)
                    self->SetIcon();
            });
    SetIcon();
}

void VacuumCleanerGauge::Init(int index) {
    const std::string token = playground::Token(index);
    // Only the rival's icon, slot 1, changes here; a negative index or one without a token keeps
    // the picture it has.
    if (listIcon.size() < 2 || !listIcon[1] || index < 0 || token.empty())
        return;
    listIcon[1]->SetSprite(
        activity_kit::Picture(GetEngine(), playground_art::Picture("common/gauge_icon_" + token)));
}

void VacuumCleanerGauge::SetIcon() {
    if (listIcon.size() < 2 || listPosition.size() < 2 || listCharacter.size() < 2 || !listPosition[0] ||
        !listPosition[1]) {
        engine::LogError("VacuumCleanerGauge: 2 icons, 2 markers and 2 robots expected");
        return;
    }
    const engine::Vec3 bottom = listPosition[0]->LocalPosition();
    const float height = listPosition[1]->LocalPosition().y - bottom.y;
    int counts[2] = {0, 0};
    for (size_t i = 0; i < 2; ++i) {
        if (listCharacter[i])
            counts[i] = listCharacter[i]->countCollect;
        if (!listIcon[i])
            continue;
        // A pick-up during the one-second move would otherwise leave two tweens pulling the same
        // icon.
        icons_[i].Kill();
        const float offset = vacuum::GaugeOffset(height, counts[i]);
        icons_[i] =
            tw::LocalMove(GetEngine().Tweens(), listIcon[i]->Owner(), bottom + engine::Vec3{0, offset, 0}, 1);
    }
    // The leader is drawn on top; on a tie, say 3 to 3, slot 0 gets order 4 and slot 1 gets 3.
    const bool opponentAhead = counts[1] > counts[0];
    if (listIcon[0])
        listIcon[0]->SetSortingOrder(opponentAhead ? 3 : 4);
    if (listIcon[1])
        listIcon[1]->SetSortingOrder(opponentAhead ? 4 : 3);
}

engine::Tween VacuumCleanerGauge::MoveIn() {
    GameSounds::RowSound("robot_gauge_appear");
    return MoveInGauge();
}

engine::Tween VacuumCleanerGauge::MoveInGauge() {
    const float x = 0.8f - ResolutionManager::Instance().GameRealSize().x;
    return tw::MoveX(GetEngine().Tweens(), Owner(), x, 0.5f).SetEase(engine::Ease::OutBack);
}

engine::Tween VacuumCleanerGauge::MoveOut() {
    GameSounds::RowSound("robot_gauge_disappear");
    // Without the component, a zero-length interval still gives the caller a tween to wait on.
    if (!_inOut)
        return tw::Interval(GetEngine().Tweens(), 0);
    return _inOut->MoveOut();
}
