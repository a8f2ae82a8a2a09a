#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tests/support/test_engine.h"

namespace engine {
class RenderSystem;
}

namespace lumeko::testing {

/// What a random-touch run must never show, and how long it plays.
struct MonkeyOptions {
    uint64_t seed = 1;
    double simulatedSeconds = 180;
    /// Longest stretch with the touch blocker up. A room's completion blocks touch by design
    /// from the room hub's award through the house hub's celebration (about 14.5 s).
    double blockedLimitSeconds = 20;
    /// Longest stretch of a screen of one colour (only with a render system).
    double oneColourLimitSeconds = 5;
    /// Longest stay in one scene: a scene that no input leaves by then is a soft lock.
    double stuckLimitSeconds = 180;
};

struct MonkeyResult {
    bool passed = true;
    std::string failure;  ///< empty when passed
    std::string scene;    ///< where it failed (or ended)
    double failedAt = 0;  ///< simulated seconds since the run began
    uint64_t eventsSent = 0;
    double longestBlockSeconds = 0;  ///< the longest stretch with the touch blocker up
    std::string longestBlockScene;
    std::string topPopup;  ///< the popup on top when it ended, if any
    int quits = 0;         ///< times the game was quit (and started again from the logo)
    std::set<std::string> scenesSeen;
    std::vector<std::string> lastEvents;  ///< the newest last

    /// Seed, scene, time, failure and the last events, for a person to replay it.
    std::string Report(uint64_t seed) const;
};

/// A toddler at the screen: random presses, drags that move every frame, releases and back keys,
/// all through the input path, with a bias towards what the scene offers (buttons that take a
/// tap, tools whose input is on). Checks every frame that the touch blocker does not stay up, the
/// screen is not one colour and the scene can be left.
class Monkey {
public:
    /// `render`: an offscreen render system to check the picture with (null: not checked).
    Monkey(TestEngine& engine, MonkeyOptions options, engine::RenderSystem* render = nullptr);

    MonkeyResult Run();

private:
    struct Target {
        engine::Vec2 screen;
        std::string name;
        bool world;  ///< a tool (dragged) rather than a button (tapped)
    };

    std::vector<Target> Offered() const;
    /// One of `offered`, the less often aimed at before in this scene the likelier.
    size_t PickTarget(const std::vector<Target>& offered);
    engine::Vec2 RandomScreenPoint();
    void Tap(engine::Vec2 screen, const std::string& what);
    void Drag(engine::Vec2 from, const std::string& what, int frames);
    /// Two fingers down at once, moving together, then lifted.
    void TwoFingers(engine::Vec2 first, engine::Vec2 second, int frames);
    void PressBack();
    void Idle(int frames);

    void Send(int type, engine::Vec2 screen);
    void Frame();
    void Check();
    void Fail(const std::string& why);
    void Note(const std::string& event);
    double Now() const;

    TestEngine& engine_;
    MonkeyOptions options_;
    engine::RenderSystem* render_;
    std::mt19937_64 random_;
    MonkeyResult result_;
    std::deque<std::string> events_;
    double start_ = 0;
    double blockedSince_ = -1;
    double oneColourSince_ = -1;
    double sceneSince_ = 0;
    std::string scene_;
    int framesSinceLook_ = 0;
    std::map<std::string, int> aimedAt_;  ///< "scene/target" -> times aimed at
};

}  // namespace lumeko::testing
