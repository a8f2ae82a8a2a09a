/*
 * Handles what lies in the room: items that are collected once, the area that draws dust to a
 * robot, and a cushion that grows when its place is free. A taken item ends in Collect, at once or
 * after the magnet's pull, which disables the collider, runs the listeners and destroys the
 * object. Two flags share the work: _isCollected blocks a second taker, and _counted keeps one
 * dust from scoring twice.
 */
#include "game/playground/vacuum_items.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/core/game_sounds.h"
#include "game/playground/vacuum_robot.h"
#include "game/playground/vacuum_rules.h"

namespace tw = engine::tween;

void VacuumCleanerItem::Collect(VacuumCleanerCharacter& robot) {
    _isCollected = true;
    // No further contacts while it waits for its destruction at the frame's end.
    if (auto* collider = Owner().GetComponent<engine::Collider2D>())
        collider->SetEnabled(false);
    // A listener may change _collectItem while it runs, so the loop goes over a copy.
    const auto actions = _collectItem;
    for (const auto& action : actions)
        action(*this, robot);
    GetEngine().Destroy(&Owner());
}

void VacuumCleanerItem::TryCollect(VacuumCleanerCharacter& robot) {
    if (!_isCollected)
        Collect(robot);
}

void VacuumCleanerItem::Fade() {
    if (!sprite)
        return;
    engine::Ref<engine::SpriteRenderer> r = sprite;
    tw::ToAlpha(
        GetEngine().Tweens(), [r] { return r ? r->GetColor() : engine::Color{}; },
        [r](engine::Color c) {
            if (r)
                r->SetColor(c);
        },
        0, 1);
}

bool VacuumCleanerItem::MayCountFor(const VacuumCleanerCharacter& robot) const {
    if (_counted)
        return false;
    // Dust under a magnet's pull is already marked collected, yet it still counts for the robot
    // pulling it and for no other.
    return !_isCollected || _magnetRobot.Get() == &robot;
}

void VacuumCleanerItem::Magnetize(VacuumCleanerCharacter& robot) {
    if (_isCollected || !vacuum::IsDust(type))
        return;
    // Set before the pull starts, so a second magnet or a passing rival can't take the dust. The
    // collider stays on, so the dust can still score on its way.
    _isCollected = true;
    _magnetRobot = &robot;
    Owner().SetParent(&robot.Owner(), true);
    engine::Ref<VacuumCleanerItem> self(this);
    engine::Ref<VacuumCleanerCharacter> to(&robot);
    tw::LocalMove(GetEngine().Tweens(), Owner(), {0, 0, 0}, 0.3f).OnComplete([self, to] {
        if (!self || !to)
            return;
        // It counts when it meets the robot on its way; a robot it never touched counts it here.
        to->PickDust(*self);
        self->Collect(*to);
    });
}

void VacuumMagnetArea::OnTriggerEnter(const engine::Contact2D& contact) {
    if (!vacuumCleanerCharacter || !contact.otherObject)
        return;
    if (auto* item = contact.otherObject->GetComponent<VacuumCleanerItem>())
        item->Magnetize(*vacuumCleanerCharacter);
}

void VacuumCleanerCushion::Activate(const std::vector<engine::Ref<VacuumCleanerItem>>& listItem) {
    if (_isActive)
        return;
    // Only the address is kept, so the caller's list must outlive the wait in CGrow.
    _listItem = &listItem;
    _isActive = true;
    StartRoutine(CGrow());
}

engine::Routine VacuumCleanerCushion::CGrow() {
    auto clear = [this] {
        if (_listItem == nullptr)
            return true;
        for (const auto& item : *_listItem)
            if (item && (item->Owner().Position() - Owner().Position()).Length() <= vacuum::kCushionSpacing)
                return false;
        return true;
    };
    while (true) {
        co_await engine::WaitSeconds(kCheckEvery);
        if (clear())
            break;
    }
    GameSounds::RowSound("robot_bumper_tire");
    tw::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{1, 1, 1}, 0.3f);
    co_await engine::WaitSeconds(0.3f);
    grown_ = true;
    co_await engine::WaitSeconds(0.3f);
    Ggulung();
}

void VacuumCleanerCushion::Ggulung() {
    if (!trSprite)
        return;
    // Ends the punch still running, so that quick hits don't pile their scales up.
    GetEngine().Tweens().KillTarget(trSprite.Get(), true);
    tw::PunchScale(GetEngine().Tweens(), *trSprite, {0.1f, -0.1f, 0}, 0.3f, 1, 1);
}
