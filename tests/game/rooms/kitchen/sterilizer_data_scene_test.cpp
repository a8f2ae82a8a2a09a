/*
 * Spoils a loaded sterilizer scene in one way per table row and checks what CheckSterilizerScene
 * makes of it. Each row's spoil runs after the load, the check follows, and mended, where given,
 * then looks at the same scene for the repair. The test steps no frame in between, so the door can
 * only be stilled or its input turned off by the check itself. A test without parameters covers
 * the other side: the scene as authored yields no problem and no log line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/skeleton/skeleton_data.h"
#include "tests/game/rooms/kitchen/sterilizer_fixture.h"

// The build-time check of the authored data: each way of authoring the scene wrong is one clear
// log line, and the two the door cannot survive are mended so the door still closes only when pulled.
namespace lumeko::testing {
namespace {

struct DataCase {
    const char* name;
    std::function<void(SterilizerScene&)> spoil;
    const char* line;  // a fragment of the one problem reported
    // Empty for a shortfall that is only reported; the test asks before calling it.
    std::function<bool(SterilizerScene&)> mended;
};

bool DoorStill(SterilizerScene& scene) {
    return scene.animHead->TimeScale() == 0;
}

// Changes a copy because the skeleton data arrives const. Only "move" is cut to 0.5 s, the figure
// the reported problem must quote.
std::shared_ptr<const engine::SkeletonData> WithShortMove(const engine::SkeletonData& data) {
    auto copy = std::make_shared<engine::SkeletonData>(data);
    for (auto& animation : copy->animations)
        if (animation.name == "move")
            animation.duration = 0.5f;
    return copy;
}

class SterilizerDataTest : public SterilizerTest, public ::testing::WithParamInterface<DataCase> {};

TEST_F(SterilizerTest, TheAuthoredSceneHasNoShortfall) {
    engine_.LoadNow(SterilizerScene::kSceneName);
    // Starts after the load, so that only lines logged by the check are counted.
    LogCapture log;
    EXPECT_TRUE(CheckSterilizerScene(*Scene()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_P(SterilizerDataTest, AShortfallIsOneLogLine) {
    const DataCase& c = GetParam();
    engine_.LoadNow(SterilizerScene::kSceneName);
    SterilizerScene& scene = *Scene();
    c.spoil(scene);
    LogCapture log;
    const auto problems = CheckSterilizerScene(scene);
    // Stops the test here on any other count, since the next line reads problems[0]; the message
    // has its own guard for an empty list.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0]);
    EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
    EXPECT_TRUE(log.Contains(c.line));
    if (c.mended)
        EXPECT_TRUE(c.mended(scene));
}

INSTANTIATE_TEST_SUITE_P(
    Shortfalls, SterilizerDataTest,
    ::testing::Values(
        DataCase{"DoorInputOn",
                 [](SterilizerScene& s) {
                     s.animHead->Owner().GetComponent<Norvu::Module::Input::UserInput>()->SetEnabled(true);
                 },
                 "touch input starts on",
                 [](SterilizerScene& s) {
                     return !s.animHead->Owner().GetComponent<Norvu::Module::Input::UserInput>()->Enabled();
                 }},
        DataCase{"StartingAnimationEnds",
                 [](SterilizerScene& s) {
                     // The door is set running first, so the zero time scale DoorStill looks for
                     // has to come from the check.
                     s.animHead->SetTimeScale(1);
                     s.animHead->SetAnimation(0, "move", false);
                 },
                 "starting animation \"move\"", DoorStill},
        DataCase{"StartingAnimationNearItsEnd",
                 [](SterilizerScene& s) {
                     s.animHead->SetTimeScale(1);
                     s.animHead->SetTrackTime(0, 0.5f);
                 },
                 "starting animation \"close\"", DoorStill},
        DataCase{"MoveNotLongerThanTheGuide",
                 [](SterilizerScene& s) { s.animHead->SetData(WithShortMove(s.animHead->Data())); },
                 "\"move\" lasts 0.5", nullptr},
        DataCase{"BackWithoutOn", [](SterilizerScene& s) { s.animBack->SetData(nullptr); },
                 "the machine's back has no \"on\"", nullptr},
        DataCase{"OneButtonPicture", [](SterilizerScene& s) { s.btn->listSprite.pop_back(); },
                 "listSprite has 1 of 2", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumeko::testing
