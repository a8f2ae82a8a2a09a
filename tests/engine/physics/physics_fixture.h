/*
 * Gives physics tests an engine with a PhysicsWorld installed and a text log of the contact
 * callbacks that follow. A test creates objects with Make, attaches a journal through Listen,
 * advances time with StepPhysics and compares the entries returned by Take with what it expects.
 * The journals of one test append to the same vector, so the entries also show the order of
 * callbacks across objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Writes "owner:hook:other" for every contact hook it hears.
class ContactJournal final : public engine::Component, public engine::ContactListener2D {
public:
    explicit ContactJournal(std::vector<std::string>& journal) : journal_(journal) {}
    void OnContactEnter(const engine::Contact2D& c) override { Write("enter", c); }
    void OnContactStay(const engine::Contact2D& c) override { Write("stay", c); }
    void OnContactExit(const engine::Contact2D& c) override { Write("exit", c); }
    void OnTriggerEnter(const engine::Contact2D& c) override { Write("tenter", c); }
    void OnTriggerStay(const engine::Contact2D& c) override { Write("tstay", c); }
    void OnTriggerExit(const engine::Contact2D& c) override { Write("texit", c); }
    engine::Contact2D last;

private:
    void Write(const char* hook, const engine::Contact2D& c) {
        last = c;
        // The other object may be null; the entry then reads like "ball:exit:<gone>" and the
        // pointer is not followed.
        const std::string other = c.otherObject ? c.otherObject->Name() : std::string("<gone>");
        journal_.push_back(Owner().Name() + ":" + hook + ":" + other);
    }
    std::vector<std::string>& journal_;
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsTest() : world(engine::PhysicsWorld::Install(*engine)) {}

    /// Frames of exactly one fixed step each.
    void StepPhysics(int steps = 1) { engine.Step(steps, kStep); }

    engine::Object& Make(const std::string& name, engine::Vec2 at, int layer = 0) {
        engine::Object& o = engine->CreateObject(name);
        o.SetPosition({at.x, at.y, 0});
        o.SetLayer(layer);
        return o;
    }
    ContactJournal& Listen(engine::Object& o) { return o.AddComponent<ContactJournal>(journal); }
    /// The journal since the last call.
    std::vector<std::string> Take() {
        // The vector is emptied in place because attached journals hold a reference to it and keep
        // writing there.
        auto out = journal;
        journal.clear();
        return out;
    }

    // Must stay declared before world: members are initialised in declaration order, and Install
    // needs a constructed engine.
    TestEngine engine;
    engine::PhysicsWorld& world;
    std::vector<std::string> journal;
};

}  // namespace lumeko::testing
