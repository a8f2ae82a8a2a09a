#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Graphic;
class Object;

/// What a pointer handler hears. Positions are screen pixels, origin bottom-left, y up.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;                ///< movement since the pointer's previous report
    bool pressed = false;
    bool dragging = false;
    Ref<Object> hovered;       ///< the topmost element hit now (may be empty)
    Ref<Object> pressTarget;   ///< the object that took the press
    Ref<Object> dragTarget;    ///< the object that takes the drag
    bool eligibleForClick = false;
    /// A handler that sets this during OnBeginDrag takes the drag over (used by forwarding).
    mutable Ref<Object> redirectDrag;
};

// Handlers: a component opts into an event by deriving from its interface. An event goes to
// the first object from the hit element upwards that has a handler for it (all its handlers).
class PointerEnterHandler { public: virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(const PointerEventData& e) = 0; };
class PointerExitHandler { public: virtual ~PointerExitHandler() = default; virtual void OnPointerExit(const PointerEventData& e) = 0; };
class PointerDownHandler { public: virtual ~PointerDownHandler() = default; virtual void OnPointerDown(const PointerEventData& e) = 0; };
class PointerUpHandler { public: virtual ~PointerUpHandler() = default; virtual void OnPointerUp(const PointerEventData& e) = 0; };
class PointerClickHandler { public: virtual ~PointerClickHandler() = default; virtual void OnPointerClick(const PointerEventData& e) = 0; };
class BeginDragHandler { public: virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(const PointerEventData& e) = 0; };
class DragHandler { public: virtual ~DragHandler() = default; virtual void OnDrag(const PointerEventData& e) = 0; };
class EndDragHandler { public: virtual ~EndDragHandler() = default; virtual void OnEndDrag(const PointerEventData& e) = 0; };
/// Focus: the event system selects the pressed element and deselects the previous one.
class SelectHandler { public: virtual ~SelectHandler() = default; virtual void OnSelect() = 0; virtual void OnDeselect() = 0; };

/// One element under a screen point.
struct UiHit {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
};

/// Routes pointers to UI elements. Feed it each pointer once per frame with Pointer(); it
/// raycasts (canvases brought up to date first), then sends exit/enter, down, up, click and
/// drag events. Without an active event system in the scene nothing is hit.
class UiEventSystem : public Component {
public:
    /// The active event system of the loaded scenes, or null.
    static UiEventSystem* Current(Engine& engine);

    /// Reports a pointer: pressed tells the button (or touch) state now. A press that moves
    /// more than DragThresholdPx starts a drag; a release over the pressed element clicks.
    void Pointer(int pointerId, Vec2 screenPx, bool pressed);
    /// The pointer left (a lifted finger): releases it if pressed, then exits what it hovered.
    void PointerGone(int pointerId);
    float DragThresholdPx() const { return dragThresholdPx_; }
    void SetDragThresholdPx(float px) { dragThresholdPx_ = px < 0 ? 0 : px; }

    /// Whether that pointer is over an element that takes hits.
    bool IsPointerOverElement(int pointerId) const;
    /// Element with focus for text entry and keys (last pressed selectable); may be null.
    Object* Selected() const { return selected_.Get(); }
    void SetSelected(Object* object);

    /// Elements under a screen point (canvases laid out first), topmost first: canvases by overlay-above-camera, camera
    /// depth and sorting order; inside one canvas later in the hierarchy is above.
    void RaycastAll(Vec2 screenPx, std::vector<UiHit>& out) const;

    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<UiEventSystem>(*this); }

protected:
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<Object>> hoverChain;
        bool known = false;
    };
    void UpdateHover(PointerState& state, Object* hit);
    void Release(PointerState& state);

    std::map<int, PointerState> pointers_;
    std::map<int, Ref<Object>> clickTarget_;
    Ref<Object> selected_;
    float dragThresholdPx_ = 10;
};

/// Topmost element under a screen point through the current event system; null when there is
/// no event system or nothing takes hits there.
Object* UiRaycast(Engine& engine, Vec2 screenPx);

/// Sends an event to every enabled handler of type H on `object`; returns whether one took it.
template <class H, class Fn>
bool SendToHandlers(Object* object, Fn&& fn) {
    if (object == nullptr || object->IsDestroyed()) return false;
    Ref<Object> guard(object);
    bool handled = false;
    for (int i = 0; guard && i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        auto* h = dynamic_cast<H*>(c);
        if (h == nullptr || !c->IsActiveAndEnabled()) continue;
        fn(*h);
        handled = true;
    }
    return handled;
}

/// The first object from `object` upwards with an enabled handler of type H, or null.
template <class H>
Object* FindHandlerObject(Object* object) {
    for (Object* o = object; o != nullptr; o = o->Parent())
        for (int i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (dynamic_cast<H*>(c) != nullptr && c->IsActiveAndEnabled()) return o;
        }
    return nullptr;
}

}  // namespace engine
