/*
 * Works the tools of the fridge one at a time, mostly by simulated touch: the cloth on a stain,
 * the racks, the shelf guides and the tray that ends the game. OpenAt plays the steps before the
 * one under test, so a test that uses it starts from a state reached by real play. HoldOn and
 * AtTilt then work out where the finger goes, and the tests read counters, alpha, tilt and parents
 * straight from the objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/rooms/kitchen/fridge_fixture.h"

namespace lumeko::testing {
namespace {

class FridgeToolsTest : public FridgeTest {
protected:
    // The steps build on each other, so a later state plays through the earlier ones, and a state
    // with no early return ends with the racks level. ASSERT leaves only this helper, so after a
    // failure the calling test still runs on.
    void OpenAt(State state) {
        Open();
        ASSERT_TRUE(ThrowAll());
        if (state == State::Cleanser)
            return;
        ASSERT_TRUE(PumpCleanser());
        ASSERT_TRUE(child.WaitForInput(Scene()->cloth->Owner()));
        if (state == State::Stain)
            return;
        ASSERT_TRUE(WipeStains());
        ASSERT_TRUE(WaitFor(State::Shelf));
        if (state == State::Shelf)
            return;
        ASSERT_TRUE(LevelAll());
    }
    static float Alpha(const FridgeStain& stain) { return stain._spriteRenderer->GetColor().a; }
    /// The cloth carried onto `stain` and held there `seconds`; still pressed afterwards.
    bool HoldOn(const FridgeStain& stain, double seconds) {
        FridgeCloth& cloth = *Scene()->cloth;
        // A cloth already in hand is carried on without a new press, so calls can follow one
        // another from stain to stain. The result tells whether the finger arrived, not whether a
        // wipe counted.
        if (!child.Holding() && !child.Press(cloth.Owner()))
            return false;
        const bool moved = child.MoveTo(stain.Owner().Position().XY(), 0.3f);
        child.Hold(static_cast<int>(seconds * 60));
        return moved;
    }
    /// The finger's point at `degrees` of tilt for the rack's centre.
    static engine::Vec2 AtTilt(const FridgeShelf& rack, float degrees) {
        const engine::Vec3 pivot = rack.transformPivot->Position();
        const engine::Vec3 local = rack.Owner().LocalPosition();
        // The rack's local position gives both the radius and the direction of zero tilt; its
        // present tilt is not read. A rack centred 2 to the right of its pivot, at -5 degrees,
        // gives a point about 1.99 right of the pivot and 0.17 below it.
        const float a = std::atan2(local.y, local.x) + degrees * 3.14159265f / 180;
        const float length = std::hypot(local.x, local.y);
        return {pivot.x + length * std::cos(a), pivot.y + length * std::sin(a)};
    }
};

// A stain the cloth reaches from where it comes in without crossing another.
constexpr size_t kNearStain = 8;

TEST_F(FridgeToolsTest, AStainNeedsTwoWipesASecondApartAndHalfFadesAfterTheFirst) {
    OpenAt(State::Stain);
    FridgeStain& stain = *Stains()[kNearStain];
    ASSERT_TRUE(HoldOn(stain, 0.5));
    EXPECT_EQ(stain._wipe, 1) << "a wipe faster than once a second does not count";
    child.Release();
    engine_.StepSeconds(3);
    EXPECT_NEAR(Alpha(stain), 0.5f, 1e-3);
    EXPECT_FALSE(stain.IsDone());
    // More than a second has passed since the first wipe, so a short hold of 0.2 s is enough for
    // the second to count.
    ASSERT_TRUE(HoldOn(stain, 0.2));
    EXPECT_EQ(stain._wipe, 2);
    EXPECT_TRUE(stain.IsDone());
    EXPECT_EQ(Scene()->cloth->_countDone, 1);
    engine_.StepSeconds(FridgeStain::kColliderOffAfter + 0.05);
    EXPECT_FALSE(stain.Owner().GetComponent<engine::BoxCollider2D>()->Enabled());
    engine_.StepSeconds(FridgeStain::kFadeSeconds);
    EXPECT_NEAR(Alpha(stain), 0, 1e-3);
    child.Release();
}

TEST_F(FridgeToolsTest, TheClothDarkensATenthPerStainAndTheTenthEndsTheStep) {
    // The extra stains show that the step ends on a count of ten and not when no stain is left.
    fridge_layout::Layout layout = fridge_layout::Default();
    // More stains than the step needs.
    layout.stains.push_back({1, {-2.0f, -2.3f, 0}, 0});
    layout.stains.push_back({2, {1.0f, -2.2f, 0}, 0});
    OpenVariant(layout);
    ASSERT_TRUE(ThrowAll());
    ASSERT_TRUE(PumpCleanser());
    FridgeCloth& cloth = *Scene()->cloth;
    ASSERT_TRUE(child.WaitForInput(cloth.Owner()));
    ASSERT_TRUE(WipeStains(9));
    EXPECT_EQ(cloth._countDone, 9);
    EXPECT_NEAR(cloth._animation->SlotColor(FridgeCloth::kDirtSlot).a, 0.9f, 1e-3);
    engine_.StepSeconds(2);
    EXPECT_EQ(Now(), State::Stain);
    ASSERT_TRUE(child.Press(cloth.Owner()));
    for (FridgeStain* stain : Stains())
        if (!stain->IsDone()) {
            // Holding for 1.2 s spans the one second needed between the two wipes of this stain.
            ASSERT_TRUE(HoldOn(*stain, 1.2));
            break;
        }
    EXPECT_NEAR(cloth._animation->SlotColor(FridgeCloth::kDirtSlot).a, 1.0f, 1e-3);
    EXPECT_FALSE(child.Holding()) << "the tenth stain switches the cloth off";
    child.Release();
    EXPECT_EQ(Now(), State::Shelf);
    int done = 0;
    for (FridgeStain* stain : Stains())
        done += stain->IsDone() ? 1 : 0;
    EXPECT_EQ(done, 10);
}

// The wipe clip is missing here: the cloth's motion still plays through, never restarted every
// frame while the cloth rests on a stain.
TEST_F(FridgeToolsTest, WithoutItsClipTheWipeStillLastsTheWholeMotion) {
    OpenAt(State::Stain);
    FridgeCloth& cloth = *Scene()->cloth;
    const float move = cloth._animation->Data().FindAnimation("move")->duration;
    ASSERT_GT(move, 0.3f);
    EXPECT_FLOAT_EQ(cloth.EffectSeconds(), move);
    ASSERT_TRUE(HoldOn(*Stains()[kNearStain], 0.1));
    // From the start of one motion.
    ASSERT_TRUE(child.WaitUntil([&] {
        // Starting within 0.05 s of a fresh motion leaves nearly all of it ahead, so the loop
        // below does not run into the motion's own end.
        return cloth.isPlayingEffect && cloth._animation->CurrentAnimationName() == "move" &&
               cloth._animation->TrackTime(0) < 0.05f;
    }));
    float last = -1;
    // Four frames are held back for the late start and rounding: a motion of 0.5 s gives 30 - 4 =
    // 26 frames. The check for more than 0.3 s above leaves at least 14.
    for (int frame = 0; frame < static_cast<int>(move * 60) - 4; ++frame) {
        child.Hold(1);
        ASSERT_EQ(cloth._animation->CurrentAnimationName(), "move") << "frame " << frame;
        const float t = cloth._animation->TrackTime(0);
        ASSERT_GT(t, last) << "restarted at frame " << frame;
        last = t;
    }
    child.Release();
}

// Each case drags one rack in a single movement of the finger to a tilt.
TEST_F(FridgeToolsTest, ARackTurnsOnlyTowardLevelAndSnapsBelowOneAndAHalfDegreesOrPastLevel) {
    struct Case {
        const char* what;
        size_t rack;
        float to;
        bool level;
        float tilt;  // when not level
    };
    // Rack 0 is still at -11 after a pull to -20, so it does not turn away from level. A pull to
    // -5 is followed as it is, a pull to 6 crosses level and ends at 0, and 1 degree on rack 1
    // lies below 1.5 and also snaps to 0.
    const Case cases[] = {
        {"away from level", 0, -20, false, -11},
        {"toward level", 0, -5, false, -5},
        {"past level", 0, 6, true, 0},
        {"just short of level", 1, 1, true, 0},
        {"the right rack past level", 2, -4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is opened anew for each case, since a level rack leaves listShelf and the
        // indices after it would shift.
        OpenAt(State::Shelf);
        FridgeShelf& rack = *Scene()->listShelf[c.rack];
        const engine::Vec3 place = rack.Owner().LocalPosition();
        ASSERT_TRUE(child.WaitForInput(rack.Owner()));
        ASSERT_TRUE(child.Press(rack.Owner()));
        child.MoveTo(AtTilt(rack, c.to), 20);
        if (child.PointerDown())
            child.Release();
        engine_.StepSeconds(0.3);
        EXPECT_EQ(rack.IsLevel(), c.level);
        EXPECT_NEAR(FridgeShelf::Tilt(rack.Owner()), c.tilt, 0.05f);
        const engine::Vec3 now = rack.Owner().LocalPosition();
        // A left rack levels where it hangs, but the right one is also moved to kRightPlace.
        const engine::Vec3 expected = c.level && rack.bRight ? FridgeShelf::kRightPlace : place;
        EXPECT_NEAR(now.x, expected.x, 1e-3);
        EXPECT_NEAR(now.y, expected.y, 1e-3);
        EXPECT_EQ(InputOn(rack.Owner()), !c.level);
        EXPECT_EQ(Scene()->listShelf.size(), c.level ? 2u : 3u);
    }
}

TEST_F(FridgeToolsTest, EachSideOfTheShelvesTakesItsOwnKindsUpToItsRoom) {
    struct Case {
        int kind;
        bool left, takes;
    };
    // Kinds 8 and 9 sit on the border between the left and the right shelves. Takes is asked with
    // only bLeft set, so the guide is built without a scene.
    for (const Case c : {Case{8, true, true}, Case{8, false, false}, Case{9, true, false},
                         Case{9, false, true}, Case{0, true, true}, Case{10, false, true}}) {
        FridgeFoodGuide guide;
        guide.bLeft = c.left;
        EXPECT_EQ(guide.Takes(c.kind), c.takes) << "kind " << c.kind << (c.left ? " left" : " right");
    }
}

// By touch: three left foods fill the first left guide at -1.2, 0 and +1.2; a fourth flies back
// and that guide no longer blinks; a right guide takes one food only.
TEST_F(FridgeToolsTest, ALeftGuideTakesThreeSideBySideAndARightGuideOne) {
    OpenAt(State::StockFood);
    FridgeFoodGuide& left = *Scene()->listFoodGuide[0];
    FridgeFoodGuide& right = *Scene()->listFoodGuide[3];
    ASSERT_TRUE(left.bLeft);
    ASSERT_FALSE(right.bLeft);
    auto dropOn = [this](FridgeFoodGuide& guide, bool leftKind) -> FridgeFood* {
        FridgeFood* food = nullptr;
        const bool found = child.WaitUntil([&] {
            // Left kinds run from 0 to 8 and right kinds are 9 and 10. The search repeats until
            // one of them is within reach, and the result is null if the wait runs out.
            for (int k = leftKind ? 0 : 9; k < (leftKind ? 9 : 11) && food == nullptr; ++k)
                food = ReachableFood(k);
            return food != nullptr;
        });
        if (!found)
            return nullptr;
        DropFood(*food, DropPoint(guide));
        engine_.StepSeconds(0.5);
        return food;
    };
    for (int n = 0; n < 3; ++n) {
        FridgeFood* food = dropOn(left, true);
        ASSERT_NE(food, nullptr);
        ASSERT_EQ(food->Owner().Parent(), &left.Owner()) << "food " << n;
        EXPECT_NEAR(food->Owner().LocalPosition().x, -1.2f + 1.2f * static_cast<float>(n), 1e-3);
        EXPECT_NEAR(food->Owner().LocalPosition().y, left.offsetY, 1e-3);
    }
    EXPECT_EQ(left._count, 3);
    // Show is called by hand because a full guide must stay dark even when asked to blink.
    left.Show(0);
    EXPECT_FALSE(left._spriteRenderer->Enabled()) << "a full guide does not blink";
    left.Hide();
    FridgeFood* fourth = dropOn(left, true);
    ASSERT_NE(fourth, nullptr);
    EXPECT_NE(fourth->Owner().Parent(), &left.Owner()) << "a full guide refuses";

    FridgeFood* big = dropOn(right, false);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->Owner().Parent(), &right.Owner());
    EXPECT_NEAR(big->Owner().LocalPosition().x, 0, 1e-3);
    FridgeFood* second = dropOn(right, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Owner().Parent(), &right.Owner()) << "a right guide is full after one";
    EXPECT_EQ(Scene()->listFoodSet.size(), 4u);
}

// The tray saves the fridge clean before the finish starts; touch stays blocked through the
// finish, and a scene change during it still leaves the fridge clean.
TEST_F(FridgeToolsTest, TheEmptyTraySavesTheFridgeCleanBeforeTheFinishAndLeavingKeepsIt) {
    OpenAt(State::StockFood);
    bool clean = false;
    // No save at all and a save that is not clean both pass here; clean is looked at only when
    // Saved returns true.
    EXPECT_FALSE(Saved(clean) && clean);
    ASSERT_TRUE(StockAll());
    ASSERT_TRUE(Saved(clean));
    EXPECT_TRUE(clean) << "saved as the finish begins";
    // These 120 frames are 2 s of the finish. The fridge must still be the active scene after
    // them, so that the back button is pressed during the finish.
    for (int i = 0; i < 120; ++i) {
        engine_.Step();
        ASSERT_TRUE(Norvu::Module::ScreenEffect::ScreenEffectManager::Instance().IsTouchBlocked()) << i;
    }
    ASSERT_EQ(engine_->ActiveSceneName(), FridgeScene::kSceneName);
    Scene()->OnBackButtonPressed(FridgeScene::kHubScene);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FridgeScene::kHubScene; }));
    // Leaving this way does not hand over a finished activity, yet the save stands: it was made as
    // the finish began and does not depend on the finish reaching its end.
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(Saved(clean));
    EXPECT_TRUE(clean);
}

}  // namespace
}  // namespace lumeko::testing
