#pragma once

#include <vector>

namespace engine {
class Camera;
class Engine;
class Light2D;
class Object;
class Renderer;
class SpriteMask;
}  // namespace engine

namespace engine::detail {

/// Everything one frame draws, gathered in a single hierarchy walk (active scene, then the
/// persistent one; depth-first, parents before children). Storage is kept between frames.
class FrameScene {
public:
    void Gather(Engine& engine);

    /// Renderers this camera draws, back to front.
    void DrawOrder(const Camera& camera, std::vector<Renderer*>& out) const;
    /// Masks this camera sees.
    void Masks(const Camera& camera, std::vector<SpriteMask*>& out) const;
    /// Cameras by depth, equal depth in hierarchy order.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    /// The first enabled light, or null.
    Light2D* Light() const { return light_; }

private:
    struct Item {
        Renderer* renderer;
        int hierarchy;
    };
    void Visit(Object& object);

    std::vector<Item> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteMask*> masks_;
    Light2D* light_ = nullptr;
    int counter_ = 0;
    mutable std::vector<Item> scratch_;
};

}  // namespace engine::detail
