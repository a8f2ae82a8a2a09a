/*
 * Lets the player carry an item to a place of its own kind, or flies it back if none takes it. A
 * press stores position and rotation, sets the item upright and brings it to the front. While it
 * moves, the contact handlers keep listOver up to date with what it touches, and the release
 * offers the item to those places in turn. Sorting order is shared between dragging, the idle hint
 * and placing, so flags decide who may put it back.
 */
#include "game/rooms/kitchen/shelf_item.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/shelf_position.h"
#include "game/rooms/kitchen/shelf_scene.h"

using Norvu::Module::Input::UserInput;

void ShelfItem::StartAdditional() {
    // Every item is pressed, dragged and released whatever its input's switches say.
    if (userInput) {
        userInput->onPress.AddListener([this](UserInput* input) { Pressed(input); }, this);
        userInput->onRelease.AddListener([this](UserInput* input) { Released(input); }, this);
        userInput->onDrag.AddListener([this](UserInput* input) { Dragged(input); }, this);
    }
    if (auto* own = Owner().GetComponent<engine::SpriteRenderer>())
        spriteRenderer = own;
    // The order taken here at the start is the one GoBack and the return flight restore.
    if (spriteRenderer)
        _sortingOrder = spriteRenderer->SortingOrder();
}

void ShelfItem::Pressed(UserInput* input) {
    CommonControlObject::Pressed(input);
    _posOrg = Owner().Position();
    // Saved before the item is set upright, because the return flight gives it back on landing.
    _rotationOrg = Owner().Rotation();
    Owner().SetRotation(engine::Quat::Identity());
    GameSounds::Effect("kitchen_1_tools_select");
    ShelfScene* scene = ShelfScene::Instance();
    if (scene != nullptr) {
        scene->StartGuideScaling(nType);
        scene->KillNonTouchSequence();
    }
    BringForward();
}

void ShelfItem::Released(UserInput* input) {
    CommonControlObject::Released(input);
    ShelfScene* scene = ShelfScene::Instance();
    if (scene != nullptr) {
        scene->StopGuideScaling();
        scene->SetNonTouchSequence();
    }
    // A full place refuses the item; the next place of its kind it touches may still take it.
    for (const engine::Ref<engine::Object>& over : std::vector(listOver)) {
        ShelfPosition* position = over ? over->GetComponent<ShelfPosition>() : nullptr;
        if (position != nullptr && position->nType == nType && position->PutItem(*this))
            return;
    }
    ReturnToOrg();
}

// Stay reports repeat while contact lasts, so an object already listed is skipped. Otherwise one
// place would be offered the item many times on release.
void ShelfItem::OnContactStay(const engine::Contact2D& contact) {
    if (contact.otherObject && contact.otherLayer == layerOver &&
        std::find(listOver.begin(), listOver.end(), contact.otherObject) == listOver.end())
        listOver.push_back(contact.otherObject);
    CommonControlObject::OnContactStay(contact);
}

void ShelfItem::OnContactExit(const engine::Contact2D& contact) {
    if (contact.otherLayer == layerOver)
        listOver.erase(std::remove(listOver.begin(), listOver.end(), contact.otherObject), listOver.end());
    CommonControlObject::OnContactExit(contact);
}

void ShelfItem::SetSortingOrder(int order) {
    // Once an order has been set from outside, GoBack leaves it alone, so ending a hint can't undo
    // it.
    _isLastOrder = true;
    if (spriteRenderer)
        spriteRenderer->SetSortingOrder(order);
}

void ShelfItem::BringForward() {
    if (spriteRenderer)
        spriteRenderer->SetSortingOrder(kFrontOrder);
}

void ShelfItem::GoBack() {
    if (spriteRenderer && !_isLastOrder)
        spriteRenderer->SetSortingOrder(_sortingOrder);
}

void ShelfItem::SetNontouch() {
    // Marks that the hint raised the item. KillNontouch does nothing without this mark, so it
    // can't lower an item that was brought forward by a press.
    _isNontouch = true;
    BringForward();
}

void ShelfItem::KillNontouch() {
    if (!_isNontouch)
        return;
    _isNontouch = false;
    GoBack();
}

// Used when no place accepts the item. It is switched off for the flight and on again at the end,
// after rotation and order are back, so the next press stores the resting values and not those of
// a half-finished return.
void ShelfItem::ReturnToOrg() {
    Inactivate(false);
    GameSounds::Effect("kitchen_1_tools_put");
    engine::Ref<ShelfItem> self(this);
    returnFlight_ = engine::tween::Sequence(GetEngine().Tweens())
                        .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
                        .AppendCallback([self] {
                            if (!self)
                                return;
                            self->Owner().SetRotation(self->_rotationOrg);
                            if (self->spriteRenderer)
                                self->spriteRenderer->SetSortingOrder(self->_sortingOrder);
                            self->Activate();
                        });
}
