/*
 * Turns pointer positions and button states into UI events. Pointer raycasts the canvases, updates
 * the hover chain, then compares the new button state with the stored one to choose press, drag or
 * release. State is kept per pointer id in pointers_ and clickTarget_, while the selection is
 * shared by the pointers. PointerGone finishes a pointer that has left, and OnDisable drops the
 * pointer state without sending events.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <tuple>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/src/ui_space.h"

namespace engine {
namespace {

// Walks depth first with the parent before its children, so a later entry lies above an earlier
// one. An inactive object cuts off its whole subtree.
void CollectGraphics(Object& object, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
    for (int i = 0; i < object.ChildCount(); ++i) CollectGraphics(*object.Child(i), out);
}

// Higher draws (and hits) above: overlays above camera canvases, then camera depth, then order.
std::tuple<int, int, int> CanvasRank(const Canvas& canvas) {
    // The leading 1 puts an overlay above camera canvases whatever their numbers: {1, 0, -5} still
    // beats {0, 10, 3}.
    if (canvas.IsOverlay()) return {1, 0, canvas.SortingOrder()};
    // A canvas that is not an overlay must have a camera here and in RaycastAll, as both
    // dereference it.
    return {0, canvas.GetCamera()->Depth(), canvas.SortingOrder()};
}

bool Contains(const std::vector<Ref<Object>>& chain, const Object* o) {
    return std::any_of(chain.begin(), chain.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
}

}  // namespace

UiEventSystem* UiEventSystem::Current(Engine& engine) { return engine.FindFirst<UiEventSystem>(); }

// Returns the topmost hit, or null when there is no hit or no active event system.
Object* UiRaycast(Engine& engine, Vec2 screenPx) {
    UiEventSystem* system = UiEventSystem::Current(engine);
    if (system == nullptr || !system->IsActiveAndEnabled()) return nullptr;
    std::vector<UiHit> hits;
    system->RaycastAll(screenPx, hits);
    return hits.empty() ? nullptr : hits.front().object;
}

// Fills out with the topmost hit first, which is why callers take front(). Earlier contents of out
// are discarded.
void UiEventSystem::RaycastAll(Vec2 screenPx, std::vector<UiHit>& out) const {
    out.clear();
    UpdateCanvases(GetEngine());  // hits see this frame's changes
    std::vector<Canvas*> canvases;
    ui_detail::CollectActiveCanvases(GetEngine(), canvases);
    // Stable: equal ranks keep hierarchy order, and the later one is above.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return CanvasRank(*a) < CanvasRank(*b); });
    std::vector<Graphic*> graphics;
    // The canvases are sorted bottom to top and the graphics are collected in the same sense, so
    // both are walked backwards.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas& canvas = **it;
        // A point outside the camera's pixel rectangle must not reach its canvas, even if
        // ScreenToWorld maps it onto a graphic.
        if (!canvas.IsOverlay() && !canvas.GetCamera()->PixelRect().Contains(screenPx)) continue;
        const Vec3 world = canvas.ScreenToWorld(screenPx);
        graphics.clear();
        CollectGraphics(canvas.Owner(), graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic& graphic = **g;
            // CollectGraphics checks the active state of objects but not of components, so a
            // disabled graphic is dropped here.
            if (!graphic.RaycastTarget() || !graphic.IsActiveAndEnabled() || !graphic.Visible()) continue;
            if (!CanvasGroup::BlocksRaycastsOf(graphic.Owner())) continue;
            if (graphic.HitsWorld(world)) out.push_back({&graphic, &graphic.Owner()});
        }
    }
}

// Casts again at the pointer's last position instead of reading the stored hover, so UI that moved
// since then counts. An unknown pointer gives false.
bool UiEventSystem::IsPointerOverElement(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return false;
    std::vector<UiHit> hits;
    RaycastAll(it->second.data.position, hits);
    return !hits.empty();
}

void UiEventSystem::SetSelected(Object* object) {
    if (selected_.Get() == object) return;
    Object* previous = selected_.Get();
    // Stored before the handlers run, so a handler that asks for the selection already sees the
    // new object.
    selected_ = object;
    SendToHandlers<SelectHandler>(previous, [](SelectHandler& h) { h.OnDeselect(); });
    SendToHandlers<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

// Compares the chain from the hit object up to its root with the previous one. Moving from A to B
// under the same panel sends exit to A and enter to B, and nothing to the panel, which is in both
// chains.
void UiEventSystem::UpdateHover(PointerState& state, Object* hit) {
    std::vector<Ref<Object>> chain;
    for (Object* o = hit; o != nullptr; o = o->Parent()) chain.emplace_back(o);
    PointerEventData& data = state.data;
    data.hovered = hit;
    // Exits run from the innermost object outwards, and the enters below from the outermost
    // inwards. A Ref that no longer yields an object is skipped.
    for (const Ref<Object>& old : state.hoverChain)
        if (Object* o = old.Get(); o && !Contains(chain, o))
            SendToHandlers<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (Object* o = it->Get(); o && !Contains(state.hoverChain, o))
            SendToHandlers<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    // Replaced last, because both loops compare against the old chain.
    state.hoverChain = std::move(chain);
}

void UiEventSystem::Pointer(int pointerId, Vec2 screenPx, bool pressed) {
    if (!IsActiveAndEnabled()) return;
    PointerState& state = pointers_[pointerId];
    PointerEventData& data = state.data;
    // The first report sets the position beforehand, so delta starts at zero instead of jumping
    // from the default position.
    if (!state.known) {
        state.known = true;
        data.pointerId = pointerId;
        data.position = screenPx;
    }
    data.delta = screenPx - data.position;
    data.position = screenPx;
    std::vector<UiHit> hits;
    RaycastAll(screenPx, hits);
    Object* hit = hits.empty() ? nullptr : hits.front().object;
    // Hover comes before the button logic, so enter events precede the press, and Release finds
    // the current object in data.hovered.
    UpdateHover(state, hit);

    if (pressed && !data.pressed) {
        data.pressed = true;
        data.pressPosition = screenPx;
        data.delta = {};
        data.eligibleForClick = true;
        data.dragging = false;
        Object* down = FindHandlerObject<PointerDownHandler>(hit);
        Object* click = FindHandlerObject<PointerClickHandler>(hit);
        // Falling back to the click object lets an element with only a click handler be selected.
        // If neither is found, the target is null and SetSelected clears the selection.
        data.pressTarget = down ? down : click;
        // Kept apart from pressTarget because the objects handling the press and the click can
        // differ, and Release needs the second.
        clickTarget_[pointerId] = click;
        Object* drag = FindHandlerObject<BeginDragHandler>(hit);
        data.dragTarget = drag ? drag : FindHandlerObject<DragHandler>(hit);
        // Selection moves first, so the old object gets OnDeselect before the new one gets
        // OnPointerDown.
        SetSelected(data.pressTarget.Get());
        SendToHandlers<PointerDownHandler>(data.pressTarget.Get(), [&](PointerDownHandler& h) { h.OnPointerDown(data); });
        return;
    }
    if (pressed && data.pressed) {
        if (!data.dragging && data.dragTarget) {
            const Vec2 moved = screenPx - data.pressPosition;
            // Measured from the press position, not per frame: with a threshold of 10, three steps
            // of 4 px in one direction start the drag on the third.
            if (moved.Length() >= dragThresholdPx_) {
                data.dragging = true;
                // Cleared first, so a redirect found after OnBeginDrag was set during that call.
                data.redirectDrag.Reset();
                SendToHandlers<BeginDragHandler>(data.dragTarget.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
                if (data.redirectDrag) data.dragTarget = data.redirectDrag;
                // A drag taken by another element cancels the press on this one (a button in a list).
                if (data.pressTarget && data.pressTarget != data.dragTarget) {
                    SendToHandlers<PointerUpHandler>(data.pressTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
                    // With the target cleared, Release has no press target left for a second
                    // OnPointerUp. When press and drag share one object this branch is skipped and
                    // a click stays possible.
                    data.pressTarget.Reset();
                    data.eligibleForClick = false;
                }
            }
        }
        // There is no return after OnBeginDrag, so the first OnDrag can follow in the same call.
        // Frames without movement send none.
        if (data.dragging && (data.delta.x != 0 || data.delta.y != 0))
            SendToHandlers<DragHandler>(data.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(data); });
        return;
    }
    if (!pressed && data.pressed) Release(state);
}

// Sends up, then click, then end of drag. The targets are cleared last so the handlers can still
// read them in data.
void UiEventSystem::Release(PointerState& state) {
    PointerEventData& data = state.data;
    data.pressed = false;
    Object* hit = data.hovered.Get();
    SendToHandlers<PointerUpHandler>(data.pressTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    Object* click = clickTarget_[data.pointerId].Get();
    // The click needs press and release to resolve to the same click object, so the pointer may
    // end over a different child of one button.
    if (data.eligibleForClick && click != nullptr && FindHandlerObject<PointerClickHandler>(hit) == click)
        SendToHandlers<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        SendToHandlers<EndDragHandler>(data.dragTarget.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.eligibleForClick = false;
    data.pressTarget.Reset();
    data.dragTarget.Reset();
    clickTarget_.erase(data.pointerId);
}

void UiEventSystem::PointerGone(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    if (it->second.data.pressed) Release(it->second);
    // Must follow Release, which reads data.hovered for its click test; a null hit then sends the
    // remaining exits.
    UpdateHover(it->second, nullptr);
    pointers_.erase(pointerId);
}

// A button still held when the system is enabled again counts as a new press, since the stored
// state is gone. The selection is kept.
void UiEventSystem::OnDisable() {
    pointers_.clear();
    clickTarget_.clear();
}

}  // namespace engine
