#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A component that writes "<tag>:<hook>" into a shared journal for each hook it receives,
/// and runs optional actions from its hooks.
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}

    std::function<void(Recorder&)> onCreate, onStart, onFrame, onDestroy;
    int frames = 0;

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<Recorder>(*this);
    }

protected:
    void OnCreate() override { Note("create"); if (onCreate) onCreate(*this); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); if (onStart) onStart(*this); }
    void OnFrame() override { ++frames; Note("frame"); if (onFrame) onFrame(*this); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); if (onDestroy) onDestroy(*this); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    bool OnMessage(std::string_view method, const std::string& argument) override {
        Note("message " + std::string(method) + "(" + argument + ")");
        return true;
    }

private:
    void Note(const std::string& hook) { journal_->push_back(tag_ + ":" + hook); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

/// A test with a journal for Recorders and a headless engine; the journal outlives the engine,
/// whose teardown hooks still write to it.
class JournalTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    TestEngine engine;
};

}  // namespace lumeko::testing
