/*
 * Converts points between screen pixels, viewport fractions and world units, and builds the matrix
 * that draws the same view. PixelRect is the base: its ratio gives Aspect, which with
 * orthographicSize_ sets how much world is seen. ViewOffset adds the camera's turn, one way for
 * reading the world and the other for placing points in it. Nothing is cached, so a resized target
 * or moved owner counts from the next call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace engine {

Vec2 Camera::TargetSize() const {
    if (const auto* system = GetEngine().FindService<RenderSystem>())
        return {static_cast<float>(system->Width()), static_cast<float>(system->Height())};
    return {1280, 720};
}

Rect Camera::PixelRect() const {
    // Rounded the way the backend sets its GL viewport, so conversions match the pixels drawn.
    const Vec2 size = TargetSize();
    const float x0 = std::clamp(std::round(viewport_.x * size.x), 0.0f, size.x);
    const float y0 = std::clamp(std::round(viewport_.y * size.y), 0.0f, size.y);
    // The far edge is rounded by itself, not as a width, so side-by-side viewports meet without a
    // gap: on 1281 pixels, halves end and start at 641.
    const float x1 = std::clamp(std::round(viewport_.XMax() * size.x), x0, size.x);
    const float y1 = std::clamp(std::round(viewport_.YMax() * size.y), y0, size.y);
    return Rect::MinMax({x0, y0}, {x1, y1});
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

// orthographicSize_ is half the height: 5 on a 1280x720 target shows about 17.78 by 10 units.
Rect Camera::WorldRect() const {
    const Vec2 center = Owner().Position().XY();
    const float halfW = orthographicSize_ * Aspect();
    return {center.x - halfW, center.y - orthographicSize_, 2 * halfW, 2 * orthographicSize_};
}

Vec2 Camera::ViewOffset(Vec2 d, bool toView) const {
    // Only the turn about z matters for a 2D camera.
    const Vec3 right = Owner().Rotation().Rotate({1, 0, 0});
    const float len = std::sqrt(right.x * right.x + right.y * right.y);
    const float c = len > 0 ? right.x / len : 1.0f;
    // Only the sign of s separates the two directions. With a quarter turn, (1, 0) goes to (0, 1)
    // in the world, and toView takes it back.
    const float s = len > 0 ? (toView ? -right.y : right.y) / len : 0.0f;
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

Vec3 Camera::ViewportToWorld(Vec3 viewport) const {
    const float halfW = orthographicSize_ * Aspect();
    const Vec2 offset{(viewport.x - 0.5f) * 2 * halfW, (viewport.y - 0.5f) * 2 * orthographicSize_};
    const Vec3 eye = Owner().Position();
    const Vec2 world = eye.XY() + ViewOffset(offset, false);
    return {world.x, world.y, eye.z + viewport.z};
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 eye = Owner().Position();
    const Vec2 local = ViewOffset(world.XY() - eye.XY(), true);
    const float halfW = orthographicSize_ * Aspect();
    return {local.x / (2 * halfW) + 0.5f, local.y / (2 * orthographicSize_) + 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToViewport(Vec3 screen) const {
    const Rect r = PixelRect();
    // An empty rectangle divides by 1, which keeps the result finite.
    const float w = r.width > 0 ? r.width : 1.0f;
    const float h = r.height > 0 ? r.height : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vec3 Camera::ViewportToScreen(Vec3 viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }

Vec3 Camera::WorldToScreen(Vec3 world) const { return ViewportToScreen(WorldToViewport(world)); }

Mat4 Camera::ViewProjection() const {
    const Vec3 eye = Owner().Position();
    const Vec2 ax = ViewOffset({1, 0}, true);  // where the world x axis lands in view space
    const Vec2 ay = ViewOffset({0, 1}, true);
    const Vec2 origin = ViewOffset(-eye.XY(), true);
    const float sx = 1.0f / (orthographicSize_ * Aspect());
    const float sy = 1.0f / orthographicSize_;
    Mat4 m;
    m.m[0] = ax.x * sx;
    m.m[1] = ax.y * sy;
    m.m[4] = ay.x * sx;
    m.m[5] = ay.y * sy;
    m.m[10] = 0;
    // Elements 12 and 13 hold the translation, as GL's column-major order expects.
    m.m[12] = origin.x * sx;
    m.m[13] = origin.y * sy;
    return m;
}

}  // namespace engine
