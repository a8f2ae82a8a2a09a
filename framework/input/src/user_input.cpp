/*
 * Implements a touchable scene object that joins the InputManager's list when enabled, reports its
 * sorting order for hit priority and moves when dragged. Move applies the axis locks, then clamps
 * to a boundary box or the camera's view. The clamp uses four paddings, the distances from the
 * object's position to its collider's edges, so that the edge stops at the border rather than the
 * position. Move doesn't recompute them: RefreshColliderData must run after the collider, its
 * offset, the scale or a custom padding changes.
 */
#include "framework/input/user_input.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/input_manager.h"

namespace Norvu::Module::Input {
namespace {

template <class R>
const engine::Renderer* FirstActiveInChildren(const engine::Object& object) {
    for (int i = 0; i < object.ChildCount(); ++i) {
        const engine::Object* child = object.Child(i);
        if (child == nullptr) continue;
        if (R* r = child->GetComponentInChildren<R>()) return r;
    }
    return nullptr;
}

}  // namespace

void UserInput::OnCreate() {
    StartPosition = Owner().Position();
    // With useDrag switched on later, the paddings stay 0, custom ones left out, until
    // RefreshColliderData is called.
    if (useDrag) {
        RefreshScreenLimits();
        RefreshColliderData();
    }
}

void UserInput::OnEnable() { InputManager::Instance().Add(this); }

void UserInput::OnDisable() {
    // The Exist() test keeps shutdown from asking for a manager that is already gone.
    if (InputManager::Exist()) InputManager::Instance().Remove(this);
}

engine::Collider2D* UserInput::TouchCollider() {
    if (!touchCollider) touchCollider = Owner().GetComponent<engine::Collider2D>();
    return touchCollider.Get();
}

int32_t UserInput::GetZOrder() const {
    const engine::Object& object = Owner();
    if (auto* r = object.GetComponent<engine::SpriteRenderer>()) return r->SortingOrder();
    // A child's sprite outranks the object's own non-sprite renderer: own renderer at 3 and child
    // sprite at 7 give 7.
    if (auto* r = FirstActiveInChildren<engine::SpriteRenderer>(object)) return r->SortingOrder();
    // Any other renderer (skeletons, lines) stands for the mesh renderer.
    if (auto* r = object.GetComponent<engine::Renderer>()) return r->SortingOrder();
    if (auto* r = FirstActiveInChildren<engine::Renderer>(object)) return r->SortingOrder();
    return 0;
}

// Removal also drops a press in progress without onRelease. OnEnable adds the input again whatever
// the flag says, so HitTest checks the flag as well.
void UserInput::SetInteractable(bool interactable) {
    if (interactable)
        InputManager::Instance().Add(this);
    else if (InputManager::Exist())
        InputManager::Instance().Remove(this);
    interactable_ = interactable;
}

void UserInput::SetActive(bool isActive) { Owner().SetActive(isActive); }

void UserInput::SaveStartPosition() { StartPosition = Owner().Position(); }

void UserInput::RefreshScreenLimits() {
    engine::Camera* camera = InputManager::Instance().MainCamera();
    if (camera == nullptr) return;
    const engine::Vec2 screen = camera->TargetSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : InputManager::MaxScreenRatio;
    // Below 4:3 screen fitting letterboxes, so the visible width stays that of 4:3.
    _ratio = std::clamp(aspect, InputManager::kMinScreenRatio, InputManager::MaxScreenRatio);
    // Half extents around the camera centre: with a 4:3 minimum, a square screen at orthographic
    // size 6 gives 6 vertically and 8 horizontally.
    _limitScreenVertical = camera->OrthographicSize();
    _limitScreenHorizontal = _limitScreenVertical * _ratio;
}

void UserInput::RefreshColliderData() {
    engine::Collider2D* collider = TouchCollider();
    // Cleared first, so a missing collider or one that doesn't match colliderType leaves just the
    // custom paddings.
    _paddingLeft = _paddingRight = _paddingTop = _paddingBottom = 0;
    if (collider != nullptr) {
        const engine::Vec2 o = collider->Offset();
        const engine::Vec3 k = Owner().WorldScale();
        float halfW = 0, halfH = 0;
        bool found = true;
        if (colliderType == EColliderType::Circle) {
            if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider)) {
                // A circle takes the larger scale for all four sides. Radius 2, offset x 0.5 and
                // scale 2 give 3 on the left and 5 on the right.
                const float m = std::max(k.x, k.y);
                const float r = circle->Radius();
                _paddingLeft = m * (r - o.x);
                _paddingRight = m * (r + o.x);
                _paddingTop = m * (r + o.y);
                _paddingBottom = m * (r - o.y);
            }
            found = false;
        } else if (colliderType == EColliderType::Box) {
            auto* box = dynamic_cast<engine::BoxCollider2D*>(collider);
            found = box != nullptr;
            if (box) halfW = box->Size().x / 2, halfH = box->Size().y / 2;
        } else {
            auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(collider);
            // An empty point list must be ruled out here, because minmax_element would return end
            // iterators that can't be dereferenced.
            found = polygon != nullptr && !polygon->Points().empty();
            if (found) {
                const auto& points = polygon->Points();
                auto [minX, maxX] = std::minmax_element(points.begin(), points.end(),
                                                        [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
                auto [minY, maxY] = std::minmax_element(points.begin(), points.end(),
                                                        [](engine::Vec2 a, engine::Vec2 b) { return a.y < b.y; });
                // The polygon counts as the bounding box of its points, taken as centred on the
                // offset: x from -2 to 2 gives 2.
                halfW = (maxX->x - minX->x) / 2;
                halfH = (maxY->y - minY->y) / 2;
            }
        }
        if (found) {
            // The offset shifts the box towards one side: width 4, offset x 0.5 and scale 2 give
            // (2 - 0.5) * 2 = 3 on the left and 5 on the right.
            _paddingLeft = (halfW - o.x) * k.x;
            _paddingRight = (halfW + o.x) * k.x;
            _paddingTop = (halfH + o.y) * k.y;
            _paddingBottom = (halfH - o.y) * k.y;
        }
    }
    // Custom paddings are added unscaled, in world units.
    _paddingLeft += customPaddingLeft;
    _paddingRight += customPaddingRight;
    _paddingTop += customPaddingTop;
    _paddingBottom += customPaddingBottom;
}

void UserInput::Move(engine::Vec3 to) {
    const engine::Vec3 p = Owner().Position();
    float x = to.x, y = to.y;
    // A barred direction keeps the current coordinate while the other axis still moves.
    if (!allowXAxis || (!allowLeft && to.x < p.x) || (!allowRight && to.x > p.x)) x = p.x;
    if (!allowYAxis || (!allowUp && to.y > p.y) || (!allowDown && to.y < p.y)) y = p.y;
    if (boundraryScreen) {
        float left, right, bottom, top;
        if (engine::BoxCollider2D* box = InputManager::Instance().MovableBoundary()) {
            const engine::Vec2 b = box->Owner().Position().XY() + box->Offset();
            const engine::Vec2 s = box->Size();
            // This is the range for the object's position: centre 0, width 10 and paddings 1 and 2
            // allow x from -4 to 3.
            left = b.x - s.x / 2 + _paddingLeft;
            right = b.x + s.x / 2 - _paddingRight;
            bottom = b.y - s.y / 2 + _paddingBottom;
            top = b.y + s.y / 2 - _paddingTop;
        } else {
            // Taken anew on each move, so a changed camera size or resolution counts at once.
            RefreshScreenLimits();
            engine::Camera* camera = InputManager::Instance().MainCamera();
            const engine::Vec3 c = camera ? camera->Owner().Position() : engine::Vec3{};
            left = c.x - _limitScreenHorizontal + _paddingLeft;
            right = c.x + _limitScreenHorizontal - _paddingRight;
            bottom = c.y - _limitScreenVertical + _paddingBottom;
            top = c.y + _limitScreenVertical - _paddingTop;
        }
        // The clamp comes after the direction locks and can override them: with allowLeft off, an
        // object beyond the right edge is still pulled left. A fully locked axis is not clamped.
        if (allowXAxis) {
            if (x < left) x = left;
            else if (x > right) x = right;
        }
        if (allowYAxis) {
            if (y > top) y = top;
            else if (y < bottom) y = bottom;
        }
    }
    Owner().SetPosition({x, y, to.z});
}

void UserInput::ModifyCollsionRadius(float radius) {
    engine::Collider2D* collider = TouchCollider();
    if (collider == nullptr) return;
    auto* circle = dynamic_cast<engine::CircleCollider2D*>(collider);
    // Both the declared type and the real collider must be a circle; a missing collider returns
    // silently above, a mismatch is logged.
    if (colliderType != EColliderType::Circle || circle == nullptr) {
        engine::LogError("CircleCollider2D를 찾을수 없습니다 " + Owner().Name());
        return;
    }
    circle->SetRadius(radius);
}

void UserInput::ModifyCollisionSize(engine::Vec2 size) {
    engine::Collider2D* collider = TouchCollider();
    if (collider == nullptr) return;
    auto* box = dynamic_cast<engine::BoxCollider2D*>(collider);
    if (colliderType != EColliderType::Box || box == nullptr) {
        engine::LogError("BoxCollider2D 찾을수 없습니다 " + Owner().Name());
        return;
    }
    box->SetSize(size);
}

void UserInput::RemoveAllListeners() {
    onPress.RemoveAllListeners();
    onRelease.RemoveAllListeners();
    onDrag.RemoveAllListeners();
}

// Sets touchCollider and colliderType together, because RefreshColliderData and the two Modify
// methods need the declared type to agree with the real collider.
void UserInput::FindColliderType() {
    engine::Object& object = Owner();
    if (auto* c = object.GetComponent<engine::CircleCollider2D>()) {
        touchCollider = c;
        colliderType = EColliderType::Circle;
    } else if (auto* b = object.GetComponent<engine::BoxCollider2D>()) {
        touchCollider = b;
        colliderType = EColliderType::Box;
    } else if (auto* p = object.GetComponent<engine::PolygonCollider2D>()) {
        touchCollider = p;
        colliderType = EColliderType::Polygon;
    } else {
        touchCollider = &object.AddComponent<engine::CircleCollider2D>();
        colliderType = EColliderType::Circle;
    }
}

}  // namespace Norvu::Module::Input
