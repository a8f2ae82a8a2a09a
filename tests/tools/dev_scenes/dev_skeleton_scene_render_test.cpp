/*
 * Checks the skeleton sheet, which shows each animation of a file as a row of five frozen poses.
 * The tests gather the renderers in creation order and work out from a cell's index which
 * animation and moment it should hold. The file and skin are passed as application settings, which
 * have to be in place before the scene loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_skeleton_scene.h"

namespace lumeko::testing {
namespace {

class DevSkeletonSceneTest : public DevSceneTest {
protected:
    // The sheet's skeletons, in creation order (row by row, 0 % to 100 %).
    std::vector<engine::SkeletonRenderer*> Cells() {
        std::vector<engine::SkeletonRenderer*> out;
        engine::Scene& scene = engine_->ActiveScene();
        for (int i = 0; i < scene.RootCount(); ++i)
            for (auto* r : scene.Root(i)->GetComponentsInChildren<engine::SkeletonRenderer>())
                out.push_back(r);
        return out;
    }

    // Each entry is a key=value setting; an empty list leaves the scene on its default sample. The
    // Application is installed ahead of Load so that the scene finds the settings when it is
    // built.
    void Run(std::vector<std::string> settings) {
        engine::ApplicationSettings app;
        app.persistentDataPath = std::filesystem::temp_directory_path() / "lumeko_dev_skeleton_test";
        app.ApplyArguments(settings);
        engine_->SetService(std::make_unique<engine::Application>(*engine_, app));
        Load(tools::RegisterDevSkeletonScene, "dev_skeleton");
        engine_.Step(3);
    }
};

TEST_F(DevSkeletonSceneTest, TheSampleShowsEveryAnimationAtFiveMomentsInsideTheScreen) {
    Run({});
    const std::vector<engine::SkeletonRenderer*> cells = Cells();
    // at() throws on an empty sheet, so a scene without skeletons fails here and not on a bad
    // access.
    const auto& data = cells.at(0)->Owner().GetComponent<engine::SkeletonAnimation>()->Data();
    EXPECT_EQ(data.name, "skeleton_rig");
    ASSERT_EQ(cells.size(), 5 * data.animations.size());
    // The visible area in world units, centred on the origin: 6.4 to either side and 3.6 up and
    // down.
    const engine::Rect screen{-6.4f, -3.6f, 12.8f, 7.2f};
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Rect b = cells[i]->WorldBounds();
        EXPECT_TRUE(screen.Contains(b.Min()) && screen.Contains(b.Max())) << "cell " << i;
        const auto* skeleton = cells[i]->Owner().GetComponent<engine::SkeletonAnimation>();
        // Five cells to a row, so i / 5 is the animation and i % 5 the moment. Cell 7 is the
        // second animation at 2 / 4, half of its duration.
        EXPECT_EQ(skeleton->CurrentAnimationName(), data.animations[i / 5].name);
        EXPECT_FLOAT_EQ(skeleton->TrackTime(),
                        data.animations[i / 5].duration * static_cast<float>(i % 5) / 4)
            << "frozen at its moment after a few frames";
    }
    // The pointer difference gives the animation's place in the list, and five times that is the
    // first cell of its row. Adding 2 reaches the pose at 50 %.
    const int wave = 5 * static_cast<int>(data.FindAnimation("wave") - data.animations.data());
    EXPECT_GT(cells[wave + 2]->WorldBounds().height, cells[wave]->WorldBounds().height)
        << "the arm is up at 50 %";
}

TEST_F(DevSkeletonSceneTest, TheFileAndSkinComeFromTheAppSettings) {
    Run({"skeleton=game01_livingroom/source/01_pot/pot_grow_tulip_SkeletonData", "skin=default"});
    const std::vector<engine::SkeletonRenderer*> cells = Cells();
    // One row of five, so this file holds a single animation.
    ASSERT_EQ(cells.size(), 5u);
    const auto* skeleton = cells[0]->Owner().GetComponent<engine::SkeletonAnimation>();
    EXPECT_EQ(skeleton->Data().name, "pot_grow_tulip");
    EXPECT_EQ(skeleton->Skin(), "default");
}

}  // namespace
}  // namespace lumeko::testing
