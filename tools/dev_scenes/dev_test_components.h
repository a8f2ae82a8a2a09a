#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine {
class Engine;
}

namespace tools {

/// Keys try tween timings: A puts every transform of listTransform at x -4; S slides the first
/// three to x 11 (0.5, 0.8, 1 s, InBack); D and F punch the first three of listTransformScale
/// ((0.2, 0.2) and (0.2, -0.2) over 0.2, 0.5, 0.8 s); Q starts a logged 3 s routine, W stops it.
/// S, D and F act on as many transforms as there are, up to three.
class SpeedTest : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> listTransform;
    std::vector<engine::Ref<engine::Object>> listTransformScale;
    engine::RoutineHandle routine;

protected:
    void OnFrame() override;

private:
    engine::Routine StartEnd();
};

/// Scrubs its skeleton's animation by dragging away from the press point (100 screen pixels a
/// second), and on release plays it back to its start in real time, logging "Backward Done".
class SkeletonTest : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> _animation;
    float _trackTime = 0;
    bool _bPress = false;
    engine::Vec2 _posPressStart{};
    std::vector<std::function<void()>> _backward;
    float fTimeScale = 1;

    /// The press and release of the collider's input.
    void Press(engine::Vec2 screen);
    void Release();
    void BackwardDone();

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// Keys try routines: A starts cTest (logs "aa", clears bTest, runs ActionTest, then waits for
/// bTest); C logs where cTest stands; B stops it; D sets bTest.
class RoutineTest : public engine::Component {
public:
    std::vector<std::function<void(const std::string&)>> LogAll;
    engine::RoutineHandle cTest;
    bool bTest = false;

    void ActionTest();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    engine::Routine Test(std::function<void()> action);
};

/// Controls of a test scene: a punch on an object, and a screenshot into the app data folder.
class TestSceneMNG : public engine::Component {
public:
    void CommonTest(engine::Object& object);
    /// Saves "yyyy_MM_dd HH_mm_ss.png" (local time) into the app data folder; its path, or "" on failure.
    std::string Capture();
};

/// Logs the preferred width of its object's text every frame.
class TextEllipsis : public engine::Component {
public:
    engine::Ref<engine::UiText> textUI;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// Placeholders kept for test scenes that carry them; they do nothing.
class BtnTest : public engine::Component {};
class LoadBundleEditorOnly : public engine::Component {};
class PreferencesEditorUtility : public engine::Component {};

/// A popup stand-in whose open and close are empty sequences.
class MyPopup : public engine::Component {
public:
    engine::Tween Open();
    engine::Tween Close();
};

/// Two test scenes: "dev_test_tween" holds SpeedTest (three balls and three boxes, keys A S D F
/// Q W), a text whose width TextEllipsis logs and TestSceneMNG's punch and screenshot buttons;
/// "dev_test_routine" holds a skeleton to scrub with SkeletonTest (drag it) and RoutineTest
/// (keys A C B D).
void RegisterDevTestScenes(engine::Engine& engine);

}  // namespace tools
