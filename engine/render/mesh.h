#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/rect.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

/// Triangles built at run time: vertices in the owner's local space, triangles as index
/// triples, one texture coordinate per vertex ((0, 0) = top-left of the texture, v down).
/// Bounds follow every vertex change.
class Mesh {
public:
    void SetVertices(std::span<const Vec3> vertices);
    /// Out of range: ignored.
    void SetVertex(int index, Vec3 vertex);
    /// Indices past the vertex count drop their triangle when drawn; a trailing partial
    /// triple is ignored.
    void SetTriangles(std::span<const uint32_t> indices) {
        triangles_.assign(indices.begin(), indices.end());
    }
    /// Fewer coordinates than vertices: the missing ones are (0, 0).
    void SetUvs(std::span<const Vec2> uvs) { uvs_.assign(uvs.begin(), uvs.end()); }

    const std::vector<Vec3>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Triangles() const { return triangles_; }
    const std::vector<Vec2>& Uvs() const { return uvs_; }
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    /// Local bounds of the vertices (x, y); empty mesh: a zero rectangle at the origin.
    Rect Bounds() const { return bounds_; }

private:
    void RecalculateBounds();

    std::vector<Vec3> vertices_;
    std::vector<uint32_t> triangles_;
    std::vector<Vec2> uvs_;
    Rect bounds_{};
};

/// Draws a shared Mesh under its object's transform with a texture (null: plain colour), a
/// colour and the renderer's material, each swappable any frame.
class MeshRenderer : public Renderer {
public:
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    Rect WorldBounds() const override;
    void Submit(DrawList& list) const override;
    std::unique_ptr<Component> CloneFor(Object&) const override {
        return std::make_unique<MeshRenderer>(*this);
    }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Texture> texture_;
    Color color_ = Color::White();
    mutable std::vector<Vertex> scratchVertices_;
    mutable std::vector<uint32_t> scratchIndices_;
};

}  // namespace engine
