#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// Animations with known lengths and keys: "walk" has keys a@0, b@0.25, c@0.5 and d@1 (its end).
inline constexpr const char* kSkeletonJson = R"({
  "name": "test",
  "slots": [
    {"name": "body", "attachment": "body", "color": [1, 1, 1, 1]},
    {"name": "hat", "attachment": null, "color": "#ff000080"}
  ],
  "skins": [{"name": "plain"}, {"name": "party", "attachments": {"hat": "party_hat"}}],
  "animations": [
    {"name": "idle", "duration": 1.0},
    {"name": "short", "duration": 0.25},
    {"name": "jump", "duration": 1.0, "events": [{"name": "land", "time": 0.75}]},
    {"name": "walk", "duration": 1.0, "events": [
      {"name": "d", "time": 1.0}, {"name": "b", "time": 0.25},
      {"name": "a", "time": 0.0, "int": 7, "float": 1.5, "string": "left"}, {"name": "c", "time": 0.5}
    ]}
  ]
})";

inline std::shared_ptr<const engine::SkeletonData> TestSkeletonData() {
    auto data = engine::ParseSkeletonData(kSkeletonJson);
    EXPECT_NE(data, nullptr);
    return data;
}

/// A skeleton on an object of a headless engine, with every notice written to `journal` as
/// "start:<anim>", "end:<anim>", "complete:<anim>" or "<key>:<anim>".
class SkeletonTest : public ::testing::Test {
protected:
    SkeletonTest() {
        skeleton.OnAnimationStart().AddListener([this](engine::TrackEntry& e) { Note("start", e); });
        skeleton.OnEnd().AddListener([this](engine::TrackEntry& e) { Note("end", e); });
        skeleton.OnComplete().AddListener([this](engine::TrackEntry& e) { Note("complete", e); });
        skeleton.OnEvent().AddListener(
            [this](engine::TrackEntry& e, const engine::SkeletonData::EventKey& key) { Note(key.name, e); });
    }

    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : journal) n += l == line ? 1 : 0;
        return n;
    }
    /// Runs Update in steps of `dt` until `seconds` have been fed (the last step shorter).
    void Play(float seconds, float dt) {
        for (float left = seconds; left > 1e-6f; left -= dt) skeleton.Update(std::min(dt, left));
    }

    std::vector<std::string> journal;
    TestEngine engine;
    engine::Object& object = engine->CreateObject("skeleton");
    engine::SkeletonAnimation& skeleton = object.AddComponent<engine::SkeletonAnimation>(TestSkeletonData());

private:
    void Note(const std::string& what, engine::TrackEntry& e) { journal.push_back(what + ":" + e.AnimationName()); }
};

}  // namespace lumeko::testing
