/*
 * Tests RenderingObject, which offers the same calls for objects drawn by a skeleton and by a
 * sprite. Each object gets its drawing components first and then Init, and after that the test
 * calls the RenderingObject and reads the result from the skeleton or sprite itself. Fades,
 * rewinds and playback are spread over frames, so the engine has to be stepped between the call
 * and the check. The grey copy is a plain pixel calculation and needs no engine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "game/core/rendering_object.h"
#include "tests/support/test_engine.h"

namespace {

using lumeko::testing::TestEngine;

// A skeleton made in code, so that no asset file is needed. The lengths matter to the tests: half
// of "wave" is 1 second, and 0.6 of it is 1.2.
std::shared_ptr<const engine::SkeletonData> Data() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "tami";
    data->slots = {{"face", "smile", engine::Color::White()}, {"hat", "cap", engine::Color::White()}};
    data->animations = {{"wave", 2.0f, {}}, {"idle", 1.0f, {}}};
    return data;
}

class RenderingObjectTest : public ::testing::Test {
protected:
    // Init comes last, once the components it works with are on the object. The skeleton is kept
    // apart so that tests can check it without going through the class they test.
    RenderingObject& MakeSkeleton() {
        engine::Object& obj = engine_->CreateObject("tami");
        skeleton_ = &obj.AddComponent<engine::SkeletonAnimation>(Data());
        obj.AddComponent<engine::SkeletonRenderer>();
        auto& r = obj.AddComponent<RenderingObject>();
        r.Init();
        return r;
    }
    TestEngine engine_;
    engine::SkeletonAnimation* skeleton_ = nullptr;
};

TEST_F(RenderingObjectTest, FrozenPoseThenLoopingPlayFromTheStart) {
    RenderingObject& r = MakeSkeleton();
    // The last argument is a share of the animation's length: 0.5 x 2 s puts the track at 1 s, and
    // 30 frames must not move it from there.
    r.SetAnimation("wave", false, true, 0.5f);
    engine_.Step(30);
    EXPECT_FLOAT_EQ(skeleton_->TrackTime(0), 1.0f) << "frozen at half its length";
    EXPECT_FLOAT_EQ(r.GetAnimationEnd(), 2.0f);
    r.SetAnimation("idle", true, false, 0);
    EXPECT_EQ(r.GetAnimationName(), "idle");
    // Playing after a frozen pose has to set the speed back to 1, or the new animation would stand
    // still as well.
    EXPECT_FLOAT_EQ(skeleton_->TimeScale(), 1);
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(skeleton_->TrackTime(0), 0.5f, 0.05f);
}

TEST_F(RenderingObjectTest, SlotFadesAtOnceOverTimeAndClampsGoalsOutsideTheRange) {
    RenderingObject& r = MakeSkeleton();
    // With a duration of 0 the alpha is set within the call; no frame runs before the check.
    r.SetSlotFade("face", 0, 0);
    EXPECT_FLOAT_EQ(skeleton_->SlotColor("face").a, 0);
    r.SetSlotFade("face", 1, 0.5f);
    engine_.StepSeconds(0.3);
    // 0.3 s of a 0.5 s fade is about 0.6; the wide bounds leave room for the length of a frame.
    const float mid = skeleton_->SlotColor("face").a;
    EXPECT_GT(mid, 0.4f);
    EXPECT_LT(mid, 0.8f);
    engine_.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(skeleton_->SlotColor("face").a, 1);
    // A goal of 1.5 would never be reached by a clamped alpha; clamped first, the routine ends
    // and a later fade is not fought by it.
    skeleton_->SetSlotColor("hat", {0.2f, 0.3f, 0.4f, 0.5f});
    r.SetSlotFade("hat", 1.5f, 0.2f);
    engine_.StepSeconds(0.5);
    EXPECT_EQ(skeleton_->SlotColor("hat"), (engine::Color{1, 1, 1, 1})) << "tint replaced by white";
    r.SetSlotFade("hat", 0.25f, 0);
    // Three frames give a fade still running from the earlier call the chance to show itself by
    // pulling the alpha away from 0.25.
    engine_.Step(3);
    EXPECT_FLOAT_EQ(skeleton_->SlotColor("hat").a, 0.25f);
}

TEST_F(RenderingObjectTest, RewindAndPlayRoutinesCallBackAtTheirEnds) {
    RenderingObject& r = MakeSkeleton();
    r.SetAnimation("wave", false, true, 0.6f);  // 1.2 s
    int rewound = 0;
    // Runs back at normal speed, so 1.2 s of animation takes 1.2 s: nothing at 1.1 s, one call by
    // 1.3 s.
    r.Rewind([&rewound] { ++rewound; });
    engine_.StepSeconds(1.1);
    EXPECT_EQ(rewound, 0);
    engine_.StepSeconds(0.2);
    EXPECT_EQ(rewound, 1);
    EXPECT_FLOAT_EQ(skeleton_->TrackTime(0), 0);

    r.SetAnimation("wave", false, true, 1.0f);
    int played = 0;
    r.StartRoutine(r.CPlay([&played] { ++played; }));  // its first step runs here
    EXPECT_EQ(played, 0);
    engine_.Step(1);
    EXPECT_EQ(played, 1) << "already at its end: the second step calls back";
}

// Covers both ways of having nothing to rewind: a skeleton with an empty track and an object
// without a skeleton. The callback must come inside the call itself, since a caller waiting for it
// would otherwise never go on, and the frames afterwards must not bring a second one.
TEST_F(RenderingObjectTest, RewindWithNothingToRunBackCallsBackAtOnce) {
    RenderingObject& posed = MakeSkeleton();  // no animation set: track 0 is empty
    engine::Object& plain = engine_->CreateObject("cup");
    plain.AddComponent<engine::SpriteRenderer>();
    auto& noSkeleton = plain.AddComponent<RenderingObject>();
    noSkeleton.Init();
    for (RenderingObject* r : {&posed, &noSkeleton}) {
        int rewound = 0;
        r->Rewind([&rewound] { ++rewound; });
        EXPECT_EQ(rewound, 1) << r->Owner().Name();
        engine_.Step(3);
        EXPECT_EQ(rewound, 1) << r->Owner().Name() << ": once";
    }
}

TEST_F(RenderingObjectTest, SkeletonTakesTheMaskInteractionAndAttachments) {
    RenderingObject& r = MakeSkeleton();
    r.SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    EXPECT_EQ(r.Owner().GetComponent<engine::SkeletonRenderer>()->GetMaskInteraction(),
              engine::MaskInteraction::VisibleOutsideMask);
    r.SetAttachment("hat", "");
    EXPECT_EQ(skeleton_->Attachment("hat"), "");
    EXPECT_EQ(skeleton_->Attachment("face"), "smile");
}

TEST_F(RenderingObjectTest, DoFadeMovesTheSpritesAlphaOverTheDuration) {
    engine::Object& obj = engine_->CreateObject("cup");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor({0.5f, 0.5f, 0.5f, 1});
    auto& r = obj.AddComponent<RenderingObject>();
    r.Init();
    r.DoFade(0, 0.5f);
    // Half of the duration, so the alpha should be near 0.5.
    engine_.StepSeconds(0.25);
    EXPECT_GT(sprite.GetColor().a, 0.1f);
    EXPECT_LT(sprite.GetColor().a, 0.9f);
    engine_.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0);
    EXPECT_FLOAT_EQ(sprite.GetColor().r, 0.5f) << "only the alpha fades";
}

TEST_F(RenderingObjectTest, OwnOrderComesBackAfterBringForward) {
    engine::Object& obj = engine_->CreateObject("cup");
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.SetSortingOrder(3);
    auto& r = obj.AddComponent<RenderingObject>();
    r.Init();
    // Passing true makes 10 the object's own order, so PutBack returns to 10 and not to the 3
    // found at Init.
    r.SetSortingOrder(10, true);
    r.BringForward();
    EXPECT_EQ(sprite.SortingOrder(), 50);
    r.PutBack();
    EXPECT_EQ(sprite.SortingOrder(), 10);
    r.SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(sprite.GetMaskInteraction(), engine::MaskInteraction::VisibleInsideMask);
}

TEST_F(RenderingObjectTest, GreyCopyKeepsAlphaAndClearsTransparentPixels) {
    engine::Image image(3, 1);
    // Has colour but no alpha; in the copy the colour must be cleared too.
    image.At(0, 0) = {200, 100, 50, 0};
    image.At(1, 0) = {200, 100, 50, 128};
    image.At(2, 0) = {0, 255, 0, 255};
    const auto grey = RenderingObject::GetGrayClone(engine::Texture(image));
    EXPECT_EQ(grey->GetPixel(0, 0), (engine::Rgba8{0, 0, 0, 0}));
    // The grey is a weighted sum: 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2. It goes through
    // ToRgba8 so that the expected byte is rounded by the engine's own conversion.
    const auto g1 = engine::ToRgba8({0.299f * 200 / 255 + 0.587f * 100 / 255 + 0.114f * 50 / 255, 0, 0, 1}).r;
    EXPECT_EQ(grey->GetPixel(1, 0), (engine::Rgba8{g1, g1, g1, 128}));
    // Pure green keeps just its own weight, 0.587 of full brightness.
    const auto g2 = engine::ToRgba8({0.587f, 0, 0, 1}).r;
    EXPECT_EQ(grey->GetPixel(2, 0), (engine::Rgba8{g2, g2, g2, 255}));
}

}  // namespace
