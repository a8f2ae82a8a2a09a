/*
 * Waits until a RoomHub exists, finds its button for the given scene and taps it by simulated
 * touch; a missing button is reported as a test failure.
 */
#include "tests/game/rooms/kitchen/kitchen_hub_play.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "game/core/interactive_object.h"
#include "game/house/room_hub.h"

namespace lumeko::testing::kitchen_hub_play {

void TapActivityButton(ChildPlayer& child, const std::string& scene) {
    ASSERT_TRUE(child.WaitUntil([&child] { return child.Engine()->FindFirst<RoomHub>() != nullptr; }));
    RoomHub* hub = child.Engine()->FindFirst<RoomHub>();
    InteractiveObject* target = nullptr;
    // Empty entries are passed over; if two buttons name the same scene, the last one wins.
    for (const auto& button : hub->buttons)
        if (button && button->sceneName == scene)
            target = button.Get();
    ASSERT_NE(target, nullptr) << "the hub has a button for " << scene;
    ASSERT_TRUE(child.Tap(target->Owner())) << scene;
}

}  // namespace lumeko::testing::kitchen_hub_play
