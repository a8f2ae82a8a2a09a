/*
 * Holds mesh vertices with their local bounds and draws them as indexed triangles. Both vertex
 * setters refresh the bounds, which WorldBounds then transforms by the owner's matrix. Submit
 * converts vertices to world space and passes on the triangles whose indices are valid.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/src/geometry.h"

namespace engine {

void Mesh::SetVertices(std::span<const Vec3> vertices) {
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
}

void Mesh::SetVertex(int index, Vec3 vertex) {
    if (index < 0 || index >= VertexCount())
        return;
    vertices_[static_cast<size_t>(index)] = vertex;
    // Every call rescans all vertices, because moving one inward can shrink the box; use
    // SetVertices to change many.
    RecalculateBounds();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it. Depth is ignored.
    Vec2 lo = vertices_.front().XY();
    Vec2 hi = lo;
    for (const Vec3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    bounds_ = Rect::MinMax(lo, hi);
}

Rect MeshRenderer::WorldBounds() const {
    if (!mesh_ || mesh_->VertexCount() == 0)
        return {};
    return detail::TransformBounds(Owner().LocalToWorld(), mesh_->Bounds());
}

void MeshRenderer::Submit(DrawList& list) const {
    if (!mesh_)
        return;
    const Mat4 toWorld = Owner().LocalToWorld();
    const Rgba8 color = ToRgba8(color_);
    const auto& vertices = mesh_->Vertices();
    const auto& uvs = mesh_->Uvs();
    scratchVertices_.clear();
    for (size_t i = 0; i < vertices.size(); ++i)
        scratchVertices_.push_back(
            {toWorld.MultiplyPoint(vertices[i]).XY(), i < uvs.size() ? uvs[i] : Vec2{}, color});
    // A triangle naming a missing vertex is dropped rather than read out of range.
    scratchIndices_.clear();
    const auto& triangles = mesh_->Triangles();
    const uint32_t count = static_cast<uint32_t>(vertices.size());
    // Leftover indices that do not fill a triangle are skipped: with 7 indices, t takes 0 and 3.
    // Adding to t, not subtracting from the size, avoids unsigned wraparound on an empty list.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        if (triangles[t] >= count || triangles[t + 1] >= count || triangles[t + 2] >= count)
            continue;
        scratchIndices_.insert(scratchIndices_.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
    }
    if (scratchIndices_.empty())
        return;
    list.AddTriangles(texture_.get(), scratchVertices_, scratchIndices_);
}

}  // namespace engine
