/*
 * Holds the run's arithmetic apart from any scene object: speed, opponent taps, camera limits,
 * gauge and book fractions.
 */
#include "game/playground/run_model.h"

#include <algorithm>

namespace run_model {

// Returns the distance for this step. While boosting, speed is set to twice maxSpeed on every
// call, so taps add nothing until BoostEnd.
float Speed::Step(float dt) {
    runAfterLastClick -= dt;
    if (isBoosting) {
        // A boost wins over an obstacle and over the top speed.
        speed = 2 * maxSpeed;
    } else {
        speed -= isObstacle ? kObstacleDecay : kDecay;
        if (speed < speedMin)
            speed = speedMin;
        if (speed > maxSpeed)
            speed = maxSpeed;
    }
    return speed * dt;
}

void Speed::Click() {
    speed += clickSpeedup;
    runAfterLastClick = kTapWindow;
}

void Speed::SlowDown() {
    isObstacle = true;
    speed = speedMin;
}

void Speed::BoostEnd() {
    isBoosting = false;
    speed = maxSpeed;
}

bool OpponentTaps(float playerX, float opponentX, float r) {
    if (playerX > opponentX + 10)
        return true;
    if (playerX > opponentX)
        return r < 0.5f;
    if (opponentX > playerX + 2)
        return false;
    return r < 0.1f;
}

float CameraX(float targetX, bool tutorial) {
    return std::clamp(targetX, 0.0f, tutorial ? kTutorialCameraMaxX : kCameraMaxX);
}

float GaugeFraction(float x, float startX, float length) {
    if (length <= 0)
        return 0;
    return std::clamp((x - startX) / length, 0.0f, 1.0f);
}

// Gives 0 while the runner is kBookReach or more short of the point kBookPast beyond the book, and
// 1 from that point on.
float BookOpening(float bookX, float runnerX) {
    const float d = std::max(0.0f, bookX + kBookPast - runnerX);
    return std::clamp((kBookReach - d) / kBookReach, 0.0f, 1.0f);
}

}  // namespace run_model
