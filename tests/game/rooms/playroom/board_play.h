#pragma once

#include "tests/support/child_player.h"

class BoardPen;
class BoardScene;

/// How a child plays the blackboard by touch, for the scene's tests and the whole playroom.
namespace lumeko::testing::board_play {

/// Carries every magnet still on the board onto the tray's middle; false when one could not be
/// played.
bool PlaceMagnets(ChildPlayer& child, BoardScene& scene);
/// Waits for the eraser, then drags it in rows over the whole doodle until the press is dropped
/// (the doodle is clear) or the rows are done; false when the eraser never took touch.
bool WipeDoodle(ChildPlayer& child, BoardScene& scene);
/// Carries the marker onto case slot `slot`.
bool PlacePen(ChildPlayer& child, BoardScene& scene, BoardPen& pen, size_t slot);
/// Every marker left into the next free slot.
bool PlacePens(ChildPlayer& child, BoardScene& scene);
/// The whole board from the magnets' step to the last marker.
bool PlayAll(ChildPlayer& child, BoardScene& scene);

}  // namespace lumeko::testing::board_play
