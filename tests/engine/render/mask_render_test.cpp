/*
 * Checks which parts of a masked sprite stay visible, for rectangle masks and for masks shaped by
 * a sprite's alpha. A large red sprite lies under the mask in both tests, so a sample reads red
 * where the sprite shows and the background colour where it is cut away. The samples sit on the
 * red sprite's area throughout, which means a missing red comes from the mask and not from the
 * sprite's edge.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_mask.h"
#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::MaskInteraction;
using engine::Rgba8;

constexpr Rgba8 kRed{255, 0, 0, 255};

// One interaction mode with what it should leave visible on either side of the mask's edge.
struct MaskCase {
    const char* name;
    MaskInteraction interaction;
    bool visibleInside;
    bool visibleOutside;
};

class MaskRenderTest : public RenderFixture, public ::testing::WithParamInterface<MaskCase> {};

// A 2 x 2 rectangle cut-out at (1, 0) over a wide red sprite.
TEST_P(MaskRenderTest, RectangleCutOut) {
    const MaskCase& c = GetParam();
    auto& red = AddSprite("red", kRed, {0, 0});
    // The 1 x 1 sprite now spans x -4..4, y -2..2.
    red.Owner().SetLocalScale({8, 4, 1});
    red.SetMaskInteraction(c.interaction);
    engine::Object& maskObject = engine_->CreateObject("mask");
    maskObject.SetPosition({1, 0, 0});
    // Centred at (1, 0), the cut-out spans x 0..2, y -1..1. So (1.8, 0.8) is just inside, while
    // (1, 1.4) is above it but still on the red sprite.
    maskObject.AddComponent<engine::SpriteMask>().SetRectSize({2, 2});
    Draw();
    EXPECT_TRUE(Near(At({1, 0}), c.visibleInside ? kRed : kBackground)) << "inside";
    EXPECT_TRUE(Near(At({1.8f, 0.8f}), c.visibleInside ? kRed : kBackground)) << "inside, near the corner";
    EXPECT_TRUE(Near(At({-2, 0}), c.visibleOutside ? kRed : kBackground)) << "outside";
    EXPECT_TRUE(Near(At({1, 1.4f}), c.visibleOutside ? kRed : kBackground)) << "just above";
}

// The None row expects red on both sides: a mask in the scene must not touch sprites that don't
// ask for it. The names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MaskRenderTest,
                         ::testing::Values(MaskCase{"None", MaskInteraction::None, true, true},
                                           MaskCase{"Inside", MaskInteraction::VisibleInsideMask, true, false},
                                           MaskCase{"Outside", MaskInteraction::VisibleOutsideMask, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mask sprite's left half is opaque, its right half faint (alpha 0.25, under the 0.5
// cutoff); moving and scaling the mask object moves the visible area with it.
TEST_F(RenderFixture, SpriteMaskUsesAlphaCutoffAndFollowsItsTransform) {
    auto& red = AddSprite("red", kRed, {0, 0});
    red.Owner().SetLocalScale({12, 6, 1});
    red.SetMaskInteraction(MaskInteraction::VisibleInsideMask);

    // 64 / 255 is about 0.25, which lies between the two cutoffs tried below, 0.5 and 0.2.
    engine::Image shape(10, 10, {255, 255, 255, 64});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x) shape.At(x, y) = {255, 255, 255, 255};
    auto texture = engine::Texture::Create(std::move(shape), engine::FilterMode::Point);
    engine::Object& maskObject = engine_->CreateObject("mask");
    // 10 texels at 10 per unit make a 1 x 1 mask around the origin: opaque for x -0.5..0, faint
    // for 0..0.5.
    auto& mask = maskObject.AddComponent<engine::SpriteMask>(engine::Sprite::FromTexture(texture, 10));

    Draw();
    EXPECT_TRUE(Near(At({-0.25f, 0}), kRed)) << "opaque half";
    EXPECT_TRUE(Near(At({0.25f, 0}), kBackground)) << "faint half is under the cutoff";

    mask.SetAlphaCutoff(0.2f);
    Draw();
    EXPECT_TRUE(Near(At({0.25f, 0}), kRed)) << "faint half above a lower cutoff";
    // Back to 0.5 before the move; with 0.2 the faint half would count as mask and the check at
    // (3.5, 1) would find red.
    mask.SetAlphaCutoff(0.5f);

    // The mask now spans x 2..4, y 0..2, with its opaque half at x 2..3.
    maskObject.SetPosition({3, 1, 0});
    maskObject.SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_TRUE(Near(At({-0.25f, 0}), kBackground)) << "old place";
    EXPECT_TRUE(Near(At({2.2f, 1}), kRed)) << "moved and scaled opaque half";
    EXPECT_TRUE(Near(At({3.5f, 1}), kBackground)) << "moved faint half";

    mask.SetEnabled(false);
    Draw();
    EXPECT_TRUE(Near(At({2.2f, 1}), kBackground)) << "no mask: nothing is inside";
}

}  // namespace
}  // namespace lumeko::testing
