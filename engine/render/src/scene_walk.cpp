/*
 * Walks the active and persistent scenes once, sorts live components into lists of renderers,
 * cameras and masks plus one light, then answers each camera's questions from those lists. Gather
 * must run first: DrawOrder and Masks look at nothing but what it stored, as raw pointers that are
 * good only while the components exist. Both filter by layer and by overlap with the camera's
 * world rectangle. The free functions at the end make a fresh scene walk per call, so they see
 * current state at the cost of a full traversal.
 */
#include "engine/render/src/scene_walk.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mask.h"

namespace engine::detail {
namespace {

bool Live(const Component& c) { return c.Enabled() && !c.IsDestroyed() && c.IsActiveAndEnabled(); }

// A layer outside 0 to 31 has no bit in the mask and is seen by every camera; testing the range
// first also keeps the shift defined. Layer 3 with mask 8 gives 8 >> 3 & 1 = 1, so it is seen.
bool SeenBy(const Camera& camera, const Object& object) {
    const int layer = object.Layer();
    return layer < 0 || layer > 31 || (camera.CullingMask() >> layer & 1u) != 0;
}

// The camera's visible world area, grown to hold its rotated view.
Rect CameraBounds(const Camera& camera) {
    // Starts inside out, so the first corner replaces both limits.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are needed because under rotation any of them can be the extreme one.
    for (Vec3 v : {Vec3{0, 0}, Vec3{1, 0}, Vec3{0, 1}, Vec3{1, 1}}) {
        const Vec3 p = camera.ViewportToWorld(v);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool Overlaps(const Rect& view, const Rect& bounds) {
    // Touching edges count, so a zero-width line on the border is not dropped.
    return bounds.x <= view.XMax() && view.x <= bounds.XMax() && bounds.y <= view.YMax() && view.y <= bounds.YMax();
}

}  // namespace

void FrameScene::Gather(Engine& engine) {
    renderers_.clear();
    cameras_.clear();
    masks_.clear();
    light_ = nullptr;
    // Restarts the walk numbers that DrawOrder uses to break ties.
    counter_ = 0;
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (int i = 0; i < scene->RootCount(); ++i) Visit(*scene->Root(i));
    // The sort must be stable: cameras of equal depth keep the order of the walk.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

void FrameScene::Visit(Object& object) {
    // Testing the object's own flag is enough, since an inactive parent returns here before its
    // children are reached.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (!Live(*c)) continue;
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            if (r->Visible()) renderers_.push_back({r, counter_++});
        } else if (auto* cam = dynamic_cast<Camera*>(c)) {
            cameras_.push_back(cam);
        } else if (auto* mask = dynamic_cast<SpriteMask*>(c)) {
            masks_.push_back(mask);
        } else if (auto* light = dynamic_cast<Light2D*>(c)) {
            if (light_ == nullptr) light_ = light;
        }
    }
    // Children come after the object's own components, so they get higher numbers and draw over
    // their parent when layer and order are equal.
    for (int i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i));
}

void FrameScene::DrawOrder(const Camera& camera, std::vector<Renderer*>& out) const {
    const Rect view = CameraBounds(camera);
    // The shared scratch list saves an allocation per camera, but makes this const method unfit
    // for concurrent calls on one scene.
    scratch_.clear();
    for (const Item& item : renderers_)
        if (SeenBy(camera, item.renderer->Owner()) && Overlaps(view, item.renderer->WorldBounds())) scratch_.push_back(item);
    // Layer decides first, then order, then walk number. Walk numbers are unique within a frame,
    // so no two items tie and an unstable sort still gives the same result every time.
    std::sort(scratch_.begin(), scratch_.end(), [](const Item& a, const Item& b) {
        if (a.renderer->SortingLayer() != b.renderer->SortingLayer())
            return a.renderer->SortingLayer() < b.renderer->SortingLayer();
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        return a.hierarchy < b.hierarchy;
    });
    out.clear();
    for (const Item& item : scratch_) out.push_back(item.renderer);
}

void FrameScene::Masks(const Camera& camera, std::vector<SpriteMask*>& out) const {
    const Rect view = CameraBounds(camera);
    out.clear();
    for (SpriteMask* mask : masks_)
        if (SeenBy(camera, mask->Owner()) && Overlaps(view, mask->WorldBounds())) out.push_back(mask);
}

}  // namespace engine::detail

namespace engine {

void CollectDrawOrder(Engine& engine, const Camera& camera, std::vector<Renderer*>& out) {
    detail::FrameScene scene;
    scene.Gather(engine);
    scene.DrawOrder(camera, out);
}

void CollectCameras(Engine& engine, std::vector<Camera*>& out) {
    detail::FrameScene scene;
    scene.Gather(engine);
    out = scene.Cameras();
}

}  // namespace engine
