#include <gtest/gtest.h>

#include "engine/render/render_system.h"
#include "tests/game/rooms/bedroom/bed_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/support/pixels.h"

namespace lumeko::testing {
namespace {

/// The bed's scenes drawn offscreen at 1280 x 720 (with LUMEKO_SCREENSHOT_DIR set, the moments
/// are saved as bedroom_bed_*_after.png).
class BedRenderTest : public BedTest {
protected:
    void SetUp() override {
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why);
        if (render_ == nullptr)
            GTEST_SKIP() << why;
    }
    engine::Image Frame(const char* name) { return ReadFrame(*render_, name); }
    static bool Dust(engine::Rgba8 c) { return c.r > 70 && c.r < 170 && c.b < c.r && c.g < c.r; }
    static bool Duvet(engine::Rgba8 c) { return c.b > 200 && c.b > c.r + 25; }
    engine::RenderSystem* render_ = nullptr;
};

// Every dust spot shows brown on the blue duvet; once beaten off, the duvet's blue (or its pale dot) shows there.
TEST_F(BedRenderTest, TheDustShowsOnTheDuvetUntilItIsBeatenOff) {
    ASSERT_NO_FATAL_FAILURE(Open(BedDirtScene::kSceneName));
    ASSERT_TRUE(child.WaitForInput(BedDirtScene::Instance()->duster->Owner()));
    const engine::Image dirty = Frame("bedroom_bed_dirt_before.png");
    for (int i = 0; i < BedDirtCover::kSpots; ++i) {
        const engine::Rgba8 c = PixelAtWorld(*engine_, dirty, bed_play::SpotPoint(i));
        EXPECT_TRUE(Dust(c)) << "spot " << i << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    std::vector<engine::Vec2> spots;
    for (int i = 0; i < BedDirtCover::kSpots; ++i)
        spots.push_back(bed_play::SpotPoint(i));
    ASSERT_NO_FATAL_FAILURE(bed_play::BeatAll(child));
    // The beater has left; the duvet hangs still and clean.
    engine_.StepSeconds(2.5);
    const engine::Image clean = Frame("bedroom_bed_dirt_after.png");
    for (int i = 0; i < BedDirtCover::kSpots; ++i) {
        const engine::Rgba8 c = PixelAtWorld(*engine_, clean, spots[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Duvet(c)) << "spot " << i << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// The sorted pieces sit in their bins; the laid cover with all four corners out, the right ones
// mirrored, before the scene ends.
TEST_F(BedRenderTest, SortedTrashAndTheStretchedCover) {
    ASSERT_NO_FATAL_FAILURE(Open(BedTrashScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bed_play::SortAll(child));
    engine_.StepSeconds(0.4);
    Frame("bedroom_bed_trash_after.png");

    ASSERT_NO_FATAL_FAILURE(Open(BedCoverScene::kSceneName));
    ASSERT_NO_FATAL_FAILURE(bed_play::LayCover(child));
    engine_.StepSeconds(0.2);
    // Near each of the cover's outer corners: the bare sheet shows until the flap is pulled over it.
    const engine::Vec3 middle = BedCoverScene::Instance()->parentCover->Position();
    auto nearCorner = [&middle](const BedCoverEdge& edge) {
        const engine::Vec3 at = edge.Owner().Position();
        return engine::Vec2{middle.x + (at.x > middle.x ? 2.85f : -2.85f),
                            middle.y + (at.y > middle.y ? 1.3f : -1.3f)};
    };
    auto coverColour = [](engine::Rgba8 c) {
        return c.r > 230 && c.g > 140 && c.g < 200 && c.b > 160 && c.b < 215;
    };
    const engine::Image folded = Frame("bedroom_bed_cover_laid.png");
    for (const auto& edge : BedCoverScene::Instance()->listEdge) {
        const engine::Rgba8 c = PixelAtWorld(*engine_, folded, nearCorner(*edge));
        EXPECT_FALSE(coverColour(c)) << "corner " << edge->index << " folded in: " << int(c.r) << ","
                                     << int(c.g) << "," << int(c.b);
    }
    ASSERT_NO_FATAL_FAILURE(bed_play::PullAllCorners(child));
    engine_.StepSeconds(0.5);
    const engine::Image spread = Frame("bedroom_bed_cover_after.png");
    for (const auto& edge : BedCoverScene::Instance()->listEdge) {
        const engine::Rgba8 c = PixelAtWorld(*engine_, spread, nearCorner(*edge));
        EXPECT_TRUE(coverColour(c)) << "corner " << edge->index << " pulled out: " << int(c.r) << ","
                                    << int(c.g) << "," << int(c.b);
    }
}

}  // namespace
}  // namespace lumeko::testing
