#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/rendering_object.h"
#include "tests/game/rooms/garden/dog_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class DogOutTest : public DogTest {
protected:
    /// Until the hammer has slid in and the guide is armed.
    void UntilHammer() {
        ASSERT_NO_FATAL_FAILURE(Open(DogOutScene::kSceneName));
        ASSERT_TRUE(child.WaitForInput(Hammer().Owner()));
        ASSERT_TRUE(child.WaitUntil([this] { return !Out().StepSequence().IsActive(); }));
    }
    float Angle(const engine::Object& object) {
        float z = object.LocalEuler().z;
        return z > 180 ? z - 360 : z;
    }
    /// A mouse move with the button held, at a world point, and one frame.
    void DragMouseTo(Vec2 world) {
        engine::Camera* camera = Norvu::Module::ScreenEffect::FindMainCamera(engine_.Get());
        QueueMouse(engine_, static_cast<int>(engine::InputEvent::Type::MouseMove),
                   camera->WorldToScreen(Vec3(world)).XY());
        engine_.Step();
    }
};

// Before the first blow a tap strikes nothing; dragged onto the nail the hammer lets go of the
// finger and flies to the first striking place, and a finger still dragging during the flight
// does not pull it along.
TEST_F(DogOutTest, TheFirstBlowComesByDraggingAndTheFlightIgnoresTheFinger) {
    ASSERT_NO_FATAL_FAILURE(UntilHammer());
    ASSERT_TRUE(child.Tap(Hammer().Owner()));
    engine_.StepSeconds(0.5);
    EXPECT_EQ(Hammer().nHit, 0) << "a press alone never strikes the first blow";
    EXPECT_TRUE(InputOn(Hammer()));

    engine::Object& nail = *Popup().listNail[0];
    ASSERT_TRUE(child.Press(Hammer().Owner()));
    const Vec2 grab = child.Pointer() - Hammer().Owner().Position().XY();
    child.MoveTo(nail.Position().XY() + grab);
    ASSERT_FALSE(InputOn(Hammer())) << "the hammer lets go when it touches the nail";
    // The mouse button stays down and keeps moving away while the hammer flies.
    for (int frame = 0; frame < 36; ++frame)
        DragMouseTo(child.Pointer() +
                    Vec2{0.15f * static_cast<float>(frame), -0.1f * static_cast<float>(frame)});
    const Vec3 landed = Hammer().Owner().LocalPosition();
    EXPECT_NEAR(landed.x, 1.75f, 1e-3) << "flown to the first striking place";
    EXPECT_NEAR(landed.y, 0.75f, 1e-3);
    ASSERT_TRUE(child.WaitUntil([this] { return Hammer().nHit == 1; }));
    child.Release();
}

// The six blows: where the hammer strikes, how it stands, how the board tilts and slides, which
// nail sinks; taps strike from the second blow on, the fourth comes by itself, the sixth ends
// the step and the hammer stays.
TEST_F(DogOutTest, SixBlowsSinkBothNailsAndTiltTheBoard) {
    ASSERT_NO_FATAL_FAILURE(UntilHammer());
    engine::Object& board = *Popup().roof;
    engine::Object& nail0 = *Popup().listNail[0];
    engine::Object& nail1 = *Popup().listNail[1];
    struct Blow {
        Vec2 at;
        float hammerAngle;  // as it strikes
        float boardAfter;   // board angle after the blow
        int nail;
        bool tap;
    };
    const Blow blows[] = {{{1.75f, 0.75f}, 20, 5, 0, false}, {{1.15f, 1.05f}, 25, 10, 0, true},
                          {{0.7f, 0.7f}, 30, 10, 0, true},   {{-0.35f, 1.05f}, 30, 15, 1, false},
                          {{-0.36f, 0.2f}, 40, 20, 1, true}, {{-0.37f, 0}, 45, 20, 1, true}};
    const Vec3 boardStart = board.LocalPosition();
    for (int k = 0; k < DogOutScene::kBlows; ++k) {
        const Blow& b = blows[k];
        SCOPED_TRACE(k + 1);
        engine::Object& nail = b.nail == 0 ? nail0 : nail1;
        if (k == 0) {
            ASSERT_TRUE(child.Press(Hammer().Owner()));
            child.MoveTo(nail0.Position().XY() + (child.Pointer() - Hammer().Owner().Position().XY()));
            if (child.PointerDown())
                child.Release();
        } else if (b.tap) {
            ASSERT_TRUE(child.WaitUntil([this] { return InputOn(Hammer()); }));
            // A drag after the press leaves the hammer where it was pressed.
            // The tap strikes at once and drops the press, so the press reports nothing held.
            const Vec3 pressedAt = Hammer().Owner().Position();
            child.PressAt(ChildPlayer::GrabPoint(Hammer().Owner()));
            child.MoveBy({1, -1});
            child.Release();
            EXPECT_NEAR((Hammer().Owner().Position() - pressedAt).Length(), 0, 1e-3);
        }
        const Vec3 nailBefore = nail.LocalPosition();
        ASSERT_TRUE(child.WaitUntil([this, k] { return Hammer().nHit == k + 1; }))
            << "no tap needed: " << !b.tap;
        const Vec3 at = Hammer().Owner().Position();
        EXPECT_NEAR(at.x, b.at.x, 2e-3);
        EXPECT_NEAR(at.y, b.at.y, 2e-3);
        EXPECT_NEAR(Angle(Hammer().Owner()), b.hammerAngle, 0.05f);
        EXPECT_FALSE(InputOn(Hammer())) << "a blow switches the hammer off";
        // Sunk 0.3 along the board tilted 5 degrees further: on the board, whatever its angle
        // now, that is 0.3 at 5 degrees.
        const Vec3 sink = engine::Quat::Euler(0, 0, 5).Rotate({0, -0.3f, 0});
        EXPECT_NEAR((nail.LocalPosition() - nailBefore - sink).Length(), 0, 1e-3);
        EXPECT_NEAR(Angle(board), b.boardAfter, 0.05f);
        if (k == 2) {
            EXPECT_FALSE(nail0.GetComponent<engine::Collider2D>()->Enabled());
            // The board slides 5 along its up axis while the hammer waits for the fourth blow.
            engine_.StepSeconds(1.45);
            EXPECT_EQ(Hammer().nHit, 3);
            EXPECT_FALSE(InputOn(Hammer()));
        }
        if (k == 3) {
            const Vec3 slid = engine::Quat::Euler(0, 0, 10).Rotate({0, 5, 0});
            EXPECT_NEAR((board.LocalPosition() - boardStart - slid).Length(), 0, 1e-3);
            engine_.StepSeconds(0.7);
            EXPECT_FALSE(InputOn(Hammer())) << "still off 0.7 s after the fourth blow";
            engine_.StepSeconds(0.15);
            EXPECT_TRUE(InputOn(Hammer())) << "on again 0.8 s after it";
        }
    }
    EXPECT_EQ(Out().nStep, 2) << "the sixth blow ends the nail step";
    EXPECT_FALSE(nail1.GetComponent<engine::Collider2D>()->Enabled());
    const Vec3 last = Hammer().Owner().Position();
    engine_.StepSeconds(1.2);
    EXPECT_NEAR((Hammer().Owner().Position() - last).Length(), 0, 1e-3) << "the hammer does not move on";
    EXPECT_NEAR(Angle(board), 20, 0.05f) << "four tilts in all";
}

// A food dropped beside the bowl arcs home in 0.3 s and every food takes touches again; the
// first food on the bowl pours in, the bowl shows it, the dog eats and the hub is loaded with
// the activity done.
TEST_F(DogOutTest, AFoodOnTheBowlFeedsTheDogAndEndsTheActivity) {
    ASSERT_NO_FATAL_FAILURE(UntilHammer());
    ASSERT_NO_FATAL_FAILURE(dog_play::HammerBothNails(child));
    DogOutSticker& meat = *Out().listSticker[1];
    ASSERT_TRUE(child.WaitUntil([&] { return !Out().StepSequence().IsActive(); }));
    const Vec3 home = meat.Owner().LocalPosition();
    ASSERT_TRUE(child.Press(meat.Owner()));
    ASSERT_TRUE(child.MoveTo(Vec2{-2, 1}));
    child.Release();
    for (const auto& food : Out().listSticker)
        EXPECT_FALSE(InputOn(*food)) << "every food waits while one flies home";
    engine_.StepSeconds(0.32);
    EXPECT_NEAR((meat.Owner().LocalPosition() - home).Length(), 0, 1e-3);
    for (const auto& food : Out().listSticker)
        EXPECT_TRUE(InputOn(*food));
    EXPECT_EQ(Out().nStep, 2);

    ASSERT_TRUE(child.DragOnto(meat.Owner(), Out().bowl->Owner()));
    auto* bowl = Out().bowl->Owner().GetComponent<engine::SkeletonAnimation>();
    ASSERT_TRUE(child.WaitUntil([&] { return bowl->CurrentAnimationName() == "up"; }));
    EXPECT_EQ(bowl->Skin(), "meat");
    EXPECT_EQ(Out().nStep, 2) << "not before the bar has gone";
    ASSERT_TRUE(child.WaitUntil([this] { return Out().nStep == 3; }));
    EXPECT_EQ(Out().renderingDog->GetAnimationName(), "eat");
    ASSERT_TRUE(child.WaitUntil([this] { return SceneIs(DogOutScene::kHubScene); }));
    EXPECT_EQ(DataMNG::STAGE_FROM, DogOutScene::kSceneIndex);
    EXPECT_TRUE(DataMNG::STAGE_CLEAR);
}

// The shipped data has no shortfall; a short list is a log line naming it and the scene opens.
TEST_F(DogOutTest, ShortAuthoredDataIsNamed) {
    {
        LogCapture log;
        engine_.LoadNow(DogOutScene::kSceneName);
        EXPECT_TRUE(CheckDogOutScene(Out()).empty());
        EXPECT_FALSE(log.Contains("DogOutScene:"));
    }
    struct Case {
        const char* name;
        void (*spoil)(dog_out_layout::Layout&);
        const char* line;
    };
    const Case cases[] = {
        {"one nail", [](dog_out_layout::Layout& l) { l.nails = 1; }, "listNail holds 1 nails, not 2"},
        {"no foods", [](dog_out_layout::Layout& l) { l.foods.clear(); }, "listSticker is empty"},
        {"a food without a bowl skin", [](dog_out_layout::Layout& l) { l.foods[0] = "cake"; },
         "the bowl has no skin \"cake\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dog_out_layout::Layout layout = dog_out_layout::Default();
        c.spoil(layout);
        LogCapture log;
        ASSERT_NO_FATAL_FAILURE(OpenOut(layout));
        EXPECT_TRUE(log.Contains(c.line));
    }
}

}  // namespace
}  // namespace lumeko::testing
