#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/input/user_input.h"
#include "game/core/data_mng.h"
#include "game/core/scene_mng.h"
#include "tests/shell/content/product_fixture.h"
#include "tests/support/offscreen.h"
#include "tests/tools/monkey/monkey.h"

namespace lumeko::testing {
namespace {

// Seeds and length come from the environment so a long campaign runs the same program:
// LUMEKO_MONKEY_SEEDS="1-200" (or "3,7,9"), LUMEKO_MONKEY_MINUTES=20.
std::vector<uint64_t> Seeds() {
    const char* text = std::getenv("LUMEKO_MONKEY_SEEDS");
    const std::string list = text != nullptr && *text != '\0' ? text : "1-3";
    std::vector<uint64_t> seeds;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos)
            end = list.size();
        const std::string item = list.substr(at, end - at);
        const size_t dash = item.find('-');
        const uint64_t first = std::strtoull(item.c_str(), nullptr, 10);
        const uint64_t last =
            dash == std::string::npos ? first : std::strtoull(item.c_str() + dash + 1, nullptr, 10);
        for (uint64_t seed = first; seed <= last && seeds.size() < 100000; ++seed)
            seeds.push_back(seed);
        at = end + 1;
    }
    return seeds;
}

double Minutes() {
    const char* text = std::getenv("LUMEKO_MONKEY_MINUTES");
    const double minutes = text != nullptr ? std::atof(text) : 0;
    return minutes > 0 ? minutes : 3;
}

/// The whole game, with an offscreen picture to judge where a display is at hand.
class GameMonkey : public ProductFixture {
protected:
    void SetUp() override {
        ProductFixture::SetUp();
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        // The system's GL and font libraries keep allocations the leak checker reports; under the
        // sanitizers the runs check everything but the picture.
        std::cout << "no picture checks under the sanitizers\n";
        return;
#endif
#endif
        std::string why;
        render_ = InstallOffscreenRender(*engine_, why, 320, 180);
        if (render_ == nullptr)
            std::cout << "no picture checks: " << why << "\n";
    }

    engine::RenderSystem* render_ = nullptr;
};

class GameMonkeySeeds : public GameMonkey, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(GameMonkeySeeds, RandomTouchesFromTheLogoNeverCrashBlockOrStrandTheChild) {
    MonkeyOptions options;
    options.seed = GetParam();
    options.simulatedSeconds = Minutes() * 60;
    engine_.LoadNow("1.Logo");
    Monkey monkey(engine_, options, render_);
    const MonkeyResult result = monkey.Run();
    std::cout << result.Report(options.seed);
    EXPECT_TRUE(result.passed) << result.Report(options.seed);
    EXPECT_EQ(result.scenesSeen.count("3.Home"), 1u) << "the start leads on to the title screen";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameMonkeySeeds, ::testing::ValuesIn(Seeds()),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// A walk from the logo seldom gets deep into one room; these start in a room hub, as a child who
// came back to it would, so every room's activities meet random touches in CI. A walk is the
// same for a seed only until something outside the fixed clock answers (a worker thread, the
// machine's load), and the sanitizer build draws no picture: so a run must enter at least one of
// the scenes listed with it, and all of `mustEnter`, which each seed reached here, in the
// sanitizer build and under a full parallel CI run. If a change of the game sends a seed
// elsewhere, pick another seed that does.
struct HubStart {
    const char* hub;
    uint64_t seed;
    std::vector<std::string> activityScenes;
    std::vector<std::string> mustEnter = {};
};

const std::vector<std::string> kBedroom = {"bed_trash", "bed_dirt", "bed_cover", "makeup", "iron", "closet"};

class GameMonkeyFromHub : public GameMonkey, public ::testing::WithParamInterface<HubStart> {};

TEST_P(GameMonkeyFromHub, RandomTouchesFromARoomHubReachItsActivitiesAndNeverBlock) {
    const HubStart& start = GetParam();
    MonkeyOptions options;
    options.seed = start.seed;
    options.simulatedSeconds = Minutes() * 60;
    DataMNG::STAGE_FROM = -2;  // arriving from the house hub, nothing cleared
    engine_.LoadNow(start.hub);
    Monkey monkey(engine_, options, render_);
    const MonkeyResult result = monkey.Run();
    std::cout << result.Report(options.seed);
    EXPECT_TRUE(result.passed) << result.Report(options.seed);
    int reached = 0;
    for (const std::string& scene : start.activityScenes)
        reached += static_cast<int>(result.scenesSeen.count(scene));
    EXPECT_GT(reached, 0) << "seed " << start.seed << " never entered an activity of " << start.hub;
    for (const std::string& scene : start.mustEnter)
        EXPECT_EQ(result.scenesSeen.count(scene), 1u)
            << "seed " << start.seed << " from " << start.hub << " never entered " << scene;
}

INSTANTIATE_TEST_SUITE_P(
    RoomHubs, GameMonkeyFromHub,
    ::testing::Values(
        HubStart{"living_contents", 1, {"sofa", "pot", "sun", "frame"}},
        HubStart{"kitchen_contents", 4, {"dishWash", "sterilizer", "shelf", "table", "fridge"}},
        HubStart{"bathroom_contents", 3, {"toilet", "bathtub", "laundry", "hanging"}, {"toilet"}},
        HubStart{"bed_contents", 5, kBedroom, {"bed_dirt", "bed_cover"}},
        HubStart{"bed_contents", 7, kBedroom},
        HubStart{"kids_contents", 4, {"box", "kidsShelf", "kidsBookShelf", "rug", "tent", "board"}},
        HubStart{"garden_contents", 2, {"tree", "dogIn", "dogOut", "pool"}},
        HubStart{"mini_menu",
                 2,
                 {"mini_opening", "mini_grass_tutorial", "mini_grass", "mini_run_tutorial", "mini_run",
                  "mini_vacuum_tutorial", "mini_vacuum", "mini_ending"}}),
    [](const auto& info) { return std::string(info.param.hub) + "_seed" + std::to_string(info.param.seed); });

/// A scene whose only tool never switches its input on, and that has no way back.
void BuildSoftLock(engine::Scene& scene) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>();
    scene.CreateObject("SceneMNG").AddComponent<SceneMNG>();
    engine::Object& tool = scene.CreateObject("Tool");
    tool.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::PictureSprite(scene.GetEngine(), "monkey/tool"));
    tool.AddComponent<engine::BoxCollider2D>(engine::Vec2{2, 2});
    tool.AddComponent<Norvu::Module::Input::UserInput>().SetInteractable(false);
}

TEST_F(GameMonkey, ASoftLockedSceneFailsTheRunWithItsSeedAndScene) {
    engine_->RegisterScene("monkey_soft_lock", BuildSoftLock);
    MonkeyOptions options;
    options.seed = 5;
    options.simulatedSeconds = 120;
    options.stuckLimitSeconds = 60;
    engine_.LoadNow("monkey_soft_lock");
    Monkey monkey(engine_, options, render_);
    const MonkeyResult result = monkey.Run();
    EXPECT_FALSE(result.passed);
    EXPECT_EQ(result.scene, "monkey_soft_lock");
    EXPECT_NE(result.failure.find("no input has left the scene"), std::string::npos) << result.failure;
    EXPECT_NEAR(result.failedAt, 60, 1);
    EXPECT_FALSE(result.lastEvents.empty());
    EXPECT_NE(result.Report(5).find("seed 5"), std::string::npos);
}

}  // namespace
}  // namespace lumeko::testing
