#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace engine {

class Material;
class Texture;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

/// One corner of a triangle: world position, texture coordinate ((0, 0) = top-left of the
/// texture, v grows downwards) and a straight-alpha colour multiplied with the texture.
struct Vertex {
    Vec2 position;
    Vec2 uv;
    Rgba8 color{255, 255, 255, 255};
};

/// A run of triangles sharing texture, material and mask state: one draw call.
struct DrawBatch {
    const Texture* texture = nullptr;    ///< null: plain white
    const Material* material = nullptr;  ///< null: the default material
    MaskInteraction mask = MaskInteraction::None;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// World-space triangles for one camera, in draw order (back to front). Renderers append to
/// it from Submit; the render system sets the material and mask state of each renderer before
/// its Submit. Consecutive triangles with equal state merge into one batch. Storage is kept
/// between frames, so a steady frame allocates nothing.
class DrawList {
public:
    /// Quad a-b-c-d (either winding) drawn as triangles a-b-c and a-c-d.
    void AddQuad(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    /// Triangles by indices into `vertices` (indices relative to the span).
    void AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
    /// Strip: triangles (0 1 2), (1 2 3), ...; fewer than three vertices add nothing.
    void AddTriangleStrip(const Texture* texture, std::span<const Vertex> vertices);

    /// State for what is added next (called by the render system).
    void SetState(const Material* material, MaskInteraction mask) {
        material_ = material;
        mask_ = mask;
    }
    /// Empties the list, keeping its storage.
    void Clear();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }

private:
    DrawBatch& BatchFor(const Texture* texture, uint32_t addedIndices);

    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawBatch> batches_;
    const Material* material_ = nullptr;
    MaskInteraction mask_ = MaskInteraction::None;
};

}  // namespace engine
