#include <gtest/gtest.h>

#include "tests/shell/content/whole_house_walk.h"

namespace lumeko::testing {
namespace {

class WholeHousePlaythrough : public WholeHouseWalk {};

// From the logo through every room and race to the whole-house ending and the house dirty again;
// the simulated seconds are printed (the README keeps the figure).
TEST_F(WholeHousePlaythrough, EveryRoomAndRaceByTouchThenTheEndingMakesTheHouseDirtyAgain) {
    ASSERT_NO_FATAL_FAILURE(PlayWholeHouse());
}

}  // namespace
}  // namespace lumeko::testing
