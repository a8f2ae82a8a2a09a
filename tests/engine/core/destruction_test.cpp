/*
 * Checks the two stages of destruction: Destroy takes an object out of handles, lookups and scene
 * lists at once, while the teardown hooks run in the flush at the end of the frame. Recorder
 * components write their hooks to the shared journal, and their callbacks trigger further
 * destruction in the middle of a frame or of the flush. Stepping the engine is what carries a test
 * from the first stage to the second.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/support/recorder.h"
#include "tests/support/test_engine.h"

using engine::Object;
using engine::Ref;
using lumeko::testing::Recorder;
using lumeko::testing::TestEngine;

namespace {

using DestructionTest = lumeko::testing::JournalTest;

TEST_F(DestructionTest, HandlesEmptyAtOnceAndStayEmpty) {
    Object& parent = engine->CreateObject("parent");
    Object& child = parent.CreateChild("child");
    auto& rec = child.AddComponent<Recorder>(journal, "c");
    Ref<Object> parentRef(&parent), childRef(&child);
    Ref<Recorder> recRef(&rec);
    // A handle converted to the base type must empty together with the one it was made from.
    Ref<engine::Component> asBase = recRef;

    engine->Destroy(&parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(engine->Find("child"), nullptr);
    EXPECT_EQ(engine->ActiveScene().RootCount(), 0) << "leaves the scene lists at once";

    engine.Step();
    // The slots are reused by new objects; old handles must not resolve to them.
    for (int i = 0; i < 8; ++i) engine->CreateObject("new");
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine->ActiveScene().RootCount(), 8);
}

TEST_F(DestructionTest, DestroyedObjectsSkipTheRestOfTheFrame) {
    Object& a = engine->CreateObject("a");
    Object& b = engine->CreateObject("b");
    auto& recA = a.AddComponent<Recorder>(journal, "a");
    auto& recB = b.AddComponent<Recorder>(journal, "b");
    engine.Step();
    EXPECT_EQ(recB.frames, 1);
    // a was created first, so its frame hook runs before b's turn. b therefore has one frame
    // entry, from the first step, and its destroy hook still runs at the end of the second.
    recA.onFrame = [&](Recorder&) { engine->Destroy(&b); };
    engine.Step();
    // b comes after a in the same pass, but it is gone by then.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:frame"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:destroy"), 1);
}

TEST_F(DestructionTest, ComponentOnlyAndTeardownThatDestroysMore) {
    Object& a = engine->CreateObject("a");
    auto& first = a.AddComponent<Recorder>(journal, "first");
    a.AddComponent<Recorder>(journal, "second");
    Object& other = engine->CreateObject("other");
    other.AddComponent<Recorder>(journal, "other");
    // Runs during the flush that tears down first, so this request arrives while the engine is
    // already working through pending destroys.
    first.onDestroy = [&](Recorder&) { engine->Destroy(&other); };

    // Destroying a component leaves its object and the sibling component alive.
    engine->Destroy(&first);
    engine.Step();
    EXPECT_EQ(a.ComponentCount(), 1);
    EXPECT_NE(engine->Find("a"), nullptr);
    EXPECT_EQ(engine->Find("other"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "other:destroy"), journal.end())
        << "a destroy requested during the flush is flushed in the same frame";
}

TEST_F(DestructionTest, DelayedDestroyFallsDueInScaledTime) {
    Object& a = engine->CreateObject("a");
    Ref<Object> ref(&a);
    // The object stays alive while the delay runs: after 0.45 s the handle still resolves, after
    // 0.55 s in total it is empty.
    engine->Destroy(&a, 0.5f);
    engine.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    engine.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(DestructionTest, DestroyTwiceAndNullAreHarmless) {
    Object& a = engine->CreateObject("a");
    a.AddComponent<Recorder>(journal, "a");
    engine->Destroy(&a);
    engine->Destroy(&a);
    // Destroy takes objects as well as components, so the cast gives the null pointer a definite
    // type.
    engine->Destroy(static_cast<Object*>(nullptr));
    engine.Step();
    // Both requests fall before the same flush, yet the hook may run just once.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:destroy"), 1);
}

TEST_F(DestructionTest, InstanceIdsAreUnique) {
    auto& a = engine->CreateObject("a").AddComponent<Recorder>(journal, "a");
    auto& b = engine->CreateObject("b").AddComponent<Recorder>(journal, "b");
    EXPECT_NE(a.InstanceId(), b.InstanceId());
    // Components and objects draw their ids from one space, so a component also differs from its
    // owner.
    EXPECT_NE(a.InstanceId(), a.Owner().InstanceId());
}

}  // namespace
