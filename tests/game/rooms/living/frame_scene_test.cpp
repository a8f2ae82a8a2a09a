/*
 * Plays the photo frame's first step by touch, from the tongs and guide hand coming up to six
 * glass shards lying in the bin and the photos taking over. The child drags the tongs, their tip
 * picks up a shard and changes the layer it looks for, and a release over the bin passes the shard
 * to the next slot. Tests have to wait for the tongs' input before pressing, because they slide in
 * switched off. Timed checks step the engine to just before or after a change.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/sprite_renderer.h"
#include "tests/game/rooms/living/frame_fixture.h"
#include "tests/game/rooms/living/guide_hand_checks.h"

namespace lumeko::testing {
namespace {

// The object must carry a sprite renderer; the pointer is used without a check.
int OrderOf(const engine::Object& object) { return object.GetComponent<engine::SpriteRenderer>()->SortingOrder(); }

TEST_F(FrameTest, TongsComeUpWithTheHandAndWaitForTheirStep) {
    Open();
    EXPECT_EQ(Scene()->_state, State::Pincette);
    EXPECT_EQ(DataMNG::TEMP_FRAME, -1);
    EXPECT_EQ(Scene()->frame->Attachment(FrameScene::kGlassSlot), "") << "the frame starts without glass";
    EXPECT_FALSE(InputOn(Tongs().Owner())) << "inactive from AfterFade";
    // At 1.2 s the appearing effect already plays while the tongs still refuse input, so a touch
    // during the slide has no hold on them.
    engine_.StepSeconds(1.2);
    EXPECT_TRUE(EffectAlive("living_1_tong_appear"));
    EXPECT_FALSE(InputOn(Tongs().Owner())) << "still sliding in";
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Tongs().Owner()); }));
    EXPECT_TRUE(HandInView(*engine_, Hand()));
    EXPECT_LT((Fingertip(Hand()) - ChildPlayer::GrabPoint(Tongs().Owner())).Length(), 0.01f)
        << "the hand points where the child presses the tongs";
    // The tongs rest kHandDistance above their start at -6.2, the same distance by which they sink
    // again when the step is over.
    EXPECT_NEAR(Tongs().Owner().Position().y, -6.2f + FrameScene::kHandDistance, 1e-4f);
    EXPECT_NE(Norvu::Module::Sound::SoundManager::Instance().GetNarrationByKey("narr_clean_20"), nullptr);
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive());
    EXPECT_EQ(AnalyticsNames().back(), "contents_click_livingroom_photoframe");

    // The first press sends the hand away; later ones leave it where it is.
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
    child.Release();
    engine_.StepSeconds(0.6);
    EXPECT_TRUE(HandOutOfView(*engine_, Hand()));
    // The hand's place is kept after it has left, so a second exit move started by the next tap
    // would show up as a difference.
    const engine::Vec3 away = Hand().Position();
    ASSERT_TRUE(child.Tap(Tongs().Owner()));
    engine_.StepSeconds(0.6);
    EXPECT_LT(engine::Distance(Hand().Position(), away), 1e-4f);
}

// Follows one shard through its whole way: taken by the tip, kept when released in the wrong
// place, then dropped into the first bin slot.
TEST_F(FrameTest, GrabbedShardRidesClosedTongsUntilLetGoOverTheBin) {
    Open();
    ASSERT_TRUE(child.WaitForInput(Tongs().Owner()));
    engine::Object& shard = Shard(kPickOrder[0]);
    const float binRest = Bin().Owner().Position().y;
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    ASSERT_TRUE(TipToShard(kPickOrder[0]));
    ASSERT_EQ(Tip().objectGlass.Get(), &shard);
    EXPECT_EQ(shard.Parent(), &Tip().Owner());
    EXPECT_NEAR((shard.LocalPosition() - PincetteFrameFront::GripOffset(shard.Name())).Length(), 0, 1e-4f);
    // World scale is compared because the shard now hangs under the tip, whose own scale would
    // otherwise enter the result.
    EXPECT_NEAR(shard.WorldScale().x, PincetteFrameFront::kHeldScale, 1e-4f) << "0.7 as it is taken";
    EXPECT_EQ(OrderOf(shard), PincetteFrameFront::kHeldOrder);
    EXPECT_TRUE(Tongs().close->ActiveSelf());
    EXPECT_FALSE(Tongs().open->ActiveSelf());
    // While a shard is held the tip looks for the bin layer instead of the shard layer, so passing
    // over other shards takes no second one. Letting go over the bin switches it back.
    EXPECT_EQ(Tip().layerOver, PincetteFrameFront::kBinLayer);
    EXPECT_TRUE(Bin()._show);

    // Let go away from the bin: nothing is lost, the tongs stay closed on it.
    ASSERT_TRUE(child.MoveBy({1.5f, -0.5f}));
    child.Release();
    engine_.StepSeconds(0.6);
    // The bin came up by kDistance at the pick-up and stays there, although the shard was released
    // elsewhere.
    EXPECT_NEAR(Bin().Owner().Position().y, binRest + TrashBinFrame::kDistance, 1e-4f);
    EXPECT_EQ(Tip().objectGlass.Get(), &shard);
    EXPECT_TRUE(Tongs().close->ActiveSelf());

    ASSERT_TRUE(child.Press(Tongs().Owner()));
    ASSERT_TRUE(TipTo(Bin().Owner().Position().XY()));
    child.Release();
    // The hand-over happens within the release itself: these checks run before the engine takes
    // another step. Only the slide into the slot needs time.
    EXPECT_FALSE(Tip().objectGlass);
    EXPECT_EQ(Tip().layerOver, PincetteFrameFront::kShardLayer);
    EXPECT_TRUE(Tongs().open->ActiveSelf());
    EXPECT_EQ(Bin().placePut, 1);
    EXPECT_EQ(shard.Parent(), Bin().listTrashBinPosition[0].Get());
    EXPECT_EQ(shard.GetComponent<engine::PolygonCollider2D>(), nullptr) << "its collider is gone";
    engine_.StepSeconds(0.45);
    EXPECT_NEAR(shard.LocalPosition().Length(), 0, 1e-3f) << "in its slot";
    EXPECT_NEAR(shard.LocalScale().x, 0.3f, 1e-4f);
}

// The grip offset depends on the digits in the name. A 0 gives (0.3, 0.3) and a 1 without a 0
// gives (0, 0.2), while other names give no offset. "shard_10" holds both digits, so the 0 has to
// win over the 1.
TEST_F(FrameTest, GripFollowsTheShardsName) {
    struct Case {
        const char* name;
        engine::Vec3 grip;
    };
    const Case cases[] = {{"shard_10", {0.3f, 0.3f, 0}}, {"piece_0", {0.3f, 0.3f, 0}}, {"shard_1", {0, 0.2f, 0}},
                          {"shard_5", {0, 0, 0}},        {"glass", {0, 0, 0}}};
    for (const Case& c : cases)
        EXPECT_NEAR((PincetteFrameFront::GripOffset(c.name) - c.grip).Length(), 0, 1e-6f) << c.name;

    // In the scene: a shard named with both digits sits at the "0" grip.
    Open();
    ASSERT_TRUE(child.WaitForInput(Tongs().Owner()));
    engine::Object& shard = Shard(kPickOrder[0]);
    // Renamed before the pick-up, so that the grip comes from the new name.
    shard.SetName("shard_10");
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    // The tip first goes below the shards at this shard's x and then straight up, which keeps it
    // from touching a neighbour on the way.
    ASSERT_TRUE(TipTo({shard.Position().x, kBelowShards}) && TipTo(shard.Position().XY()));
    ASSERT_EQ(Tip().objectGlass.Get(), &shard);
    EXPECT_NEAR((shard.LocalPosition() - engine::Vec3{0.3f, 0.3f, 0}).Length(), 0, 1e-4f);
    child.Release();
}

// One shard is binned first, so placePut must stay at 1: a release with nothing held may open the
// tongs but must not use up a slot.
TEST_F(FrameTest, EmptyTongsLetGoOverTheBinOnlyOpen) {
    Open();
    ASSERT_TRUE(child.WaitForInput(Tongs().Owner()));
    ASSERT_TRUE(BinShard(kPickOrder[0]));
    ASSERT_TRUE(child.Press(Tongs().Owner()));
    ASSERT_TRUE(TipTo(Bin().Owner().Position().XY()));
    child.Release();
    EXPECT_TRUE(Tongs().open->ActiveSelf());
    EXPECT_EQ(Bin().placePut, 1);
    EXPECT_FALSE(Tip().objectGlass);
    EXPECT_EQ(Tip().layerOver, PincetteFrameFront::kShardLayer);
}

// The sixth shard starts a timed hand-over: 1 s of waiting, then the bin's and the tongs' moves
// together, where the longer one counts, then 1 s more. That is 1 + max(0.8, 1) + 1 = 3 s.
TEST_F(FrameTest, SixShardsFillTheBinFrontRowFirstThenBinAndTongsLeaveForThePhotos) {
    Open();
    ASSERT_TRUE(child.WaitForInput(Tongs().Owner()));
    for (int put = 0; put < TrashBinFrame::kShards; ++put) {
        engine::Object& shard = Shard(kPickOrder[put]);
        ASSERT_TRUE(BinShard(kPickOrder[put])) << put;
        // Shards 0 to 2 get order 7 and shards 3 to 5 get order 6, so the later row is drawn
        // behind the earlier one.
        EXPECT_EQ(OrderOf(shard), put < 3 ? 7 : 6) << put;
        EXPECT_EQ(shard.Parent(), Bin().listTrashBinPosition[static_cast<size_t>(put)].Get()) << put;
    }
    const double sixthAt = engine_->Time().UnscaledTime();
    const float tongsAt = Tongs().Owner().Position().y;  // where the child let go of them
    EXPECT_FALSE(Bin()._show);
    EXPECT_FALSE(InputOn(Tongs().Owner())) << "the tongs are switched off at the sixth";
    // The step is still Pincette here; the state changes only at the end of the timed exit.
    EXPECT_EQ(Scene()->_state, State::Pincette);
    engine_.StepSeconds(0.9);
    EXPECT_NEAR(Tongs().Owner().Position().y, tongsAt, 1e-4f) << "they wait a second";
    ASSERT_TRUE(child.WaitUntil([this] { return Scene()->_state == State::Photo; }));
    // 1 s, the bin's 0.8 s move joined with the tongs' 1 s leaving, 1 s.
    EXPECT_NEAR(engine_->Time().UnscaledTime() - sixthAt, 3.0, 0.05);
    EXPECT_NEAR(Tongs().Owner().Position().y, tongsAt - FrameScene::kHandDistance, 1e-4f);
    EXPECT_FALSE(Tongs().Owner().GetComponent<engine::BoxCollider2D>()->Enabled());
    EXPECT_FALSE(InputOn(Photo(0))) << "the photos wait for the bar";
    // The colliders swap roles: the tongs' is off so they can no longer be grabbed, and the
    // frame's is on for the photo step.
    EXPECT_TRUE(Scene()->frame->Owner().GetComponent<engine::BoxCollider2D>()->Enabled());
    ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Photo(0)) && InputOn(Photo(1)) && InputOn(Photo(2)); }));
    EXPECT_NE(Norvu::Module::Sound::SoundManager::Instance().GetNarrationByKey("narr_clean_21"), nullptr);
    EXPECT_TRUE(Scene()->nonTouchSequence.IsActive());
}

// Tries the values 3 and -1, one beyond each end of the steps. SetState must check before it
// stores anything, so the old state survives the throw. PhotoSkin treats the same values
// differently and returns an empty name.
TEST_F(FrameTest, StateOutsideTheStepsThrowsAndChangesNothing) {
    Open();
    const auto bad = static_cast<FrameScene::State>(3);
    try {
        Scene()->SetState(bad);
        FAIL() << "no throw";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("state"), std::string::npos);
    }
    EXPECT_EQ(Scene()->_state, State::Pincette);
    EXPECT_THROW(Scene()->SetState(static_cast<FrameScene::State>(-1)), std::out_of_range);
    EXPECT_EQ(FrameScene::PhotoSkin(3), "");
    EXPECT_EQ(FrameScene::PhotoSkin(-1), "");
}

}  // namespace
}  // namespace lumeko::testing
