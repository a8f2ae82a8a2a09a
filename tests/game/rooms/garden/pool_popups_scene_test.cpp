#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_animation.h"
#include "tests/game/rooms/garden/pool_fixture.h"

namespace lumeko::testing {
namespace {

class PoolPopupsTest : public PoolTest {
protected:
    /// Plays on to the toys and drops `toy`, until its popup's tool is ready.
    void OpenPopupOf(int toy) {
        Open();
        ASSERT_NO_FATAL_FAILURE(SkimAll());
        ASSERT_NO_FATAL_FAILURE(FillAll());
        PoolSticker* copy = nullptr;
        ASSERT_TRUE(child.WaitUntil([&] {
            copy = VisibleCopy(toy);
            return copy != nullptr && ChildPlayer::CanTouch(copy->Owner());
        }));
        DropOnPlace(*copy);
        const engine::Component& tool = toy == PoolStickerBar::kTubeToy
                                            ? static_cast<const engine::Component&>(*Tube().handle)
                                            : *Fountain().hose;
        ASSERT_TRUE(child.WaitForInput(tool.Owner()));
    }
    PoolPumpHandle& Handle() { return *Tube().handle; }
    PoolPopupHose& PopupHose() { return *Fountain().hose; }
    const engine::Texture* RingPicture() { return Tube().tube->GetSprite().GetTexture().get(); }
    const engine::Texture* RingFor(int count) {
        return Tube().listSprite[static_cast<size_t>(count)].GetTexture().get();
    }
};

// Four strokes: each return shows the ring for the new count; the fourth closes the popup instead
// of switching the handle back on. Within one press the handle only ever goes down, to its floor.
TEST_F(PoolPopupsTest, FourStrokesBlowTheRingUpAndTheFourthReturnClosesThePopup) {
    OpenPopupOf(PoolStickerBar::kTubeToy);
    const float rest = Handle().Owner().Position().y;
    EXPECT_GT(rest, PoolPumpHandle::kStrokeY);
    EXPECT_EQ(RingPicture(), RingFor(0));

    // Down, back up and down again, short of the floor: no stroke, never raised.
    const float x = Handle().Owner().Position().x;
    ASSERT_TRUE(child.Press(Handle().Owner()));
    ASSERT_TRUE(child.MoveBy({0, -0.6f}, 0.05f));
    const float lowest = Handle().Owner().Position().y;
    EXPECT_LT(lowest, rest - 0.5f);
    ASSERT_TRUE(child.MoveBy({0.3f, 0.5f}, 0.05f));
    EXPECT_FLOAT_EQ(Handle().Owner().Position().y, lowest);
    EXPECT_FLOAT_EQ(Handle().Owner().Position().x, x);
    child.Release();
    EXPECT_EQ(Handle().count, 0);
    ASSERT_TRUE(child.WaitForInput(Handle().Owner()));
    EXPECT_NEAR(Handle().Owner().Position().y, rest, 1e-3f);

    for (int stroke = 1; stroke <= PoolTubePopup::kStrokes; ++stroke) {
        SCOPED_TRACE(stroke);
        ASSERT_TRUE(child.WaitForInput(Handle().Owner()));
        const float x = Handle().Owner().Position().x;
        ASSERT_TRUE(child.Press(Handle().Owner()));
        child.MoveBy({0.4f, -3.0f}, 0.15f);  // far past the floor, and sideways
        EXPECT_EQ(Handle().count, stroke);
        EXPECT_NEAR(Handle().Owner().Position().y, PoolPumpHandle::kFloorY, 0.16f);
        EXPECT_GE(Handle().Owner().Position().y, PoolPumpHandle::kFloorY);
        EXPECT_FLOAT_EQ(Handle().Owner().Position().x, x);
        EXPECT_FALSE(InputOn(Handle()));
        if (child.PointerDown())
            child.Release();
        EXPECT_EQ(RingPicture(), RingFor(stroke - 1)) << "the ring fills when the handle is back up";
        engine_.StepSeconds(1.05);
        EXPECT_EQ(RingPicture(), RingFor(stroke));
        EXPECT_NEAR(Handle().Owner().Position().y, rest, 1e-3f);
        EXPECT_EQ(InputOn(Handle()), stroke < PoolTubePopup::kStrokes);
    }
    ASSERT_TRUE(child.WaitUntil([this] { return !Tube().IsShowing(); }));
    EXPECT_TRUE(Tray()._isTubeDone);
    EXPECT_EQ(Handle().count, PoolTubePopup::kStrokes);
}

// A drag event that still reaches the handle after its stroke let go of it counts no second
// stroke, so four strokes close the popup once.
TEST_F(PoolPopupsTest, AStrokeCountsOncePerPress) {
    OpenPopupOf(PoolStickerBar::kTubeToy);
    ASSERT_TRUE(child.Press(Handle().Owner()));
    child.MoveBy({0, -3.0f}, 0.15f);
    ASSERT_EQ(Handle().count, 1);
    Handle().Dragged(nullptr);  // as if the press's drag came once more at the floor
    EXPECT_EQ(Handle().count, 1);
    if (child.PointerDown())
        child.Release();
}

TEST_F(PoolPopupsTest, TheScrewClicksAtEachSixthOfTheTravelOnceEvenWhenOneDragPassesSeveral) {
    struct Case {
        float from, to;
        int clicks;
    };
    const Case cases[] = {{0, 0.1f, 0},    {0, 1.0f / 6, 1}, {0, 0.5f, 3},  {1.0f / 6, 1.0f / 6 + 0.01f, 0},
                          {0.2f, 0.9f, 4}, {0, 1, 5},        {0.84f, 1, 0}, {0.5f, 0.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        EXPECT_EQ(PoolPopupHose::ScrewClicks(c.from, c.to), c.clicks);
    }
}

// Up or sideways the hose stays; down it moves left by a fifth of the drag, never back, and a new
// press goes on from where it is; the screw's spin shows the highest rate reached.
TEST_F(PoolPopupsTest, TheHoseScrewsLeftByAFifthOfTheDownwardDragAndNeverBack) {
    OpenPopupOf(PoolStickerBar::kFountainToy);
    engine::Object& hose = PopupHose().Owner();
    const engine::Vec3 start = hose.Position();
    EXPECT_NEAR(start.x, PoolPopupHose::kStartX, 1e-3f);
    ASSERT_TRUE(child.Press(hose));
    ASSERT_TRUE(child.MoveBy({0, 1.0f}, 0.05f));
    ASSERT_TRUE(child.MoveBy({-1.0f, 0}, 0.05f));
    EXPECT_LT(engine::Distance(hose.Position(), start), 1e-4f) << "up and sideways do nothing";
    ASSERT_TRUE(child.MoveBy({0, -3.5f}, 0.05f));  // 2.5 below where it was pressed
    EXPECT_NEAR(hose.Position().x, start.x - 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(hose.Position().y, start.y);
    ASSERT_TRUE(child.MoveBy({0, 1.5f}, 0.05f));
    EXPECT_NEAR(hose.Position().x, start.x - 0.5f, 1e-3f) << "never back";
    child.Release();
    const float rate = (PoolPopupHose::kStartX - hose.Position().x) / PoolPopupHose::kTravel;
    EXPECT_NEAR(PopupHose()._fMaxRate, rate, 1e-4f);
    auto* skeleton = hose.GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "spin");
    EXPECT_NEAR(skeleton->TrackTime(0), rate * skeleton->CurrentDuration(0), 1e-3f);

    const float before = hose.Position().x;
    ASSERT_TRUE(child.Press(hose));
    ASSERT_TRUE(child.MoveBy({0, -1.0f}, 0.05f));
    EXPECT_NEAR(hose.Position().x, before - 0.2f, 1e-3f) << "on from where it was, without a jump";
    child.Release();
}

// At the end of its travel the hose lets go, squirts twice and the popup closes; the tray then
// shows the fountain's effect and comes back on.
TEST_F(PoolPopupsTest, TheHoseScrewedOnSquirtsAndClosesThePopup) {
    OpenPopupOf(PoolStickerBar::kFountainToy);
    ASSERT_NO_FATAL_FAILURE(ScrewHose());
    EXPECT_LE(PopupHose().Owner().Position().x, PoolPopupHose::kDoneX);
    EXPECT_GE(PopupHose().Owner().Position().x, PoolPopupHose::kEndX - 1e-4f) << "stops at the octopus";
    EXPECT_FALSE(InputOn(PopupHose()));
    EXPECT_NEAR(PopupHose()._fMaxRate, 1.0f, 1e-3f);
    ASSERT_TRUE(child.WaitUntil([this] { return Tray()._isFountainDone; }));
    EXPECT_FALSE(Fountain().IsShowing());
    EXPECT_FALSE(Fountain().bg->Owner().GetComponent<Norvu::Module::Input::UserInput>()->Enabled());
    bool effect = false;
    engine::Scene& scene = engine_->ActiveScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
        engine::Object& root = *scene.Root(i);
        if (root.Name() == "particle_fountain" && root.ActiveSelf() &&
            engine::Distance(root.Position(), PoolStickerBar::kFountainEffectAt) < 1e-3f)
            effect = true;
    }
    EXPECT_TRUE(effect) << "the fountain's effect over the octopus";
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Tray()); }));
}

}  // namespace
}  // namespace lumeko::testing
