/*
 * Checks when component hooks run, using Recorder components that append "name:hook" entries to
 * the shared journal. Create and enable run at once when a component is added to an active object,
 * start waits for the next frame, and teardown waits for the end of the frame. Tests clear the
 * journal between steps so that each comparison covers one stage. The later tests cover scene
 * building, application pause, the order of frame phases and the number of fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using engine::Object;
using lumeko::testing::Recorder;
using lumeko::testing::TestEngine;

namespace {

// Takes the journal by value, so filtering leaves the caller's copy intact. The colon keeps a hook
// name from matching the tail of a longer one.
std::vector<std::string> Without(std::vector<std::string> journal, const std::string& hook) {
    std::erase_if(journal, [&](const std::string& s) { return s.ends_with(":" + hook); });
    return journal;
}

using LifecycleTest = lumeko::testing::JournalTest;

TEST_F(LifecycleTest, HooksRunInOrderFromCreationToDestruction) {
    Object& obj = engine->CreateObject("a");
    obj.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable"}));

    engine.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:frame", "a:late"}));

    journal.clear();
    obj.SetActive(false);
    engine.Step();
    obj.SetActive(true);
    engine.Step();
    // The step taken while inactive adds no frame or late entry, and start is not repeated after
    // reactivation.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disable", "a:enable", "a:frame", "a:late"}));

    journal.clear();
    engine->Destroy(&obj);
    EXPECT_TRUE(journal.empty()) << "teardown hooks wait for the end of the frame";
    engine.Step();
    // The object gets no frame or late hook in the step that tears it down, and disable comes
    // before destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesOnFirstActivation) {
    Object& parent = engine->CreateObject("parent");
    // The child's own flag stays on; the inactive parent is enough to hold back its create hook.
    parent.SetActive(false);
    Object& child = parent.CreateChild("child");
    child.AddComponent<Recorder>(journal, "c");
    engine.Step();
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:create", "c:enable"}));
    engine.Step();
    EXPECT_EQ(Without(journal, "late"), (std::vector<std::string>{"c:create", "c:enable", "c:start", "c:frame"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabled) {
    Object& obj = engine->CreateObject("a");
    auto& rec = obj.AddComponent<Recorder>(journal, "a");
    // Create and enable have already run inside AddComponent, so disabling here only holds back
    // start and the frame hooks.
    rec.SetEnabled(false);
    engine.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:create", "a:enable", "a:disable"}));
    EXPECT_FALSE(rec.HasStarted());
    rec.SetEnabled(true);
    engine.Step();
    EXPECT_TRUE(rec.HasStarted());
    // Start and the first frame hook both happen in the single step after enabling.
    EXPECT_EQ(rec.frames, 1);
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsBeforeItsFirstFrameNextFrame) {
    Object& obj = engine->CreateObject("a");
    auto& spawner = obj.AddComponent<Recorder>(journal, "a");
    spawner.onFrame = [&](Recorder& self) {
        // Limited to the first frame so that one b is made: the first step creates it, and the
        // second starts it and gives it its one frame.
        if (self.frames == 1) self.Owner().CreateChild("b").AddComponent<Recorder>(journal, "b");
    };
    engine.Step(2);
    const auto hooks = Without(journal, "late");
    // A missing entry yields the list's size, which is larger than any real index, so a hook that
    // never ran fails the comparisons where it should come first.
    auto at = [&](const std::string& s) { return std::find(hooks.begin(), hooks.end(), s) - hooks.begin(); };
    EXPECT_LT(at("b:create"), at("b:start"));
    EXPECT_LT(at("b:start"), at("b:frame"));
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "b:frame"), 1) << "no frame hook in the frame it was made";
}

TEST_F(LifecycleTest, SceneBuildDefersCreationUntilEveryObjectExists) {
    std::string seen;
    engine->RegisterScene("s", [&](engine::Scene& scene) {
        auto& first = scene.CreateObject("first").AddComponent<Recorder>(journal, "first");
        // Assigning the callback after AddComponent works because the create hook is held back
        // while the scene is being built. On an ordinary active object the hook would already have
        // run and seen would stay empty.
        first.onCreate = [&](Recorder& self) {
            seen = self.GetEngine().Find("second") != nullptr ? "found" : "missing";
        };
        scene.CreateObject("second");
    });
    engine.LoadNow("s");
    EXPECT_EQ(seen, "found");
    EXPECT_EQ(engine->ActiveSceneName(), "s");
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    engine->CreateObject("a").AddComponent<Recorder>(journal, "a");
    Object& off = engine->CreateObject("off");
    off.AddComponent<Recorder>(journal, "off");
    engine.Step();
    off.SetActive(false);
    // Deactivating logged a disable entry, which must not mix with the pause entries.
    journal.clear();
    engine->SetApplicationPaused(true);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:pause", "a:resume"}));
}

TEST_F(LifecycleTest, FramePhasesRunInDocumentedOrder) {
    std::vector<std::string> order;
    engine->AddSystem(engine::FramePhase::Input, [&](engine::Engine&) { order.push_back("input"); });
    engine->AddSystem(engine::FramePhase::PhysicsStep, [&](engine::Engine&) { order.push_back("physics"); });
    engine->AddSystem(engine::FramePhase::Render, [&](engine::Engine&) { order.push_back("render"); });
    Object& obj = engine->CreateObject("a");
    auto& rec = obj.AddComponent<Recorder>(journal, "a");
    rec.onFrame = [&](Recorder&) { order.push_back("frame"); };
    // The step is as long as the default fixed step of 0.02 s, so physics runs exactly once; a
    // 1/60 s frame alone would be too short to reach it.
    engine.Step(1, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"input", "physics", "frame", "render"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    int steps = 0;
    engine->AddSystem(engine::FramePhase::PhysicsStep, [&](engine::Engine&) { ++steps; });
    engine.Step(10, 0.05f);  // 0.5 s at the default 0.02 s step
    EXPECT_EQ(steps, 25);
    // With a time scale of 0 no scaled time passes, so the count stays at 25 however many frames
    // run.
    engine->Time().SetTimeScale(0);
    engine.Step(10, 0.05f);
    EXPECT_EQ(steps, 25);
    engine->Time().SetTimeScale(1);
    engine.Step(1, 5.0f);  // a stall counts only the maximum delta
    // Taken in full, 5 s would be 250 fixed steps. The bound allows 18 more, which is 0.36 s of
    // simulated time.
    EXPECT_LE(steps, 25 + 18);
}

}  // namespace
