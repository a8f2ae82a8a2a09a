#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/rect.h"

namespace engine {

enum class CameraClear {
    SolidColor,  ///< fills its viewport with the background colour first
    Nothing,     ///< draws over what earlier cameras drew
};

/// Orthographic 2D camera looking along +z from its object's position (rotation about z is
/// honoured). Screen coordinates are pixels of the render target with the origin at the
/// bottom-left, y up; viewport coordinates are 0..1 over the camera's viewport rectangle.
/// Cameras draw in increasing depth; the screen outside every viewport stays black.
class Camera : public Component {
public:
    /// Half the visible height in world units (the game uses 3.6).
    float OrthographicSize() const { return orthographicSize_; }
    /// Non-positive sizes are refused.
    void SetOrthographicSize(float halfHeight) { if (halfHeight > 0) orthographicSize_ = halfHeight; }
    /// Normalised rectangle of the render target this camera draws into (default all of it).
    Rect Viewport() const { return viewport_; }
    void SetViewport(Rect normalised) { viewport_ = normalised; }
    Color Background() const { return background_; }
    void SetBackground(Color color) { background_ = color; }
    CameraClear ClearFlags() const { return clear_; }
    void SetClearFlags(CameraClear clear) { clear_ = clear; }
    /// Lower depth draws first.
    int Depth() const { return depth_; }
    void SetDepth(int depth) { depth_ = depth; }
    /// Bit i set: objects on layer i are drawn (default all).
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }

    /// Pixel size of the render target (the render system's; without one 1280 x 720).
    Vec2 TargetSize() const;
    /// The viewport in pixels, clipped to the target (may be empty).
    Rect PixelRect() const;
    /// Width over height of the pixel rectangle (1 when it is empty).
    float Aspect() const;
    /// Visible world rectangle, ignoring the camera's rotation.
    Rect WorldRect() const;

    /// Screen pixel to world; the result's z is the camera's z plus `screen.z`.
    Vec3 ScreenToWorld(Vec3 screen) const;
    /// World to screen pixel; the result's z is the point's distance in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    /// Viewport (0..1) to world; z as ScreenToWorld.
    Vec3 ViewportToWorld(Vec3 viewport) const;
    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 ScreenToViewport(Vec3 screen) const;
    Vec3 ViewportToScreen(Vec3 viewport) const;

    /// World to clip space (for the drawing backend).
    Mat4 ViewProjection() const;

    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Camera>(*this); }

private:
    Vec2 ViewOffset(Vec2 worldDelta, bool toView) const;

    float orthographicSize_ = 3.6f;
    Rect viewport_{0, 0, 1, 1};
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clear_ = CameraClear::SolidColor;
    int depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
};

}  // namespace engine
