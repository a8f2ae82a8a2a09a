/*
 * Plays the second half of the photo frame scene by touch: choosing a photo, laying the glass pane
 * over it, and leaving by finishing, skipping or going back. Each test opens the scene, and most
 * let ReachPhoto() or ReachGlass() play the earlier steps, ReachGlass() running ReachPhoto()
 * itself. The choice travels in DataMNG::TEMP_FRAME, a static value that outlives the scene: -1
 * means no photo yet, otherwise it is the photo's index. The tests therefore check it both at the
 * drop and after the scene has changed.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/game/rooms/living/frame_fixture.h"
#include "tests/game/rooms/living/guide_hand_checks.h"

namespace lumeko::testing {
namespace {

// The object itself must carry the SpriteRenderer; one on a child is not looked for.
int OrderOf(const engine::Object& object) { return object.GetComponent<engine::SpriteRenderer>()->SortingOrder(); }
bool ColliderOn(const engine::Object& object) { return object.GetComponent<engine::BoxCollider2D>()->Enabled(); }
// Photos and the pane are both dropped on this object, and it is also the one whose scale the
// punch changes.
engine::Object& FrameParent(FrameScene& scene) { return *scene.transfromFrameParent; }

TEST_F(FrameTest, MissedPhotoFliesBackWithItsColliderOffUntilItLands) {
    Open();
    ReachPhoto();
    struct Case {
        int photo;
        engine::Vec2 dropAt;  // away from the frame
        double flight;        // an arc up to a higher place takes 1.4 times the 0.3 s
    };
    // Photo 0 is let go low, so it has to climb home and takes 0.3 x 1.4 = 0.42 s; photo 2 is let
    // go high enough for the plain 0.3 s.
    const Case cases[] = {{0, {3.0f, -2.4f}, 0.42}, {2, {3.0f, 1.2f}, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photo);
        engine::Object& photo = Photo(c.photo);
        // Read before the press, because from then on the photo follows the finger.
        const engine::Vec3 home = photo.Position();
        ASSERT_TRUE(child.Press(photo));
        EXPECT_NEAR(photo.LocalScale().x, 1.1f, 1e-4f);
        EXPECT_EQ(OrderOf(photo), ::Picture::kHeldOrder);
        ASSERT_TRUE(child.MoveTo(c.dropAt));
        child.HoldSteps();
        child.Release();
        EXPECT_FALSE(ColliderOn(photo));
        EXPECT_TRUE(EffectAlive("living_1_photo_put"));
        EXPECT_EQ(Scene()->_state, State::Photo);
        // A miss must not count as a choice, so the value still says that no photo was taken.
        EXPECT_EQ(DataMNG::TEMP_FRAME, -1);
        // The two waits bracket the landing: for the 0.42 s flight the checks fall at 0.37 s and
        // 0.44 s, for the 0.3 s flight at 0.25 s and 0.32 s.
        engine_.StepSeconds(c.flight - 0.05);
        EXPECT_FALSE(ColliderOn(photo)) << "still flying";
        EXPECT_FALSE(child.PressAt(photo.Position().XY())) << "a photo in flight cannot be caught";
        child.Release();
        engine_.StepSeconds(0.07);
        EXPECT_TRUE(ColliderOn(photo));
        EXPECT_EQ(OrderOf(photo), ::Picture::kRestOrder);
        EXPECT_NEAR((photo.Position() - home).Length(), 0, 1e-4f);
        EXPECT_NEAR(photo.LocalScale().x, ::Picture::kRestScale, 1e-4f);
    }
}

TEST_F(FrameTest, PhotoPressedDuringTheHintsBounceIsHeldAtItsPickedUpSize) {
    Open();
    ReachPhoto();
    engine_.StepSeconds(4.1);  // the bounce has begun
    // Proves that the hint is really running, since otherwise the press would have nothing to
    // interrupt.
    ASSERT_TRUE(EffectAlive("living_1_photo_guide"));
    ASSERT_TRUE(child.Press(Photo(1)));
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
    // Holding on for a while gives a bounce that was not stopped time to pull the scale away from
    // 1.1.
    child.Hold(30);
    EXPECT_NEAR(Photo(1).LocalScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(Photo(0).LocalScale().x, ::Picture::kRestScale, 1e-4f) << "the others are back at rest";
    child.Release();
}

TEST_F(FrameTest, FirstPhotoOnTheFrameIsTheChoiceAndTheOthersCannotBeTouched) {
    Open();
    ReachPhoto();
    // Kept from before the drop, as the punch is recognised only by the scale differing from this.
    const engine::Vec3 frameScale = FrameParent(*Scene()).LocalScale();
    ASSERT_TRUE(child.DragOnto(Photo(1), FrameParent(*Scene())));
    EXPECT_EQ(Scene()->frame->Skin(), "party");
    EXPECT_EQ(DataMNG::TEMP_FRAME, 1);
    EXPECT_FALSE(Photo(1).ActiveSelf());
    EXPECT_TRUE(Scene()->particleFrame->ActiveSelf());
    EXPECT_EQ(Scene()->_state, State::Glass);
    // Input goes off within the release itself, before any further step; the press further down
    // confirms it with a real touch.
    EXPECT_FALSE(InputOn(Photo(0)));
    EXPECT_FALSE(InputOn(Photo(2)));
    engine_.Step(6);
    EXPECT_NE(FrameParent(*Scene()).LocalScale().x, frameScale.x) << "the frame is punched";
    EXPECT_FALSE(child.PressAt(Photo(0).Position().XY()));
    child.Release();

    // Read while the step's sequence is still running, so that the bar's way out can be measured
    // from here.
    const float barIn = Scene()->stickerBar->Position().x;
    ASSERT_TRUE(child.WaitUntil([this] { return !Scene()->StepSequence().IsActive(); }));
    EXPECT_GT(Scene()->stickerBar->Position().x, barIn + 2) << "the bar has left";
    EXPECT_EQ(Pane().Parent(), nullptr) << "the pane has left its tray";
    EXPECT_NEAR(Pane().Position().y, -6.6f + FrameScene::kHandDistance, 1e-4f);
    EXPECT_EQ(DataMNG::TEMP_FRAME, 1);
    EXPECT_EQ(Scene()->frame->Skin(), "party");
}

TEST_F(FrameTest, PaneMissedTwiceSendsTheHandDownAndUpFromWhereItWas) {
    Open();
    ReachGlass(2);
    EXPECT_TRUE(HandInView(*engine_, Hand()));
    EXPECT_LT((Fingertip(Hand()) - ChildPlayer::GrabPoint(Pane())).Length(), 0.01f)
        << "it points at the pane";
    // The hand's height, its away point and the pane's place are all read before the first miss.
    // Both rounds compare with these same values, so an error that adds up from one miss to the
    // next shows in the second round.
    const float handUp = Hand().Position().y;
    const engine::Vec3 away = GuideHand::Of(Scene()->tamiHand)->Placement().away;
    const engine::Vec3 paneHome = Pane().Position();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(child.Press(Pane()));
        EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
        ASSERT_TRUE(child.MoveBy({0, 1}));  // 0.15 s into the hand's 0.5 s way down
        child.Release();
        // Completed at once, the way down leaves the hand at its away point, where the way up
        // has moved it one frame from.
        EXPECT_LT(Hand().Position().y, away.y + 0.5f) << "the way down is completed at once";
        EXPECT_TRUE(EffectAlive("living_1_glass_put"));
        EXPECT_TRUE(Scene()->nonTouchSequence.IsActive());
        // The pane must be home after 0.25 s. With the next wait that makes 0.55 s, by which time
        // the hand must have come all the way up.
        engine_.StepSeconds(0.25);
        EXPECT_NEAR((Pane().Position() - paneHome).Length(), 0, 1e-4f);
        EXPECT_NEAR(Pane().LocalScale().x, GlassNew::kRestScale, 1e-4f);
        engine_.StepSeconds(0.3);
        // The way up started from the bottom, so it ends exactly where the hand was.
        EXPECT_NEAR(Hand().Position().y, handUp, 1e-4f);
    }
    // Two misses have put no glass into the frame; an empty name means that the slot shows
    // nothing.
    EXPECT_EQ(Scene()->frame->Attachment(FrameScene::kGlassSlot), "");
}

TEST_F(FrameTest, PaneOnTheFrameShinesAndHandsThePhotoToTheHub) {
    Open();
    ReachGlass(0);
    ASSERT_TRUE(child.DragOnto(Pane(), FrameParent(*Scene())));
    // Unscaled time is taken at the drop so that the whole way to the hub can be timed below,
    // including the steps run in between.
    const double landedAt = engine_->Time().UnscaledTime();
    EXPECT_FALSE(Pane().ActiveSelf());
    EXPECT_EQ(Scene()->frame->Attachment(FrameScene::kGlassSlot), "glass");
    EXPECT_EQ(Scene()->frame->CurrentAnimationName(), "frame/move");
    EXPECT_TRUE(EffectAlive("living_1_glass"));
    EXPECT_FALSE(Scene()->nonTouchSequence.IsActive());
    // By now the one-off "frame/move" has given way to the sparkle, which loops until the scene
    // leaves.
    engine_.StepSeconds(1.05);
    EXPECT_EQ(Scene()->frame->CurrentAnimationName(), "frame/sparkle");
    EXPECT_TRUE(Scene()->frame->GetCurrent(0)->Loop());
    EXPECT_TRUE(Scene()->particleFull->ActiveSelf());
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FrameScene::kHubScene; }));
    // Counted from the drop, so the 1.05 s already stepped is part of the 4.5 s.
    EXPECT_NEAR(engine_->Time().UnscaledTime() - landedAt, 4.5, 0.05);
    EXPECT_EQ(DataMNG::STAGE_FROM, FrameScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    EXPECT_EQ(DataMNG::TEMP_FRAME, 0);
    EXPECT_EQ(AnalyticsNames().back(), "contents_playtime_livingroom_photoframe");
}

TEST_F(FrameTest, SkipHandsOverTheFamilyPhotoOnlyWhenNoneWasChosen) {
    Open();
    // Nothing has been chosen, so the skip itself turns -1 into 0, the family photo; the values
    // are checked before the hub has loaded.
    Scene()->SkipScene(FrameScene::kHubScene);
    EXPECT_EQ(DataMNG::TEMP_FRAME, 0);
    EXPECT_EQ(DataMNG::STAGE_FROM, FrameScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FrameScene::kHubScene; }));
    engine_.StepSeconds(2.5);  // the loading screen goes down

    Open();
    ReachPhoto();
    ASSERT_TRUE(child.DragOnto(Photo(2), FrameParent(*Scene())));
    Scene()->SkipScene(FrameScene::kHubScene);
    // The same skip after a choice keeps index 2 instead of falling back to 0.
    EXPECT_EQ(DataMNG::TEMP_FRAME, 2);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

TEST_F(FrameTest, BackLogsThePlayTimeAndAPhotoOfAnAbandonedRunIsNotSkippedInLater) {
    Open();
    ReachPhoto();
    ASSERT_TRUE(child.DragOnto(Photo(1), FrameParent(*Scene())));
    Scene()->OnBackButtonPressed(FrameScene::kHubScene);
    EXPECT_EQ(AnalyticsNames().back(), "contents_playtime_livingroom_photoframe");
    // This is what tells going back from skipping, which sets the flag.
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    EXPECT_EQ(DataMNG::TEMP_FRAME, 1) << "back leaves the hand-over value alone";
    ASSERT_TRUE(child.WaitUntil([this] { return engine_->ActiveSceneName() == FrameScene::kHubScene; }));

    // The next run starts with no photo chosen, so its skip gives the family photo.
    Open();
    // Opening the scene has to clear the 1 left by the abandoned run. If it stayed, the skip below
    // would take it for a choice and hand over photo 1 instead of 0.
    EXPECT_EQ(DataMNG::TEMP_FRAME, -1);
    Scene()->SkipScene(FrameScene::kHubScene);
    EXPECT_EQ(DataMNG::TEMP_FRAME, 0);
}

}  // namespace
}  // namespace lumeko::testing
