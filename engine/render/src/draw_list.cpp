/*
 * Collects geometry in shared vertex and index arrays and cuts the indices into batches with one
 * texture, material and mask setting. An add call first notes the vertex count as its base, then
 * calls BatchFor, and only then appends indices, since BatchFor takes a new batch's start from the
 * current index count.
 */
#include "engine/render/draw_list.h"

namespace engine {

DrawBatch& DrawList::BatchFor(const Texture* texture, uint32_t addedIndices) {
    if (!batches_.empty()) {
        DrawBatch& last = batches_.back();
        // Only the last batch may grow, which keeps back-to-front order: textures A, B, A make
        // three batches.
        if (last.texture == texture && last.material == material_ && last.mask == mask_) {
            last.indexCount += addedIndices;
            return last;
        }
    }
    const auto first = static_cast<uint32_t>(indices_.size());
    return batches_.emplace_back(DrawBatch{texture, material_, mask_, first, addedIndices});
}

void DrawList::AddQuad(const Texture* texture, const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    BatchFor(texture, 6);
    vertices_.insert(vertices_.end(), {a, b, c, d});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices) {
    const size_t whole = indices.size() - indices.size() % 3;
    if (whole == 0) return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    BatchFor(texture, static_cast<uint32_t>(whole));
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const auto count = static_cast<uint32_t>(vertices.size());
    // A bad index becomes the call's first vertex; it is replaced, not skipped, because BatchFor
    // has already counted it.
    for (size_t i = 0; i < whole; ++i) indices_.push_back(base + (indices[i] < count ? indices[i] : 0));
}

void DrawList::AddTriangleStrip(const Texture* texture, std::span<const Vertex> vertices) {
    if (vertices.size() < 3) return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    const auto triangles = static_cast<uint32_t>(vertices.size() - 2);
    BatchFor(texture, triangles * 3);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (uint32_t i = 0; i < triangles; ++i) indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // Material and mask are reset too, so set them after clearing.
    material_ = nullptr;
    mask_ = MaskInteraction::None;
}

}  // namespace engine
