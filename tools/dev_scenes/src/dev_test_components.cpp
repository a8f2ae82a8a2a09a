/*
 * Holds small components that exercise tweens, routines, skeleton scrubbing, screenshots and text
 * measuring by hand. Most of the work happens in the OnFrame methods, which poll keys or advance a
 * state set by earlier calls. SkeletonTest is driven from outside: Press and Release change its
 * mode, and its OnFrame then scrubs or plays backwards. The routine tests keep a handle to the
 * routine started last, which the stop and status keys act on.
 */
#include "tools/dev_scenes/dev_test_components.h"

#include <algorithm>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/render_system.h"
#include "engine/routine/wait_tween.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_manager.h"
#include "game/core/common_own.h"

namespace tools {
namespace {

namespace tw = engine::tween;

bool KeyDown(engine::Engine& engine, engine::Key key) { return engine::Input::Get(engine).GetKeyDown(key); }

// The first three transforms of a list, or as many as it has.
template <class F>
void FirstThree(const std::vector<engine::Ref<engine::Object>>& list, F&& action) {
    const size_t count = std::min<size_t>(list.size(), 3);
    for (size_t i = 0; i < count; ++i)
        if (list[i]) action(*list[i], i);
}

}  // namespace

void SpeedTest::OnFrame() {
    engine::Engine& e = GetEngine();
    engine::TweenManager& tweens = e.Tweens();
    if (KeyDown(e, engine::Key::A))
        for (const auto& t : listTransform)
            if (t) t->SetPosition({-4, t->Position().y, 0});
    if (KeyDown(e, engine::Key::S)) {
        static constexpr float kTimes[] = {0.5f, 0.8f, 1.0f};
        FirstThree(listTransform, [&](engine::Object& t, size_t i) {
            // The durations differ per object, so the three slides drift apart. InBack first pulls
            // back a little before moving on to x = 11.
            tw::MoveX(tweens, t, 11, kTimes[i]).SetEase(engine::Ease::InBack);
        });
    }
    static constexpr float kPunchTimes[] = {0.2f, 0.5f, 0.8f};
    if (KeyDown(e, engine::Key::D))
        FirstThree(listTransformScale,
                   [&](engine::Object& t, size_t i) { tw::PunchScale(tweens, t, {0.2f, 0.2f, 0}, kPunchTimes[i], 1, 1); });
    // Same punch as D but with y negated, so the object widens while it flattens.
    if (KeyDown(e, engine::Key::F))
        FirstThree(listTransformScale,
                   [&](engine::Object& t, size_t i) { tw::PunchScale(tweens, t, {0.2f, -0.2f, 0}, kPunchTimes[i], 1, 1); });
    if (KeyDown(e, engine::Key::Q)) {
        // Logged before the handle is replaced, so the line tells about the previous run, not the
        // one about to start.
        engine::LogInfo("SpeedTest routine: " + std::string(GetEngine().Routines().IsRunning(routine) ? "running" : "none"));
        routine = StartRoutine(StartEnd());
    }
    if (KeyDown(e, engine::Key::W)) StopRoutine(routine);
}

// Stopping the routine within the three seconds means that "end" is not logged.
engine::Routine SpeedTest::StartEnd() {
    engine::LogInfo("start");
    co_await engine::WaitSeconds(3);
    engine::LogInfo("end");
}

void SkeletonTest::OnStart() {
    // A reference assigned beforehand wins; otherwise the animation on the same object is used.
    if (!_animation) _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    if (_animation) _animation->OnComplete().AddListener([](engine::TrackEntry&) {});
}

// Only records the start; OnFrame does the scrubbing for as long as the flag is set.
void SkeletonTest::Press(engine::Vec2 screen) {
    _bPress = true;
    _posPressStart = screen;
}

void SkeletonTest::Release() {
    _bPress = false;
    if (!_animation) return;
    // From here OnFrame moves the time by hand, so the animation's own clock is stopped first.
    _animation->SetTimeScale(0);
    _animation->Update(0);
    const float end = _animation->CurrentDuration(0);
    // A drag can go past the end. With a 2 s animation, 350 px gives 3.5 s, and the limit lets the
    // way back begin at 2 s without a delay.
    _trackTime = std::min(_animation->TrackTime(0), end);
    // Registered once: a second release before the end does not add a second call.
    if (_backward.empty()) _backward.push_back([this] { BackwardDone(); });
}

void SkeletonTest::BackwardDone() {
    engine::LogInfo("Backward Done");
    // Zero is the resting state: OnFrame plays backwards only while the time is positive.
    _trackTime = 0;
}

void SkeletonTest::OnFrame() {
    if (!_animation) return;
    if (_bPress) {
        const engine::Vec2 now = engine::Input::Get(GetEngine()).MousePosition();
        // 100 px of distance make one second, so 150 px show the pose at 1.5 s. Only the length
        // counts, not the direction, and moving back to the start rewinds.
        _animation->SetTrackTime(0, (now - _posPressStart).Length() / 100.0f);
        _animation->Update(0);
        // Pressing during the way back suspends it; the next release sets a new starting time.
        return;
    }
    if (_trackTime > 0) {
        // Runs back at normal speed, one second of animation per second.
        _trackTime -= GetEngine().Time().DeltaTime();
        if (_trackTime < 0) {
            for (const auto& done : _backward) done();
            return;
        }
        _animation->SetTrackTime(0, _trackTime);
        _animation->Update(0);
    }
}

void RoutineTest::OnStart() {
    LogAll.push_back([](const std::string&) {});
    LogAll.push_back([](const std::string&) {});
}

void RoutineTest::ActionTest() { engine::LogInfo("ActionTest"); }

// The action is taken by value, so the coroutine keeps its own copy for as long as it lives.
engine::Routine RoutineTest::Test(std::function<void()> action) {
    engine::LogInfo("aa");
    // Cleared before waiting, so a D pressed before the routine began does not end it.
    bTest = false;
    action();
    co_await engine::WaitUntil([this] { return bTest; });
    engine::LogInfo("cTest ended");
}

void RoutineTest::OnFrame() {
    engine::Engine& e = GetEngine();
    if (KeyDown(e, engine::Key::A)) cTest = StartRoutine(Test([this] { ActionTest(); }));
    // Our routines run only under the scheduler; C reports where cTest stands instead of
    // stepping it by hand.
    if (KeyDown(e, engine::Key::C))
        engine::LogInfo(std::string("cTest: ") + (e.Routines().IsRunning(cTest) ? "waiting for bTest" : "not running"));
    // A stopped routine does not reach its last log line, unlike one released with D.
    if (KeyDown(e, engine::Key::B)) StopRoutine(cTest);
    if (KeyDown(e, engine::Key::D)) bTest = true;
}

void TestSceneMNG::CommonTest(engine::Object& object) { CommonOwn::MakePunchScaleOnce(object, 0.2f); }

// Returns the path of the written picture, or an empty string when a service is missing or saving
// fails.
std::string TestSceneMNG::Capture() {
    auto* application = GetEngine().FindService<engine::Application>();
    auto* render = GetEngine().FindService<engine::RenderSystem>();
    if (application == nullptr || render == nullptr) {
        engine::LogWarning("TestSceneMNG: no app data folder or no picture to capture");
        return "";
    }
    engine::LogInfo(application->PersistentDataPath().string());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own structure instead of the shared one that localtime uses.
    localtime_r(&now, &local);
    char name[64];
    // Underscores stand where a time usually has colons, which some file systems reject. The name
    // takes 23 characters, well within the buffer.
    std::strftime(name, sizeof name, "%Y_%m_%d %H_%M_%S.png", &local);
    const std::string path = (application->PersistentDataPath() / name).string();
    return render->SaveScreenshot(path) ? path : "";
}

void TextEllipsis::OnStart() {
    if (!textUI) textUI = Owner().GetComponent<engine::UiText>();
}

void TextEllipsis::OnFrame() {
    if (textUI) engine::LogInfo("preferred width " + std::to_string(textUI->PreferredWidth()));
}

engine::Tween MyPopup::Open() { return engine::tween::Sequence(GetEngine().Tweens()); }
engine::Tween MyPopup::Close() { return engine::tween::Sequence(GetEngine().Tweens()); }

}  // namespace tools
