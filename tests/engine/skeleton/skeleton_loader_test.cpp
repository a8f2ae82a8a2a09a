/*
 * Checks how skeleton data travels from a JSON file to a component: loads are cached by path,
 * unreadable files give the default data and are logged once, and a component finds its files
 * through the engine's Resources service. The tests write JSON into a temporary folder, load it by
 * a path without the extension, and compare the returned pointers or names. The data cache is
 * shared by all tests in the process, so it is cleared before and after each one.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "tests/engine/assets/temp_folder.h"
#include "tests/engine/skeleton/skeleton_fixture.h"

using engine::LoadSkeletonData;
using engine::Resources;
using engine::SkeletonData;
using lumeko::testing::LogCapture;
using lumeko::testing::TempFolder;

namespace {

class SkeletonLoaderTest : public ::testing::Test {
protected:
    SkeletonLoaderTest() { engine::ClearSkeletonDataCache(); }
    ~SkeletonLoaderTest() override { engine::ClearSkeletonDataCache(); }

    // Counts lines, not occurrences: a line that holds the fragment twice still adds 1.
    int LinesMentioning(const LogCapture& logs, const std::string& fragment) const {
        int n = 0;
        for (const auto& line : logs.Lines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Must stay above resources, which takes its path while being constructed; members are built
    // in this order and destroyed in reverse.
    TempFolder folder;
    Resources resources{folder.Path()};
};

TEST_F(SkeletonLoaderTest, LoadsAFileOnceAndSharesIt) {
    folder.Write("characters/mop.json", std::string(lumeko::testing::kSkeletonJson));
    auto first = LoadSkeletonData(resources, "characters/mop");
    ASSERT_NE(first->FindAnimation("walk"), nullptr);
    EXPECT_EQ(first->name, "test");
    folder.Write("characters/mop.json", std::string(R"({"name": "changed"})"));
    EXPECT_EQ(LoadSkeletonData(resources, "characters/mop"), first) << "cached by path";
    // Two caches sit between the file and the result, the parsed skeleton data and the one inside
    // resources, so both are emptied before the changed file is expected to show.
    engine::ClearSkeletonDataCache();
    resources.ClearCache();
    EXPECT_EQ(LoadSkeletonData(resources, "characters/mop")->name, "changed");
}

TEST_F(SkeletonLoaderTest, MissingOrBrokenFilesGiveTheDefaultAndLogOnce) {
    folder.Write("characters/broken.json", std::string("{\"animations\": [oops"));
    folder.Write("characters/odd.json", std::string(R"({"animations": [{"name": "idle"}, {"name": "wave", "duration": 1}]})"));
    LogCapture logs;
    // The cache is dropped at the end of each round, so every round is a fresh attempt. The count
    // of 1 after three rounds shows that the record of what was already logged outlives
    // ClearSkeletonDataCache.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LoadSkeletonData(resources, "characters/none"), SkeletonData::Default());
        EXPECT_EQ(LoadSkeletonData(resources, "characters/broken"), SkeletonData::Default());
        auto odd = LoadSkeletonData(resources, "characters/odd");
        EXPECT_NE(odd->FindAnimation("wave"), nullptr) << "the good entries of a partly bad file";
        engine::ClearSkeletonDataCache();
    }
    EXPECT_EQ(LinesMentioning(logs, "skeleton data characters/none"), 1);
    EXPECT_EQ(LinesMentioning(logs, "skeleton data characters/broken"), 1);
    EXPECT_EQ(LinesMentioning(logs, "skeleton data characters/odd"), 1);
    EXPECT_TRUE(logs.Contains("duration"));
}

TEST_F(SkeletonLoaderTest, SetDataPathUsesTheEnginesResources) {
    lumeko::testing::TestEngine engine;
    folder.Write("characters/mop.json", std::string(lumeko::testing::kSkeletonJson));
    // The local variable engine does not hide the namespace here, because lookup of a name before
    // :: considers only namespaces, types and templates.
    auto& skeleton = engine->CreateObject("mop").AddComponent<engine::SkeletonAnimation>();
    {
        LogCapture logs;
        skeleton.SetDataPath("characters/mop");
        EXPECT_EQ(skeleton.Data().name, "default") << "no Resources service yet";
        EXPECT_TRUE(logs.Contains("Resources"));
    }
    engine->SetService(std::make_unique<Resources>(folder.Path()));
    // Gives track 0 an entry from the default data, so the null current entry below shows that
    // loading new data drops what was playing.
    skeleton.SetAnimation(0, "idle", true);
    skeleton.SetDataPath("characters/mop");
    EXPECT_EQ(skeleton.Data().name, "test");
    EXPECT_EQ(skeleton.GetCurrent(0), nullptr);
    EXPECT_TRUE(skeleton.SetAnimation(0, "walk", true).Valid());
}

TEST(SkeletonSampleTest, TheSampleDataFileLoadsFromTheDataFolder) {
    // A plain TEST has no fixture to do this, so the cache is cleared by hand here and again at
    // the end.
    engine::ClearSkeletonDataCache();
    Resources resources(std::string(LUMEKO_SOURCE_DIR) + "/data");
    LogCapture logs;
    auto data = LoadSkeletonData(resources, "dev/skeleton_sample");
    EXPECT_EQ(data->name, "skeleton_sample");
    EXPECT_TRUE(logs.Lines().empty());
    engine::ClearSkeletonDataCache();
}

}  // namespace
