/*
 * Turns one pointer position per call into exit, enter and down events on scene objects that carry
 * ColliderPointerEvents. Update asks the physics world for the handler object under the pointer
 * and compares it with the remembered hovered_ to decide which events are due. InputManager drives
 * it from its frame step.
 */
#include "framework/input/collider_pointer.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "framework/input/input_manager.h"

namespace Norvu::Module::Input {
namespace {

template <class Fn>
bool ForEachHandler(engine::Object* object, Fn&& fn) {
    if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy())
        return false;
    // A callback may destroy the object, so the handle is tested on every turn and the component
    // count is read afresh.
    engine::Ref<engine::Object> guard(object);
    bool any = false;
    for (int i = 0; guard && i < object->ComponentCount(); ++i) {
        engine::Component* c = object->ComponentAt(i);
        auto* handler = dynamic_cast<ColliderPointerEvents*>(c);
        if (handler == nullptr || !c->IsActiveAndEnabled())
            continue;
        any = true;
        fn(*handler);
    }
    return any;
}

engine::Object* HandlerObjectAt(engine::Engine& engine, engine::Vec2 point) {
    engine::PhysicsWorld& world = engine::PhysicsWorld::Get(engine);
    // The empty callback makes this a pure test: a collider without an active handler is passed
    // over and the next one is tried.
    for (engine::Collider2D* collider : world.OverlapPointAll(point))
        if (ForEachHandler(&collider->Owner(), [](ColliderPointerEvents&) {}))
            return &collider->Owner();
    return nullptr;
}

}  // namespace

void ColliderPointerEvents::OnEnable() {
    InputManager::Instance();
}

void ColliderPointer::Update(engine::Engine& engine, std::optional<engine::Vec2> world, bool overUi,
                             bool pressed) {
    engine::Object* now = world && !overUi ? HandlerObjectAt(engine, *world) : nullptr;
    if (hovered_.Get() != now) {
        engine::Object* old = hovered_.Get();
        // Stored before any event fires; the press below rereads the handle and finds nothing if a
        // listener destroyed the object.
        hovered_ = now;
        ForEachHandler(old, [](ColliderPointerEvents& h) { h.onPointerExit.Invoke(); });
        ForEachHandler(now, [](ColliderPointerEvents& h) { h.onPointerEnter.Invoke(); });
    }
    if (pressed)
        ForEachHandler(hovered_.Get(), [](ColliderPointerEvents& h) { h.onPointerDown.Invoke(); });
}

}  // namespace Norvu::Module::Input
