/*
 * Handles a cosmetic from being picked up to standing in its holder or flying back. While it is
 * dragged, contacts keep a list of the holders it touches; on release the first of them is asked
 * to take it. PutItem picks a slot and starts the flight, and Landed makes the item part of the
 * holder and lets the scene check whether it is done. A refused item returns to the place and
 * rotation saved at its start and becomes active again.
 */
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "framework/input/input_manager.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"

// The cosmetics and their holders.

namespace tw = engine::tween;
using GameSounds::RowSound;
using Norvu::Module::Input::InputManager;

namespace {
void ReleaseTouch() {
    Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false);
}
}  // namespace

void MakeupObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    // The home for FlyBack, so it has to be read before the item is first dragged.
    _posOrg = Owner().Position();
    _rotaionOrg = Owner().Rotation();
    // An item that stands in its holder from the start loses its collider and so cannot be picked
    // up.
    if (isDone)
        if (auto* box = Owner().GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(false);
    Inactivate(false);
}

void MakeupObject::OnPressedAdditional() {
    MakeupScene* scene = MakeupScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    // Held upright while dragged; FlyBack gives the saved angle back, and an item that is put away
    // stays upright.
    Owner().SetRotation(engine::Quat::Identity());
    if (_rendering)
        _rendering->BringForward();
    // It hangs half a unit below the finger while dragged.
    InputManager& input = InputManager::Instance();
    // The item goes to its hanging place at once, and the same offset is then given to the input,
    // so it does not jump when the drag goes on.
    const engine::Vec3 to = input.GetInputWorldPosition() + kHangOffset;
    if (userInput)
        userInput->Move(to);
    else
        Owner().SetPosition(to);
    input.SetTargetOffset(kHangOffset);
    RowSound("bedroom_2_tools_select");
    if (scene != nullptr)
        scene->SetScaleLoop(type);
}

void MakeupObject::OnReleasedAdditional() {
    MakeupScene* scene = MakeupScene::Instance();
    if (scene != nullptr)
        scene->KillScaleLoop();
    // Stays true for an item that a holder takes; only FlyBack clears it. While it is set,
    // KillNonTouch leaves the item's drawing order alone.
    _isMoving = true;
    // Inactive before either flight starts, so it cannot be grabbed in the air.
    Inactivate(false);
    MakeupPosition* holder = nullptr;
    // The front entry is the holder touched longest without a break; others it touches at the same
    // time are not considered.
    if (!listOver.empty() && listOver.front())
        holder = listOver.front()->GetComponent<MakeupPosition>();
    // PutItem stands last because it already starts the flight when it succeeds; the type has to
    // be tested before it.
    if (holder != nullptr && holder->type == type && holder->PutItem(*this)) {
        if (scene != nullptr) {
            auto& left = scene->listObjectLeft;
            // Leaves the list at take-off and not at landing, so it is gone before the hint is set
            // up again on the next line.
            left.erase(std::remove(left.begin(), left.end(), engine::Ref<MakeupObject>(this)), left.end());
            scene->SetNonTouchSequence();
        }
        return;
    }
    FlyBack();
    if (scene != nullptr)
        scene->SetNonTouchSequence();
}

void MakeupObject::FlyBack() {
    RowSound("bedroom_2_tools_put");
    engine::Ref<MakeupObject> self(this);
    tw::Sequence(GetEngine().Tweens())
        .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
        .AppendCallback([self] {
            if (!self)
                return;
            // Rotation and drawing order come back before Activate, so the item is in its resting
            // state when it can be picked up again.
            self->Owner().SetRotation(self->_rotaionOrg);
            self->PutBack();
            self->Activate();
            self->_isMoving = false;
            ReleaseTouch();
        });
}

void MakeupObject::OnContactStay(const engine::Contact2D& contact) {
    // Contact is reported again and again while it lasts, so an object already listed is not added
    // twice; the list keeps the order of first touch.
    if (contact.otherObject && contact.otherLayer == layerOver &&
        std::find(listOver.begin(), listOver.end(), contact.otherObject) == listOver.end())
        listOver.push_back(contact.otherObject);
    CommonControlObject::OnContactStay(contact);
}

void MakeupObject::OnContactExit(const engine::Contact2D& contact) {
    if (contact.otherLayer == layerOver)
        listOver.erase(std::remove(listOver.begin(), listOver.end(), contact.otherObject), listOver.end());
    CommonControlObject::OnContactExit(contact);
}

void MakeupObject::SetNonTouch() {
    engine::Ref<MakeupObject> self(this);
    _sequenceNontouch = tw::Sequence(GetEngine().Tweens()).AppendCallback([self] {
        if (self && self->_rendering)
            self->_rendering->BringForward();
    });
    _sequenceNontouch.Append(CommonOwn::NontouchScale(Owner()));
    _sequenceNontouch.AppendCallback([self] {
        if (self)
            self->PutBack();
    });
}

void MakeupObject::KillNonTouch() {
    _sequenceNontouch.Kill(true);
    // An item in flight keeps its place in front; its landing or its return puts it back.
    if (!_isMoving)
        PutBack();
}

void MakeupObject::PutBack() {
    if (_rendering)
        _rendering->PutBack();
}

// Entry 0 of the effects is taken by the mirror, so type 0 uses 4 while types 1 to 3 use their own
// number. Other types give -1.
int MakeupPosition::ParticleIndex(int holderType) {
    switch (holderType) {
        case 0:
            return 4;  // 0 is the mirror's sparkle
        case 1:
        case 2:
        case 3:
            return holderType;
        default:
            return -1;
    }
}

// Returns false without starting a flight when the slot index is past the end or the slot is
// empty; the caller then sends the item home. On true the holder looks after the item until it has
// landed.
bool MakeupPosition::PutItem(MakeupObject& obj) {
    ReleaseTouch();
    const int slot = Reserved();
    if (slot >= static_cast<int>(listPosition.size()) || !listPosition[slot])
        return false;
    // Counted as in flight until Landed takes it off and adds the item to listObj, so the sum of
    // both stays the same across the landing.
    ++inFlight_;
    engine::Object& target = *listPosition[slot];
    engine::Ref<MakeupPosition> self(this);
    engine::Ref<MakeupObject> item(&obj);
    engine::Tween move;
    if (type == kHopType) {
        // For this type the drawing order is put back by a callback handed to PutInItem, so it can
        // change before the flight ends; on the other path that waits for Landed.
        engine::Tween top = tw::Sequence(GetEngine().Tweens()).AppendCallback([item] {
            if (item)
                item->PutBack();
        });
        move = CommonOwn::PutInItem(target, obj.Owner(), top, 1, 2);
    } else {
        move = CommonOwn::MoveParabola(obj.Owner(), target.Position(), kFlightSeconds);
    }
    tw::Sequence(GetEngine().Tweens()).Append(move).AppendCallback([self, item] {
        if (self)
            self->Landed(item);
    });
    return true;
}

void MakeupPosition::Landed(engine::Ref<MakeupObject> obj) {
    // Lowered even when the item is gone by now, so a destroyed item does not keep its slot.
    --inFlight_;
    MakeupScene* scene = MakeupScene::Instance();
    RowSound("bedroom_2_particle_01");
    if (obj) {
        if (scene != nullptr)
            scene->CreateParticle(ParticleIndex(type), obj->Owner().Position() + engine::Vec3{0, 0.5f, 0});
        obj->Owner().SetParent(&Owner(), true);
        RowSound("bedroom_2_tools_stick");
        obj->PutBack();
        // Added before Shake and CheckDone, so the new item shakes with the others and is there
        // when the scene checks its progress.
        listObj.push_back(obj);
    }
    Shake();
    if (scene != nullptr)
        scene->CheckDone();
    ReleaseTouch();
}

void MakeupPosition::Shake() {
    for (const auto& item : listObj)
        if (item)
            CommonOwn::Scaling(item->Owner(), true, 0.1f);
    CommonOwn::Scaling(Owner(), true, 0.1f);
}
