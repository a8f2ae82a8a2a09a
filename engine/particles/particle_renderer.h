#pragma once

#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class ParticleSystem;

/// Draws the ParticleSystem of the same object: one camera-facing square per particle, of the
/// particle's size and colour (times `color`), oldest first. Sorting order, sorting layer,
/// masks and material are the Renderer's, as for sprites.
class ParticleRenderer : public Renderer {
public:
    ParticleRenderer() = default;

    /// Null: a soft round dot made once and shared.
    std::shared_ptr<Texture> texture;
    /// Multiplies every particle's colour.
    Color color = Color::White();

    /// The soft round dot used when no texture is set.
    static const std::shared_ptr<Texture>& DefaultDot();

    /// Covers every live particle (empty when there is none).
    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<ParticleRenderer>(*this); }
};

}  // namespace engine
