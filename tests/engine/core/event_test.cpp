/*
 * Checks the order in which an event calls its listeners and what happens when the list changes
 * during a dispatch. The tests record calls as strings or counters and let the listeners
 * themselves remove, add, destroy or invoke again.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "tests/support/test_engine.h"

using engine::Event;
using engine::ListenerId;
using lumeko::testing::TestEngine;

namespace {

TEST(EventTest, PersistentListenersRunFirstThenRuntimeInOrder) {
    Event<int> ev;
    std::vector<std::string> calls;
    ev.AddListener([&](int v) { calls.push_back("run1:" + std::to_string(v)); });
    // Registered second but called first. RemoveAllListeners later drops the two runtime listeners
    // and keeps this one.
    ev.AddPersistentListener([&](int) { calls.push_back("scene"); });
    ev.AddListener([&](int) { calls.push_back("run2"); });
    ev.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "run1:7", "run2"}));

    calls.clear();
    ev.RemoveAllListeners();
    ev.Invoke(1);
    EXPECT_EQ(calls, std::vector<std::string>{"scene"});
}

TEST(EventTest, ListenersMayChangeTheListDuringDispatch) {
    Event<> ev;
    std::vector<std::string> calls;
    // Declared before the first listener because that lambda captures it by reference; the real id
    // is assigned below, before Invoke.
    ListenerId second = 0;
    ev.AddListener([&] {
        calls.push_back("first");
        ev.RemoveListener(second);
        ev.AddListener([&] { calls.push_back("added"); });
    });
    second = ev.AddListener([&] { calls.push_back("second"); });
    ev.AddListener([&] {
        calls.push_back("third");
        // This also removes the listener that the first one has just added, which is why the next
        // dispatch calls nothing.
        ev.RemoveAllListeners();
    });
    ev.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}))
        << "a removed listener does not run; an added one waits for the next dispatch";
    calls.clear();
    ev.Invoke();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ev.ListenerCount(), 0);
}

TEST(EventTest, ListenerBoundToDestroyedOwnerIsSkipped) {
    TestEngine engine;
    Event<> ev;
    engine::Object& owner = engine->CreateObject("owner");
    engine::Object& killer = engine->CreateObject("killer");
    int ownerCalls = 0;
    // The owner handle empties as soon as Destroy is called, so the next listener is skipped
    // without a frame step in between. Its entry is dropped as well, leaving one listener.
    ev.AddListener([&] { engine->Destroy(&owner); }, engine::Ref<engine::Identifiable>(&killer));
    ev.AddListener([&] { ++ownerCalls; }, engine::Ref<engine::Identifiable>(&owner));
    ev.Invoke();
    EXPECT_EQ(ownerCalls, 0) << "its owner died earlier in the same dispatch";
    EXPECT_EQ(ev.ListenerCount(), 1);
}

TEST(EventTest, NestedDispatchIsSafe) {
    Event<int> ev;
    int depthSum = 0;
    ev.AddListener([&](int depth) {
        depthSum += depth;
        // Invokes the event from inside its own listener, three levels deep: 1 + 2 + 3 = 6.
        if (depth < 3) ev.Invoke(depth + 1);
    });
    ev.Invoke(1);
    EXPECT_EQ(depthSum, 6);
}

}  // namespace
