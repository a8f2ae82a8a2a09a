/*
 * Holds the race's small calculations: speeds, spawn pace, dust choice, item placement, gauge
 * height and the finger's edges. The latch is the one piece with changing state: a frame fills it
 * through Sample and a physics step empties it through Take. Randomness arrives through a
 * RandomSource, so placement gives the same result for the same numbers.
 */
#include "game/playground/vacuum_rules.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace vacuum {

float Speed(bool player, SpeedState state) {
    switch (state) {
        case SpeedState::Lightning:
            return player ? 30.0f : 27.0f;
        case SpeedState::Slowed:
            // The opponent's slowed pace is taken from 5.5, a little above its normal 5.
            return 0.3f * (player ? 7.0f : 5.5f);
        case SpeedState::Normal:
            break;
    }
    return player ? 7.0f : 5.0f;
}

float SpawnWait(int total) {
    if (total <= 19)
        return 0.4f;
    return total < 80 ? 0.35f : 0.3f;
}

int DustType(float roll) {
    return roll >= 0.5f ? kDustB : kDustA;
}

RandomSource EngineRandom(engine::Engine& engine) {
    // Both lambdas keep this pointer, so the engine must outlive the returned source.
    engine::Engine* e = &engine;
    return {[e](float lo, float hi) { return e->RandomRange(lo, hi); },
            [e](int lo, int hi) { return e->RandomRange(lo, hi); }};
}

std::optional<engine::Vec3> NewItemPosition(const RandomSource& random, const Floor& floor) {
    auto farFrom = [](engine::Vec3 p, const std::vector<engine::Vec3>& others, float spacing) {
        return std::all_of(others.begin(), others.end(),
                           [&](engine::Vec3 o) { return (o - p).Length() >= spacing; });
    };
    for (int i = 0; i < kPlaceTries; ++i) {
        const engine::Vec3 p{random.uniform(kAreaLeft, kAreaRight), random.uniform(kAreaBottom, kAreaTop), 0};
        if (!farFrom(p, floor.robots, kRobotSpacing) || !farFrom(p, floor.items, kItemSpacing))
            continue;
        if (floor.activeCushion && (*floor.activeCushion - p).Length() < kCushionSpacing)
            continue;
        return p;
    }
    engine::LogWarning("mini_vacuum: no place for new dust");
    return std::nullopt;
}

float GaugeOffset(float height, int count) {
    // With a height of 7 a step is 0.1: a count of 35 gives 3.5, -3 gives 0 and 90 stays at 7.
    const float step = height / static_cast<float>(kGoal);
    return std::min(step * static_cast<float>(std::max(count, 0)), step * static_cast<float>(kGoal));
}

void FingerLatch::Sample(bool wentDown, bool wentUp, bool held, std::optional<engine::Vec2> where) {
    edges_.down = edges_.down || wentDown;
    edges_.up = edges_.up || wentUp;
    // Unlike the edges, held and where are overwritten by each sample and survive Take, so a
    // second physics step in the same frame still sees the finger's position.
    edges_.held = held;
    edges_.where = held ? where : std::nullopt;
}

FingerLatch::Edges FingerLatch::Take() {
    Edges taken = edges_;
    edges_.down = false;
    edges_.up = false;
    return taken;
}

}  // namespace vacuum
