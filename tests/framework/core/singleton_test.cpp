/*
 * Checks that a manager built on PersistentSingleton is made on first use, stays the registered
 * one across scene loads and is made anew after destruction. One manager counts its creations; the
 * other reads the first from inside its own creation hook. The fixture registers two scenes on the
 * engine, one of which places a manager component of its own, and the tests load them before or
 * after the first call to Instance to decide which component registers.
 */
#include <gtest/gtest.h>

#include "framework/core/singleton.h"
#include "tests/support/test_engine.h"

using Norvu::Module::Core::PersistentSingleton;
using engine::Ref;

namespace {

class AlphaManager final : public PersistentSingleton<AlphaManager> {
public:
    static constexpr std::string_view kObjectName = "AlphaManager";
    int created = 0;

protected:
    void OnCreate() override {
        PersistentSingleton::OnCreate();
        // The base hook may already have destroyed this component as a duplicate, so the flag is
        // read after that call; counting first would also count a component that never becomes the
        // instance.
        if (IsDestroyed()) return;
        ++created;
    }
};

// Reads another manager inside its own creation hook.
class BetaManager final : public PersistentSingleton<BetaManager> {
public:
    static constexpr std::string_view kObjectName = "BetaManager";
    Ref<AlphaManager> alphaSeenAtCreation;

protected:
    void OnCreate() override {
        PersistentSingleton::OnCreate();
        if (IsDestroyed()) return;
        alphaSeenAtCreation = &AlphaManager::Instance();
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine->RegisterScene("plain", [](engine::Scene& scene) { scene.CreateObject("thing"); });
        engine->RegisterScene("withDuplicate", [](engine::Scene& scene) {
            scene.CreateObject("placed").AddComponent<AlphaManager>();
        });
    }
    lumeko::testing::TestEngine engine;
};

TEST_F(SingletonTest, FirstUseMakesOneManagerThatSurvivesSceneLoads) {
    EXPECT_FALSE(AlphaManager::Exist());
    AlphaManager& first = AlphaManager::Instance();
    EXPECT_EQ(first.Owner().Name(), "AlphaManager");
    EXPECT_EQ(first.created, 1) << "its creation hook ran before Instance returned";
    engine.LoadNow("plain");
    engine.LoadNow("plain");
    EXPECT_EQ(&AlphaManager::Instance(), &first);
    EXPECT_NE(engine->Find("AlphaManager"), nullptr);
}

TEST_F(SingletonTest, DuplicateInASceneLosesItsComponentButKeepsItsObject) {
    AlphaManager& first = AlphaManager::Instance();
    // The placed component arrives while first is registered, so it is the one removed. The second
    // load then shows that its object outlives the scene that placed it.
    engine.LoadNow("withDuplicate");
    engine.LoadNow("plain");
    EXPECT_EQ(&AlphaManager::Instance(), &first);
    engine::Object* placed = engine->Find("placed");
    ASSERT_NE(placed, nullptr) << "the duplicate's object is kept across loads";
    EXPECT_EQ(placed->GetComponent<AlphaManager>(), nullptr);
}

TEST_F(SingletonTest, SceneManagerRegistersWhenNoneExistsYet) {
    engine.LoadNow("withDuplicate");
    ASSERT_TRUE(AlphaManager::Exist());
    EXPECT_EQ(AlphaManager::Instance().Owner().Name(), "placed");
}

TEST_F(SingletonTest, DestroyedManagerCountsAsAbsentAndIsMadeAfresh) {
    AlphaManager& first = AlphaManager::Instance();
    // Copied now because first must not be read once its object is destroyed. Ids are compared
    // instead of addresses since a new manager could be allocated at the old address.
    const int64_t firstId = first.InstanceId();
    engine->Destroy(&first.Owner());
    EXPECT_FALSE(AlphaManager::Exist());
    engine.Step();
    EXPECT_NE(AlphaManager::Instance().InstanceId(), firstId);
}

TEST_F(SingletonTest, ReadInsideAnotherManagersCreationOrASceneBuild) {
    // Neither manager exists yet, so this one call nests two creations inside a scene build.
    engine->RegisterScene("usesManagers", [](engine::Scene&) { (void)BetaManager::Instance(); });
    engine.LoadNow("usesManagers");
    ASSERT_TRUE(BetaManager::Exist());
    EXPECT_TRUE(BetaManager::Instance().alphaSeenAtCreation);
    EXPECT_EQ(BetaManager::Instance().alphaSeenAtCreation.Get(), &AlphaManager::Instance());
}

}  // namespace
