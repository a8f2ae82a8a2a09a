#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"
#include "tests/support/pixels.h"
#include "tests/support/skeleton_poses.h"

// The dish-washing skeletons: every name the scene plays is in the data, every part resolves,
// and the animations that carry the feedback move their parts.
namespace lumeko::testing {
namespace {

const std::string kDir = "game02_kitchen/source/01_dishwash/";
const std::string kExport = "game02_kitchen/source/export/";

struct NamesCase {
    std::string path, name;
    SkeletonNames uses;
};

TEST(DishWashSkeletonArt, EveryNameTheSceneUsesIsInTheDataAndEveryPartResolves) {
    std::vector<NamesCase> cases = {
        {kDir + "dishwash_sponge", "dishwash_sponge", {{"idle_01", "move_01", "fold", "idle_02", "move_02"}}},
        {kDir + "dishwash_tap", "dishwash_tap", {{"on", "idle"}}},
        {kDir + "dishwash_sink", "dishwash_sink", {{"lap", "idle"}}},
        {kDir + "dishwash_tami_hand", "dishwash_tami_hand", {{"idle"}}},
        {kDir + "dishwash_rinse", "dishwash_rinse", {{"wash"}}},
    };
    for (int n = 0; n < 3; ++n)
        cases.push_back({kExport + "dishwash_k_bubble_" + std::to_string(n) + "_SkeletonData",
                         "dishwash_k_bubble_" + std::to_string(n),
                         {{"appear", "idle"}}});
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.path);
        SkeletonPoser skeleton(c.path);
        EXPECT_EQ(skeleton.Data().name, c.name);
        ExpectSkeletonHasNames(skeleton.Data(), c.uses);
        EXPECT_TRUE(skeleton.Data().HasParts());
        ExpectEveryPartResolves(skeleton.Data());
    }
}

// A part that must look different between two moments: the sponge folds and scrubs, the tap's
// water appears when it is on, the sink's water laps, the rinse splashes, a bubble pops up.
TEST(DishWashSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    const std::vector<SlotMotion> cases = {
        {kDir + "dishwash_sponge", "fold", 0, "fold", 0.5f, "left"},
        {kDir + "dishwash_sponge", "fold", 0, "fold", 0.5f, "right"},
        {kDir + "dishwash_sponge", "idle_01", 0, "idle_02", 0, "right"},
        {kDir + "dishwash_sponge", "move_01", 0, "move_01", 0.1f, "left"},
        {kDir + "dishwash_sponge", "move_02", 0, "move_02", 0.1f, "left"},
        {kDir + "dishwash_sponge", "idle_01", 0, "move_01", 0, "foam"},
        {kDir + "dishwash_tap", "idle", 0, "on", 0, "stream"},
        {kDir + "dishwash_tap", "idle", 0, "on", 0, "handle"},
        {kDir + "dishwash_sink", "lap", 0, "lap", 0.4f, "wave_l"},
        {kDir + "dishwash_sink", "lap", 0, "lap", 0.4f, "water"},
        {kDir + "dishwash_tami_hand", "idle", 0, "idle", 1, "thumb"},
        {kDir + "dishwash_rinse", "wash", 0, "wash", 0.3f, "splash_t"},
        {kExport + "dishwash_k_bubble_0_SkeletonData", "appear", 0, "appear", 0.4f, "a"},
    };
    for (const SlotMotion& c : cases)
        ExpectSlotMoves(c);
}

// The tap drawn: its stream is visible below the spout while on, not while idle.
TEST(DishWashSkeletonArt, TheRunningTapDrawsItsStreamBelowTheSpout) {
    SkeletonPoser tap(kDir + "dishwash_tap");
    std::string why;
    if (!tap.EnableRendering(why, {-0.5f, -0.5f, 4.0f, 4.0f}))
        GTEST_SKIP() << why;
    ASSERT_TRUE(tap.Pose("idle", 0));
    const engine::Vec2 spout = tap.BonePosition("spout");
    const engine::Image off = tap.Render("idle", 0), on = tap.Render("on", 0.1f);
    EXPECT_TRUE(PixelsDiffer(off, on, tap.PixelRect({spout.x - 0.15f, spout.y - 0.4f, 0.3f, 0.3f}), 200));
}

// The sponge is two halves so that it can fold, but unfolded it reads as one sponge: across the
// seam each band of it (the green scrubber, the yellow body above and below the face) keeps the
// colour it has beside the seam, with no outline or gap down the middle.
TEST(DishWashSkeletonArt, TheUnfoldedSpongeShowsNoSeamBetweenItsHalves) {
    SkeletonPoser sponge(kDir + "dishwash_sponge");
    std::string why;
    if (!sponge.EnableRendering(why, {-1.0f, -0.6f, 2.0f, 1.2f}))
        GTEST_SKIP() << why;
    const engine::Image frame = sponge.Render("idle_01", 0);
    auto at = [&](float x, float y) {
        const engine::Rect pixel = sponge.PixelRect({x, y, 0, 0});
        return frame.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    };
    for (const float y : {0.25f, 0.03f, -0.42f}) {
        const engine::Rgba8 beside = at(-0.1f, y);
        EXPECT_FALSE(Near(beside, SkeletonPoser::kBackground, 20)) << "the sponge at y " << y;
        for (float x = -0.06f; x <= 0.06f; x += 0.01f)
            EXPECT_TRUE(Near(at(x, y), beside, 12)) << "x " << x << ", y " << y;
    }
}

}  // namespace
}  // namespace lumeko::testing
