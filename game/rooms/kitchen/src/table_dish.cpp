/*
 * Carries the dishes from the table to the tray. A press remembers where the dish lay and makes
 * the outline of its next slot blink; a release either hands the dish to Tray::PutObject or sends
 * it back with FlyBack. The tray's count per kind links the two halves, since it selects both the
 * blinking outline and the slot the dish lands in. Placed dishes leave the scene's list, and the
 * last one moves the scene on to Cloth1.
 */
#include "game/rooms/kitchen/table_dish.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/rooms/kitchen/table_scene.h"

namespace tw = engine::tween;
using Type = TableObject::ObjectType;

namespace {

const char* PutSound(Type type) {
    switch (type) {
        case Type::Plate:
            return "kitchen_3_tools_dishes";
        case Type::Spoon:
            return "kitchen_3_tools_spoon";
        default:
            return "kitchen_3_tools_bowl";
    }
}

}  // namespace

void TableObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    rendererObj = Owner().GetComponent<engine::SpriteRenderer>();
    _sortingOrder = Owner().GetComponent<SortingOrderObject>();
    // Kept for FlyBack, because a press turns the dish upright: a cup lying at 20 degrees is
    // carried at 0 and gets its 20 back after the return flight.
    _rotationOrg = Owner().Rotation();
}

void TableObject::OnPressedAdditional() {
    TableScene* scene = TableScene::Instance();
    if (scene != nullptr) {
        scene->KillNonTouchSequence();
        if (scene->tray)
            scene->tray->ShowDotLine(type);
    }
    // Taken at each press, so a dish that is dropped off the tray returns to where this press
    // found it.
    _positionOrg = Owner().Position();
    GameSounds::Effect("kitchen_3_tools_select");
    Owner().SetRotation(engine::Quat::Identity());
}

void TableObject::OnReleasedAdditional() {
    // Input goes off for both outcomes. A dish on the tray stays off, while one that flies back is
    // switched on again by FlyBack's callback, so it cannot be grabbed in mid-flight.
    Inactivate();
    TableScene* scene = TableScene::Instance();
    Tray* tray = scene != nullptr ? scene->tray.Get() : nullptr;
    // Without a tray the dish flies back even when isOver is set.
    if (isOver && tray != nullptr) {
        tray->PutObject(*this);
        GameSounds::Effect(PutSound(type));
        GameSounds::Effect("kitchen_3_tools_stick");
    } else {
        FlyBack();
    }
    if (scene != nullptr)
        scene->SetNonTouchSequence();
}

void TableObject::Inactivate() {
    if (userInput)
        userInput->SetEnabled(false);
}

// Sorting order, rotation and input are restored only when the flight has ended; until then the
// dish stays upright and untouchable. The callback holds a Ref and does nothing if the dish is
// gone by then.
void TableObject::FlyBack() {
    if (TableScene* scene = TableScene::Instance(); scene != nullptr && scene->tray)
        scene->tray->HideDotLine();
    GameSounds::Effect("kitchen_3_tools_put");
    engine::Ref<TableObject> self(this);
    returnFlight_ = tw::Sequence(GetEngine().Tweens())
                        .Append(CommonOwn::MoveParabola(Owner(), _positionOrg, kReturnSeconds))
                        .AppendCallback([self] {
                            if (!self)
                                return;
                            if (self->_sortingOrder)
                                self->_sortingOrder->PutBack();
                            self->Owner().SetRotation(self->_rotationOrg);
                            self->Activate();
                        });
}

// The sound sits in a callback, so it plays when the sequence runs rather than when it is built.
// OutBack carries the tray slightly past kShown before it settles.
engine::Tween Tray::Show() {
    engine::TweenManager& m = GetEngine().Tweens();
    return tw::Sequence(m)
        .AppendCallback([] { GameSounds::Effect("kitchen_3_plate_appear"); })
        .Append(tw::Move(m, Owner(), kShown, kSlideSeconds).SetEase(engine::Ease::OutBack));
}

engine::Tween Tray::Hide() {
    engine::TweenManager& m = GetEngine().Tweens();
    return tw::Sequence(m)
        .AppendCallback([] { GameSounds::Effect("kitchen_3_plate_disappear"); })
        .Append(tw::Move(m, Owner(), kHidden, kSlideSeconds).SetEase(engine::Ease::InBack));
}

const std::vector<engine::Ref<engine::SpriteRenderer>>& Tray::DotLines(Type type) const {
    switch (type) {
        case Type::Plate:
            return listDotLinePlate;
        case Type::Spoon:
            return listDotLineSpoon;
        case Type::Cup:
            return listDotLineCup;
        case Type::Bowl:
            return listDotLineBowl;
    }
    throw std::out_of_range("type");
}

void Tray::ShowDotLine(Type type) {
    const auto& lines = DotLines(type);
    // The count of dishes already placed is the index of the next free outline: with one plate on
    // the tray n is 1 and the second plate outline blinks.
    const auto n = static_cast<size_t>(_listObjectCount[static_cast<size_t>(type)]);
    if (n >= lines.size() || !lines[n])
        return;  // the build has logged the short list; the dish still lands
    engine::Ref<engine::SpriteRenderer> line = lines[n];
    line->Owner().SetActive(true);
    line->SetColor({1, 1, 1, 1});
    // An earlier blink would go on beside the new one, since it loops forever; SetTarget below is
    // what lets this call find it.
    GetEngine().Tweens().KillTarget(line.Get());
    tw::ToAlpha(
        GetEngine().Tweens(), [line] { return line ? line->GetColor() : engine::Color::White(); },
        [line](engine::Color c) {
            if (line)
                line->SetColor(c);
        },
        0, 0.5f)
        .SetTarget(line)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void Tray::HideDotLine() {
    for (Type type : {Type::Plate, Type::Spoon, Type::Cup, Type::Bowl})
        for (const auto& line : DotLines(type))
            if (line) {
                GetEngine().Tweens().KillTarget(line.Get());
                line->Owner().SetActive(false);
            }
}

// Sorting order for the n-th dish of a kind, counted from 0. Plates get 3, 4, 5 and bowls 4, 5,
// each above the one before, while cups get 6, 5, so a later cup lies behind the earlier one.
// Spoons share 4.
int Tray::OrderOnTray(Type type, int n) {
    switch (type) {
        case Type::Plate:
            return 3 + n;
        case Type::Spoon:
            return 4;
        case Type::Cup:
            return 6 - n;
        case Type::Bowl:
            return 4 + n;
    }
    return 4;
}

int Tray::Total() const {
    return std::accumulate(_listObjectCount.begin(), _listObjectCount.end(), 0);
}

bool Tray::IsFinish() const {
    return Total() > 9;
}

void Tray::PutObject(TableObject& obj) {
    const auto kind = static_cast<size_t>(obj.type);
    // n is the count before this dish, the same index ShowDotLine used, so the dish lands on the
    // outline that was blinking.
    const int n = _listObjectCount[kind]++;
    const auto& lines = DotLines(obj.type);
    // Without an outline left the dish takes the last slot of its kind, or the tray's middle.
    engine::Vec3 slot = Owner().Position();
    if (!lines.empty()) {
        // The index is held at the last outline: with three outlines and n = 3, entry 2 is used
        // again.
        const auto& line = lines[std::min(static_cast<size_t>(n), lines.size() - 1)];
        if (line) {
            GetEngine().Tweens().KillTarget(line.Get());
            line->Owner().SetActive(false);
            slot = line->Owner().Position();
        }
    }
    if (obj.rendererObj)
        obj.rendererObj->SetSortingOrder(OrderOnTray(obj.type, n));
    obj.Owner().SetRotation(engine::Quat::Identity());
    // As a child of the tray the dish travels with it when the tray slides out.
    obj.Owner().SetParent(&Owner(), true);
    TableScene* scene = TableScene::Instance();
    if (scene != nullptr) {
        auto& dishes = scene->listTransformTableObject;
        // The list holds the dishes still on the table, and the end test below relies on this one
        // being gone. A table of six ends here with an empty list, although IsFinish needs ten.
        dishes.erase(std::remove(dishes.begin(), dishes.end(), engine::Ref<engine::Object>(&obj.Owner())),
                     dishes.end());
    }

    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<engine::Object> dish(&obj.Owner());
    engine::Ref<Tray> self(this);
    // The snap runs on after this method returns, so the callback checks its Refs and looks the
    // scene up again.
    tw::Sequence(m)
        .Append(tw::Move(m, obj.Owner(), slot, kSnapSeconds))
        .AppendCallback([self, dish] {
            GameSounds::RowSound("kitchen_3_particle_01");
            if (TableScene* s = TableScene::Instance(); s != nullptr && dish)
                activity_kit::CopyAt(s->particlePut, dish->Position());
            if (self)
                CommonOwn::Scaling(self->Owner(), true, 0.1f);
        })
        .SetTarget(dish);
    // Ten dishes, or every dish the table had, end the step at once.
    if (scene != nullptr && (IsFinish() || scene->listTransformTableObject.empty()))
        scene->SetState(TableScene::State::Cloth1);
}
