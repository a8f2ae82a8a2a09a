/*
 * Draws a small triangle mesh offscreen and checks that its pixels and its bounds follow edits
 * made between frames. Renderers hold a shared mesh, so a test changes vertices through GetMesh
 * and simply draws again, with no call to announce the change. Bounds matter as much as pixels
 * here, because the camera uses them to decide what to draw. The last test leaves pixels aside and
 * inspects the submitted indices, to show that broken triangles are dropped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;
using engine::Vec2;
using engine::Vec3;

constexpr Rgba8 kGreen{0, 200, 0, 255};
constexpr Rgba8 kMagenta{220, 0, 220, 255};

// A square of four triangles meeting at a fifth, movable centre vertex.
std::shared_ptr<engine::Mesh> Fan() {
    auto mesh = std::make_shared<engine::Mesh>();
    const std::vector<Vec3> vertices{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {0, 0, 0}};
    // Top, right, left and bottom triangle in turn. Vertex 4 belongs to all four, so moving it
    // reshapes the whole square.
    const std::vector<uint32_t> triangles{0, 1, 4, 4, 1, 2, 0, 4, 3, 3, 4, 2};
    const std::vector<Vec2> uvs{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    mesh->SetUvs(uvs);
    return mesh;
}

// Places meshes that are each given their own Fan(), so moving a vertex in one leaves the others
// alone.
class MeshRender : public RenderFixture {
protected:
    engine::MeshRenderer& AddMesh(Vec2 at, float scale = 1) {
        engine::Object& object = engine_->CreateObject("mesh");
        object.SetPosition({at.x, at.y, 0});
        object.SetLocalScale({scale, scale, 1});
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(Fan());
        renderer.SetTexture(SolidTexture(kGreen));
        return renderer;
    }
};

TEST_F(MeshRender, DrawsWhereItsVerticesAreUnderTheTransform) {
    // Scaled by 1.5 around (2, 0), the square spans x 0.5..3.5, y -1.5..1.5. The corner sample at
    // 3.3 is inside, 3.7 is outside.
    AddMesh({2, 0}, 1.5f);
    Draw();
    EXPECT_TRUE(Near(At({2, 0}), kGreen)) << "centre";
    EXPECT_TRUE(Near(At({3.3f, 1.3f}), kGreen)) << "scaled corner";
    EXPECT_TRUE(Near(At({3.7f, 0}), kBackground)) << "beyond the scaled edge";
    EXPECT_TRUE(Near(At({-2, 0}), kBackground)) << "nothing at the origin's mirror";
}

TEST_F(MeshRender, MovedVertexRedrawsAndGrowsTheBounds) {
    auto& renderer = AddMesh({0, 0});
    Draw();
    ASSERT_TRUE(Near(At({0, 2.5f}), kBackground)) << "above the square at rest";
    // Pulls the centre up past the top edge, which was at y = 1. The triangles stretch into a
    // spike ending at y = 3 and still cover the square between them.
    renderer.GetMesh()->SetVertex(4, {0, 3, 0});
    Draw();
    EXPECT_TRUE(Near(At({0, 2.5f}), kGreen)) << "drawn out to the moved vertex";
    EXPECT_TRUE(Near(At({0.9f, 0.9f}), kGreen)) << "the square itself still covered";
    EXPECT_FLOAT_EQ(renderer.GetMesh()->Bounds().YMax(), 3);
    // The object sits at the origin with scale 1, so world bounds equal the mesh's own.
    EXPECT_FLOAT_EQ(renderer.WorldBounds().YMax(), 3);
    renderer.GetMesh()->SetVertex(4, {0, 0, 0});
    Draw();
    EXPECT_TRUE(Near(At({0, 2.5f}), kBackground)) << "moved back: nothing left of the old shape";
    // The bounds must shrink again too: growing them to fit new points is not enough, they have to
    // be worked out from the current vertices.
    EXPECT_FLOAT_EQ(renderer.WorldBounds().YMax(), 1);

    // The camera culls by the bounds: a vertex pulled into view from an off-screen mesh
    // must make it drawn.
    auto& far = AddMesh({4, 8});
    // At rest this mesh spans y 7..9, far above the view's top edge at 3.6. Local -9 puts the
    // vertex at world y = 8 - 9 = -1, so stale bounds would cull the mesh and leave the sample
    // empty.
    far.GetMesh()->SetVertex(4, {0, -9, 0});
    Draw();
    EXPECT_TRUE(Near(At({4, -0.5f}), kGreen)) << "off-screen mesh drawn through its moved vertex";
}

TEST_F(MeshRender, SwappedTextureAndMaterialShowNextFrame) {
    auto& renderer = AddMesh({0, 0});
    Draw();
    ASSERT_TRUE(Near(At({0.5f, 0}), kGreen));
    renderer.SetTexture(SolidTexture(kMagenta));
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 0}), kMagenta)) << "texture swapped";
    renderer.SetMaterial(engine::Material::Create(engine::Shading::Grey));
    Draw();
    // The green term is left out because this colour has no green: 65.8 + 25.1 + 0.5 casts to 91.
    const auto lum = static_cast<uint8_t>(0.299f * 220 + 0.114f * 220 + 0.5f);
    EXPECT_TRUE(Near(At({0.5f, 0}), {lum, lum, lum, 255})) << "material swapped";
    renderer.SetTexture(nullptr);
    renderer.SetMaterial(nullptr);
    renderer.SetColor({1, 0, 0, 1});
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 0}), {255, 0, 0, 255})) << "plain colour without a texture";
}

TEST_F(MeshRender, BadIndicesAreDroppedNotRead) {
    engine::Mesh mesh;
    const std::vector<Vec3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.SetVertices(vertices);
    // There are three vertices, so index 7 does not exist. Had it been stored, XMax would be 50.
    mesh.SetVertex(7, {50, 50, 0});
    EXPECT_FLOAT_EQ(mesh.Bounds().XMax(), 1) << "out-of-range vertex ignored";
    auto& renderer = engine_->CreateObject("o").AddComponent<engine::MeshRenderer>();
    auto shared = std::make_shared<engine::Mesh>(mesh);
    // Read in threes: 0, 1, 9 names a vertex that does not exist, 0, 1, 2 is good, and the last 0
    // is left without partners.
    const std::vector<uint32_t> triangles{0, 1, 9, 0, 1, 2, 0};
    shared->SetTriangles(triangles);
    renderer.SetMesh(shared);
    engine::DrawList list;
    // Submitting straight to an empty list lets the indices be counted without a display or a
    // frame.
    renderer.Submit(list);
    ASSERT_EQ(list.Indices().size(), 3u) << "one good triangle, the bad and the partial one dropped";
}

}  // namespace
}  // namespace lumeko::testing
