/*
 * Draws the particles of the ParticleSystem on the same object as one textured quad each, and
 * measures the world box around them. Sizes and colours are read as the system last stored them,
 * and the renderer's own colour tints them. Without a texture it falls back to a generated soft
 * white dot, so the tint alone decides the colour.
 */
#include "engine/particles/particle_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/particles/particle_system.h"

namespace engine {

namespace {

constexpr int kDotPixels = 64;

Image SoftDot() {
    Image image(kDotPixels, kDotPixels);
    const float centre = (kDotPixels - 1) * 0.5f;
    for (int y = 0; y < kDotPixels; ++y) {
        for (int x = 0; x < kDotPixels; ++x) {
            // Pixel offsets reach 31.5 and are divided by 32, so the middle of each side lies at
            // 0.98, just inside the rim, and the corners fall outside it and become transparent.
            const float dx = (x - centre) / (centre + 0.5f);
            const float dy = (y - centre) / (centre + 0.5f);
            const float d = std::sqrt(dx * dx + dy * dy);
            // Smooth falloff to the rim, so overlapping particles blend without hard edges.
            const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            const float alpha = t * t * (3 - 2 * t);
            image.At(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255))};
        }
    }
    return image;
}

}  // namespace

const std::shared_ptr<Texture>& ParticleRenderer::DefaultDot() {
    // Built on the first call and then shared by later ones.
    static const std::shared_ptr<Texture> dot = Texture::Create(SoftDot());
    return dot;
}

Rect ParticleRenderer::WorldBounds() const {
    const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
    if (system == nullptr || system->ParticleCount() == 0) return {};
    // Starts inside out, so the first particle sets both corners; the empty case has already
    // returned.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Particle& p : system->Particles()) {
        const Vec3 at = system->WorldPosition(p);
        const float half = p.size * 0.5f;
        lo = {std::min(lo.x, at.x - half), std::min(lo.y, at.y - half)};
        hi = {std::max(hi.x, at.x + half), std::max(hi.y, at.y + half)};
    }
    return Rect::MinMax(lo, hi);
}

void ParticleRenderer::Submit(DrawList& list) const {
    const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
    if (system == nullptr) return;
    const Texture* tex = texture != nullptr ? texture.get() : DefaultDot().get();
    // The transform once per draw, not once per particle (it walks the hierarchy).
    const bool local = system->simulationSpace == SimulationSpace::Local;
    const Vec3 origin = local ? Owner().Position() : Vec3{};
    const Quat rotation = local ? Owner().Rotation() : Quat{};
    for (const Particle& p : system->Particles()) {
        const Color c{p.color.r * color.r, p.color.g * color.g, p.color.b * color.b, p.color.a * color.a};
        if (c.a <= 0 || p.size <= 0) continue;
        // Only the centre turns with the object; the quad itself stays aligned to the world axes.
        const Vec2 at = (local ? origin + rotation.Rotate(p.position) : p.position).XY();
        const float h = p.size * 0.5f;
        const Rgba8 rgba = ToRgba8(c);
        list.AddQuad(tex, {{at.x - h, at.y - h}, {0, 1}, rgba}, {{at.x + h, at.y - h}, {1, 1}, rgba},
                     {{at.x + h, at.y + h}, {1, 0}, rgba}, {{at.x - h, at.y + h}, {0, 0}, rgba});
    }
}

}  // namespace engine
