/*
 * Slides objects in and out of the screen with tweens, raises a pressed object's draw order and
 * keeps one sequence per TamiHand. InitPosOrg records the resting place that slide targets are
 * built from, so it must run before the moves. World and local moves share InTarget, OutTarget and
 * Slide, differing in the positions passed in.
 */
#include "game/core/in_out_object.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/resolution/resolution_manager.h"

using engine::Tween;
using engine::Vec3;
using engine::Ease;

void InOutObject::InitPosOrg() {
    _posOrg = Owner().Position();
    _localPosOrg = Owner().LocalPosition();
}

float InOutObject::RightLimit() const {
    return Norvu::Module::Resolution::ResolutionManager::Instance().GameRealSize().x;
}

Tween InOutObject::Slide(Vec3 to, float duration, Ease ease, bool local) {
    auto& tweens = GetEngine().Tweens();
    Tween move = local ? engine::tween::LocalMove(tweens, Owner(), to, duration)
                       : engine::tween::Move(tweens, Owner(), to, duration);
    return engine::tween::Sequence(tweens).Append(move.SetEase(ease));
}

// The target of a slide in, from the resting place `origin` or, for a sticker bar, from where
// it is now (`current`); world and local slides share the rule.
Vec3 InOutObject::InTarget(Vec3 origin, Vec3 current) const {
    Vec3 to = origin;
    if (isStickerBar) {
        to = current;
        to.x = RightLimit() - offsetFromLimit;
    } else if (direction == Direction::Vertical) {
        to.y += movingDistance;
    } else {
        to.x -= movingDistance;
    }
    return to;
}

// Works from the current place, so the object at 2 goes back out to 5. A sticker bar returns to
// its origin instead, and isChangeable counts only when isStickerBar is false: limit 10 and offset
// 2 then give x 12.
Vec3 InOutObject::OutTarget(Vec3 origin, Vec3 current) const {
    Vec3 to = current;
    if (isStickerBar) {
        to = origin;
    } else if (isChangeable) {
        to.x = RightLimit() + offsetFromLimit;
    } else if (direction == Direction::Vertical) {
        to.y -= movingDistance;
    } else {
        to.x += movingDistance;
    }
    return to;
}

Tween InOutObject::MoveIn(float duration) {
    return Slide(InTarget(_posOrg, Owner().Position()), duration, Ease::OutBack, false);
}

Tween InOutObject::LocalMoveIn(float duration) {
    return Slide(InTarget(_localPosOrg, Owner().LocalPosition()), duration, Ease::OutBack, true);
}

Tween InOutObject::MoveOut(float duration) {
    return Slide(OutTarget(_posOrg, Owner().Position()), duration, Ease::InBack, false);
}

Tween InOutObject::MoveOut() { return MoveOut(isChangeable ? 0.8f : 0.5f); }

Tween InOutObject::LocalMoveOut(float duration) {
    return Slide(OutTarget(_localPosOrg, Owner().LocalPosition()), duration, Ease::InBack, true);
}

Tween InOutObject::LocalMoveOut() { return LocalMoveOut(isChangeable ? 0.8f : 0.5f); }

void InOutObject::Inactivate() {
    for (auto& tool : stickers)
        if (tool) tool->Inactivate(false);
}

void SortingOrderObject::OnStart() {
    _userInput = Owner().GetComponent<Norvu::Module::Input::UserInput>();
    _sprite = Owner().GetComponent<engine::SpriteRenderer>();
    _mesh = Owner().GetComponent<engine::SkeletonRenderer>();
    if (_sprite) _sortingOrderOrg = _sprite->SortingOrder();
    // With both renderers present the mesh's order wins, and PutBack gives that one value to both.
    if (_mesh) _sortingOrderOrg = _mesh->SortingOrder();
    if (_userInput)
        _userInput->onPress.AddListener([this](Norvu::Module::Input::UserInput* input) { Pressed(input); }, this);
}

void SortingOrderObject::Pressed(Norvu::Module::Input::UserInput* /*input*/) { BringForward(); }

void SortingOrderObject::BringForward() {
    if (_sprite) _sprite->SetSortingOrder(sortingOrderFront);
    if (_mesh) _mesh->SetSortingOrder(sortingOrderFront);
}

void SortingOrderObject::PutBack() {
    if (_sprite) _sprite->SetSortingOrder(_sortingOrderOrg);
    if (_mesh) _mesh->SetSortingOrder(_sortingOrderOrg);
}

void TamiHand::SetSequence(Tween seq) {
    // The earlier sequence is killed before its handle is replaced; afterwards it could no longer
    // be stopped through this field.
    sequence.Kill(true);
    sequence = seq;
}
