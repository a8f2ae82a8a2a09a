/*
 * Drives scene loading, templates, cloning and messaging through a test engine and checks the
 * order in which component hooks fire. The fixture registers two scene builders, and each Recorder
 * appends "label:hook" entries to the shared journal that the tests compare. LoadScene only
 * requests a switch, so those tests step a frame before looking, while LoadNow gives them a scene
 * that is already active. Tests clear the journal after their setup so that only the hooks of the
 * action under test remain.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using engine::Object;
using engine::Ref;
using lumeko::testing::LogCapture;
using lumeko::testing::Recorder;
using lumeko::testing::TestEngine;

namespace {

class SceneTest : public lumeko::testing::JournalTest {
protected:
    void SetUp() override {
        // The builders outlive this loop, so they capture the name by value; it points to a string
        // literal, which stays valid.
        for (const char* name : {"one", "two"})
            engine->RegisterScene(name, [this, name](engine::Scene& scene) {
                ++builds[name];
                scene.CreateObject(std::string(name) + "_obj").AddComponent<Recorder>(journal, name);
            });
    }
    // Counts how often each builder ran, which tells a rebuilt scene from a reused one.
    std::map<std::string, int> builds;
};

TEST_F(SceneTest, LoadReplacesSceneAndKeepsPersistentObjects) {
    engine.LoadNow("one");
    Object& manager = engine->CreateObject("manager");
    manager.AddComponent<Recorder>(journal, "manager");
    engine->KeepAcrossLoads(manager);
    Ref<Object> oneObj(engine->Find("one_obj"));
    std::vector<std::string> loaded;
    // Added after "one" has loaded, so the list should hold "two" alone.
    engine->SceneLoaded().AddListener([&](const std::string& name) { loaded.push_back(name); });
    engine.Step();
    journal.clear();

    engine->LoadScene("two");
    EXPECT_EQ(engine->ActiveSceneName(), "one") << "the switch waits for the end of the frame";
    engine.Step();
    EXPECT_EQ(engine->ActiveSceneName(), "two");
    EXPECT_FALSE(oneObj);
    EXPECT_NE(engine->Find("manager"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"two"});
    // The old scene is gone before the new scene's creation hooks run.
    auto at = [&](const std::string& s) { return std::find(journal.begin(), journal.end(), s) - journal.begin(); };
    // A missing entry gets the journal's size as its position, so an absent "one:destroy" cannot
    // pass this comparison.
    EXPECT_LT(at("one:destroy"), at("two:create"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "manager:destroy"), 0);
}

TEST_F(SceneTest, SceneReloadingItselfBuildsFreshObjects) {
    engine.LoadNow("one");
    Ref<Object> first(engine->Find("one_obj"));
    engine.LoadNow("one");
    EXPECT_FALSE(first);
    EXPECT_NE(engine->Find("one_obj"), nullptr);
    // A single root means the first build's object went away instead of staying beside the new
    // one.
    EXPECT_EQ(engine->ActiveScene().RootCount(), 1);
    EXPECT_EQ(builds["one"], 2);
}

TEST_F(SceneTest, HeldBackgroundLoadWaitsForRelease) {
    engine.LoadNow("one");
    auto op = engine->LoadSceneAsync("two");
    ASSERT_TRUE(op);
    // Held before the first step, so no frame can complete the switch early.
    op->SetAllowActivation(false);
    engine.Step(5);
    EXPECT_EQ(engine->ActiveSceneName(), "one");
    EXPECT_FALSE(op->IsDone());
    // Progress rests at 0.9 while activation is held, even after five frames; it is not a sign of
    // a stuck load.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    op->SetAllowActivation(true);
    engine.Step();
    EXPECT_EQ(engine->ActiveSceneName(), "two");
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, UnknownSceneIsRefusedAndLogged) {
    LogCapture log;
    EXPECT_FALSE(engine->LoadScene("nowhere"));
    // A step is taken even after the refusal, to show that no switch was left queued for the end
    // of the frame.
    engine.Step();
    EXPECT_EQ(engine->ActiveSceneName(), "");
    EXPECT_TRUE(log.Contains("nowhere"));
}

TEST_F(SceneTest, TemplatesInstantiateWithHooksRunAndUnknownPathsLog) {
    engine->RegisterTemplate("Prefabs/Fade", [&](Object& root) {
        root.CreateChild("cover").AddComponent<Recorder>(journal, "cover");
    });
    Object* parent = &engine->CreateObject("canvas");
    Object* fade = engine->Instantiate("Prefabs/Fade", parent);
    ASSERT_NE(fade, nullptr);
    // The object is named after the last part of the template path: "Prefabs/Fade" gives "Fade".
    EXPECT_EQ(fade->Name(), "Fade");
    EXPECT_EQ(fade->Parent(), parent);
    // No frame has been stepped, so both hooks ran inside Instantiate.
    EXPECT_EQ(journal, (std::vector<std::string>{"cover:create", "cover:enable"}));
    LogCapture log;
    EXPECT_EQ(engine->Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Prefabs/Missing"));
}

TEST_F(SceneTest, CloneCopiesSubtreeAndStartsItsOwnLifecycle) {
    Object& original = engine->CreateObject("orig");
    original.SetLocalPosition({1, 2, 0});
    Object& child = original.CreateChild("child");
    // Switched off before its Recorder is added, so the cloned child is inactive too and adds no
    // create or enable entry to the journal below.
    child.SetActive(false);
    child.AddComponent<Recorder>(journal, "rec");
    original.AddComponent<Recorder>(journal, "top");
    journal.clear();

    Object& copy = original.Clone();
    EXPECT_EQ(copy.Name(), "orig");
    EXPECT_EQ(copy.LocalPosition(), (engine::Vec3{1, 2, 0}));
    ASSERT_NE(copy.Find("child"), nullptr);
    EXPECT_FALSE(copy.Find("child")->ActiveSelf());
    EXPECT_NE(copy.GetComponentInChildren<Recorder>(true), original.GetComponentInChildren<Recorder>(true));
    EXPECT_EQ(journal, (std::vector<std::string>{"top:create", "top:enable"}));
}

TEST_F(SceneTest, FindFirstAndSendMessage) {
    engine.LoadNow("one");
    Object& bridge = engine->CreateObject("AndroidManager");
    bridge.AddComponent<Recorder>(journal, "bridge");
    engine->KeepAcrossLoads(bridge);
    EXPECT_NE(engine->FindFirst<Recorder>(), nullptr);
    journal.clear();
    EXPECT_TRUE(engine->SendMessageTo("AndroidManager", "OnVideoEnd", "intro"));
    EXPECT_EQ(journal, std::vector<std::string>{"bridge:message OnVideoEnd(intro)"});
    LogCapture log;
    EXPECT_FALSE(engine->SendMessageTo("Nobody", "OnVideoEnd", ""));
    EXPECT_TRUE(log.Contains("Nobody"));
}

}  // namespace
