#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/playground/vacuum_rules.h"

namespace lumeko::testing {
namespace {

using engine::Vec3;

// Speeds by robot and state: the slowed opponent keeps its own base of 5.5.
TEST(VacuumRulesTest, SpeedsByRobotAndState) {
    struct Case {
        bool player;
        vacuum::SpeedState state;
        float speed;
    } cases[] = {
        {true, vacuum::SpeedState::Normal, 7},     {false, vacuum::SpeedState::Normal, 5},
        {true, vacuum::SpeedState::Lightning, 30}, {false, vacuum::SpeedState::Lightning, 27},
        {true, vacuum::SpeedState::Slowed, 2.1f},  {false, vacuum::SpeedState::Slowed, 1.65f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(vacuum::Speed(c.player, c.state), c.speed, 1e-5f)
            << c.player << " " << static_cast<int>(c.state);
}

// The spawner quickens at 20 and 80 dust in all; a roll of one half already gives the second dust.
TEST(VacuumRulesTest, SpawnerPaceAndDustKind) {
    const std::pair<int, float> waits[] = {{0, 0.4f},   {19, 0.4f}, {20, 0.35f},
                                           {79, 0.35f}, {80, 0.3f}, {140, 0.3f}};
    for (auto [total, wait] : waits)
        EXPECT_FLOAT_EQ(vacuum::SpawnWait(total), wait) << total;
    EXPECT_EQ(vacuum::DustType(0), vacuum::kDustA);
    EXPECT_EQ(vacuum::DustType(0.4999f), vacuum::kDustA);
    EXPECT_EQ(vacuum::DustType(0.5f), vacuum::kDustB);
    EXPECT_EQ(vacuum::DustType(1), vacuum::kDustB);
}

// A random source that hands out scripted numbers (x, y, x, y, ...) and counts the draws.
struct Scripted {
    std::deque<float> numbers;
    int draws = 0;
    vacuum::RandomSource Source() {
        return {[this](float lo, float hi) {
                    ++draws;
                    const float v = numbers.empty() ? lo : numbers.front();
                    if (!numbers.empty())
                        numbers.pop_front();
                    EXPECT_GE(v, lo);
                    EXPECT_LE(v, hi);
                    return v;
                },
                [](int lo, int) { return lo; }};
    }
};

// Each try is refused for a robot nearer than 1, an item nearer than 1 or an active cushion
// nearer than 1.5; the first try that keeps every distance is the place.
TEST(VacuumRulesTest, ANewPlaceKeepsItsDistanceFromRobotsItemsAndTheCushion) {
    vacuum::Floor floor;
    floor.robots = {{0, 0, 0}};
    floor.items = {{3, 0, 0}};
    floor.activeCushion = Vec3{-3, 0, 0};
    Scripted random;
    random.numbers = {0.9f,  0,     // robot too near
                      3.5f,  0.5f,  // item too near (0.71)
                      -1.8f, 0.5f,  // cushion too near (1.30)
                      1.0f,  0,     // exactly 1 from the robot: accepted
                      4,     2};
    auto source = random.Source();
    const auto place = vacuum::NewItemPosition(source, floor);
    ASSERT_TRUE(place);
    EXPECT_FLOAT_EQ(place->x, 1.0f);
    EXPECT_FLOAT_EQ(place->y, 0);
    EXPECT_EQ(random.draws, 8);

    floor.activeCushion.reset();
    random.numbers = {-1.8f, 0.5f};
    const auto nearCushion = vacuum::NewItemPosition(source, floor);
    ASSERT_TRUE(nearCushion) << "an inactive cushion keeps nothing away";
    EXPECT_FLOAT_EQ(nearCushion->x, -1.8f);
}

// A full room: 101 refused tries give no place, and the next call tries again.
TEST(VacuumRulesTest, AFullRoomGivesNoPlaceAfter101Tries) {
    vacuum::Floor floor;
    floor.robots = {{0, 0, 0}};
    Scripted random;  // every draw is the low end: (-4, -2.1), which is always refused below
    floor.items = {{vacuum::kAreaLeft, vacuum::kAreaBottom, 0}};
    auto source = random.Source();
    EXPECT_FALSE(vacuum::NewItemPosition(source, floor));
    EXPECT_EQ(random.draws, 2 * vacuum::kPlaceTries);
    random.numbers = {2, 2};
    EXPECT_TRUE(vacuum::NewItemPosition(source, floor));
}

// The gauge climbs a 70th of its height per dust and stays at the top past the goal.
TEST(VacuumRulesTest, GaugeOffsetStopsAtTheTop) {
    EXPECT_FLOAT_EQ(vacuum::GaugeOffset(7, 0), 0);
    EXPECT_FLOAT_EQ(vacuum::GaugeOffset(7, 10), 1);
    EXPECT_FLOAT_EQ(vacuum::GaugeOffset(7, 70), 7);
    EXPECT_FLOAT_EQ(vacuum::GaugeOffset(7, 85), 7);
}

// The finger's edges wait for a physics step: none is lost in frames without a step, none is
// taken twice by several steps of one frame, and a finger that is up has no place.
TEST(VacuumRulesTest, FingerEdgesWaitForOnePhysicsStep) {
    vacuum::FingerLatch latch;
    latch.Sample(true, false, true, engine::Vec2{1, 2});
    latch.Sample(false, false, true, engine::Vec2{1.5f, 2});  // a second frame before any step
    auto first = latch.Take();
    EXPECT_TRUE(first.down);
    EXPECT_TRUE(first.held);
    ASSERT_TRUE(first.where);
    EXPECT_FLOAT_EQ(first.where->x, 1.5f);
    auto second = latch.Take();  // another step in the same frame
    EXPECT_FALSE(second.down);
    EXPECT_TRUE(second.held);

    // Down and up between two steps: both are seen, and the finger is up.
    latch.Sample(false, true, false, engine::Vec2{3, 3});
    latch.Sample(true, false, true, engine::Vec2{3, 3});
    latch.Sample(false, true, false, engine::Vec2{3, 3});
    auto tap = latch.Take();
    EXPECT_TRUE(tap.down);
    EXPECT_TRUE(tap.up);
    EXPECT_FALSE(tap.held);
    EXPECT_FALSE(tap.where) << "no place for a finger that is up";

    latch.Sample(true, false, true, engine::Vec2{0, 0});
    latch.Reset();
    EXPECT_FALSE(latch.Take().down) << "edges from before a reset belong to no one";
}

}  // namespace
}  // namespace lumeko::testing
