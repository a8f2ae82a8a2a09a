/*
 * Drives the tween and routine dev scenes on a test engine and checks what their components do.
 * Each test loads a scene through the fixture, then presses scripted keys or calls the component
 * directly. Results are read from object positions, component fields and captured log lines, so a
 * LogCapture has to exist before the step whose output it checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "tests/support/test_engine.h"
#include "tools/dev_scenes/dev_test_components.h"

namespace lumeko::testing {
namespace {

using tools::RoutineTest;
using tools::SkeletonTest;
using tools::SpeedTest;

class DevTestScenes : public ::testing::Test {
protected:
    void Load(const char* scene) {
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        tools::RegisterDevTestScenes(*engine_);
        engine_.LoadNow(scene);
        engine_.Step(2);
    }
    // Queues one key press and steps the engine so that the press is handled. Callers raise the
    // frame count where a slide or a routine has to run out before they look at the result.
    void Key(engine::Key key, int frames = 3) {
        engine::Input::Get(*engine_).Script().KeyPress(key);
        engine_.Step(frames);
    }
    TestEngine engine_;
};

// The slide and the punches take the first three of a list, or as many as it holds; the jump to
// the left takes them all.
TEST_F(DevTestScenes, SpeedTestActsOnUpToThreeTransforms) {
    Load("dev_test_tween");
    SpeedTest& speed = *engine_->FindFirst<SpeedTest>();
    // With four objects, A puts them all at x = -4, then S takes indexes 0 to 2 to x = 11 and
    // leaves index 3 at -4. One and two objects check that a short list is not read past its end.
    for (size_t count : {size_t{1}, size_t{2}, size_t{4}}) {
        SCOPED_TRACE(count);
        speed.listTransform.clear();
        for (size_t i = 0; i < count; ++i) {
            engine::Object& o = engine_->ActiveScene().CreateObject("t" + std::to_string(i));
            o.SetPosition({0, static_cast<float>(i), 0});
            speed.listTransform.push_back(&o);
        }
        Key(engine::Key::A);
        for (const auto& t : speed.listTransform) EXPECT_FLOAT_EQ(t->Position().x, -4);
        Key(engine::Key::S, 90);  // past the slowest slide (1 s)
        for (size_t i = 0; i < count; ++i)
            EXPECT_NEAR(speed.listTransform[i]->Position().x, i < 3 ? 11.0f : -4.0f, 1e-3f) << i;
    }
    // Cut to one entry, so that the punch too meets a list shorter than three.
    speed.listTransformScale.resize(1);
    Key(engine::Key::D, 3);
    EXPECT_NE(speed.listTransformScale[0]->LocalScale().x, 0.4f) << "the punch is under way";
    engine_.Step(60);
    EXPECT_NEAR(speed.listTransformScale[0]->LocalScale().x, 0.4f, 1e-3f) << "and ends where it began";
}

TEST_F(DevTestScenes, SpeedTestRoutineLogsStartAndEndUnlessStopped) {
    Load("dev_test_tween");
    {
        LogCapture log;
        Key(engine::Key::Q, 200);  // more than 3 s at 60 frames a second
        EXPECT_TRUE(log.Contains("start"));
        EXPECT_TRUE(log.Contains("end"));
    }
    // A fresh capture, because the first one already holds an "end" and would spoil the last
    // check.
    LogCapture log;
    Key(engine::Key::Q);
    // The 200 frames outlast the routine's 3 s, so a missing "end" means that it was stopped, not
    // that it is still on its way.
    Key(engine::Key::W, 200);
    EXPECT_TRUE(log.Contains("start"));
    EXPECT_FALSE(log.Contains("end"));
}

TEST_F(DevTestScenes, SkeletonScrubsWithTheDragAndPlaysBackFromAtMostItsEnd) {
    Load("dev_test_routine");
    SkeletonTest& test = *engine_->FindFirst<SkeletonTest>();
    engine::SkeletonAnimation& animation = *test._animation;
    const float duration = animation.CurrentDuration(0);
    ASSERT_GT(duration, 0);
    test.Press(engine::Input::Get(*engine_).MousePosition());
    engine_.Step(1);
    EXPECT_NEAR(animation.TrackTime(0), 0, 1e-3f) << "no drag yet";
    // A drag far longer than the animation: the playback starts from its end, not beyond.
    std::vector<engine::InputEvent> move(1);
    move[0].type = engine::InputEvent::Type::MouseMove;
    // The offset grows with the duration: for an animation of 2 s it is 700 to the right, enough
    // for the track time to pass the end before Release cuts it back to 2.
    move[0].position = engine::Input::Get(*engine_).MousePosition() + engine::Vec2{100.0f * (duration + 5), 0};
    engine::Input::Get(*engine_).Script().RawFrame(move);
    engine_.Step(2);
    EXPECT_GT(animation.TrackTime(0), duration);
    test.Release();
    EXPECT_FLOAT_EQ(test._trackTime, duration);
    LogCapture log;
    // Playback back to zero takes about duration * 60 frames. For 2 s this stops after 110 of 120
    // frames, just before the end, and the 30 frames below carry it past.
    engine_.Step(static_cast<int>(duration * 60) - 10);
    EXPECT_FALSE(log.Contains("Backward Done"));
    EXPECT_LT(animation.TrackTime(0), duration);
    engine_.Step(30);
    EXPECT_TRUE(log.Contains("Backward Done"));
    EXPECT_EQ(test._trackTime, 0);
    test.Release();
    EXPECT_EQ(test._backward.size(), 1u) << "the playback's end is registered once";
}

TEST_F(DevTestScenes, RoutineTestWaitsForItsFlagAfterStartingEvenIfTheFlagWasSetBefore) {
    Load("dev_test_routine");
    RoutineTest& test = *engine_->FindFirst<RoutineTest>();
    Key(engine::Key::D);
    EXPECT_TRUE(test.bTest);
    LogCapture log;
    // Ten frames leave the routine time to end if the flag set by D were still on.
    Key(engine::Key::A, 10);
    EXPECT_TRUE(log.Contains("aa"));
    EXPECT_TRUE(log.Contains("ActionTest"));
    EXPECT_FALSE(test.bTest) << "starting clears the flag";
    EXPECT_FALSE(log.Contains("cTest ended")) << "so the routine still waits";
    Key(engine::Key::C);
    EXPECT_TRUE(log.Contains("cTest: waiting for bTest"));
    Key(engine::Key::D);
    EXPECT_TRUE(log.Contains("cTest ended"));
    // The first run has ended, so A starts another to give B something to stop.
    Key(engine::Key::A);
    Key(engine::Key::B);
    Key(engine::Key::C);
    EXPECT_TRUE(log.Contains("cTest: not running")) << "B stopped it";
}

TEST_F(DevTestScenes, TextEllipsisLogsTheTextsWidthAndCaptureNeedsAPicture) {
    Load("dev_test_tween");
    LogCapture log;
    engine_.Step(1);
    bool logged = false;
    // The width is whatever follows the last space of the line. The text is matched first because
    // std::stof throws on a word that is not a number.
    for (const std::string& line : log.Lines())
        if (line.find("preferred width ") != std::string::npos && std::stof(line.substr(line.rfind(' ') + 1)) > 100)
            logged = true;
    EXPECT_TRUE(logged);
    EXPECT_EQ(engine_->FindFirst<tools::TestSceneMNG>()->Capture(), "") << "no picture to save headless";
}

}  // namespace
}  // namespace lumeko::testing
