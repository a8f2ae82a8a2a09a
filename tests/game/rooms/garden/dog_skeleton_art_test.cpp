#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/rect.h"
#include "tests/support/skeleton_poses.h"

// The dog house's skeletons: every name the scenes play is there, every part resolves, and the
// motions that carry the activity's feedback show what their names say.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game06_garden/source/02_doghouse/";

struct NamesCase {
    std::string file;
    SkeletonNames uses;
};

TEST(DogSkeletonArt, EveryNameTheScenesUseIsThereAndEveryPartResolves) {
    const NamesCase cases[] = {
        {"dogin_duster", {{"idle", "shake"}}},
        {"dogin_towel", {{"idle", "move"}, {}, {"dirt_dog"}}},
        {"dogout_hammer", {{"idle", "hit"}}},
        {"dogout_bowl", {{"idle", "up", "down"}, {"kibble", "meat", "milk"}, {"food"}}},
        {"dogout_food_kibble", {{"idle", "pour", "out"}}},
        {"dogout_food_meat", {{"idle", "pour", "out"}}},
        {"dogout_food_milk", {{"idle", "pour", "out"}}},
        {"dogout_dog", {{"idle_02", "joy", "eat"}}},
        {"dogout_house", {{"idle", "04_dog_out/idle_02"}}},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> problems;
        const auto data = LoadRepoSkeleton(kFolder + c.file, &problems);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ExpectSkeletonHasNames(*data, c.uses);
        ExpectEveryPartResolves(*data);
    }
}

float Bottom(const std::vector<engine::Vec2>& quad) {
    float y = 1e9f;
    for (engine::Vec2 p : quad)
        y = std::min(y, p.y);
    return y;
}

// The hammer lifts its head before it comes down on the nail; the duster's head shakes.
TEST(DogSkeletonArt, TheHammerSwingsAndTheDusterShakes) {
    SkeletonPoser hammer(kFolder + "dogout_hammer");
    ASSERT_TRUE(hammer.Pose("hit", 0));
    const float rest = Bottom(hammer.SlotQuad("head"));
    ASSERT_TRUE(hammer.Pose("hit", 0.05f));
    EXPECT_GT(Bottom(hammer.SlotQuad("head")), rest + 0.5f) << "raised";
    ASSERT_TRUE(hammer.Pose("hit", 0.1f));
    EXPECT_NEAR(Bottom(hammer.SlotQuad("head")), rest, 0.02f) << "struck where it rests";

    SkeletonPoser duster(kFolder + "dogin_duster");
    ASSERT_TRUE(duster.Pose("idle", 0));
    const auto still = duster.SlotQuad("head");
    ASSERT_TRUE(duster.Pose("shake", 0.1f));
    const auto shaken = duster.SlotQuad("head");
    ASSERT_EQ(still.size(), 4u);
    ASSERT_EQ(shaken.size(), 4u);
    EXPECT_GT(std::abs(shaken[1].y - shaken[0].y), 0.2f) << "the head tilts";
    EXPECT_LT(std::abs(still[1].y - still[0].y), 1e-3f);
}

// The food rises in the bowl as it is poured and sinks as the dog eats; a pack tips over to
// pour, shows its stream only while pouring and stands up again.
TEST(DogSkeletonArt, FoodPoursIntoTheBowlAndIsEaten) {
    SkeletonPoser bowl(kFolder + "dogout_bowl");
    ASSERT_TRUE(bowl.Pose("up", 0, "meat"));
    const float hidden = bowl.BonePosition("food").y;
    ASSERT_TRUE(bowl.Pose("up", bowl.Duration("up"), "meat"));
    const float full = bowl.BonePosition("food").y;
    EXPECT_GT(full, hidden + 0.4f);
    EXPECT_EQ(bowl.DrawnAttachment("food"), "meat");
    ASSERT_TRUE(bowl.Pose("down", bowl.Duration("down"), "meat"));
    EXPECT_LT(bowl.BonePosition("food").y, full - 0.4f);
    ASSERT_TRUE(bowl.Pose("idle", 0));
    EXPECT_EQ(bowl.DrawnAttachment("food"), "") << "an empty bowl without a food skin";

    for (const char* food : {"dogout_food_kibble", "dogout_food_meat", "dogout_food_milk"}) {
        SCOPED_TRACE(food);
        SkeletonPoser pack(kFolder + food);
        // Which way the pack's top points: from its bottom edge's middle to its top edge's.
        const auto up = [&pack] {
            const auto q = pack.SlotQuad("pack");
            return q.size() == 4 ? (q[2] + q[3]) * 0.5f - (q[0] + q[1]) * 0.5f : engine::Vec2{};
        };
        ASSERT_TRUE(pack.Pose("idle", 0));
        EXPECT_GT(up().y, 0.9f * up().Length()) << "upright";
        EXPECT_EQ(pack.DrawnAttachment("stream"), "");
        ASSERT_TRUE(pack.Pose("pour", 0.3f));
        EXPECT_LT(up().x, -0.9f * up().Length()) << "tipped over towards the bowl on its left";
        EXPECT_EQ(pack.DrawnAttachment("stream"), "stream");
        pack.Pose("out", pack.Duration("out"));
        EXPECT_EQ(pack.DrawnAttachment("stream"), "");
    }
}

// The dog jumps for joy and lowers its head to eat; the dog house's loose board hangs crooked
// until the nails are in, then lies flat on the roof while the flag waves.
TEST(DogSkeletonArt, TheDogJumpsEatsAndTheFlagWaves) {
    SkeletonPoser dog(kFolder + "dogout_dog");
    ASSERT_TRUE(dog.Pose("joy", 0));
    const float ground = dog.BonePosition("body").y;
    ASSERT_TRUE(dog.Pose("joy", 0.3f));
    EXPECT_GT(dog.BonePosition("body").y, ground + 0.25f);
    ASSERT_TRUE(dog.Pose("idle_02", 0));
    const float waiting = dog.BonePosition("head").y;
    ASSERT_TRUE(dog.Pose("eat", 0.25f));
    EXPECT_LT(dog.BonePosition("head").y, waiting - 0.3f);

    SkeletonPoser house(kFolder + "dogout_house");
    const auto slope = [&house] {
        const auto q = house.SlotQuad("board");
        return q.size() == 4 ? std::atan2(q[1].y - q[0].y, q[1].x - q[0].x) * 57.29578f : 0.0f;
    };
    ASSERT_TRUE(house.Pose("idle", 0));
    const float loose = slope();
    ASSERT_TRUE(house.Pose("04_dog_out/idle_02", 0));
    EXPECT_GT(std::abs(slope() - loose), 20) << "the board turns onto the roof";
    EXPECT_NEAR(slope(), -39, 1) << "along the roof's right slope";
    const auto flag = house.SlotQuad("flag");
    ASSERT_TRUE(house.Pose("04_dog_out/idle_02", 0.3f));
    const auto waved = house.SlotQuad("flag");
    ASSERT_EQ(flag.size(), 4u);
    ASSERT_EQ(waved.size(), 4u);
    EXPECT_GT((waved[2] - flag[2]).Length(), 0.1f);
}

}  // namespace
}  // namespace lumeko::testing
