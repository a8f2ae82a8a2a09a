/*
 * Plays the dressing-table scene with simulated touches and checks its state after each move. The
 * steps run in a fixed order of foam, wipe, put away and finish, so a test that needs a later step
 * plays the earlier ones first. Time is advanced by hand, through engine steps and the child's
 * moves, holds and waits, so a pause has to outlast the flight or effect it covers. The first test
 * works on altered layouts instead and reads the problems that CheckMakeupScene returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/rooms/bedroom/makeup_fixture.h"

namespace lumeko::testing {
namespace {

using makeup_layout::Layout;

class MakeupSceneTest : public MakeupTest {
protected:
    // The wait at the end is needed because a finished wipe does not yet mean that the cosmetics
    // take touches. It probes only the front of listObjectLeft, so that list must hold something
    // by then.
    void ToPutAway() {
        Open();
        Foam();
        WipeClean();
        ASSERT_TRUE(
            child.WaitUntil([this] { return child.CanTouch(Scene()->listObjectLeft.front()->Owner()); }));
    }
};

// Each authored fault the build-time check must name.
TEST_F(MakeupSceneTest, BuildCheckNamesEachFaultOfTheAuthoredData) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*change)(Layout&);
        const char* expected;
    };
    const Case cases[] = {
        {"five particles", [](Layout& l) { l.particleTemplates = 5; }, "particles holds 5"},
        {"spare slot",
         [](Layout& l) {
             // The holder starts with one slot, so the pushed one gives the "2 slots for 1" of the
             // expected text.
             l.holders[2].slots.push_back({0.3f, 0.3f, 0});
         },
         "type 2 has 2 slots for 1"},
        {"no holder for a type", [](Layout& l) { l.holders.pop_back(); }, "no holder of type 3"},
        {"towel off", [](Layout& l) { l.towelInputOn = false; }, "towel's touch input"},
        {"spray off", [](Layout& l) { l.sprayInputOn = false; }, "spray's touch input"},
        {"mirror count", [](Layout& l) { l.mirrorStartOverride = 3; }, "start count is 3"},
    };
    // The unchanged layout goes first as a control: if it already had problems, a match further
    // down would prove nothing about the change.
    OpenVariant(makeup_layout::Default());
    EXPECT_TRUE(CheckMakeupScene(*Scene()).empty()) << "the shipped data is sound";
    for (const Case& c : cases) {
        // Each case starts from a fresh default, so faults do not pile up from one case to the
        // next.
        Layout layout = makeup_layout::Default();
        c.change(layout);
        // The builder captures the layout by value because the engine keeps it after this round's
        // local has gone.
        engine_->RegisterScene(kVariant,
                               [layout](engine::Scene& scene) { makeup_layout::Build(scene, layout); });
        engine_.LoadNow(kVariant);
        ASSERT_NE(Scene(), nullptr) << c.name;
        const auto problems = CheckMakeupScene(*Scene());
        // One problem containing the expected text is enough, since a single change may raise
        // further problems.
        bool found = false;
        for (const auto& p : problems)
            found = found || p.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
    }
}

TEST_F(MakeupSceneTest, TowelDirtFollowsTheMirrorAndNeverTakesANaN) {
    Open();
    MakeupCloth& cloth = *Scene()->cloth;
    auto* anim = cloth.Owner().GetComponent<engine::SkeletonAnimation>();
    // The values are not a number, below the range, above it and inside it. NaN comes with its own
    // check because every ordered comparison with it is false, so a clamp built on comparisons can
    // let it through.
    for (float rate : {std::numeric_limits<float>::quiet_NaN(), -0.5f, 2.0f, 0.4f}) {
        cloth.SetDirt(rate);
        const float a = anim->SlotColor(MakeupCloth::kDirtSlot).a;
        EXPECT_FALSE(std::isnan(a)) << rate;
        EXPECT_GE(a, 0) << rate;
        EXPECT_LE(a, 1) << rate;
    }
    Foam();
    WipeClean();
    // The 0.4 set by hand above must not stick: after the wipe the alpha follows the mask's rate
    // again, within 0.05.
    EXPECT_NEAR(anim->SlotColor(MakeupCloth::kDirtSlot).a, cloth.mask->GetRate(), 0.05f);
    EXPECT_GT(anim->SlotColor(MakeupCloth::kDirtSlot).a, 0.9f) << "the towel shows the dirt it took";
}

TEST_F(MakeupSceneTest, FoamThenWipeMovesTheStepsAndTheCameraLooksDown) {
    Open();
    EXPECT_EQ(Scene()->nStep, MakeupScene::Foam);
    Foam();
    EXPECT_TRUE(Scene()->cleaner->bubble->IsClear());
    WipeClean();
    EXPECT_GT(Scene()->cloth->mask->GetRate(), MakeupCloth::kClearRate);
    ASSERT_TRUE(
        child.WaitUntil([this] { return Scene()->mainCamera->Position().y <= MakeupScene::kTableCameraY; }));
    // The wait also ends below the target height, so this equality is what catches a camera that
    // overshoots.
    EXPECT_FLOAT_EQ(Scene()->mainCamera->Position().y, MakeupScene::kTableCameraY);
}

TEST_F(MakeupSceneTest, WrongHolderFliesBackAndTwoQuickPutsOfOneTypeTakeBothSlots) {
    ToPutAway();
    MakeupObject& lipstick = FirstLeft(0);
    // Read before the drop, as the place the lipstick has to return to after being put on the
    // holder of type 2.
    const engine::Vec3 home = lipstick._posOrg;
    ASSERT_TRUE(DropAt(lipstick, Scene()->listPosition[2]->Owner().Position().XY()));
    engine_.StepSeconds(0.6);
    EXPECT_NEAR((lipstick.Owner().Position() - home).Length(), 0, 0.01f) << "back where it lay";
    EXPECT_TRUE(child.CanTouch(lipstick.Owner())) << "usable again after the flight";

    MakeupPosition& holder = *Scene()->listPosition[0];
    MakeupObject& first = FirstLeft(0);
    ASSERT_TRUE(DropAt(first, holder.Owner().Position().XY()));
    MakeupObject& second = FirstLeft(0);
    // Asking again straight after the drop must give another object, which shows that the first
    // one left the list before its flight was over.
    ASSERT_NE(&first, &second);
    ASSERT_TRUE(DropAt(second, holder.Owner().Position().XY()));
    EXPECT_FALSE(holder.IsDone()) << "not full while the puts are under way";
    engine_.StepSeconds(0.6);
    ASSERT_EQ(holder.listObj.size(), 2u);
    EXPECT_TRUE(holder.IsDone());
    const engine::Vec3 a = first.Owner().Position(), b = second.Owner().Position();
    // Had both taken the same slot, the distance would be about 0.
    EXPECT_GT((a - b).Length(), 0.3f) << "each in its own slot";
}

TEST_F(MakeupSceneTest, HintWithNothingLeftPulsesNothingAndFinishFollowsTheLastPut) {
    ToPutAway();
    // A copy, not a reference, because the clear on the next line would empty a reference as well.
    auto left = Scene()->listObjectLeft;
    Scene()->listObjectLeft.clear();
    Scene()->SetNonTouchSequence();
    engine_.StepSeconds(5);
    EXPECT_FALSE(Scene()->objNonTouch);
    Scene()->listObjectLeft = left;
    // The check is called by hand while the holders are still empty, so it must leave the step
    // alone; only the real puts below may end it.
    Scene()->CheckDone();
    EXPECT_EQ(Scene()->nStep, MakeupScene::PutAway) << "holders not yet full";
    PutAll();
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->nStep == MakeupScene::Finish; }));
}

// Holding a cosmetic pulses the holder of its own type and no other; letting go stops it.
TEST_F(MakeupSceneTest, APressPulsesOnlyTheHolderOfItsType) {
    ToPutAway();
    // A holder at rest has scale 1. A scale of 1.004 still counts as rest and 1.01 as a pulse, so
    // the check must not fall on a moment when the pulse passes through 1.
    auto pulsing = [this](int type) {
        const engine::Vec3 s = Scene()->listPosition[type]->Owner().LocalScale();
        return std::abs(s.x - 1) > 0.005f;
    };
    for (int type = 0; type < static_cast<int>(Scene()->listPosition.size()); ++type) {
        SCOPED_TRACE(type);
        MakeupObject& item = FirstLeft(type);
        ASSERT_TRUE(child.WaitForInput(item.Owner()));
        ASSERT_TRUE(child.Press(item.Owner()));
        // Lifted clear of the holders, so the release flies it back.
        ASSERT_TRUE(child.MoveBy({0, 1.2f}));
        child.Hold(15);
        for (int other = 0; other < static_cast<int>(Scene()->listPosition.size()); ++other)
            EXPECT_EQ(pulsing(other), other == type) << "holder " << other;
        child.Release();
        // One frame is all the holders get to return to their resting scale.
        child.Hold(1);
        for (int other = 0; other < static_cast<int>(Scene()->listPosition.size()); ++other)
            EXPECT_FALSE(pulsing(other)) << "holder " << other << " after the release";
        // Lets the released item fly home before the next type is pressed.
        engine_.StepSeconds(0.6);
    }
}

// The wipe particles flow from the first frame the towel changes the mirror, keep flowing while
// it does, and stop 0.15 s after the last change.
TEST_F(MakeupSceneTest, WipeParticlesFollowTheChangesOfTheMirror) {
    Open();
    Foam();
    MakeupCloth& cloth = *Scene()->cloth;
    const engine::ParticleSystem& wipe = *cloth.particle;
    ASSERT_TRUE(child.WaitForInput(cloth.Owner()));
    ASSERT_TRUE(child.Press(cloth.Owner()));
    EXPECT_EQ(wipe.rateOverTime, 0) << "a press alone changes nothing";
    // Adding this to a target brings the towel's offset point, not its origin, onto the target.
    // With the pointer at (1, 1), the towel at (0.5, 0.8) and a scaled offset of (0.1, 0), grab is
    // (0.4, 0.2); for target (3, -2.2) the pointer goes to (3.4, -2), the towel to (2.9, -2.2) and
    // its offset point to (3, -2.2).
    const engine::Vec2 grab = child.Pointer() - cloth.Owner().Position().XY() - cloth.offset * 0.01f;
    // Round under the glass to the left edge, then up into the dirt.
    ASSERT_TRUE(child.MoveAlong({engine::Vec2{3.0f, -2.2f} + grab, engine::Vec2{-2.0f, -2.2f} + grab,
                                 engine::Vec2{-2.0f, 0.6f} + grab}));
    // The rest has to outlast kEmissionSeconds, so that the strokes below start from stopped
    // particles.
    child.Hold(20);
    EXPECT_EQ(wipe.rateOverTime, 0) << "stopped while the towel rests";

    const float dt = engine_->Time().DeltaTime();
    // Thirty moves of 0.05 carry the towel 1.5 to the right, from x = -2 to -0.5. Each must raise
    // the rate, or the particle check after it would say nothing about a changing stroke.
    for (int frame = 0; frame < 30; ++frame) {
        const float before = cloth.mask->GetRate();
        ASSERT_TRUE(child.MoveBy({0.05f, 0}, 0.05f));
        ASSERT_GT(cloth.mask->GetRate(), before) << "frame " << frame << " wipes fresh dirt";
        EXPECT_EQ(wipe.rateOverTime, MakeupCloth::kEmissionRate) << "frame " << frame;
    }
    // Nothing is checked within 1.5 frames of the limit, where rounding decides. With dt = 1/60
    // and a limit of 0.15 s, the particles must flow before 0.125 s and be stopped after 0.175 s,
    // and the loop ends near 0.217 s.
    for (float still = dt; still < MakeupCloth::kEmissionSeconds + 4 * dt; still += dt) {
        child.Hold(1);
        if (still < MakeupCloth::kEmissionSeconds - 1.5f * dt)
            EXPECT_EQ(wipe.rateOverTime, MakeupCloth::kEmissionRate) << still << " s after the last change";
        else if (still > MakeupCloth::kEmissionSeconds + 1.5f * dt)
            EXPECT_EQ(wipe.rateOverTime, 0) << still << " s after the last change";
    }
    child.Release();
}

TEST_F(MakeupSceneTest, SkipCountsAsAFinishAndBackClears) {
    struct Case {
        bool skip;
        bool clear;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // These values live outside the scene, so what the skip case leaves behind could otherwise
        // decide the back case.
        DataMNG::ResetHandOverValues();
        CommonOwn::SCENE_LOADING = false;
        Open();
        if (c.skip)
            Scene()->SkipScene(MakeupScene::kHubScene);
        else
            Scene()->OnBackButtonPressed(MakeupScene::kHubScene);
        EXPECT_EQ(DataMNG::STAGE_CLEAR, c.clear) << c.skip;
        if (c.skip)
            EXPECT_EQ(DataMNG::STAGE_FROM, MakeupScene::kSceneIndex);
        // Gives the scene change time to run before the next round opens the scene again.
        engine_.StepSeconds(3);
    }
}

}  // namespace
}  // namespace lumeko::testing
