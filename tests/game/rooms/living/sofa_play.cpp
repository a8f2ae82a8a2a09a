/*
 * Plays the sofa activity by touch alone, reaching the tools through the scene singleton so that
 * it needs no test fixture. The helpers turn a wanted place for a tool's working part into a
 * pointer position, move there, and watch the scene's state or the tool's counters to see whether
 * it worked. PlayAll chains them in the order the scene demands and waits between steps until the
 * next tool accepts input.
 */
#include "tests/game/rooms/living/sofa_play.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/core/sketch_surface.h"
#include "game/rooms/living/sofa_cotton.h"
#include "game/rooms/living/sofa_dust_mask.h"
#include "game/rooms/living/sofa_needle.h"
#include "game/rooms/living/sofa_popup.h"
#include "game/rooms/living/sofa_roller.h"
#include "game/rooms/living/sofa_scene.h"
#include "game/rooms/living/sofa_vacuum.h"

namespace lumeko::testing::sofa_play {
namespace {

using State = SofaScene::State;

// The instance is dereferenced directly, so the sofa scene must be loaded before any helper here
// runs. It is looked up on each call, so no reference outlives a scene change.
SofaScene& Scene() {
    return *SofaScene::Instance();
}
Vacuum& TheVacuum() {
    return *Scene().vacuum;
}
PopupSofa& Popup() {
    return *Scene().popupSofa;
}
Needle& TheNeedle() {
    return *Popup().needle;
}
Roller& TheRoller() {
    return *Scene().roller;
}

}  // namespace

void SweepVacuum(ChildPlayer& child) {
    engine::Object& vacuum = TheVacuum().Owner();
    ASSERT_TRUE(child.Press(vacuum));
    // The finger holds the vacuum off its centre, and the nozzle is off centre too. To put the
    // nozzle on (2, 1) with nozzle (-0.5, 0.5) and grab (0.1, 0.2), the vacuum goes to (2.5, 0.5)
    // and the pointer to (2.6, 0.7).
    const engine::Vec2 grab = child.Pointer() - vacuum.Position().XY();
    const engine::Vec2 nozzle = TheVacuum().offset / 100.0f;
    DustMask& mask = *TheVacuum().dustMask;
    const SketchSurface& dust = *mask.Surface();
    const engine::Vec2 low = mask.SketchZeroPos() / 100.0f;
    const engine::Vec2 high =
        low + engine::Vec2{static_cast<float>(dust.Width()), static_cast<float>(dust.Height())} / 100.0f;
    bool leftToRight = true;
    // Rows run past the picture's edges so that the border is swept as well. A picture 300 pixels
    // high gives rows at 0.1, 0.55 and so on up to 2.8 above its lower edge, seven in all.
    for (float y = low.y + 0.1f; y < high.y + 0.2f && child.Holding(); y += 0.45f) {
        for (float x :
             {leftToRight ? low.x - 0.1f : high.x + 0.1f, leftToRight ? high.x + 0.1f : low.x - 0.1f})
            if (!child.MoveTo(engine::Vec2{x, y} - nozzle + grab))
                break;
        // Starting the next row on the side where this one ended keeps the move between rows
        // short.
        leftToRight = !leftToRight;
    }
    // The clear check runs once a second; keep scrubbing in place until it lets go.
    for (int i = 0; i < 200 && child.Holding(); ++i)
        child.MoveBy({i % 2 == 0 ? 0.2f : -0.2f, 0});
    child.Release();
    ASSERT_TRUE(child.WaitUntil([] { return Scene()._state == State::Cotton; }))
        << "dust left: " << mask.DustCount() << " of " << dust.Width() * dust.Height();
}

void WaitForBasket(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitForInput(Popup().cottonBasket->Owner()));
    // The basket may take input before the opening sequence has ended, so both conditions are
    // awaited.
    ASSERT_TRUE(child.WaitUntil([] { return !Scene().StepSequence().IsActive(); }));
}

// True means that the ball was carried to the hole and let go, not that it has landed; the landing
// comes later.
bool DropBall(ChildPlayer& child) {
    if (!child.Press(Popup().cottonBasket->Owner()))
        return false;
    const engine::Object& hole = *Popup().rendererSofa->Owner().Find("hole");
    const bool moved = child.MoveTo(hole.Position().XY());
    child.HoldSteps();
    child.Release();
    return moved;
}

bool PassGuide(ChildPlayer& child) {
    const int before = TheNeedle()._nextGuide;
    if (!child.Press(TheNeedle().Owner()))
        return false;
    // A failed move is an error only if the index has not changed, since the pass itself can make
    // the needle drop the finger.
    while (TheNeedle()._nextGuide == before && child.Holding())
        if (!child.MoveBy({0, -0.1f}, 0.05f) && TheNeedle()._nextGuide == before)
            break;
    child.Release();
    return TheNeedle()._nextGuide == before + 1;
}

void RollAll(ChildPlayer& child) {
    ASSERT_TRUE(child.Press(TheRoller().Owner()));
    for (const auto& collider : TheRoller().listFeather) {
        engine::Object& feather = collider->Owner();
        // Feathers picked up on the way to another one already hang on the roller and need no
        // visit.
        if (feather.Parent() == &TheRoller().Owner() || !child.Holding())
            continue;
        const engine::Vec2 grab = child.Pointer() - TheRoller().Owner().Position().XY();
        const engine::Vec2 zone = TheRoller().inner->Owner().LocalPosition().XY();
        child.MoveTo(feather.Position().XY() - zone + grab);
        child.HoldSteps();
    }
    EXPECT_FALSE(child.Holding()) << "the last feather lets go of the finger";
    child.Release();
}

void PlayAll(ChildPlayer& child) {
    ASSERT_TRUE(child.WaitForInput(TheVacuum().Owner()));
    ASSERT_NO_FATAL_FAILURE(SweepVacuum(child));
    ASSERT_NO_FATAL_FAILURE(WaitForBasket(child));
    for (int i = 0; i < CottonBasket::kBallsToFill; ++i)
        ASSERT_TRUE(DropBall(child)) << "ball " << i;
    ASSERT_TRUE(child.WaitUntil([] { return Scene()._state == State::Needle; }));
    ASSERT_TRUE(child.WaitUntil(
        [] { return TheNeedle().isCheckingPass && ChildPlayer::CanTouch(TheNeedle().Owner()); }));
    for (int k = 0; k < Needle::kGuides; ++k) {
        // After a coming-out pass the needle's input is off while it hops to the next guide.
        ASSERT_TRUE(child.WaitForInput(TheNeedle().Owner()));
        ASSERT_TRUE(PassGuide(child)) << "guide " << k;
    }
    ASSERT_TRUE(child.WaitUntil([] { return Scene()._state == State::Roller; }));
    ASSERT_TRUE(child.WaitForInput(TheRoller().Owner()));
    ASSERT_NO_FATAL_FAILURE(RollAll(child));
}

}  // namespace lumeko::testing::sofa_play
