#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/contact.h"
#include "framework/input/user_input.h"

/// A component with a UserInput that tracks contact with objects of one target layer and keeps
/// the first such object as the one it is over. Solid and trigger contacts count alike.
class CommonObject : public engine::Component, public engine::ContactListener2D {
public:
    engine::Ref<Norvu::Module::Input::UserInput> userInput;
    bool isOver = false;
    engine::Ref<engine::Object> overObject;
    int layerOver = 0;

    /// Runs once from Init.
    virtual void StartAdditional() {}
    /// Takes the object's UserInput and runs StartAdditional, once; the start hook calls it.
    virtual void Init();
    /// Whether a contact may become overObject: not isOver.
    virtual bool IsCollisionCondition();
    virtual void OnContactStay(const engine::Contact2D& contact) override;
    virtual void OnCollisionAdditional() {}
    virtual void OnContactExit(const engine::Contact2D& contact) override;
    virtual void OnCollisionExitAdditional() {}

    void OnTriggerStay(const engine::Contact2D& contact) override { OnContactStay(contact); }
    void OnTriggerExit(const engine::Contact2D& contact) override { OnContactExit(contact); }

protected:
    void OnStart() override { Init(); }
};

/// A CommonObject the child presses, drags and releases: it grows while pressed, offers the
/// press, release and drag hooks, and registers contact only while held.
class CommonControlObject : public CommonObject {
public:
    bool isBiggerOnClick = true;
    float fRateBiggerClick = 1.1f;
    bool isPressed = false;

    /// Binds the UserInput's drag (useDrag) and press/release (useClick) to the virtuals.
    void StartAdditional() override;
    /// isPressed and not isOver.
    bool IsCollisionCondition() override;
    virtual void Pressed(Norvu::Module::Input::UserInput* input);
    /// Scales to (fRateBiggerClick, fRateBiggerClick, 1) over 0.2 s when isBiggerOnClick.
    virtual void PressScale();
    virtual void OnPressedAdditional() {}
    /// Cuts the object's tweens (not completed) and snaps back to 1 over 0.01 s when isBiggerOnClick.
    virtual void Released(Norvu::Module::Input::UserInput* input);
    virtual void OnReleasedAdditional() {}
    virtual void Dragged(Norvu::Module::Input::UserInput* input);
    /// Disables the UserInput; bReleased then runs Released(null) as if the child let go.
    virtual void Inactivate(bool bReleased);
    virtual void Activate();
};

/// A CommonObject without input handling: the inner colliders of tools.
class CommonNonControlObject : public CommonObject {
public:
    bool IsOver() const { return isOver; }
};

/// Keeps every object of one layer touching it, in the order they first touched, and calls back
/// on each contact step and each separation.
class CollisionObject : public engine::Component, public engine::ContactListener2D {
public:
    int layerOver = 0;
    std::vector<engine::Ref<engine::Object>> listOver;
    std::function<void()> actionAdd;
    std::function<void()> actionRemove;

    /// The object that most recently started touching; null when none touches.
    engine::Object* GetLast() const;

    void OnContactStay(const engine::Contact2D& contact) override;
    void OnContactExit(const engine::Contact2D& contact) override;
    void OnTriggerStay(const engine::Contact2D& contact) override { OnContactStay(contact); }
    void OnTriggerExit(const engine::Contact2D& contact) override { OnContactExit(contact); }
};
