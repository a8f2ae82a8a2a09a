#pragma once

#include "engine/core/math.h"
#include "tests/support/child_player.h"

namespace engine {
class Object;
}
class MakeupObject;

/// How a child plays the dressing table by touch, for its own tests and for the whole bedroom;
/// each finds the scene through MakeupScene::Instance(). The void ones report a gesture that
/// could not be played as a fatal test failure (wrap them in ASSERT_NO_FATAL_FAILURE).
namespace lumeko::testing::makeup_play {

/// Drags `tool` so that its brush point (offset in layer pixels) sweeps the mirror in rows.
void Sweep(ChildPlayer& child, engine::Object& tool, engine::Vec2 offset, float rowGap);
/// Foams the whole mirror until the wipe step.
void Foam(ChildPlayer& child);
/// Wipes the mirror until it is clear and the putting-away step begins.
void WipeClean(ChildPlayer& child);
/// Carries `item` over `to` and lets go.
bool DropAt(ChildPlayer& child, MakeupObject& item, engine::Vec2 to);
/// Every cosmetic into the holder of its kind.
void PutAll(ChildPlayer& child);
/// Every step by touch, until the scene finishes.
void PlayAll(ChildPlayer& child);

}  // namespace lumeko::testing::makeup_play
