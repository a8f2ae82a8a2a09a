/*
 * Checks the camera's arithmetic without drawing anything, using a headless render system of 1280
 * x 720. A table of cases drives one parameterised test that converts each point between screen,
 * viewport and world in both directions. Two further tests cover how the camera follows the target
 * size and what it assumes when no render system is installed.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using engine::Vec3;

// One matching pair of points: screen must map to world and world back to screen. The screen point
// is in pixels from the bottom left, and its z is the distance in front of the camera.
struct ConversionCase {
    const char* name;
    Vec3 cameraPosition;
    float size;
    engine::Rect viewport;
    float rollDegrees;
    Vec3 screen;
    Vec3 world;
};

class CameraConversionTest : public ::testing::TestWithParam<ConversionCase> {
protected:
    void SetUp() override {
        // Installed before the test body adds a camera, so that the conversions use this target
        // size.
        engine::RenderSettings settings;
        settings.mode = engine::RenderMode::Headless;
        engine::RenderSystem::Install(*engine_, settings);  // 1280 x 720
    }
    TestEngine engine_;
};

// Allows 0.001 per axis, since the conversions go through float arithmetic.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_P(CameraConversionTest, ScreenAndWorldMapBothWays) {
    const ConversionCase& c = GetParam();
    engine::Object& o = engine_->CreateObject("camera");
    o.SetPosition(c.cameraPosition);
    o.SetEuler({0, 0, c.rollDegrees});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(c.size);
    camera.SetViewport(c.viewport);
    ExpectNear(camera.ScreenToWorld(c.screen), c.world, "screen to world");
    ExpectNear(camera.WorldToScreen(c.world), c.screen, "world to screen");
    // No expected viewport point is listed; it is derived from the screen point and then has to
    // lead to the same world point and back.
    const Vec3 viewport = camera.ScreenToViewport(c.screen);
    ExpectNear(camera.ViewportToWorld(viewport), c.world, "viewport to world");
    ExpectNear(camera.WorldToViewport(c.world), viewport, "world to viewport");
}

constexpr engine::Rect kFull{0, 0, 1, 1};
constexpr engine::Rect kRightHalf{0.5f, 0, 0.5f, 1};

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(
        ConversionCase{"Centre", {0, 0, -10}, 3.6f, kFull, 0, {640, 360, 10}, {0, 0, 0}},
        ConversionCase{"BottomLeftIsScreenOrigin", {0, 0, -10}, 3.6f, kFull, 0, {0, 0, 10}, {-6.4f, -3.6f, 0}},
        ConversionCase{"TopRight", {0, 0, -10}, 3.6f, kFull, 0, {1280, 720, 10}, {6.4f, 3.6f, 0}},
        ConversionCase{"MovedCamera", {2, 1, -10}, 3.6f, kFull, 0, {640, 360, 10}, {2, 1, 0}},
        ConversionCase{"HalfSizeZoomsIn", {0, 0, -10}, 1.8f, kFull, 0, {1280, 720, 10}, {3.2f, 1.8f, 0}},
        ConversionCase{"ViewportCentre", {0, 0, -10}, 3.6f, kRightHalf, 0, {960, 360, 10}, {0, 0, 0}},
        ConversionCase{"ViewportKeepsHeightNarrowsWidth", {0, 0, -10}, 3.6f, kRightHalf, 0, {640, 0, 10}, {-3.2f, -3.6f, 0}},
        ConversionCase{"RolledCameraTurnsTheView", {0, 0, -10}, 3.6f, kFull, 90, {740, 360, 10}, {0, 1, 0}},
        ConversionCase{"DepthCarriesThrough", {1, 0, -5}, 3.6f, kFull, 0, {640, 360, 2}, {1, 0, -3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CameraTest, FollowsTheTargetSize) {
    TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Headless;
    auto& render = engine::RenderSystem::Install(*engine, settings);
    auto& camera = engine->CreateObject("camera").AddComponent<engine::Camera>();
    // Twice 3.6 for the height, times 1280 / 720, gives 12.8.
    EXPECT_FLOAT_EQ(camera.WorldRect().width, 12.8f);
    int resized = 0;
    // Packs both sizes into one number, so 720 x 720 gives 7200720 and a wrong width or height
    // shows.
    render.Resized().AddListener([&](int w, int h) { resized = w * 10000 + h; });
    render.SetSize(720, 720);
    EXPECT_EQ(resized, 7200720);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f);
    EXPECT_FLOAT_EQ(camera.WorldRect().width, 7.2f);
    // Zero width leaves no usable ratio, and the aspect is expected to stay 1.
    camera.SetViewport({0, 0, 0, 1});
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.0f) << "an empty viewport does not divide by zero";
    // A negative half height is ignored, and the size in force before the call remains.
    camera.SetOrthographicSize(-2);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 3.6f) << "refused";
}

TEST(CameraTest, WithoutARenderSystemAssumesTheDefaultScreen) {
    TestEngine engine;
    auto& camera = engine->CreateObject("camera").AddComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(camera.PixelRect().width, 1280);
    EXPECT_FLOAT_EQ(camera.PixelRect().height, 720);
}

}  // namespace
}  // namespace lumeko::testing
