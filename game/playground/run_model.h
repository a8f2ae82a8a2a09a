#pragma once

// The numbers of the tap race, apart from the scene: a runner's speed per physics step, the
// opponent's tapping rule, where the camera and the gauge icons go and how far a book opens.
namespace run_model {

inline constexpr float kStartSpeed = 1.5f;
inline constexpr float kPlayerMinSpeed = 1.5f;
inline constexpr float kOpponentMinSpeed = 1.2f;
inline constexpr float kMaxSpeed = 8;
inline constexpr float kClickSpeedup = 0.8f;
inline constexpr float kDecay = 0.04f;
inline constexpr float kObstacleDecay = 0.08f;
/// How long a tap keeps the runner running rather than walking.
inline constexpr float kTapWindow = 1;
inline constexpr float kBoostSeconds = 2;
/// Each physics step heads the runner for its next place over this time.
inline constexpr float kMoveSeconds = 0.1f;
inline constexpr float kCameraMaxX = 94.6f;
inline constexpr float kTutorialCameraMaxX = 4;
/// A book opens over this distance as a runner comes up to it.
inline constexpr float kBookReach = 4.2f;
inline constexpr float kBookPast = 0.7f;

/// One runner's speed in world units per second.
struct Speed {
    float speed = kStartSpeed;
    float speedMin = kPlayerMinSpeed;
    float maxSpeed = kMaxSpeed;
    float clickSpeedup = kClickSpeedup;
    /// Seconds left in which the runner counts as recently tapped.
    float runAfterLastClick = 0;
    bool isBoosting = false;
    bool isObstacle = false;

    /// One physics step of `dt` seconds: a boost holds twice the top speed; otherwise the
    /// speed decays (twice as fast on an obstacle) and is kept within [speedMin, maxSpeed].
    /// Returns the distance the runner heads for in this step.
    float Step(float dt);
    /// A tap: faster by clickSpeedup, unclamped until the next step; the tap window opens.
    void Click();
    /// An obstacle's contact begins: the speed drops to its minimum at once.
    void SlowDown();
    void SlowFinish() { isObstacle = false; }
    void BoostStart() { isBoosting = true; }
    /// The boost is over: the runner goes on at its top speed.
    void BoostEnd();
};

/// Whether the opponent taps at one check, with `r` uniform in [0, 1]: always while the player
/// leads by more than 10, half the time while the player leads, never while it leads by more
/// than 2, else one time in ten.
bool OpponentTaps(float playerX, float opponentX, float r);
/// The camera's x for a followed runner at `targetX`.
float CameraX(float targetX, bool tutorial);
/// How far along the gauge (0 start .. 1 end) a runner at `x` shows, for a track from `startX`
/// that is `length` long.
float GaugeFraction(float x, float startX, float length);
/// The book's open pose (0 shut .. 1 open) for a runner at `runnerX`.
float BookOpening(float bookX, float runnerX);

}  // namespace run_model
