/*
 * Checks how a draw list turns quads, strips and triangles into one vertex array, one index array
 * and batches that each cover a run of indices. SetState fixes the material and mask for the
 * shapes added after it, and the texture comes with each shape. A new batch starts when one of the
 * three differs from the shape before. Clear empties the list for the next frame but keeps its
 * memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace lumeko::testing {
namespace {

using engine::DrawList;
using engine::MaskInteraction;
using engine::Vertex;

// Copy of the batch fields under test, with an equality operator so that whole lists can be
// compared at once.
struct Batch {
    const engine::Texture* texture;
    const engine::Material* material;
    MaskInteraction mask;
    uint32_t first, count;
    bool operator==(const Batch&) const = default;
};

std::vector<Batch> Batches(const DrawList& list) {
    std::vector<Batch> out;
    for (const auto& b : list.Batches()) out.push_back({b.texture, b.material, b.mask, b.firstIndex, b.indexCount});
    return out;
}

// Position and colour details play no part in batching, so they are left at their defaults.
void Quad(DrawList& list, const engine::Texture* texture) { list.AddQuad(texture, {}, {}, {}, {}); }

TEST(DrawListTest, MergesOnlyConsecutiveEqualState) {
    engine::Texture t1(1, 1), t2(1, 1);
    engine::Material grey(engine::Shading::Grey);
    DrawList list;
    Quad(list, &t1);
    Quad(list, &t1);
    Quad(list, &t2);
    list.SetState(&grey, MaskInteraction::None);
    Quad(list, &t2);
    list.SetState(&grey, MaskInteraction::VisibleInsideMask);
    Quad(list, &t2);
    list.SetState(nullptr, MaskInteraction::None);
    Quad(list, &t1);  // same state as the first batch, but later: no reordering
    // Each quad adds 6 indices. The first two share a batch of 12, so the later ones start at 12,
    // 18, 24 and 30.
    EXPECT_EQ(Batches(list), (std::vector<Batch>{{&t1, nullptr, MaskInteraction::None, 0, 12},
                                                 {&t2, nullptr, MaskInteraction::None, 12, 6},
                                                 {&t2, &grey, MaskInteraction::None, 18, 6},
                                                 {&t2, &grey, MaskInteraction::VisibleInsideMask, 24, 6},
                                                 {&t1, nullptr, MaskInteraction::None, 30, 6}}));
    // Six quads with 4 vertices each; vertices are not shared between quads, even within a batch.
    EXPECT_EQ(list.Vertices().size(), 24u);
    EXPECT_EQ(list.Indices()[6], 4u) << "second quad's indices start at its own vertices";
}

TEST(DrawListTest, StripsAndTrianglesBecomeIndexedTriangles) {
    DrawList list;
    Quad(list, nullptr);
    // Five vertices give three triangles, each starting one vertex after the last and keeping the
    // order given, without swapping every second one.
    const std::vector<Vertex> strip(5);
    list.AddTriangleStrip(nullptr, strip);
    list.AddTriangleStrip(nullptr, std::vector<Vertex>(2));  // too short: nothing
    const std::vector<Vertex> tri(3);
    // The quad and the strip use vertices 0 to 8, so these start at 9: 2, 1, 0 become 11, 10, 9.
    // The out-of-range 9 becomes the shape's own first vertex, so 9, 0, 1 become 9, 9, 10.
    const std::vector<uint32_t> indices{2, 1, 0, 9, 0, 1, 2};  // 9 is out of range; the 7th index is a partial triangle
    list.AddTriangles(nullptr, tri, indices);
    const std::vector<uint32_t> expected{0, 1, 2, 0, 2, 3,     // quad
                                         4, 5, 6, 5, 6, 7, 6, 7, 8,  // strip
                                         11, 10, 9, 9, 9, 10};  // out of range reads the first vertex
    EXPECT_EQ(list.Indices(), expected) << "partial triangle dropped";
    // All shapes use no texture and the default state, so they merge although their kinds differ.
    EXPECT_EQ(list.Batches().size(), 1u);
}

TEST(DrawListTest, ClearKeepsStorageAndResetsState) {
    engine::Material grey(engine::Shading::Grey);
    DrawList list;
    list.SetState(&grey, MaskInteraction::VisibleOutsideMask);
    for (int i = 0; i < 100; ++i) Quad(list, nullptr);
    // Taken after the first fill, because the arrays may move while they grow.
    const auto* vertexStorage = list.Vertices().data();
    const auto* indexStorage = list.Indices().data();
    list.Clear();
    EXPECT_TRUE(list.Vertices().empty());
    for (int i = 0; i < 100; ++i) Quad(list, nullptr);
    EXPECT_EQ(list.Vertices().data(), vertexStorage) << "no new allocation for a frame of the same size";
    EXPECT_EQ(list.Indices().data(), indexStorage);
    // The second fill sets no state, so the earlier grey material would show here if Clear had
    // kept it.
    EXPECT_EQ(list.Batches()[0].material, nullptr) << "state reset by Clear";
}

}  // namespace
}  // namespace lumeko::testing
