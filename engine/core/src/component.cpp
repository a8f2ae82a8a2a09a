/*
 * Forwards a component's state changes and routine calls to the engine reached through its owner,
 * so the owner must be set before these methods are used.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A destroyed component only stores the flag; its teardown hooks are left to the engine's
    // flush.
    if (!IsDestroyed()) GetEngine().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && created_ && !IsDestroyed() && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

void Component::StopAllRoutines() {
    if (routineCount_ > 0) GetEngine().Routines().StopAll(*this);
}

// Base behaviour for types that do not support cloning: null makes Object::CopyInto leave the
// component out.
std::unique_ptr<Component> Component::CloneFor(Object& newOwner) const {
    LogError("component of '" + owner_->Name() + "' cannot be cloned onto '" + newOwner.Name() + "'");
    return nullptr;
}

}  // namespace engine
