#include <gtest/gtest.h>

#include <string>

#include "tests/support/skeleton_poses.h"

// The clothes on the line: every name the scene plays is there, every part resolves, and drying
// shows what its name says.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game03_bathroom/source/03_hanging/";
const char* const kClothes[] = {"shirt", "shirt_blue", "towel", "towel_red", "pants", "dress"};

std::string Cloth(const std::string& name) {
    return kFolder + "hanging_" + name + "_SkeletonData";
}

TEST(HangingSkeletonArt, EveryClothHasItsAnimationsAndEveryPartResolves) {
    for (const char* cloth : kClothes)
        ExpectSkeletonFile(Cloth(cloth), {{"idle", "dry"}, {}, {"body", "wet", "drops", "sparkle"}, {}});
}

// Hanging wet the cloth drips and shows no sparkle; dried, the drops are gone and it sparkles.
TEST(HangingSkeletonArt, DryingTakesTheDropsAwayAndEndsInASparkle) {
    for (const char* cloth : kClothes) {
        SkeletonPoser poser(Cloth(cloth));
        const float dried = poser.Duration("dry");
        ExpectSlotMoves({Cloth(cloth), "idle", 0.5f, "dry", dried, "sparkle"});
        ExpectSlotMoves({Cloth(cloth), "idle", 0, "dry", dried, "drops"});
        ASSERT_TRUE(poser.Pose("idle", 0.5f));
        EXPECT_TRUE(poser.SlotQuad("sparkle").empty()) << cloth << ": no sparkle while it is wet";
        ASSERT_TRUE(poser.Pose("dry", dried));
        EXPECT_FALSE(poser.SlotQuad("sparkle").empty()) << cloth;
        EXPECT_TRUE(poser.SlotQuad("drops").empty()) << cloth;
    }
}

}  // namespace
}  // namespace lumeko::testing
