/*
 * Base behaviour for touchable and colliding game objects. CommonObject tracks a single contact on
 * layerOver, CommonControlObject adds press, release and drag handling on top, and CollisionObject
 * keeps a list of everything it touches. Init must run before input works, as it finds the
 * UserInput and lets StartAdditional attach the listeners.
 */
#include "game/core/common_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"

using Norvu::Module::Input::UserInput;

// A found UserInput doubles as the "already done" mark, so repeated calls do not attach listeners
// twice. Without one, a later Init tries again.
void CommonObject::Init() {
    if (userInput) return;
    userInput = Owner().GetComponent<UserInput>();
    StartAdditional();
}

bool CommonObject::IsCollisionCondition() { return !isOver; }

// The first matching contact wins; others are ignored until it exits, because isOver makes the
// condition fail.
void CommonObject::OnContactStay(const engine::Contact2D& contact) {
    if (!IsCollisionCondition() || !contact.otherObject || contact.otherLayer != layerOver) return;
    isOver = true;
    overObject = contact.otherObject;
    OnCollisionAdditional();
}

// The exit counts only for the object that was recorded, so leaving some other object on the same
// layer changes nothing.
void CommonObject::OnContactExit(const engine::Contact2D& contact) {
    // A destroyed other arrives as an empty handle, as does the overObject it was.
    if (!isOver || contact.otherLayer != layerOver || contact.otherObject.Get() != overObject.Get()) return;
    overObject = nullptr;
    isOver = false;
    OnCollisionExitAdditional();
}

// useDrag and useClick are read once here, so they must be set before Init.
void CommonControlObject::StartAdditional() {
    if (!userInput) return;
    if (userInput->useDrag) userInput->onDrag.AddListener([this](UserInput* input) { Dragged(input); }, this);
    if (userInput->useClick) {
        userInput->onPress.AddListener([this](UserInput* input) { Pressed(input); }, this);
        userInput->onRelease.AddListener([this](UserInput* input) { Released(input); }, this);
    }
}

// Contacts count only while the object is held, so being brushed at rest triggers nothing.
bool CommonControlObject::IsCollisionCondition() { return isPressed && !isOver; }

void CommonControlObject::Pressed(UserInput* /*input*/) {
    isPressed = true;
    PressScale();
    OnPressedAdditional();
}

void CommonControlObject::PressScale() {
    if (!isBiggerOnClick) return;
    engine::tween::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{fRateBiggerClick, fRateBiggerClick, 1}, 0.2f);
}

// The press tween is killed first, or it could go on enlarging the object against the shrink. The
// target is scale 1, so isBiggerOnClick suits objects that rest at 1.
void CommonControlObject::Released(UserInput* /*input*/) {
    isPressed = false;
    if (isBiggerOnClick) {
        GetEngine().Tweens().KillTarget(&Owner(), false);
        engine::tween::Scale(GetEngine().Tweens(), Owner(), engine::Vec3{1, 1, 1}, 0.01f);
    }
    OnReleasedAdditional();
}

void CommonControlObject::Dragged(UserInput* /*input*/) {}

// With bReleased the release steps run without a finger and with a null input, so release code
// must not rely on it.
void CommonControlObject::Inactivate(bool bReleased) {
    if (userInput) userInput->SetEnabled(false);
    if (bReleased) Released(nullptr);
}

void CommonControlObject::Activate() {
    if (userInput) userInput->SetEnabled(true);
}

// Searches from the newest contact back and skips objects destroyed since, so the latest living
// one is returned, or null.
engine::Object* CollisionObject::GetLast() const {
    for (auto it = listOver.rbegin(); it != listOver.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

// An object is listed once, but actionAdd fires on every stay contact, so it must bear repeated
// calls.
void CollisionObject::OnContactStay(const engine::Contact2D& contact) {
    if (!contact.otherObject || contact.otherLayer != layerOver) return;
    if (std::find(listOver.begin(), listOver.end(), contact.otherObject) == listOver.end())
        listOver.push_back(contact.otherObject);
    if (actionAdd) actionAdd();
}

void CollisionObject::OnContactExit(const engine::Contact2D& contact) {
    if (contact.otherLayer != layerOver) return;
    const auto it = std::find(listOver.begin(), listOver.end(), contact.otherObject);
    if (it == listOver.end()) return;
    listOver.erase(it);
    if (actionRemove) actionRemove();
}
