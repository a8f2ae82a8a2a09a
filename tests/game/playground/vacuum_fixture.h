#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "engine/physics/rigidbody2d.h"
#include "game/playground/vacuum_scene.h"
#include "tests/game/playground/playground_fixture.h"

namespace lumeko::testing {

/// The robot race with its numbers scripted: `places` are the spawner's x, y draws (then the
/// room's centre-left), `picks` its integer draws (then the lowest).
class VacuumTest : public PlaygroundTest {
protected:
    using PlaygroundTest::PlaygroundTest;

    VacuumCleanerScene& Scene() { return *VacuumCleanerScene::Instance(); }
    VacuumCleanerCharacter& Tami() { return *Scene().characters[0]; }
    VacuumCleanerCharacter& Rival() { return *Scene().characters[1]; }
    static engine::Vec2 Velocity(VacuumCleanerCharacter& robot) { return robot._rb->Velocity(); }

    /// The race opened with its random numbers scripted; the entrance and countdown still run.
    void OpenRace() {
        ASSERT_NO_FATAL_FAILURE(Open(VacuumCleanerScene::kSceneName));
        Scene().random = {[this](float lo, float hi) {
                              if (places.empty())
                                  return lo + (hi - lo) * 0.25f;
                              const float v = places.front();
                              places.pop_front();
                              return v;
                          },
                          [this](int lo, int) {
                              if (picks.empty())
                                  return lo;
                              const int v = picks.front();
                              picks.pop_front();
                              return v;
                          }};
    }
    /// The race without its entrance: both robots on the floor and steering, no spawner.
    void OpenFrozen() {
        ASSERT_NO_FATAL_FAILURE(OpenRace());
        Scene().IntroSequence().Kill();
        engine_.StepSeconds(0.25);  // the entrance's own call has placed the opponent
        Rival().Owner().SetActive(true);
        Tami().SetEnabled(true);
        Rival().SetEnabled(true);
    }
    /// An item of `type` made by the scene at `at`.
    VacuumCleanerItem& Drop(int type, engine::Vec2 at) {
        places.push_front(at.y);
        places.push_front(at.x);
        VacuumCleanerItem* item = Scene().MakeItem(type);
        EXPECT_NE(item, nullptr) << "no place at " << at.x << ", " << at.y;
        return *item;
    }
    /// The robot stands on the item (a teleport) and the physics step meets them.
    void DriveOnto(VacuumCleanerCharacter& robot, const VacuumCleanerItem& item) {
        robot.Owner().SetPosition(item.Owner().Position());
        robot._rb->SetVelocity({0, 0});
        engine_.Step(3);
    }

    std::deque<float> places;
    std::deque<int> picks;
};

}  // namespace lumeko::testing
