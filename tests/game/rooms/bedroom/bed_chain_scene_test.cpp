/*
 * Checks how the bed's scenes hand over to one another and how they cope with spoiled data. One
 * test taps skip in each scene and reads the target scene and the static hand-over values; another
 * loads the scenes as authored and expects no complaint. The parameterised test opens a scene,
 * damages its live controller, runs that scene's check function and compares the returned problems
 * with the log. Where the damage still lets the scene be finished, it then plays on through the
 * bed_play helpers until the next scene is active.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/input_feed.h"
#include "game/core/data_mng.h"
#include "game/core/scene_mng.h"
#include "tests/game/rooms/bedroom/bed_fixture.h"

namespace lumeko::testing {
namespace {

// Skip goes on down the chain from the first two scenes and ends the activity from the last.
TEST_F(BedTest, SkipHandsOnToTheNextSceneAndFromTheCoverToTheHub) {
    engine::FeedUiFromInput(*engine_);
    struct Case {
        const char* scene;
        const char* target;
        int from;
    };
    // Skipping trash or dirt must leave STAGE_FROM at -1, so nothing is reported as finished to
    // the hub; the cover leaves its own scene index.
    for (const Case c :
         {Case{BedTrashScene::kSceneName, BedTrashScene::kNextScene, -1},
          Case{BedDirtScene::kSceneName, BedDirtScene::kNextScene, -1},
          Case{BedCoverScene::kSceneName, BedCoverScene::kHubScene, BedCoverScene::kSceneIndex}}) {
        SCOPED_TRACE(c.scene);
        // The previous round ended in a hand-over, so its loading screen may still be up when the
        // next case begins.
        ASSERT_TRUE(child.WaitUntil([] { return !SceneMNG::IsLoadingScreenUp(); }));
        // The hand-over values are static and outlive a scene. Without the reset, STAGE_CLEAR set
        // by one round could satisfy the check of the next.
        DataMNG::ResetHandOverValues();
        ASSERT_NO_FATAL_FAILURE(Open(c.scene));
        ASSERT_TRUE(child.TapUi(*engine_->Find("SkipButton")));
        ASSERT_TRUE(child.WaitUntil([this, &c] { return SceneIs(c.target); }));
        EXPECT_TRUE(DataMNG::STAGE_CLEAR);
        EXPECT_EQ(DataMNG::STAGE_FROM, c.from);
    }
}

// One way to damage a scene, with the problems its check must then report.
struct DataCase {
    const char* name;
    const char* scene;
    // Runs after the scene is open, because it changes the live controller; returns what the
    // scene's check function found.
    std::function<std::vector<std::string>()> spoilAndCheck;
    const char* line;  // a fragment of a problem reported
    // The exact number of problems expected, so an extra complaint fails the case as a missing one
    // does.
    std::size_t lines;
    /// Whether the spoiled scene can still be played to its hand-over.
    bool ends = true;
};

class BedDataTest : public BedTest, public ::testing::WithParamInterface<DataCase> {};

TEST_F(BedTest, TheAuthoredScenesHaveNoShortfall) {
    for (const char* name :
         {BedTrashScene::kSceneName, BedDirtScene::kSceneName, BedCoverScene::kSceneName}) {
        SCOPED_TRACE(name);
        // Has to exist before the load, since the lines looked for are written while the scene is
        // built.
        LogCapture log;
        engine_.LoadNow(name);
        EXPECT_FALSE(log.Contains(name)) << "the build logged a shortfall";
    }
    // The cover is last in the loop, so its controller is the one alive here.
    EXPECT_TRUE(CheckBedCoverScene(*BedCoverScene::Instance()).empty());
}

TEST_P(BedDataTest, AShortfallIsALogLineAndTheSceneStillOpens) {
    const DataCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.scene));
    // Created after Open, so a line found in it comes from the check on the spoiled data and not
    // from the build.
    LogCapture log;
    const std::vector<std::string> problems = c.spoilAndCheck();
    // Being fatal, this also guards the problems[0] further down: each case expects at least one
    // problem, so the list can't be empty after it.
    ASSERT_EQ(problems.size(), c.lines) << (problems.empty() ? "" : problems[0]);
    bool found = false;
    for (const std::string& p : problems)
        found = found || p.find(c.line) != std::string::npos;
    EXPECT_TRUE(found) << problems[0];
    EXPECT_TRUE(log.Contains(c.line));
    // These cases leave the scene impossible to finish, so playing on would only run into a
    // failure.
    if (!c.ends)
        return;
    // Played on by touch, the spoiled scene still hands over.
    const std::string scene = c.scene;
    // The copy into a std::string makes the comparisons go by content; two C strings would be
    // compared by address.
    if (scene == BedTrashScene::kSceneName) {
        // SortAll looks bins up by their kind rather than their place, which is why the swapped
        // bins can still be filled.
        ASSERT_NO_FATAL_FAILURE(bed_play::SortAll(child));
    } else if (scene == BedDirtScene::kSceneName) {
        ASSERT_TRUE(child.WaitForInput(BedDirtScene::Instance()->duster->Owner()));
        ASSERT_NO_FATAL_FAILURE(bed_play::BeatAll(child));
    } else {
        ASSERT_NO_FATAL_FAILURE(bed_play::LayCover(child));
        ASSERT_TRUE(child.WaitUntil([] { return BedCoverScene::Instance()->nStep == 2; }));
        // Pulls go by each corner's own index and cover just the listed ones, so a swapped or
        // shortened listEdge can still be played through.
        ASSERT_NO_FATAL_FAILURE(bed_play::PullAllCorners(child));
    }
    const char* next = scene == BedTrashScene::kSceneName  ? BedTrashScene::kNextScene
                       : scene == BedDirtScene::kSceneName ? BedDirtScene::kNextScene
                                                           : BedCoverScene::kHubScene;
    EXPECT_TRUE(child.WaitUntil([this, next] { return SceneIs(next); })) << "hands over to " << next;
}

// This and the two accessors below dereference Instance() unchecked, so they may be called only
// while their scene is loaded. The lambdas meet that by running inside the test body, not when the
// suite is instantiated.
BedTrashScene& Trash() {
    return *BedTrashScene::Instance();
}
BedDirtScene& Dirt() {
    return *BedDirtScene::Instance();
}
BedCoverScene& Cover() {
    return *BedCoverScene::Instance();
}

// The case name becomes part of the test name, so it must be unique and made of characters
// GoogleTest accepts, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Shortfalls, BedDataTest,
    ::testing::Values(DataCase{"BinsSwapped", "bed_trash",
                               [] {
                                   // Both entries end up in the wrong place, hence two problems
                                   // for one swap.
                                   std::swap(Trash().listBin[0], Trash().listBin[1]);
                                   return CheckBedTrashScene(Trash());
                               },
                               "listBin[0] is not the food bin", 2},
                      DataCase{"OneBin", "bed_trash",
                               [] {
                                   Trash().listBin.pop_back();
                                   return CheckBedTrashScene(Trash());
                               },
                               "listBin has 1 bins, not 2", 1,
                               false},  // the unlisted bin never comes in: its pieces have nowhere to go
                      DataCase{"TooFewDropPoints", "bed_trash",
                               [] {
                                   Trash().listBin[0]->listTransform.resize(2);
                                   return CheckBedTrashScene(Trash());
                               },
                               "the food bin's listTransform has 2 drop points for 3 pieces", 1,
                               false},  // the last food piece is sent home each time
                      DataCase{"TrashOneParticle", "bed_trash",
                               [] {
                                   Trash().particles.pop_back();
                                   return CheckBedTrashScene(Trash());
                               },
                               "particles has 1 templates, not 2", 1},
                      DataCase{"InputNotListed", "bed_trash",
                               [] {
                                   Trash().inputs.pop_back();
                                   return CheckBedTrashScene(Trash());
                               },
                               "is not in inputs", 1,
                               false},  // switched off before the fade, unlisted it is never switched on
                      DataCase{"SpotIndexTwice", "bed_dirt",
                               [] {
                                   // Index 0 now occurs twice and index 9 not at all, which makes
                                   // two problems out of one change.
                                   Dirt().cover->Owner().Find("dust_9")->GetComponent<BedDirtDust>()->index =
                                       0;
                                   return CheckBedDirtScene(Dirt());
                               },
                               "dust spot index 9 appears 0 times", 2,
                               false},  // spot 9's dust-offs count for spot 0, so 9 never clears
                      DataCase{
                          "DuvetNotIdle", "bed_dirt",
                          [] {
                              Dirt().cover->Owner().GetComponent<engine::SkeletonAnimation>()->SetAnimation(
                                  0, "wave_01", false);
                              return CheckBedDirtScene(Dirt());
                          },
                          "does not start in \"idle\"", 1},
                      DataCase{"DirtOneParticle", "bed_dirt",
                               [] {
                                   Dirt().particles.pop_back();
                                   return CheckBedDirtScene(Dirt());
                               },
                               "particles has 1 templates", 1},
                      DataCase{"CornersOutOfOrder", "bed_cover",
                               [] {
                                   std::swap(Cover().listEdge[1], Cover().listEdge[2]);
                                   return CheckBedCoverScene(Cover());
                               },
                               "listEdge[1] stands out of order", 2},
                      DataCase{"ThreeCorners", "bed_cover",
                               [] {
                                   Cover().listEdge.pop_back();
                                   return CheckBedCoverScene(Cover());
                               },
                               "listEdge has 3 corners, not 4", 1},
                      DataCase{"FoldedSlideShort", "bed_cover",
                               [] {
                                   Cover().cover->Owner().GetComponent<InOutObject>()->movingDistance = 5;
                                   return CheckBedCoverScene(Cover());
                               },
                               "slide does not end 6 units above its start", 1}),
    [](const ::testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

// A bin with too few drop points sends the piece home instead of losing it.
TEST_F(BedTest, ABinOutOfDropPointsSendsThePieceHome) {
    ASSERT_NO_FATAL_FAILURE(Open(BedTrashScene::kSceneName));
    BedTrashBin& food = bed_play::BinFor(true);
    // With no drop points left, even the first piece has nowhere to land.
    food.listTransform.resize(0);
    BedTrashObject& apple = *engine_->Find("apple")->GetComponent<BedTrashObject>();
    // True says only that the gesture was played; whether the bin took the piece is read from
    // _isDone below.
    ASSERT_TRUE(bed_play::DropInto(child, apple, food));
    // The piece takes touches again once it is back, so its position is compared after the flight
    // and not during it.
    ASSERT_TRUE(child.WaitForInput(apple.Owner()));
    EXPECT_FALSE(apple._isDone);
    EXPECT_NEAR(apple.Owner().Position().y, apple._posOrg.y, 1e-3f);
}

}  // namespace
}  // namespace lumeko::testing
