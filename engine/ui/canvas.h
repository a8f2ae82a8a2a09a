#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace engine {

class Camera;
class RectTransform;

enum class CanvasMode {
    ScreenOverlay,  ///< drawn above every camera by the UI camera, in screen pixels
    ScreenCamera,   ///< placed in front of a camera, filling its view, drawn by that camera
};

/// Root of a UI tree. Each late frame it fits its rectangle to the screen (through the scaler
/// on the same object), lays out every element below and gives their graphics its sorting
/// order. Canvases with a higher sorting order draw and hit above lower ones; among elements
/// of one canvas, later siblings draw and hit above earlier ones.
class Canvas : public Component {
public:
    CanvasMode Mode() const { return mode_; }
    void SetMode(CanvasMode mode) { mode_ = mode; }
    /// ScreenCamera: the camera the canvas faces (empty: behaves as an overlay).
    Camera* GetCamera() const { return camera_.Get(); }
    void SetCamera(Camera* camera) { camera_ = camera; }
    /// ScreenCamera: world distance in front of the camera.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Canvas units per screen pixel inverse: screen pixels per canvas unit (1 without a scaler).
    float ScaleFactor() const { return scaleFactor_; }
    /// Fits, lays out and sorts now (what every late frame does).
    void ForceUpdate();
    /// Screen pixel (origin bottom-left, y up) to world, through this canvas's camera.
    Vec3 ScreenToWorld(Vec2 screenPx) const;
    /// World to screen pixel.
    Vec2 WorldToScreen(Vec3 world) const;
    /// Pixel size of the screen the canvas fits.
    Vec2 ScreenSize() const;
    /// True for overlays and for camera canvases without a camera.
    bool IsOverlay() const { return mode_ == CanvasMode::ScreenOverlay || !camera_; }

    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Canvas>(*this); }

protected:
    void OnLateFrame() override { ForceUpdate(); }

private:
    CanvasMode mode_ = CanvasMode::ScreenOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 10;
    int sortingOrder_ = 0;
    float scaleFactor_ = 1;
};

/// Maps the reference resolution to the screen: the scale is the width ratio at match 0, the
/// height ratio at match 1 and their geometric blend between.
class CanvasScaler : public Component {
public:
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 px) { if (px.x > 0 && px.y > 0) reference_ = px; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = match < 0 ? 0 : (match > 1 ? 1 : match); }
    /// Screen pixels per canvas unit for a screen of that pixel size.
    float ScaleFor(Vec2 screenPx) const;

    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<CanvasScaler>(*this); }

private:
    Vec2 reference_{1280, 720};
    float match_ = 0;
};

/// Fades a subtree (alphas multiply down the tree) and can switch off its interaction and hits.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

    /// Product of the enabled groups' alphas from `object` up to its canvas.
    static float AlphaOf(const Object& object);
    /// False when an enabled group above says no.
    static bool InteractableOf(const Object& object);
    static bool BlocksRaycastsOf(const Object& object);

    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<CanvasGroup>(*this); }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

/// Clips the graphics below it to its rectangle (drawing and hits); used by scroll views.
class RectMask : public Component {
public:
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<RectMask>(*this); }
};

/// World rectangle every enabled RectMask above `object` leaves visible; Infinite without one.
/// `empty` is set when the masks leave nothing.
struct ClipRect {
    float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;
    bool clipped = false;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1; }
};
ClipRect ClipRectOf(const Object& object);

/// Lays out and sorts every active canvas of the loaded scenes now.
void UpdateCanvases(Engine& engine);

}  // namespace engine
