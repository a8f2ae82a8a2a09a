#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"

using engine::ParseSkeletonData;
using engine::SkeletonData;

namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const auto& p : problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(SkeletonDataTest, SampleFileParsesWithoutProblems) {
    std::ifstream file(std::string(LUMEKO_SOURCE_DIR) + "/data/dev/skeleton_sample.json");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> problems;
    auto data = ParseSkeletonData(text.str(), &problems);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(data->name, "skeleton_sample");
    EXPECT_EQ(data->picturePath, "pictures/dev/skeleton_sample");
    EXPECT_FLOAT_EQ(data->size.x, 1.6f);
    ASSERT_NE(data->FindAnimation("walk"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("walk")->duration, 0.8f);
    EXPECT_EQ(data->FindAnimation("walk")->events.size(), 2u);
    EXPECT_EQ(data->FindSlot("hat"), 2);
    ASSERT_NE(data->FindSkin("party"), nullptr);
    EXPECT_EQ(data->FindSkin("party")->attachments.size(), 2u);
}

TEST(SkeletonDataTest, ValuesAndColoursAreRead) {
    auto data = ParseSkeletonData(R"({
      "slots": [{"name": "a", "color": "#336699"}, {"name": "b", "color": [0.25, 0.5, 0.75]},
                {"name": "c", "color": "#00000080"}, {"name": "d"}],
      "animations": [{"name": "x", "duration": 2, "events": [
        {"name": "late", "time": 9}, {"name": "first", "time": 0.5, "int": 3, "float": -2.5, "string": "s"},
        {"name": "second", "time": 0.5}]}]})");
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(data->slots[0].color.r, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(data->slots[0].color.b, 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(data->slots[0].color.a, 1.0f);
    EXPECT_FLOAT_EQ(data->slots[1].color.b, 0.75f);
    EXPECT_FLOAT_EQ(data->slots[1].color.a, 1.0f);
    EXPECT_FLOAT_EQ(data->slots[2].color.a, 128 / 255.0f);
    EXPECT_EQ(data->slots[3].color, engine::Color::White());
    EXPECT_EQ(data->slots[3].attachment, "");

    const auto& events = data->FindAnimation("x")->events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "first") << "sorted by time, equal times keep their file order";
    EXPECT_EQ(events[1].name, "second");
    EXPECT_EQ(events[2].name, "late");
    EXPECT_FLOAT_EQ(events[2].time, 2.0f) << "clamped to the duration";
    EXPECT_EQ(events[0].intValue, 3);
    EXPECT_FLOAT_EQ(events[0].floatValue, -2.5f);
    EXPECT_EQ(events[0].stringValue, "s");
}

TEST(SkeletonDataTest, UnreadableFilesAreRefused) {
    for (const char* text : {"", "{\"name\": ", "[1, 2]", "\"idle\""}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        EXPECT_EQ(ParseSkeletonData(text, &problems), nullptr);
        EXPECT_EQ(problems.size(), 1u);
    }
}

TEST(SkeletonDataTest, BadEntriesAreSkippedAndReported) {
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"animations": [{"name": "a"}]})", "duration"},
        {R"({"animations": [{"name": "a", "duration": -1}]})", "duration"},
        {R"({"animations": [{"duration": 1}]})", "name"},
        {R"({"animations": [{"name": "a", "duration": 1}, {"name": "a", "duration": 2}]})", "repeated"},
        {R"({"animations": [{"name": "a", "duration": "long"}]})", "number"},
        {R"({"animations": 3})", "not an array"},
        {R"({"slots": [{"name": "s", "color": "red"}]})", "colour"},
        {R"({"slots": [{"name": "s", "attachment": 4}]})", "not a string"},
        {R"({"skins": [{"name": "k", "attachments": {"nowhere": "x"}}]})", "nowhere"},
        {R"({"size": [0, 1]})", "size"},
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"time": 0.5}]}]})", "no name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        auto data = ParseSkeletonData(c.json, &problems);
        ASSERT_NE(data, nullptr) << "one bad entry does not spoil the file";
        EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "no problem" : problems.front());
    }
    auto kept = ParseSkeletonData(R"({"animations": [{"name": "bad"}, {"name": "good", "duration": 1}]})");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->FindAnimation("bad"), nullptr);
    EXPECT_NE(kept->FindAnimation("good"), nullptr);
}

TEST(SkeletonDataTest, DefaultDataHasOneIdleOfOneSecond) {
    auto data = SkeletonData::Default();
    ASSERT_EQ(data->animations.size(), 1u);
    EXPECT_EQ(data->animations[0].name, "idle");
    EXPECT_FLOAT_EQ(data->animations[0].duration, 1.0f);
}

}  // namespace
