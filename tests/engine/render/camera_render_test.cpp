/*
 * Draws small scenes and checks single pixels of the result, to show how viewport, depth, clear
 * mode, culling mask and target size shape the picture. The tests change the fixture's camera or
 * add another, call Draw, then compare pixels with plain colours. Draw has to be called again
 * after each change, because the pixels come from the last drawn frame.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;

constexpr Rgba8 kBlack{0, 0, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255};

// A 4:3 viewport centred in the 16:9 target: pillarbox bars of 16 px left and right.
TEST_F(RenderFixture, ViewportLeavesBlackBarsAndMapsTheSafeArea) {
    camera_->SetViewport({16.0f / 128, 0, 96.0f / 128, 1});
    AddSprite("red", kRed, {0, 0});
    // Out of the camera's view at first; it is moved into the corner for the second frame.
    auto& corner = AddSprite("corner", kYellow, {50, 50});
    Draw();
    EXPECT_TRUE(Near(Pixel(5, 36), kBlack)) << "left bar";
    EXPECT_TRUE(Near(Pixel(122, 36), kBlack)) << "right bar";
    EXPECT_TRUE(Near(Pixel(17, 2), kBackground)) << "inside the viewport";
    EXPECT_TRUE(Near(Pixel(110, 69), kBackground));
    EXPECT_TRUE(Near(Pixel(64, 36), kRed)) << "world origin at the viewport centre";

    // The viewport spans 4.8 world units each side of the centre at this size.
    corner.Owner().SetPosition({-4.8f + 0.5f, 3.6f - 0.5f, 0});
    Draw();
    EXPECT_TRUE(Near(Pixel(16 + 3, 3), kYellow)) << "top-left corner of the viewport";
    EXPECT_TRUE(Near(Pixel(16 - 3, 3), kBlack)) << "bar left of it";
}

TEST_F(RenderFixture, CamerasDrawByDepthAndOnlyClearWhenAsked) {
    AddSprite("red", kRed, {0, 0});
    engine::Object& second = engine_->CreateObject("overlayCamera");
    // Far outside the main view, so each camera sees just one of the two sprites.
    second.SetPosition({100, 0, 0});
    auto& overlay = second.AddComponent<engine::Camera>();
    overlay.SetClearFlags(engine::CameraClear::Nothing);
    overlay.SetViewport({0.5f, 0, 0.5f, 1});
    AddSprite("yellow", kYellow, {100, 0});

    overlay.SetDepth(1);
    Draw();
    EXPECT_TRUE(Near(Pixel(96, 36), kYellow)) << "overlay's view of x = 100 in the right half";
    EXPECT_TRUE(Near(Pixel(64 - 3, 36), kRed)) << "main view";
    EXPECT_TRUE(Near(Pixel(110, 10), kBackground)) << "overlay does not clear";

    // Now the overlay draws first, and the main camera's clear wipes its half.
    overlay.SetDepth(-1);
    Draw();
    EXPECT_TRUE(Near(Pixel(96, 36), kBackground)) << "main camera clears over the earlier overlay";
}

TEST_F(RenderFixture, CullingMaskHidesLayers) {
    auto& red = AddSprite("red", kRed, {0, 0});
    red.Owner().SetLayer(5);
    // Each layer is one bit of the mask; this sets all but bit 5.
    camera_->SetCullingMask(~(1u << 5));
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kBackground));
    camera_->SetCullingMask(1u << 5);
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), kRed));
}

TEST_F(RenderFixture, ResizedTargetRefitsTheCamera) {
    int seenWidth = 0;
    render_->Resized().AddListener([&](int w, int) { seenWidth = w; });
    AddSprite("red", kRed, {6, 0});
    Draw();
    EXPECT_TRUE(Near(At({6, 0}), kRed));
    // The height stays 7.2 units, so the view's right edge moves from x = 6.4 to x = 3.6 and the
    // sprite at 6 drops out.
    render_->SetSize(72, 72);
    EXPECT_EQ(seenWidth, 72);
    Draw();
    ASSERT_EQ(frame_.width, 72);
    EXPECT_FLOAT_EQ(camera_->WorldRect().width, 7.2f) << "square target: width equals height";
    EXPECT_TRUE(Near(Pixel(36, 36), kBackground)) << "x = 6 is out of the narrower view";
}

}  // namespace
}  // namespace lumeko::testing
