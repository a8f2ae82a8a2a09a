/*
 * Checks how live particles become quads in a draw list: their corners, colour and texture, and
 * which ones are left out. The tests step the engine so that a burst is born, pass a draw list of
 * their own to Submit, and read its vertices and batches. The default dot texture is checked pixel
 * by pixel at the end.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/particles/particle_renderer.h"
#include "engine/render/draw_list.h"
#include "tests/engine/particles/particle_fixture.h"

using engine::ParticleRenderer;
using engine::Vec2;
using lumeko::testing::ParticleTest;

namespace {

class ParticleRendererTest : public ParticleTest {
protected:
    ParticleRendererTest() {
        // Without speed the particles stay at the emitter, so the corners below can be compared
        // exactly.
        ps.startSpeed = 0;
        ps.startLifetime = 10;
        ps.startSize = 0.5f;
        ps.startColor = {1, 0.5f, 0, 1};
    }
    // Sits on the same object as the fixture's particle system, which the base class has already
    // added.
    ParticleRenderer& renderer = object.AddComponent<ParticleRenderer>();
};

TEST_F(ParticleRendererTest, OneQuadPerParticleAtItsPlaceSizeAndColour) {
    parent.SetPosition({2, 1, 0});
    ps.bursts = {{0, 3}};
    engine.Step();
    ASSERT_EQ(ps.ParticleCount(), 3);
    renderer.color = {1, 1, 1, 0.5f};
    engine::DrawList list;
    renderer.Submit(list);
    // Four vertices for each of the three particles.
    ASSERT_EQ(list.Vertices().size(), 12u);
    const auto& v = list.Vertices();
    // The centre (2, 1) comes from the parent; half of the size 0.5 is 0.25, so the opposite
    // corners are (1.75, 0.75) and (2.25, 1.25).
    EXPECT_EQ(v[0].position, (Vec2{1.75f, 0.75f}));
    EXPECT_EQ(v[2].position, (Vec2{2.25f, 1.25f}));
    // The particle's colour times the renderer's, which halves the alpha.
    EXPECT_EQ(v[0].color, engine::ToRgba8({1, 0.5f, 0, 0.5f}));
    ASSERT_EQ(list.Batches().size(), 1u) << "one draw for the whole system";
    EXPECT_EQ(list.Batches()[0].texture, ParticleRenderer::DefaultDot().get());

    // The bounds take in the quads' size, not just the centres, which all share one point.
    const engine::Rect bounds = renderer.WorldBounds();
    EXPECT_FLOAT_EQ(bounds.x, 1.75f);
    EXPECT_FLOAT_EQ(bounds.width, 0.5f);

    auto own = engine::Texture::Create(engine::Image(4, 4, {255, 255, 255, 255}));
    renderer.texture = own;
    engine::DrawList withTexture;
    renderer.Submit(withTexture);
    EXPECT_EQ(withTexture.Batches()[0].texture, own.get());
}

TEST_F(ParticleRendererTest, InvisibleParticlesAreSkipped) {
    struct Case {
        float size, alpha, rendererAlpha;
        size_t quads;
    };
    ps.bursts = {{0, 5}};
    // One visible row, then one each for zero size, a transparent particle and a transparent
    // renderer.
    for (const Case& c : {Case{0.5f, 1, 1, 5}, Case{0, 1, 1, 0}, Case{0.5f, 0, 1, 0}, Case{0.5f, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.alpha) + " " + std::to_string(c.rendererAlpha));
        ps.startSize = c.size;
        ps.startColor.a = c.alpha;
        renderer.color.a = c.rendererAlpha;
        ps.Stop(engine::ParticleStopMode::Clear);
        ps.Play();
        engine.Step();
        // The particles are still alive in each row; it is the drawing that leaves them out.
        ASSERT_EQ(ps.ParticleCount(), 5);
        engine::DrawList list;
        renderer.Submit(list);
        EXPECT_EQ(list.Vertices().size(), c.quads * 4);
    }
    ps.Clear();
    engine::DrawList empty;
    renderer.Submit(empty);
    EXPECT_TRUE(empty.Vertices().empty());
    EXPECT_EQ(renderer.WorldBounds().width, 0.0f);
}

TEST(ParticleDotTest, SoftRoundDotFadesToItsRim) {
    const engine::Texture& dot = *ParticleRenderer::DefaultDot();
    const int w = dot.Width();
    ASSERT_GT(w, 8);
    EXPECT_GT(dot.GetPixel(w / 2, w / 2).a, 240);
    EXPECT_EQ(dot.GetPixel(0, 0).a, 0);
    // The middle of the left edge touches the rim; a square dot would be opaque here.
    EXPECT_EQ(dot.GetPixel(0, w / 2).a, 0) << "round, not square";
    // Halfway from rim to centre, so the alpha must be clearly between the two.
    const int half = dot.GetPixel(w / 4, w / 2).a;
    EXPECT_GT(half, 20);
    EXPECT_LT(half, 235);
}

}  // namespace
