/*
 * Feeds JSON text to ParseSkeletonData and checks both the data it returns and the problems it
 * reports. The parser treats faults at two levels: text that is not a JSON object gives null and
 * one problem, while a bad entry in a readable file is reported and the rest is kept. Some tests
 * use inline text; others read files below LUMEKO_SOURCE_DIR, which the build has to define. The
 * list of problems is an optional argument.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/skeleton_data.h"

using engine::ParseSkeletonData;
using engine::SkeletonData;

namespace {

// Looks for the fragment in each reported problem, so a test depends on one telling word and not
// on the full wording, the order or the number of problems.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const auto& p : problems)
        if (p.find(fragment) != std::string::npos)
            return true;
    return false;
}

TEST(SkeletonDataTest, SampleFileParsesWithoutProblems) {
    std::ifstream file(std::string(LUMEKO_SOURCE_DIR) + "/data/dev/skeleton_sample.json");
    // A file that failed to open would be read as empty text and look like a parsing error, so
    // this is checked first.
    ASSERT_TRUE(file.good());
    std::stringstream text;
    text << file.rdbuf();
    std::vector<std::string> problems;
    auto data = ParseSkeletonData(text.str(), &problems);
    ASSERT_NE(data, nullptr);
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(data->name, "skeleton_sample");
    EXPECT_EQ(data->picturePath, "pictures/dev/skeleton_sample");
    EXPECT_FLOAT_EQ(data->size.x, 1.6f);
    ASSERT_NE(data->FindAnimation("walk"), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("walk")->duration, 0.8f);
    EXPECT_EQ(data->FindAnimation("walk")->events.size(), 2u);
    // FindSlot returns an index that counts from 0, so "hat" is the third slot.
    EXPECT_EQ(data->FindSlot("hat"), 2);
    ASSERT_NE(data->FindSkin("party"), nullptr);
    EXPECT_EQ(data->FindSkin("party")->attachments.size(), 2u);
}

TEST(SkeletonDataTest, ValuesAndColoursAreRead) {
    // The slots give their colour in four ways: six hex digits, an array of three numbers, eight
    // hex digits and not at all. The events are out of order, two share a time, and one lies past
    // the end of the 2 second animation.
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
    // The last two of eight hex digits are alpha, and 0x80 is 128. The shorter forms leave alpha
    // at 1.
    EXPECT_FLOAT_EQ(data->slots[2].color.a, 128 / 255.0f);
    EXPECT_EQ(data->slots[3].color, engine::Color::White());
    EXPECT_EQ(data->slots[3].attachment, "");

    const auto& events = data->FindAnimation("x")->events;
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "first") << "sorted by time, equal times keep their file order";
    EXPECT_EQ(events[1].name, "second");
    EXPECT_EQ(events[2].name, "late");
    EXPECT_FLOAT_EQ(events[2].time, 2.0f) << "clamped to the duration";
    // These values must move along with "first" when sorting takes it from second place to the
    // front.
    EXPECT_EQ(events[0].intValue, 3);
    EXPECT_FLOAT_EQ(events[0].floatValue, -2.5f);
    EXPECT_EQ(events[0].stringValue, "s");
}

TEST(SkeletonDataTest, UnreadableFilesAreRefused) {
    // Empty text, an object cut short, an array and a bare string. The last two are valid JSON,
    // but the top level has to be an object.
    for (const char* text : {"", "{\"name\": ", "[1, 2]", "\"idle\""}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        EXPECT_EQ(ParseSkeletonData(text, &problems), nullptr);
        // The parser gives up at once, so there is one problem and no trail of others that follow
        // from it.
        EXPECT_EQ(problems.size(), 1u);
    }
}

TEST(SkeletonDataTest, BadEntriesAreSkippedAndReported) {
    // json is a whole file with one bad entry; problem is a fragment that at least one reported
    // problem must contain.
    struct Case {
        const char* json;
        const char* problem;
    };
    // 1e20 and -3e9 do not fit a 32-bit int, whose lowest value is about -2.1e9, so they have to
    // be caught before conversion. In the last case the slot's own alpha is 0 while a key asks for
    // full alpha, which the parser reports as something it cannot show.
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
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "int": 1e20}]}]})",
         "fits an int"},
        {R"({"animations": [{"name": "a", "duration": 1, "events": [{"name": "e", "int": -3e9}]}]})",
         "fits an int"},
        {R"({"slots": [{"name": "s", "color": "#ffffff00"}], "animations": [{"name": "a", "duration": 1,
             "slots": {"s": {"color": [{"time": 0, "color": "#ffffffff"}]}}}]})",
         "cannot show"},
    };
    for (const Case& c : cases) {
        // Adds the JSON to each failure message in this round; otherwise a failure would not tell
        // which case it came from.
        SCOPED_TRACE(c.json);
        std::vector<std::string> problems;
        auto data = ParseSkeletonData(c.json, &problems);
        ASSERT_NE(data, nullptr) << "one bad entry does not spoil the file";
        EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "no problem" : problems.front());
    }
    // No list of problems is passed here. "bad" has no duration and is dropped, which must not
    // affect the animation behind it.
    auto kept = ParseSkeletonData(R"({"animations": [{"name": "bad"}, {"name": "good", "duration": 1}]})");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->FindAnimation("bad"), nullptr);
    EXPECT_NE(kept->FindAnimation("good"), nullptr);
}

// Each case keeps a good bone "a", slot "s" and animation "m"; the bad entry is dropped.
TEST(SkeletonDataTest, BadPartsAreSkippedAndReported) {
    // The first three members are pieces that the loop puts into a larger JSON text. bones and
    // timelines hold bare entries, for which the loop adds the comma, while slots brings its own
    // leading comma. An empty piece leaves that part as it is.
    struct Case {
        const char* bones;
        const char* slots;
        const char* timelines;
        const char* problem;
    };
    // Parents have to come earlier in the list: in the second case "b" names "c" before "c" has
    // been read, so "b" is dropped even though "c" exists. 1e300 is valid JSON but too large for a
    // float, which is why it is reported as not finite.
    const Case cases[] = {
        {R"({"name": "b", "parent": "nowhere"})", "", "", "parent \"nowhere\""},
        {R"({"name": "b", "parent": "c"}, {"name": "c", "parent": "a"})", "", "", "parent \"c\""},
        {R"({"name": "a"})", "", "", "repeated"},
        {R"({"name": "b", "x": 1e300})", "", "", "finite"},
        {"", R"(, {"name": "t", "bone": "nowhere"})", "", "bone \"nowhere\""},
        {"", R"(, {"name": "s"})", "", "repeated"},
        {"", "", R"("bones": {"a": {"rotate": [5, {"time": 0, "angle": 1}]}})", "not an object"},
        {"", "", R"("bones": {"a": {"rotate": [{"time": 0, "angle": 1e300}, {"time": 1, "angle": 1}]}})",
         "finite"},
        {"", "", R"("bones": {"a": {"rotate": [{"time": 0, "angle": 1, "curve": "wobbly"}, {"time": 1}]}})",
         "wobbly"},
        {"", "", R"("bones": {"a": {"rotate": [{"time": 0, "curve": [2, 0, 1, 1]}, {"time": 1}]}})", "curve"},
        {"", "", R"("bones": {"a": {"spin": [], "rotate": [{"time": 0}]}})", "spin"},
        {"", "", R"("bones": {"nowhere": {"rotate": []}})", "bone \"nowhere\""},
        {"", "", R"("slots": {"nowhere": {"color": []}})", "slot \"nowhere\""},
        {"", "", R"("slots": {"s": {"color": [{"time": 0, "color": "red"}, {"time": 1}]}})", "colour"},
    };
    for (const Case& c : cases) {
        // *c.bones is the first character, which is zero for an empty piece, so a comma goes in
        // only if an entry follows. A stray comma would make the whole text unreadable and hide
        // what the case is about.
        const std::string json = std::string(R"({"bones": [{"name": "a"})") + (*c.bones ? ", " : "") +
                                 c.bones + R"(], "slots": [{"name": "s", "bone": "a", "attachment": "p"})" +
                                 c.slots +
                                 R"(], "attachments": {"p": {"picture": "p"}},
                                 "animations": [{"name": "m", "duration": 1)" +
                                 (*c.timelines ? ", " : "") + c.timelines + "}]}";
        SCOPED_TRACE(json);
        std::vector<std::string> problems;
        auto data = ParseSkeletonData(json, &problems);
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(Mentions(problems, c.problem)) << (problems.empty() ? "no problem" : problems.front());
        // The good parts must keep their place next to the dropped entry. For a repeated name the
        // first entry stays, so "a" and "s" are still at index 0 and there is still one slot.
        EXPECT_EQ(data->FindBone("a"), 0);
        EXPECT_EQ(data->FindSlot("s"), 0);
        EXPECT_EQ(data->slots.size(), 1u);
        ASSERT_NE(data->FindAnimation("m"), nullptr);
        // Where a timeline remains it holds one key: the good one of two, or the single key beside
        // the unknown "spin". Cases without a timeline pass through both loops unchecked.
        for (const auto& t : data->FindAnimation("m")->bones)
            EXPECT_EQ(t.rotate.size(), 1u) << "the bad key is dropped";
        for (const auto& t : data->FindAnimation("m")->slots)
            EXPECT_EQ(t.color.size(), 1u) << "the bad key is dropped";
    }
    std::vector<std::string> problems;
    // "c" has no parent and is valid, yet it comes too late to help "b". FindBone gives -1 for a
    // name it does not know.
    auto data = ParseSkeletonData(R"({"bones": [{"name": "b", "parent": "c"}, {"name": "c"}]})", &problems);
    EXPECT_EQ(data->FindBone("b"), -1) << "a bone before its parent is dropped";
}

TEST(SkeletonDataTest, PartsAreRead) {
    std::vector<std::string> problems;
    // There is no list of bones and the slot names none, so the parser has to supply one. "p"
    // belongs to the file itself, while "q" exists only inside the skin "k".
    auto data = ParseSkeletonData(R"({"slots": [{"name": "s", "attachment": "p"}],
      "attachments": {"p": {"picture": "pic/p", "size": [0.5, 2], "x": 1, "y": -1, "rotation": 30, "pivot": [0, 1]}},
      "skins": [{"name": "k", "pictures": {"q": {"picture": "pic/q"}}}]})",
                                  &problems);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(data->HasParts());
    ASSERT_EQ(data->bones.size(), 1u) << "parts without bones stand on a root";
    EXPECT_EQ(data->bones[0].name, "root");
    EXPECT_EQ(data->slots[0].bone, 0);
    // With null as the skin, the search covers the file's own attachments.
    const SkeletonData::Attachment* p = data->FindAttachment(nullptr, "p");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size, (engine::Vec2{0.5f, 2}));
    EXPECT_EQ(p->offset, (engine::Vec2{1, -1}));
    EXPECT_FLOAT_EQ(p->rotation, 30);
    EXPECT_EQ(p->pivot, (engine::Vec2{0, 1}));
    EXPECT_EQ(data->FindAttachment(nullptr, "q"), nullptr) << "a skin's picture needs its skin";
    ASSERT_NE(data->FindAttachment(data->FindSkin("k"), "q"), nullptr);
    // "q" gives no pivot and gets the centre, (0.5, 0.5).
    EXPECT_EQ(data->FindAttachment(data->FindSkin("k"), "q")->pivot, (engine::Vec2{0.5f, 0.5f}));
}

// What the art authors write must load as they meant it: any problem here is a mistake in a file.
TEST(SkeletonDataTest, EveryDataFileParsesWithoutProblems) {
    int files = 0;
    // Walks the whole data folder with its subfolders, so a new file is covered without a change
    // here.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(LUMEKO_SOURCE_DIR) + "/data")) {
        if (entry.path().extension() != ".json")
            continue;
        // The raw text is searched before it is parsed, so a skeleton with broken JSON is still
        // picked out and fails, provided both words occur in it.
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        // Skeletons go by many names (effects, props): what has bones and slots is one.
        if (text.str().find("\"bones\"") == std::string::npos ||
            text.str().find("\"slots\"") == std::string::npos)
            continue;
        SCOPED_TRACE(entry.path().string());
        std::vector<std::string> problems;
        EXPECT_NE(ParseSkeletonData(text.str(), &problems), nullptr);
        EXPECT_TRUE(problems.empty()) << problems.front();
        ++files;
    }
    // If the search found nothing, the loop would pass without checking a thing; this lower bound
    // makes that a failure.
    EXPECT_GT(files, 10);
}

TEST(SkeletonDataTest, DefaultDataHasOneIdleOfOneSecond) {
    auto data = SkeletonData::Default();
    // This has to stop the test on failure, because reading animations[0] from an empty list would
    // be undefined.
    ASSERT_EQ(data->animations.size(), 1u);
    EXPECT_EQ(data->animations[0].name, "idle");
    EXPECT_FLOAT_EQ(data->animations[0].duration, 1.0f);
}

}  // namespace
