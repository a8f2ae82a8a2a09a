/*
 * Plays the closet activity on a simulated clock, from dusting its patches to hanging the bar's
 * items, and checks its corner buttons and the log lines for a badly authored layout. Dusting is
 * tested first on one patch, then through the duster, whose tenth counted patch moves the scene to
 * step 2 and starts the sequence that brings the bar in. The hanging tests need that sequence
 * finished, so their fixture runs it in SetUp. Touch goes through the simulated child, and since
 * moves and flights take time, the tests wait on a condition before they check the result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/input_feed.h"
#include "game/core/activity_buttons.h"
#include "game/core/in_out_object.h"
#include "tests/game/rooms/bedroom/closet_fixture.h"

namespace lumeko::testing {
namespace {

using ClosetTest = ClosetActivityTest;

struct DustCase {
    const char* name;
    std::vector<float> reports;  // seconds from the first dust-off
    // Dust-offs the patch should have accepted by the end, which can be fewer than the reports
    // sent.
    int count;
    int actions;
};

class ClosetDustTest : public ClosetTest, public ::testing::WithParamInterface<DustCase> {};

// A patch takes a dust-off, then is closed for a second; it counts once, a second after its
// second dust-off, and never again.
TEST_P(ClosetDustTest, APatchCountsOnceASecondAfterItsSecondDustOff) {
    const DustCase& c = GetParam();
    Open(ClosetScene::kSceneName);
    ClosetDust& dust = *Closet().listDust[3];
    int actions = 0;
    float clock = 0;
    // Stays negative when no report clears the patch, which skips the check made just before the
    // action is due.
    float clearedAt = -1;
    for (float at : c.reports) {
        engine_.StepSeconds(at - clock);
        clock = at;
        const int before = dust.nCount;
        dust.DustOff([&] { ++actions; });
        // Comparing the count before and after finds the one report that clears the patch; later
        // reports leave the count unchanged and must not move this time.
        if (dust.nCount == ClosetDust::kDustOffs && before < ClosetDust::kDustOffs)
            clearedAt = at;
    }
    // Only a case whose last report came less than 0.9 s after the clearing one can still look
    // inside the closed second. With reports at 0 and 1.05 the clock goes to 1.95 and no action
    // may have run; with a last report at 3.2 that moment has passed.
    if (clearedAt >= 0 && clearedAt + 0.9f > clock) {
        engine_.StepSeconds(clearedAt + 0.9f - clock);
        EXPECT_EQ(actions, 0) << "closed for a second after the second";
        clock = clearedAt + 0.9f;
    }
    // Runs on to 4 s, well past the closed second, so a late or repeated action would show in the
    // count.
    engine_.StepSeconds(clock < 4 ? 4 - clock : 0.1f);
    EXPECT_EQ(dust.nCount, c.count);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(dust._boxCollider->Enabled(), c.actions == 0) << "a cleared patch takes no more contacts";
    const float alpha = dust.Owner().GetComponent<engine::SpriteRenderer>()->GetColor().a;
    // One dust-off leaves the patch at half alpha, the second takes it to zero.
    EXPECT_NEAR(alpha, c.count == 2 ? 0.0f : 0.5f, 1e-3f);
}

// In the second case the reports at 0.3, 0.6 and 0.95 all fall within the second opened at 0, so
// the count stays 1 and no action runs. In the third, 1.05 clears the patch and 2.1 and 3.2 change
// nothing.
INSTANTIATE_TEST_SUITE_P(Reports, ClosetDustTest,
                         ::testing::Values(DustCase{"TwoASecondApart", {0, 1.05f}, 2, 1},
                                           DustCase{
                                               "ReportsWhileClosedAreIgnored", {0, 0.3f, 0.6f, 0.95f}, 1, 0},
                                           DustCase{"LaterReportsAreIgnored", {0, 1.05f, 2.1f, 3.2f}, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The duster held on the patches clears all ten; the hanging step then releases it, sends it
// out, brings the bar in and switches the places on. The guide hand left at the first press.
TEST_F(ClosetTest, DustingEveryPatchBringsTheBarInAndThePlacesOn) {
    Open(ClosetScene::kSceneName);
    // Taken before the dusting, because the hand slides away at the first press and its starting
    // place could not be read afterwards.
    const engine::Vec3 handIn = Closet().tamiHand->Owner().Position();
    DustAll();
    EXPECT_GT(Closet().tamiHand->Owner().Position().x, handIn.x + 1) << "the hand slid out";
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().nStep == 2; }));
    EXPECT_EQ(Duster().countDustOff, ClosetScene::kDust);
    EXPECT_FALSE(InputOn(Duster()));
    EXPECT_FALSE(child.Holding());
    // Step 2 is set while the sequence is still running, so positions and colliders are checked
    // only once it has ended.
    ASSERT_TRUE(child.WaitUntil([this] { return !Closet().StepSequence().IsActive(); }));
    EXPECT_GT(Duster().Owner().Position().x, 6.4f) << "the duster left";
    EXPECT_LT(Closet().stickerbar->Owner().Position().x, 6.4f) << "the bar is in";
    for (const auto& place : Closet().listHanger)
        EXPECT_TRUE(place->_collider->Enabled());
}

// A dust-off counted after the tenth must not run the hanging step again.
TEST_F(ClosetTest, AnEleventhClearedPatchDoesNotBringTheBarInAgain) {
    Open(ClosetScene::kSceneName);
    // Calls the duster's count directly, without touch or patches, so the step must already be 2
    // when the loop ends.
    for (int i = 0; i < ClosetScene::kDust; ++i)
        Duster().DustOff();
    ASSERT_EQ(Closet().nStep, 2);
    // The first hanging sequence has to end before the extra call; otherwise an active sequence
    // would not tell a second run from the first.
    ASSERT_TRUE(child.WaitUntil([this] { return !Closet().StepSequence().IsActive(); }));
    Duster().DustOff();
    EXPECT_FALSE(Closet().StepSequence().IsActive()) << "no second hanging step";
    EXPECT_EQ(Closet().nStep, 2);
}

// Starts each test with the bar in and the places on, skipping the drag over the patches. A fatal
// failure in SetUp keeps the test body from running.
class ClosetHangingTest : public ClosetTest {
protected:
    void SetUp() override {
        Open(ClosetScene::kSceneName);
        for (int i = 0; i < ClosetScene::kDust; ++i)
            Duster().DustOff();
        ASSERT_TRUE(child.WaitUntil([this] { return !Closet().StepSequence().IsActive(); }));
    }
    ClosetHanger& Place(int i) { return *Closet().listHanger[static_cast<size_t>(i)]; }
    bool GuideOn(int i) { return Closet().listGuide[static_cast<size_t>(i)]->ActiveSelf(); }
};

// Held, a garment lights the free hangers only; every release puts the guides out.
TEST_F(ClosetHangingTest, GuidesBlinkOnFreePlacesOfTheHeldKind) {
    // Fills hanger 1 so that the guide check has a taken place to leave dark.
    ASSERT_TRUE(DropOn(0, Place(1)));
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().stickerbar->Count() == 14; }));
    for (const bool clothes : {true, false}) {
        SCOPED_TRACE(clothes ? "a garment" : "another item");
        ClosetSticker* item = InView(clothes ? 2 : 6);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(child.Press(item->Owner()));
        // With hanger 1 taken, a held garment should light guides 0, 2, 3 and 4, and another item
        // 5, 6 and 7. The equality binds tighter than the `&&`, so place 1 is expected dark in
        // both rounds.
        for (int i = 0; i < ClosetScene::kPlaces; ++i)
            EXPECT_EQ(GuideOn(i), clothes == (i < ClosetScene::kClothPlaces) && i != 1) << "guide " << i;
        child.Release();
        for (int i = 0; i < ClosetScene::kPlaces; ++i)
            EXPECT_FALSE(GuideOn(i)) << "guide " << i;
        engine_.StepSeconds(0.5);
    }
}

// A garment becomes its hanger's skin by its own kind; another item stays on its spot; a drop
// on a wrong or taken place flies back and leaves the place as it was.
TEST_F(ClosetHangingTest, ItemsGoOnlyOnFreePlacesOfTheirKind) {
    ASSERT_TRUE(DropOn(3, Place(4)));
    // Each accepted drop takes two off the bar's count: 14 after this one, 12 after the next.
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().stickerbar->Count() == 14; }));
    EXPECT_EQ(Place(4)._animation->Skin(), "jean");

    ASSERT_TRUE(DropOn(6, Place(7)));
    ASSERT_TRUE(child.WaitUntil([this] { return Closet().stickerbar->Count() == 12; }));
    EXPECT_TRUE(Place(7)._isDone);

    struct Refusal {
        int kind;
        int place;
    };
    // In order: a garment on a spot for other items, another item on a free hanger, a garment on
    // the hanger filled above, and another item on the spot filled above.
    for (const Refusal r : {Refusal{0, 5}, Refusal{5, 2}, Refusal{1, 4}, Refusal{7, 7}}) {
        SCOPED_TRACE("kind " + std::to_string(r.kind) + " on place " + std::to_string(r.place));
        // Places 5 and 2 start free while 4 and 7 are done, so the flag is compared with its
        // earlier value rather than with a constant.
        const bool wasDone = Place(r.place)._isDone;
        ClosetSticker* item = InView(r.kind);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(child.DragOnto(item->Owner(), *Place(r.place).trPut));
        ASSERT_TRUE(child.WaitUntil([&] { return InputOn(*item); })) << "flew back and is live again";
        // The item sits two levels below the bar, so a returned one must have the bar as its
        // grandparent.
        EXPECT_EQ(item->Owner().Parent()->Parent(), &Closet().stickerbar->Owner());
        EXPECT_EQ(Place(r.place)._isDone, wasDone);
        EXPECT_EQ(Closet().stickerbar->Count(), 12);
    }
}

struct CornerCase {
    const char* name;
    const char* button;
    int from;
    bool clear;
};

class ClosetCornerTest : public ClosetTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(ClosetCornerTest, CornerButtonLeavesForTheHub) {
    const CornerCase& c = GetParam();
    // Connects input to the UI before the scene opens, so that the tap below can reach the button.
    engine::FeedUiFromInput(*engine_);
    Open(ClosetScene::kSceneName);
    engine::Object* button = engine_->Find(c.button);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(child.TapUi(*button));
    ASSERT_TRUE(child.WaitUntil([&] { return SceneIs(ClosetScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear);
    EXPECT_EQ(DataMNG::STAGE_FROM, c.from);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, ClosetCornerTest,
    // The loader leaves the activity's index for the scene being left on both.
    ::testing::Values(CornerCase{"Back", activity_buttons::kBackName, ClosetScene::kSceneIndex, false},
                      CornerCase{"Skip", activity_buttons::kSkipName, ClosetScene::kSceneIndex, true}),
    [](const auto& info) { return std::string(info.param.name); });

// One way to damage a default layout, with the text that must then appear in the log.
struct DataCase {
    const char* name;
    std::function<void(closet_layout::Layout&)> spoil;
    const char* line;
};

class ClosetDataTest : public ClosetTest, public ::testing::WithParamInterface<DataCase> {};

TEST_F(ClosetTest, TheAuthoredSceneHasNoShortfall) {
    // The capture starts before the load because the scene is checked while it is being built.
    LogCapture log;
    engine_.LoadNow(ClosetScene::kSceneName);
    EXPECT_TRUE(CheckClosetScene(Closet()).empty());
    EXPECT_FALSE(log.Contains("ClosetScene:"));
}

TEST_P(ClosetDataTest, AShortfallIsLoggedWhenTheSceneIsBuilt) {
    const DataCase& c = GetParam();
    closet_layout::Layout layout = closet_layout::Default();
    c.spoil(layout);
    LogCapture log;
    OpenCloset(layout);
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
}

// Each entry spoils one thing in a fresh default layout. Removing one item kind takes two entries
// off the bar, hence 14 and not 15, and place 5 is the first one after the five hangers.
INSTANTIATE_TEST_SUITE_P(
    Shortfalls, ClosetDataTest,
    ::testing::Values(DataCase{"NinePatches", [](closet_layout::Layout& l) { l.dust.pop_back(); },
                               "listDust holds 9 entries, not 10"},
                      DataCase{"SevenKinds", [](closet_layout::Layout& l) { l.items.pop_back(); },
                               "the bar's listItem holds 14 entries, not 16"},
                      DataCase{"SevenGuides", [](closet_layout::Layout& l) { l.guides = 7; },
                               "listGuide holds 7 entries, not 8"},
                      DataCase{"SevenPlaces", [](closet_layout::Layout& l) { l.places.pop_back(); },
                               "listHanger holds 7 entries, not 8"},
                      DataCase{"ASpotTakingClothes",
                               [](closet_layout::Layout& l) { l.places[5].isCloth = true; },
                               "place 5 must not take clothes"},
                      DataCase{"DusterOff", [](closet_layout::Layout& l) { l.dusterInputOn = false; },
                               "the duster's touch input starts off"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumeko::testing
