#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/rooms/bathroom/toilet_scene.h"
#include "tests/support/child_player.h"

class ToiletFly;
class ToiletFlyKiller;

/// How a child plays the toilet by touch, for its own tests and for the whole bathroom; each
/// finds the scene through ToiletScene::Instance(). The void ones report a gesture that could not
/// be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::toilet_play {

/// Until the scene is in `state` and that step's own sequence (tools sliding in) is over.
void WaitForStep(ChildPlayer& child, ToiletScene::State state);
/// The flies alive now (made, not yet hit).
std::vector<ToiletFly*> LiveFlies(ChildPlayer& child);
/// Where the swatter's head is, from its origin.
engine::Vec2 HeadOffset(const ToiletFlyKiller& swatter);
/// Swats every fly by touch, chasing each with the swatter's head, until the plunge step.
void SwatAll(ChildPlayer& child);
/// Carries the plunger onto the drain and waits until it has settled there.
void StickPlunger(ChildPlayer& child);
/// Pulls the stuck plunger up until the ball bursts out.
void PullToBoom(ChildPlayer& child);
/// Drags the bottle so its nozzle passes over every spray spot until the bottle lets go.
void SprayAll(ChildPlayer& child);
/// Scrubs over the scrub spots in order until the brush lets go.
void ScrubAll(ChildPlayer& child);
/// The pointer point at `degrees` (0 right, -90 down) and `radius` round the lever's pivot.
engine::Vec2 AroundPivot(float degrees, float radius = 1.2f);
/// Turns the lever down past the flush angle.
void PullLever(ChildPlayer& child);
/// From the plunge step on, every step by touch, until the lever has flushed.
void PlayFromPlungeToFlush(ChildPlayer& child);
/// Once the swatter takes touches: every step, until the scene finishes.
void PlayAll(ChildPlayer& child);

}  // namespace lumeko::testing::toilet_play
