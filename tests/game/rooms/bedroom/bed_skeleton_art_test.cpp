#include <gtest/gtest.h>

#include <string>

#include "engine/render/rect.h"
#include "tests/support/skeleton_poses.h"

// The bed's duvet, beater and cover corner: every name the scenes play is there, every part
// resolves, and each animation shows what its name says.
namespace lumeko::testing {
namespace {

const std::string kFolder = "game04_bedroom/source/01_bed/";
const std::string kDuvet = kFolder + "bed_dirt_duvet";
const std::string kBeater = kFolder + "bed_dirt_beater";
const std::string kCorner = kFolder + "bed_cover_corner";

struct NamesCase {
    std::string path;
    SkeletonNames uses;
};

TEST(BedSkeletonArt, EveryNameTheScenesUseIsThereAndEveryPartResolves) {
    const NamesCase cases[] = {
        {kDuvet,
         {{"idle", "wave_01", "wave_02", "wave_03"},
          {},
          {"dirt_0", "dirt_1", "dirt_2", "dirt_3", "dirt_4", "dirt_5", "dirt_6", "dirt_7", "dirt_8",
           "dirt_9"},
          {}}},
        {kBeater, {{"idle", "hit"}}},
        {kCorner, {{"stretch", "not"}}},
    };
    for (const NamesCase& c : cases)
        ExpectSkeletonFile(c.path, c.uses);
}

// Each wave swings the duvet away from its resting outline, and no two waves are the same.
TEST(BedSkeletonArt, TheThreeWavesEachMoveTheDuvetTheirOwnWay) {
    SkeletonPoser duvet(kDuvet);
    const engine::Rect rest = duvet.Bounds("idle", 0);
    engine::Vec2 mids[3];
    int i = 0;
    for (const char* wave : {"wave_01", "wave_02", "wave_03"}) {
        SCOPED_TRACE(wave);
        const engine::Rect mid = duvet.Bounds(wave, duvet.Duration(wave) * 0.3f);
        mids[i++] = {mid.x - rest.x, mid.XMax() - rest.XMax()};
        EXPECT_GT(std::abs(mid.x - rest.x) + std::abs(mid.XMax() - rest.XMax()) + std::abs(mid.y - rest.y),
                  0.05f);
        const engine::Rect end = duvet.Bounds(wave, duvet.Duration(wave));
        EXPECT_NEAR(end.x, rest.x, 0.05f) << "it ends hanging still again";
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(std::abs(mids[a].x - mids[b].x) + std::abs(mids[a].y - mids[b].y), 0.02f)
                << a << " vs " << b;
}

// The beat swings the beater's head away from where it rests.
TEST(BedSkeletonArt, TheHitSwingsTheBeatersHead) {
    SkeletonPoser beater(kBeater);
    beater.Pose("idle", 0);
    const engine::Rect rest = beater.DrawnBounds({"head"});
    float furthest = 0;
    const float length = beater.Duration("hit");
    for (float t = 0; t <= length; t += length / 10) {
        beater.Pose("hit", t);
        const engine::Vec2 at = beater.DrawnBounds({"head"}).Center();
        furthest = std::max(furthest, std::abs(at.x - rest.Center().x) + std::abs(at.y - rest.Center().y));
    }
    EXPECT_GT(furthest, 0.2f);
}

// Folded in, the flap is a small tuck; stretched, it fills the cover's cut-off corner, whose
// right angle lies 0.3 out and 0.2 up from the corner's place; the hint only tugs at it.
TEST(BedSkeletonArt, TheStretchPullsTheFlapOutOverTheCoversCorner) {
    SkeletonPoser corner(kCorner);
    corner.Pose("stretch", 0);
    const engine::Rect tucked = corner.DrawnBounds({"flap"});
    EXPECT_LT(tucked.width, 0.3f);
    corner.Pose("stretch", corner.Duration("stretch"));
    const engine::Rect out = corner.DrawnBounds({"flap"});
    EXPECT_NEAR(out.x, -0.3f, 0.06f);
    EXPECT_NEAR(out.YMax(), 0.2f, 0.06f);
    EXPECT_GT(out.width, 1.0f);
    corner.Pose("not", corner.Duration("not") * 0.25f);
    const engine::Rect tug = corner.DrawnBounds({"flap"});
    EXPECT_GT(tug.width, tucked.width * 2);
    EXPECT_LT(tug.width, out.width * 0.7f) << "a hint, not a finished corner";
}

}  // namespace
}  // namespace lumeko::testing
