/*
 * Plays the toilet scene's steps by touch, from the flies to the flush. A helper presses its tool,
 * notes where the finger sits relative to the tool's origin, and steers the finger so that the
 * right part of the tool reaches its target. Most then assert that the step had its effect. The
 * two chains at the end run the helpers in the scene's order and wait for each state first,
 * because a tool can be used only when its step has begun.
 */
#include "tests/game/rooms/bathroom/toilet_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/rooms/bathroom/toilet_brush.h"
#include "game/rooms/bathroom/toilet_cleaner.h"
#include "game/rooms/bathroom/toilet_fly.h"
#include "game/rooms/bathroom/toilet_layout.h"
#include "game/rooms/bathroom/toilet_lever.h"
#include "game/rooms/bathroom/toilet_plunger.h"

namespace lumeko::testing::toilet_play {
namespace {

using State = ToiletScene::State;

// Null while no toilet scene is loaded. The waits test for that; the other helpers need a loaded
// scene.
ToiletScene* Scene() {
    return ToiletScene::Instance();
}

/// Presses `tool` and carries it so that its origin plus `offset` rests on each spot in turn,
/// until the spots end or the tool lets go; then lifts. True when the tool was pressed.
bool PassOver(ChildPlayer& child, const engine::Object& tool, std::span<const engine::Vec3> spots,
              engine::Vec2 offset, float stepPerFrame, int holdSteps) {
    if (!child.Press(tool))
        return false;
    // The finger rarely lands on the tool's origin, so this gap is added to each target. With the
    // origin at (2, 0) and the finger at (2.3, 0.4), bringing the origin to (0, 1) takes the
    // finger to (0.3, 1.4).
    const engine::Vec2 grab = child.Pointer() - tool.Position().XY();
    for (const engine::Vec3& spot : spots) {
        if (!child.Holding())
            break;
        child.MoveTo(spot.XY() + offset + grab, stepPerFrame);
        child.HoldSteps(holdSteps);
    }
    // The tool may have let go while the finger is still down, so the pointer is tested here and
    // not Holding(); the next press needs a lifted finger.
    if (child.PointerDown())
        child.Release();
    return true;
}

}  // namespace

void WaitForStep(ChildPlayer& child, State state) {
    // The state changes before its step sequence has played out, so both are checked. The null
    // test comes first because the scene may not be loaded yet.
    ASSERT_TRUE(child.WaitUntil([state] {
        return Scene() != nullptr && Scene()->_state == state && !Scene()->StepSequence().IsActive();
    })) << "step "
        << static_cast<int>(state);
}

std::vector<ToiletFly*> LiveFlies(ChildPlayer& child) {
    std::vector<ToiletFly*> flies;
    engine::Scene& scene = child.Engine()->ActiveScene();
    // Flies are scene roots, and a hit fly stays one until its fall ends, hence the IsDead() test.
    // Root order is kept, so the newest fly comes last.
    for (int i = 0; i < scene.RootCount(); ++i)
        if (auto* fly = scene.Root(i)->GetComponent<ToiletFly>();
            fly != nullptr && scene.Root(i)->ActiveInHierarchy() && !fly->IsDead())
            flies.push_back(fly);
    return flies;
}

engine::Vec2 HeadOffset(const ToiletFlyKiller& swatter) {
    // Child 0 has to be the head. Taking the difference of two positions makes the result
    // independent of where the swatter lies.
    return swatter.Owner().Child(0)->Position().XY() - swatter.Owner().Position().XY();
}

void SwatAll(ChildPlayer& child) {
    ToiletFlyKiller& swatter = *Scene()->flyKiller;
    ASSERT_TRUE(child.Press(swatter.Owner()));
    const engine::Vec2 grab = child.Pointer() - swatter.Owner().Position().XY();
    // The target is chosen anew in each round because flies move and new ones arrive. The loop
    // also ends when the swatter is dropped or the rounds run out, so the state is asserted
    // afterwards.
    for (int frames = 0; frames < 60 * 60 && Scene()->_state == State::Fly && child.Holding(); ++frames) {
        ToiletFly* target = nullptr;
        // New flies enter from x = -9 or 9 and their areas end at 5, so the 5.5 limit skips those
        // still on their way in. With several in reach, the last one found is taken.
        for (ToiletFly* fly : LiveFlies(child))
            if (std::abs(fly->Owner().Position().x) < 5.5f)
                target = fly;
        if (target == nullptr) {
            child.Hold(1);
            continue;
        }
        // Puts the head, not the origin, on the fly: for a fly at (-2, -0.8), a head offset of (0,
        // 1) and a grab of (0.1, -0.5), the finger goes to (-1.9, -2.3).
        const engine::Vec2 aim = target->Owner().Position().XY() - HeadOffset(swatter) + grab;
        child.MoveTo(aim, 0.25f);
    }
    if (child.PointerDown())
        child.Release();
    ASSERT_EQ(Scene()->_state, State::Plunge);
}

void StickPlunger(ChildPlayer& child) {
    ToiletPlunger& plunger = *Scene()->plunger;
    ASSERT_TRUE(child.WaitForInput(plunger.Owner()));
    ASSERT_TRUE(child.Press(plunger.Owner()));
    const engine::Vec2 grab = child.Pointer() - plunger.Owner().Position().XY();
    engine::Object* drain = child.Engine()->Find("drain");
    ASSERT_NE(drain, nullptr);
    const engine::Vec2 cupOnDrain = drain->Position().XY() + ToiletPlunger::kOnDrain.XY();
    child.MoveTo(cupOnDrain + grab);
    child.HoldSteps();
    if (child.PointerDown())
        child.Release();
    ASSERT_TRUE(plunger.isStick);
    // PullToBoom presses the plunger without waiting, so the settling has to be over before this
    // returns.
    ASSERT_TRUE(child.WaitUntil([&plunger] { return !plunger.IsSettling(); }));
}

void PullToBoom(ChildPlayer& child) {
    ToiletPlunger& plunger = *Scene()->plunger;
    ASSERT_TRUE(child.Press(plunger.Owner()));
    // The pull goes 0.6 past twice the up length: for an up length of 1 that is 2.6 units.
    child.MoveBy({0, 2 * plunger.UpLength() + 0.6f}, 0.1f);
    if (child.PointerDown())
        child.Release();
    ASSERT_TRUE(plunger.HasBoomed());
}

void SprayAll(ChildPlayer& child) {
    // The negative nozzle offset brings the nozzle, not the bottle's origin, onto each spot.
    ASSERT_TRUE(PassOver(child, Scene()->cleaner->Owner(), toilet_layout::kSpraySpotsAt,
                         -toilet_layout::kNozzle.XY(), ChildPlayer::kStepPerFrame, ChildPlayer::kHoldSteps));
    ASSERT_TRUE(Scene()->cleaner->FillStarted());
}

void ScrubAll(ChildPlayer& child) {
    // Only the press is asserted here; in the chain, the wait for Flush shows that the scrubbing
    // was enough.
    ASSERT_TRUE(PassOver(child, Scene()->brush->Owner(), toilet_layout::kScrubSpotsAt, {}, 0.15f, 2));
}

engine::Vec2 AroundPivot(float degrees, float radius) {
    const engine::Vec2 pivot = Scene()->lever->trPivot->Position().XY();
    // Angles run counterclockwise from the right of the pivot, so 0 lies beside it and -90
    // straight below.
    const float a = degrees * 3.14159265f / 180.0f;
    return pivot + engine::Vec2{std::cos(a), std::sin(a)} * radius;
}

void PullLever(ChildPlayer& child) {
    ToiletLever& lever = *Scene()->lever;
    ASSERT_TRUE(child.Press(lever.Owner()));
    // Sixteen short moves, from -5 to -80 degrees, keep the finger on an arc around the pivot,
    // where one long move would cut across it.
    for (float deg = -5; deg >= -80 && child.Holding(); deg -= 5)
        child.MoveTo(AroundPivot(deg));
    if (child.PointerDown())
        child.Release();
    ASSERT_TRUE(lever.HasFlushed());
}

void PlayFromPlungeToFlush(ChildPlayer& child) {
    // A failed ASSERT returns only from the helper it is in, so each call is wrapped to stop the
    // whole chain at the first failure.
    ASSERT_NO_FATAL_FAILURE(WaitForStep(child, State::Plunge));
    ASSERT_NO_FATAL_FAILURE(StickPlunger(child));
    ASSERT_NO_FATAL_FAILURE(PullToBoom(child));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(child, State::Cleaner));
    ASSERT_NO_FATAL_FAILURE(SprayAll(child));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(child, State::Brush));
    ASSERT_NO_FATAL_FAILURE(ScrubAll(child));
    ASSERT_NO_FATAL_FAILURE(WaitForStep(child, State::Flush));
    ASSERT_NO_FATAL_FAILURE(PullLever(child));
}

void PlayAll(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitUntil([] { return Scene() != nullptr; }));
    ASSERT_TRUE(child.WaitForInput(Scene()->flyKiller->Owner()));
    ASSERT_NO_FATAL_FAILURE(SwatAll(child));
    ASSERT_NO_FATAL_FAILURE(PlayFromPlungeToFlush(child));
    // The scene may already have been left when this looks, so a missing scene counts as finished
    // too.
    ASSERT_TRUE(child.WaitUntil([] { return Scene() == nullptr || Scene()->_state == State::Finish; }));
}

}  // namespace lumeko::testing::toilet_play
