/*
 * Provides a fixture that installs a native host behind the bridge and records the messages the
 * host sends back. Start hands the host to the bridge and creates the target object by the name
 * that messages are addressed to. Derived fixtures must call it before they use the pointers,
 * which are null until then.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/host/native_bridge.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Stands in for the game's bridge object: records each message it is sent.
class MessageRecorder final : public engine::Component {
public:
    struct Received {
        std::string method;
        std::string argument;
        int64_t frame;
        double time;
        std::thread::id thread;
    };
    std::vector<Received> received;

    // Drops arguments and timing, so a test can compare the order of messages in one expression.
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& r : received) out.push_back(r.method);
        return out;
    }

protected:
    bool OnMessage(std::string_view method, const std::string& argument) override {
        const auto& time = GetEngine().Time();
        // Frame, time and thread are read at delivery, not at posting, so tests can check when and
        // where a message arrived.
        received.push_back({std::string(method), argument, time.FrameCount(), time.UnscaledTime(),
                            std::this_thread::get_id()});
        // Accepts every method name, so no message counts as unhandled.
        return true;
    }
};

/// A test engine with a bridge over `Host` and the "AndroidManager" object recording messages.
template <class Host>
class HostFixture : public ::testing::Test {
protected:
    void Start(std::unique_ptr<Host> host) {
        // The raw pointer is taken before the move empties the unique_ptr.
        host_ = host.get();
        bridge_ = &engine::NativeBridge::Install(*engine_, std::move(host));
        auto& target = engine_->CreateObject(std::string(engine::kNativeMessageTarget));
        // Keeps the target through scene loads, so messages still find it afterwards.
        engine_->KeepAcrossLoads(target);
        recorder_ = &target.AddComponent<MessageRecorder>();
    }

    TestEngine engine_;
    Host* host_ = nullptr;
    engine::NativeBridge* bridge_ = nullptr;
    MessageRecorder* recorder_ = nullptr;
};

}  // namespace lumeko::testing
