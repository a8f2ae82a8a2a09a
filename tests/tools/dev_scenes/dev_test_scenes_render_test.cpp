/*
 * Loads the tween scene with an application service whose data folder is a temporary directory,
 * calls Capture and checks the path it returns: the parent folder, a file name shaped like a date
 * and time, and a size above 1000 bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "engine/platform/application.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_test_components.h"

namespace lumeko::testing {
namespace {

TEST_F(DevSceneTest, CaptureSavesTheFrameIntoTheAppDataFolderNamedByTheTime) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "lumeko_dev_capture";
    // A failed ASSERT returns before the removal at the end of the test, so an earlier run may
    // have left pictures here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::ApplicationSettings settings;
    settings.persistentDataPath = folder;
    engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
    Load(tools::RegisterDevTestScenes, "dev_test_tween");
    engine_.Step(2);
    const std::string path = engine_->FindFirst<tools::TestSceneMNG>()->Capture();
    ASSERT_FALSE(path.empty());
    const std::filesystem::path saved(path);
    EXPECT_EQ(saved.parent_path(), folder);
    EXPECT_TRUE(std::regex_match(saved.filename().string(),
                                 std::regex(R"(\d{4}_\d{2}_\d{2} \d{2}_\d{2}_\d{2}\.png)")))
        << saved.filename();
    EXPECT_GT(std::filesystem::file_size(saved), 1000u);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace lumeko::testing
