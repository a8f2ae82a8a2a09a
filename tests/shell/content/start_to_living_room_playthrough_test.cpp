#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/core/object.h"
#include "framework/core/custom_ui_button.h"
#include "game/core/data_mng.h"
#include "game/core/interactive_object.h"
#include "game/house/contents_select.h"
#include "tests/shell/content/product_fixture.h"
#include "tests/support/child_player.h"

namespace lumeko::testing {
namespace {

/// The whole start of the game on a fresh device against the stand-in service, played only by
/// taps: the logo, the splash, the home screen with its start-up popups, play, the intro, the
/// house hub, the living room.
class StartToLivingRoomPlaythrough : public ProductFixture {};

TEST_F(StartToLivingRoomPlaythrough, EveryStepIsReachedByTapsAlone) {
    ChildPlayer child(engine_, 60);
    ASSERT_NO_FATAL_FAILURE(PlayToHouseHub(child));

    auto* house = engine_->FindFirst<ContentsSelect>();
    ASSERT_NE(house, nullptr);
    InteractiveObject* living = nullptr;
    for (const auto& place : house->places) {
        auto* interactive = place ? place->Owner().GetComponent<InteractiveObject>() : nullptr;
        if (interactive != nullptr && interactive->sceneName == "living_contents")
            living = interactive;
    }
    ASSERT_NE(living, nullptr);
    ASSERT_TRUE(child.Tap(living->Owner()));
    ASSERT_TRUE(RunUntilScene("living_contents", 10));
    // With the fixed 1/60 s clock this takes about 15.5 simulated seconds from the logo.
    std::cout << "simulated seconds from the logo to the living room: " << Now() << "\n";
}

}  // namespace
}  // namespace lumeko::testing
