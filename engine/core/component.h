#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/routine/routine.h"

namespace engine {

class Engine;
class Object;

/// Behaviour attached to an Object. The engine calls the hooks through non-virtual
/// wrappers that keep the bookkeeping, so overrides need not call the base.
///
/// Order: OnCreate (once, when the owner is first active in the hierarchy; deferred to the
/// end of a scene build or template instantiation) -> OnEnable -> OnStart (before the first
/// OnPhysicsStep/OnFrame, never in the frame-hook pass that created it) -> per-frame hooks ->
/// OnDisable -> OnDestroy.
class Component : public Identifiable {
public:
    Component() = default;
    ~Component() override = default;
    Component& operator=(const Component&) = delete;

    Object& Owner() const { return *owner_; }
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    /// Runs OnEnable/OnDisable when the effective state changes.
    void SetEnabled(bool enabled);
    /// Enabled, created, owner active in the hierarchy and not destroyed.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    /// Starts a routine hosted by this component (see RoutineScheduler::Start).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Copy of this component for Object::Clone; cloneable components override, usually
    /// as `return std::make_unique<T>(*this);`. Null: not cloneable (logged).
    virtual std::unique_ptr<Component> CloneFor(Object& newOwner) const;

protected:
    /// Copies settings only: the copy starts its own lifecycle.
    Component(const Component& o) : Identifiable(o), enabled_(o.enabled_) {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// A named message sent by object name; returns whether it was handled.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*argument*/) { return false; }

private:
    friend class Object;
    friend class Engine;
    friend class RoutineScheduler;

    Object* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enableHookActive_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    int routineCount_ = 0;
};

}  // namespace engine
