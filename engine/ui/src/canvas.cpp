/*
 * Turns canvases into laid-out, positioned objects that a camera can draw, and answers the
 * questions graphics ask of their ancestors: combined alpha, interactability, raycast blocking and
 * clipping. An update collects the active canvases, sizes each root in canvas units, lays out its
 * subtree, then scales it into the world and hands its sorting order to the graphics below.
 * Overlay canvases share one camera, kept as an engine service, that looks at a region starting at
 * kOverlayOrigin where one world unit is one screen pixel. Other canvases are fitted to their own
 * camera's view instead.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/src/ui_space.h"

namespace engine {
namespace {

// Walks the subtree depth first. The layer is written only for overlays, because the overlay
// camera's culling mask shows kUiLayer alone; in other canvases objects keep the layer they have.
void SyncGraphics(Object& object, int sortingOrder, bool overlay) {
    if (overlay) object.SetLayer(ui_detail::kUiLayer);
    for (Graphic* g : object.GetComponents<Graphic>()) g->SetSortingOrder(sortingOrder);
    for (int i = 0; i < object.ChildCount(); ++i) {
        Object* child = object.Child(i);
        // A nested canvas sorts its own subtree.
        if (child->GetComponent<Canvas>() != nullptr) continue;
        SyncGraphics(*child, sortingOrder, overlay);
    }
}

// An inactive object hides its whole subtree from the search. A disabled canvas does not: the walk
// continues into its children, so an enabled canvas below it is still collected.
void CollectCanvases(Object& object, std::vector<Canvas*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled()) {
        out.push_back(canvas);
        return;  // canvases below a canvas are not supported as separate roots
    }
    for (int i = 0; i < object.ChildCount(); ++i) CollectCanvases(*object.Child(i), out);
}

}  // namespace

namespace ui_detail {

Vec2 ScreenPixels(Engine& engine) {
    if (auto* render = engine.FindService<RenderSystem>())
        return {static_cast<float>(render->Width()), static_cast<float>(render->Height())};
    // Without a render service a fixed size keeps the layout arithmetic working on non-zero
    // dimensions.
    return {1280, 720};
}

// The overlay camera lives in the scene that survives loads; made when an overlay first needs it.
struct OverlayCamera {
    Ref<Camera> camera;
};

Camera& EnsureOverlayCamera(Engine& engine) {
    auto* holder = engine.FindService<OverlayCamera>();
    if (holder == nullptr) holder = &engine.SetService(std::make_unique<OverlayCamera>());
    // The reference is tested as well as the holder, so a camera that has been destroyed is made
    // again.
    if (!holder->camera) {
        Object& object = engine.PersistentScene().CreateObject("UI Camera");
        auto& camera = object.AddComponent<Camera>();
        // Clearing nothing keeps what earlier cameras drew visible beneath the overlay.
        camera.SetClearFlags(CameraClear::Nothing);
        camera.SetDepth(kOverlayCameraDepth);
        camera.SetCullingMask(1u << kUiLayer);
        holder->camera = &camera;
    }
    // Size and position are refreshed on every call, which follows window resizes. For a 1280x720
    // screen the half height is 360 and the camera sits 640 right of and 360 above the origin, so
    // the origin maps to the lower-left pixel.
    Camera& camera = *holder->camera;
    const Vec2 screen = ScreenPixels(engine);
    camera.SetOrthographicSize(screen.y * 0.5f);
    camera.Owner().SetPosition({kOverlayOrigin.x + screen.x * 0.5f, kOverlayOrigin.y + screen.y * 0.5f, -10});
    return camera;
}

void CollectActiveCanvases(Engine& engine, std::vector<Canvas*>& out) {
    out.clear();
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (int i = 0; i < scene->RootCount(); ++i) CollectCanvases(*scene->Root(i), out);
}

}  // namespace ui_detail

// Blends the two ratios in log space, so doubling one axis and halving the other cancel out at a
// match of 0.5. With a 1000x500 reference and a 2000x500 screen the logs are 1 and 0; a match of
// 0.5 gives 2^0.5, about 1.41.
float CanvasScaler::ScaleFor(Vec2 screenPx) const {
    const float w = std::log2(screenPx.x / reference_.x);
    const float h = std::log2(screenPx.y / reference_.y);
    return std::exp2(Lerp(w, h, match_));
}

Vec2 Canvas::ScreenSize() const {
    if (!IsOverlay()) {
        const Rect px = camera_->PixelRect();
        return {px.width, px.height};
    }
    return ui_detail::ScreenPixels(GetEngine());
}

void Canvas::ForceUpdate() {
    auto* root = Owner().GetComponent<RectTransform>();
    if (root == nullptr) root = &Owner().AddComponent<RectTransform>();
    const Vec2 screen = ScreenSize();
    const auto* scaler = Owner().GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFor(screen) : 1.0f;
    // The negated test also catches NaN, which a plain "<= 0" would let through. A zero-sized
    // screen can produce such factors, and the next line divides by this one.
    if (!(scaleFactor_ > 0)) scaleFactor_ = 1;
    root->SetFixed({0.5f, 0.5f}, screen / scaleFactor_, {}, {0.5f, 0.5f});
    // Layout writes the root's local position, so it has to run before the placement below, which
    // overwrites that position.
    LayoutSubtree(*root, Rect{});
    if (IsOverlay()) {
        ui_detail::EnsureOverlayCamera(GetEngine());
        Owner().SetPosition({ui_detail::kOverlayOrigin.x + screen.x * 0.5f, ui_detail::kOverlayOrigin.y + screen.y * 0.5f, 0});
        Owner().SetRotation(Quat::Identity());
        Owner().SetLocalScale({scaleFactor_, scaleFactor_, 1});
    } else {
        const Object& cam = camera_->Owner();
        // The maximum avoids dividing by a zero pixel height. A view 10 world units high over 1000
        // pixels gives 0.01 per pixel; at a scale factor of 2, one canvas unit becomes 0.02 world
        // units.
        const float worldPerPixel = camera_->WorldRect().height / std::max(1.0f, screen.y);
        const float s = worldPerPixel * scaleFactor_;
        Owner().SetPosition(cam.Position() + Vec3{0, 0, planeDistance_});
        Owner().SetRotation(cam.Rotation());
        Owner().SetLocalScale({s, s, 1});
    }
    SyncGraphics(Owner(), sortingOrder_, IsOverlay());
}

// In an overlay a pixel is a world unit, so the conversion is only a shift by the origin;
// WorldToScreen undoes it.
Vec3 Canvas::ScreenToWorld(Vec2 screenPx) const {
    if (IsOverlay()) return {ui_detail::kOverlayOrigin.x + screenPx.x, ui_detail::kOverlayOrigin.y + screenPx.y, 0};
    return camera_->ScreenToWorld(Vec3(screenPx));
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    if (IsOverlay()) return {world.x - ui_detail::kOverlayOrigin.x, world.y - ui_detail::kOverlayOrigin.y};
    return camera_->WorldToScreen(world).XY();
}

// The object's own groups count as well as its ancestors', and disabled groups are skipped. Two
// nested groups at 0.5 give 0.25.
float CanvasGroup::AlphaOf(const Object& object) {
    float alpha = 1;
    for (const Object* o = &object; o != nullptr; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled()) alpha *= g->alpha_;
    return alpha;
}

bool CanvasGroup::InteractableOf(const Object& object) {
    for (const Object* o = &object; o != nullptr; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->interactable_) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsOf(const Object& object) {
    for (const Object* o = &object; o != nullptr; o = o->Parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled() && !g->blocksRaycasts_) return false;
    return true;
}

// Intersects the enabled masks above the object. The walk starts at the parent, so a mask does not
// clip graphics on its own object. Spans of 0..100 and 50..200 leave 50..100; masks that do not
// overlap leave a maximum below its minimum, which callers must take as empty.
ClipRect ClipRectOf(const Object& object) {
    ClipRect clip;
    for (const Object* o = object.Parent(); o != nullptr; o = o->Parent()) {
        const auto* mask = o->GetComponent<RectMask>();
        const auto* rt = o->GetComponent<RectTransform>();
        if (mask == nullptr || rt == nullptr || !mask->Enabled()) continue;
        const Rect r = rt->WorldRect();
        clip.x0 = std::max(clip.x0, r.x);
        clip.y0 = std::max(clip.y0, r.y);
        clip.x1 = std::min(clip.x1, r.XMax());
        clip.y1 = std::min(clip.y1, r.YMax());
        clip.clipped = true;
    }
    return clip;
}

void UpdateCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    ui_detail::CollectActiveCanvases(engine, canvases);
    for (Canvas* canvas : canvases) canvas->ForceUpdate();
}

}  // namespace engine
