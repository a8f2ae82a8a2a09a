/*
 * Draws two sprites that share one texture and reads the screen back to see when texel edits reach
 * it. SetPixel changes the texture's own pixels, Apply or ApplyRect marks what to send, and the
 * next Draw uploads it; SetImage needs no apply of its own. UploadCount shows how many uploads
 * took place, so each test depends on the order edit, apply, draw.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;

constexpr Rgba8 kGreen{0, 255, 0, 255};
constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// Two sprites share one 10 x 10 texture (1 x 1 unit); texel (x, y) lies at world
// (-0.45 + x / 10, 0.45 - y / 10) relative to each sprite's centre.
class SharedTextureTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip in the base SetUp does not end this function, so it must return by itself before
        // it touches engine_.
        if (IsSkipped()) return;
        texture_ = SolidTexture(kGreen);
        const auto sprite = engine::Sprite::FromTexture(texture_, 10);
        for (float x : {-2.0f, 2.0f}) {
            engine::Object& o = engine_->CreateObject("user");
            o.SetPosition({x, 0, 0});
            o.AddComponent<engine::SpriteRenderer>(sprite);
        }
    }
    // Gives the centre of a texel, with y falling as the row number grows: Texel(-2, 8, 8) is
    // (-1.65, -0.35).
    static engine::Vec2 Texel(float centreX, int x, int y) { return {centreX - 0.45f + x * 0.1f, 0.45f - y * 0.1f}; }

    std::shared_ptr<engine::Texture> texture_;
};

TEST_F(SharedTextureTest, EditsShowOnlyAfterUploadAndInEverySprite) {
    Draw();
    ASSERT_TRUE(Near(At(Texel(-2, 1, 1)), kGreen));
    ASSERT_EQ(texture_->UploadCount(), 1) << "one upload shared by both sprites";

    texture_->SetPixel(1, 1, kRed);
    texture_->SetPixel(8, 8, kBlue);
    Draw();
    EXPECT_TRUE(Near(At(Texel(-2, 1, 1)), kGreen)) << "not applied yet";

    // Covers columns and rows 0 to 2, so the edit at (8, 8) stays pending.
    texture_->ApplyRect(0, 0, 3, 3);
    Draw();
    EXPECT_EQ(texture_->UploadCount(), 2);
    for (float centre : {-2.0f, 2.0f}) {
        EXPECT_TRUE(Near(At(Texel(centre, 1, 1)), kRed)) << "applied texel, sprite at " << centre;
        EXPECT_TRUE(Near(At(Texel(centre, 8, 8)), kGreen)) << "edit outside the applied rectangle, sprite at " << centre;
        EXPECT_TRUE(Near(At(Texel(centre, 4, 4)), kGreen)) << "untouched texel, sprite at " << centre;
    }

    texture_->Apply();
    Draw();
    EXPECT_TRUE(Near(At(Texel(2, 8, 8)), kBlue)) << "whole upload";
    EXPECT_TRUE(Near(At(Texel(2, 1, 1)), kRed));
    // Nothing changed since the last Draw, so the count stays at 3: the first draw, ApplyRect and
    // Apply.
    Draw();
    EXPECT_EQ(texture_->UploadCount(), 3) << "no upload without a change";
}

TEST_F(SharedTextureTest, SeveralRectanglesMergeAndEdgesClip) {
    Draw();
    texture_->SetPixel(0, 0, kRed);
    texture_->SetPixel(9, 9, kBlue);
    texture_->SetPixel(5, 5, kBlue);
    // The last two arguments are width and height: -4 + 5 = 1, so column 0 and row 0 are all that
    // remains.
    texture_->ApplyRect(-4, -4, 5, 5);  // clipped to texel (0, 0)
    texture_->ApplyRect(9, 9, 10, 10);  // clipped to texel (9, 9)
    Draw();
    EXPECT_EQ(texture_->UploadCount(), 2) << "merged into one upload";
    EXPECT_TRUE(Near(At(Texel(-2, 0, 0)), kRed));
    EXPECT_TRUE(Near(At(Texel(-2, 9, 9)), kBlue));
    // The box around (0, 0) and (9, 9) is the whole texture, so (5, 5) goes along though no call
    // named it.
    EXPECT_TRUE(Near(At(Texel(-2, 5, 5)), kBlue)) << "inside the merged bounding rectangle";
}

TEST_F(SharedTextureTest, ReplacedImageOfAnotherSizeIsUploadedWhole) {
    Draw();
    engine::Image twoByTwo(2, 2, kBlue);
    twoByTwo.At(0, 0) = kRed;
    texture_->SetImage(std::move(twoByTwo));
    Draw();
    // The sprite still covers 1 x 1 unit, so each of the four texels fills a quarter whose centre
    // lies 0.25 from the sprite's centre on both axes.
    EXPECT_TRUE(Near(At({-2.25f, 0.25f}), kRed)) << "top-left quarter";
    EXPECT_TRUE(Near(At({-1.75f, -0.25f}), kBlue));
}

}  // namespace
}  // namespace lumeko::testing
