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

/// A small rig with parts: a body, an arm on it that "wave" turns by 90 degrees (a hand at its
/// tip), a bud beside it that "grow" scales from 0.2 to 1 with a fade-in, and a hat slot that
/// only the "party" skin fills. Pictures are placeholders (no files under test/rig/).
inline constexpr const char* kRigJson = R"({
  "name": "rig",
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 0.5},
    {"name": "arm", "parent": "body", "x": 0.5, "y": 0.25},
    {"name": "hand", "parent": "arm", "x": 1},
    {"name": "bud", "parent": "root", "x": -2}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "arm", "bone": "arm", "attachment": "arm", "color": "#ff8080ff"},
    {"name": "bud", "bone": "bud", "attachment": "bud"},
    {"name": "hat", "bone": "body", "attachment": null}
  ],
  "attachments": {
    "body": {"picture": "test/rig/body", "size": [1, 1]},
    "arm": {"picture": "test/rig/arm", "size": [1, 0.2], "pivot": [0, 0.5]},
    "bud": {"picture": "test/rig/bud", "size": [1, 1], "pivot": [0.5, 0]},
    "bud_open": {"picture": "test/rig/bud_open", "size": [1, 1], "pivot": [0.5, 0]}
  },
  "skins": [
    {"name": "plain"},
    {"name": "party", "attachments": {"hat": "hat"},
     "pictures": {"hat": {"picture": "test/rig/hat", "size": [0.5, 0.5], "y": 0.5, "pivot": [0.5, 0]},
                  "arm": {"picture": "test/rig/party_arm", "size": [2, 0.2], "pivot": [0, 0.5]}}}
  ],
  "animations": [
    {"name": "wave", "duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    {"name": "grow", "duration": 1,
     "bones": {"bud": {"scale": [{"time": 0, "x": 0.2, "y": 0.2}, {"time": 1, "x": 1, "y": 1}]}},
     "slots": {"bud": {"color": [{"time": 0, "color": [1, 1, 1, 0]}, {"time": 0.5, "color": [1, 1, 1, 1]}],
                       "attachment": [{"time": 0, "name": "bud"}, {"time": 0.8, "name": "bud_open"}]}}},
    {"name": "lift", "duration": 1,
     "bones": {"body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 1}]},
               "arm": {"rotate": [{"time": 0, "angle": -90}, {"time": 1, "angle": -90}]}}}
  ]
})";

inline std::shared_ptr<const engine::SkeletonData> RigData() {
    std::vector<std::string> problems;
    auto data = engine::ParseSkeletonData(kRigJson, &problems);
    EXPECT_NE(data, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return data;
}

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
        for (const auto& l : journal)
            n += l == line ? 1 : 0;
        return n;
    }
    /// Runs Update in steps of `dt` until `seconds` have been fed (the last step shorter).
    void Play(float seconds, float dt) {
        for (float left = seconds; left > 1e-6f; left -= dt)
            skeleton.Update(std::min(dt, left));
    }

    std::vector<std::string> journal;
    TestEngine engine;
    engine::Object& object = engine->CreateObject("skeleton");
    engine::SkeletonAnimation& skeleton = object.AddComponent<engine::SkeletonAnimation>(TestSkeletonData());

private:
    void Note(const std::string& what, engine::TrackEntry& e) {
        journal.push_back(what + ":" + e.AnimationName());
    }
};

}  // namespace lumeko::testing
