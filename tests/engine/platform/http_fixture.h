#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/platform/http.h"
#include "tests/support/test_engine.h"
#include "tools/service/stand_in_service.h"

namespace lumeko::testing {

/// A headless engine with an installed HTTP client and the service stand-in on a free port.
/// Answers arrive only through engine frames, as in the game.
class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        client = &engine::HttpClient::Install(*engine, settings);
        ASSERT_TRUE(service.Start(0)) << service.Error();
    }
    void TearDown() override { service.Stop(); }

    /// Steps frames until `done` holds or a generous bound passes; false at the bound.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            client->Wait(20);
            engine.Step();
        }
        return done();
    }
    /// Steps a few more frames so that a second, wrong callback would show.
    void Settle(int frames = 10) {
        for (int i = 0; i < frames; ++i) {
            client->Wait(5);
            engine.Step();
        }
    }

    std::string Url(const std::string& path) const { return service.BaseUrl() + path; }

    static engine::HttpForm BaseForm() {
        engine::HttpForm form;
        form.Add("package_name", "test.norvu.app").Add("os", "android").Add("language", "korean");
        form.Add("version", "1.0.0").Add("code", int64_t{7});
        return form;
    }

    engine::HttpSettings settings;
    TestEngine engine;
    engine::HttpClient* client = nullptr;
    service::StandInService service{LUMEKO_SOURCE_DIR "/data/service"};
};

/// Counts the callbacks of each request and keeps the last answer.
struct Answers {
    std::map<int, int> calls;
    std::map<int, engine::HttpResponse> last;
    std::vector<int> order;

    engine::HttpCallback For(int key) {
        return [this, key](const engine::HttpResponse& response) {
            ++calls[key];
            last[key] = response;
            order.push_back(key);
        };
    }
    int Calls(int key) const {
        auto it = calls.find(key);
        return it == calls.end() ? 0 : it->second;
    }
};

}  // namespace lumeko::testing
