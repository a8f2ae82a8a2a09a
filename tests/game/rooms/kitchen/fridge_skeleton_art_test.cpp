#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/rect.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/skeleton_poses.h"

// The fridge's skeletons: every name the scene plays is in the data, every part resolves, and
// the motions that carry the feedback move their parts.
namespace lumeko::testing {
namespace {

const std::string kDir = "game02_kitchen/source/03_fridge/";

TEST(FridgeSkeletonArt, EveryNameTheSceneUsesIsInTheDataAndEveryPartResolves) {
    struct Case {
        std::string path, name;
        SkeletonNames uses;
    };
    const Case cases[] = {
        {kDir + "fridge_cleanser", "fridge_cleanser", {{"idle", "pump"}}},
        {kDir + "fridge_cloth",
         "fridge_cloth",
         {{"idle", "idle_02", "move"}, {}, {"dirt_fridge"}, {"dirt_fridge"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SkeletonPoser skeleton(c.path);
        EXPECT_EQ(skeleton.Data().name, c.name);
        ExpectSkeletonHasNames(skeleton.Data(), c.uses);
        EXPECT_TRUE(skeleton.Data().HasParts());
        ExpectEveryPartResolves(skeleton.Data());
    }
}

// The pump goes down and sprays; the wet cloth shows its water; the wipe swings the cloth.
TEST(FridgeSkeletonArt, FeedbackAnimationsMoveTheirParts) {
    const SlotMotion cases[] = {
        {kDir + "fridge_cleanser", "pump", 0, "pump", 0.3f, "head"},
        {kDir + "fridge_cleanser", "pump", 0, "pump", 0.5f, "spray"},
        {kDir + "fridge_cleanser", "idle", 0, "idle", 0.6f, "head"},
        {kDir + "fridge_cloth", "idle", 0, "idle_02", 0, "wet"},
        {kDir + "fridge_cloth", "move", 0, "move", 0.15f, "body"},
        {kDir + "fridge_cloth", "move", 0.15f, "move", 0.45f, "body"},
        {kDir + "fridge_cloth", "idle", 0, "idle", 0.7f, "corner"},
    };
    for (const SlotMotion& c : cases)
        ExpectSlotMoves(c);
}

// The dirt the scene puts on the cloth is drawn over the cloth, and the pump's spray only shows
// mid-pump.
TEST(FridgeSkeletonArt, TheClothsDirtDrawsOverItAndTheSprayShowsOnlyMidPump) {
    SkeletonPoser cloth(kDir + "fridge_cloth");
    ASSERT_TRUE(cloth.Pose("idle_02", 0));
    EXPECT_TRUE(cloth.SlotQuad("dirt_fridge").empty()) << "no dirt before the scene sets it";
    cloth.Skeleton().SetAttachment("dirt_fridge", "dirt_fridge");
    EXPECT_FALSE(cloth.SlotQuad("dirt_fridge").empty());
    SkeletonPoser bottle(kDir + "fridge_cleanser");
    ASSERT_TRUE(bottle.Pose("idle", 0));
    EXPECT_TRUE(bottle.SlotQuad("spray").empty());
    ASSERT_TRUE(bottle.Pose("pump", 0.5f));
    EXPECT_FALSE(bottle.SlotQuad("spray").empty());
}

struct FoodCase {
    std::string food;
    std::vector<std::string> parts;
};
const FoodCase kFoods[] = {
    {"apple", {"body", "stem"}},    {"orange", {"body", "leaf"}},     {"grapes", {"bunch", "stem"}},
    {"carrot", {"body", "leaves"}}, {"broccoli", {"stalk", "crown"}}, {"tomato", {"body", "leaf"}},
    {"cheese", {"wedge", "holes"}}, {"egg", {"white", "brown"}},      {"yogurt", {"cup", "lid"}},
    {"milk", {"carton", "label"}},  {"juice", {"carton", "cap"}},
};

// Each food on the tray: the three animations the tray plays, its parts resolving, and at rest
// every part on the food's square around its centre, where the tray's slot and touch box are.
TEST(FridgeSkeletonArt, EveryFoodHasItsAnimationsAndItsPartsLieOnTheTraySquare) {
    for (const FoodCase& c : kFoods) {
        SCOPED_TRACE(c.food);
        SkeletonPoser food(kDir + "fridge_food_" + c.food);
        EXPECT_EQ(food.Data().name, "fridge_food_" + c.food);
        ExpectSkeletonHasNames(food.Data(), {{"idle", "touch", "release"}, {}, c.parts});
        EXPECT_TRUE(food.Data().HasParts());
        EXPECT_EQ(food.Data().slots.size(), c.parts.size());
        ExpectEveryPartResolves(food.Data());
        ASSERT_TRUE(food.Pose("", 0));
        for (const std::string& part : c.parts) {
            const engine::Rect drawn = food.DrawnBounds({part});
            EXPECT_NEAR(drawn.x, -0.575f, 0.01f) << part;
            EXPECT_NEAR(drawn.y, -0.575f, 0.01f) << part;
            EXPECT_NEAR(drawn.width, 1.15f, 0.01f) << part;
            EXPECT_NEAR(drawn.height, 1.15f, 0.01f) << part;
        }
    }
}

// The squeeze moves every part away from where it rests, the settle starts off its rest pose
// and comes back to it, and the rest pose ends where it began, so it loops without a jump.
TEST(FridgeSkeletonArt, EveryFoodsSqueezeAndSettleMoveItsPartsAndComeBackToRest) {
    for (const FoodCase& c : kFoods) {
        SkeletonPoser food(kDir + "fridge_food_" + c.food);
        for (const std::string& part : c.parts) {
            SCOPED_TRACE(c.food + " " + part);
            ASSERT_TRUE(food.Pose("idle", 0));
            const auto rest = food.SlotQuad(part);
            float squeezed = 0;
            for (float t = 0; t <= food.Duration("touch"); t += 0.05f) {
                food.Pose("touch", t);
                squeezed = std::max(squeezed, QuadGap(rest, food.SlotQuad(part)));
            }
            EXPECT_GT(squeezed, 0.04f) << "the squeeze shows on this part";
            food.Pose("release", 0.25f);
            EXPECT_GT(QuadGap(rest, food.SlotQuad(part)), 0.02f) << "mid-bounce";
            food.Pose("release", food.Duration("release"));
            EXPECT_LT(QuadGap(rest, food.SlotQuad(part)), 0.005f) << "settled";
            food.Pose("idle", food.Duration("idle"));
            EXPECT_LT(QuadGap(rest, food.SlotQuad(part)), 0.005f) << "the rest pose loops";
        }
    }
}

}  // namespace
}  // namespace lumeko::testing
