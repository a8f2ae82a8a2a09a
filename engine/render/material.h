#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

/// How a material shades what a renderer submits.
enum class Shading {
    Default,    ///< texture x vertex colour x tint
    Grey,       ///< as Default, then rgb becomes luminance 0.299 r + 0.587 g + 0.114 b; alpha kept
    Lit,        ///< as Default, rgb multiplied by the scene's Light2D intensity (no light: 1)
    Spotlight,  ///< the drawn colour everywhere except a hole cut by the spot mask's alpha
};

/// Shading and its values. Renderers hold materials through std::shared_ptr: one material
/// shared by many renderers changes them all; null means the default material. Renderers that
/// share a material (and texture and mask state) are drawn in one batch.
class Material {
public:
    explicit Material(Shading shading = Shading::Default) : shading_(shading) {}
    static std::shared_ptr<Material> Create(Shading shading) { return std::make_shared<Material>(shading); }

    Shading GetShading() const { return shading_; }
    void SetShading(Shading shading) { shading_ = shading; }
    /// Multiplies everything drawn with this material (default white).
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

    /// Spotlight: the picture whose alpha cuts the hole (null: a soft round hole).
    const std::shared_ptr<Texture>& SpotMask() const { return spotMask_; }
    void SetSpotMask(std::shared_ptr<Texture> mask) { spotMask_ = std::move(mask); }
    /// Spotlight: hole centre in world units.
    Vec2 SpotCenter() const { return spotCenter_; }
    void SetSpotCenter(Vec2 center) { spotCenter_ = center; }
    /// Spotlight: world size (width, height) the mask picture covers.
    Vec2 SpotScale() const { return spotScale_; }
    void SetSpotScale(Vec2 scale) { spotScale_ = scale; }

private:
    Shading shading_;
    Color tint_ = Color::White();
    std::shared_ptr<Texture> spotMask_;
    Vec2 spotCenter_{0, 0};
    Vec2 spotScale_{1, 1};
};

}  // namespace engine
