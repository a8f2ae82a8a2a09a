#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Engine;
}

// The robot-vacuum race's numbers and the small rules that need no scene: speeds, the spawner's
// pace and spacing, the gauge's scale, and the finger's edges held for the physics step.
namespace vacuum {

inline constexpr int kGoal = 70;
inline constexpr int kPowerUpEvery = 15;
inline constexpr int kCushionAt = 42;
inline constexpr float kEffectSeconds = 4;
inline constexpr float kTargetKeepSeconds = 2;
inline constexpr float kFinishDelay = 5;
inline constexpr float kItemSpacing = 1;
inline constexpr float kRobotSpacing = 1;
inline constexpr float kCushionSpacing = 1.5f;
inline constexpr int kPlaceTries = 101;
/// The floor where dust may land.
inline constexpr float kAreaLeft = -4, kAreaRight = 5.1f, kAreaBottom = -2.1f, kAreaTop = 2.3f;

/// Item types: two kinds of dust, then the three power-ups.
enum ItemType { kDustA = 0, kDustB = 1, kLightning = 2, kMagnet = 3, kSlowDown = 4 };
inline bool IsDust(int type) {
    return type == kDustA || type == kDustB;
}
inline bool IsPowerUp(int type) {
    return type >= kLightning && type <= kSlowDown;
}

enum class SpeedState { Normal, Lightning, Slowed };
/// Force factor and speed cap (one value) of the player's robot (`player`) or the opponent's.
float Speed(bool player, SpeedState state);

/// Seconds the spawner waits before its next dust at this total count of both robots.
float SpawnWait(int total);
/// The dust type for a uniform roll in [0, 1].
int DustType(float roll);

/// Uniform numbers, injectable so tests and seeded runs can fix them.
struct RandomSource {
    std::function<float(float lo, float hi)> uniform;  ///< in [lo, hi]
    std::function<int(int lo, int hiExclusive)> pick;  ///< in [lo, hiExclusive)
};
/// The engine's seeded source.
RandomSource EngineRandom(engine::Engine& engine);

/// What a new item must keep away from.
struct Floor {
    std::vector<engine::Vec3> robots;
    std::vector<engine::Vec3> items;
    std::optional<engine::Vec3> activeCushion;
};
/// The first of up to kPlaceTries random places in the area that keeps its distance from every
/// robot, item and the active cushion; none (logged) when no try fits.
std::optional<engine::Vec3> NewItemPosition(const RandomSource& random, const Floor& floor);

/// A gauge icon's rise above the bottom marker for a count on a gauge `height` tall; the top for
/// any count from kGoal on.
float GaugeOffset(float height, int count);

/// The finger as the frame saw it, kept until a physics step takes it: an edge is never lost in
/// a frame without a physics step, nor taken twice in a frame with several.
class FingerLatch {
public:
    struct Edges {
        bool down = false;                  ///< went down since the last take
        bool up = false;                    ///< came up since the last take
        bool held = false;                  ///< down at the last sample
        std::optional<engine::Vec2> where;  ///< the finger's world point while held
    };
    /// Once per frame.
    void Sample(bool wentDown, bool wentUp, bool held, std::optional<engine::Vec2> where);
    /// Once per physics step: the edges since the last take, then they are cleared.
    Edges Take();
    /// Forgets everything (steering switched off).
    void Reset() { edges_ = {}; }

private:
    Edges edges_;
};

}  // namespace vacuum
