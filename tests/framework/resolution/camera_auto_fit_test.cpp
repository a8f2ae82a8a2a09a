/*
 * Checks how the camera, the resolution manager and anchored sprites answer to the screen size,
 * with a headless renderer whose size each test picks. The fixture installs the renderer and loads
 * an empty scene; MakeCamera then sizes the screen and adds the self-fitting camera, whose results
 * are read from the camera and from the ResolutionManager singleton. Resizes made later take
 * effect when the engine is stepped. The last test turns the per-frame fit off so that the zoom
 * button can own the camera size.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "framework/resolution/camera_auto_fit.h"
#include "framework/resolution/resolution_manager.h"
#include "framework/resolution/sprite_adjustment.h"
#include "framework/resolution/zoom_in_out_manager.h"
#include "engine/ui/widgets.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Resolution::CameraAutoAspect;
using Norvu::Module::Resolution::EPreset;
using Norvu::Module::Resolution::ResolutionManager;
using Norvu::Module::Resolution::SpriteAdjustment;

/// A headless screen of a chosen size with a main camera that fits itself.
class ScreenFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderSettings settings;
        settings.mode = engine::RenderMode::Headless;
        render_ = &engine::RenderSystem::Install(*engine_, settings);
        engine_->RegisterScene("fit", [](engine::Scene&) {});
        engine_.LoadNow("fit");
    }
    // Sets the screen size before the fitting component exists, because FitValuesTest reads the
    // results without stepping the engine: the first fit has to happen while the component is
    // being added. camera_ stays null until this has run.
    CameraAutoAspect& MakeCamera(int width, int height) {
        render_->SetSize(width, height);
        engine::Object& object = engine_->CreateObject("Main Camera");
        object.SetTag("MainCamera");
        camera_ = &object.AddComponent<engine::Camera>();
        return object.AddComponent<CameraAutoAspect>();
    }
    ResolutionManager& Manager() { return ResolutionManager::Instance(); }

    TestEngine engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
};

// Sizes are half extents in world units, so realSize.y equals orthographicSize in each row. The
// viewport is a fraction of the screen, and realResolution is that fraction in pixels.
struct FitCase {
    const char* name;
    int width, height;
    float orthographicSize;
    engine::Vec2 realSize;
    engine::Rect viewport;
    engine::Vec2 realResolution;
};

class FitValuesTest : public ScreenFitTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitValuesTest, CameraShowsTheSafeAreaWithBarsBeyondTheLimits) {
    const FitCase& c = GetParam();
    MakeCamera(c.width, c.height);
    EXPECT_NEAR(camera_->OrthographicSize(), c.orthographicSize, 1e-4f);
    EXPECT_NEAR(Manager().GameRealSize().x, c.realSize.x, 1e-3f);
    EXPECT_NEAR(Manager().GameRealSize().y, c.realSize.y, 1e-3f);
    const engine::Rect v = camera_->Viewport();
    EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
    EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
    EXPECT_NEAR(v.width, c.viewport.width, 1e-4f);
    EXPECT_NEAR(v.height, c.viewport.height, 1e-4f);
    EXPECT_NEAR(Manager().GameRealResolution().x, c.realResolution.x, 0.01f);
    EXPECT_NEAR(Manager().GameRealResolution().y, c.realResolution.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FitValuesTest,
    ::testing::Values(FitCase{"S1024x768", 1024, 768, 4.8f, {6.4f, 4.8f}, {0, 0, 1, 1}, {1024, 768}},
                      FitCase{"S1080x1080", 1080, 1080, 4.8f, {6.4f, 4.8f}, {0, 0.125f, 1, 0.75f}, {1080, 810}},
                      FitCase{"S1920x1080", 1920, 1080, 3.6f, {6.4f, 3.6f}, {0, 0, 1, 1}, {1920, 1080}},
                      FitCase{"S2160x1080", 2160, 1080, 3.6f, {7.2f, 3.6f}, {0, 0, 1, 1}, {2160, 1080}},
                      FitCase{"S2400x1080", 2400, 1080, 3.6f, {7.8f, 3.6f}, {0.0125f, 0, 0.975f, 1}, {2340, 1080}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFitTest, ChangeEventFiresBeforeTheNewValueIsStoredAndOnlyOnChange) {
    MakeCamera(1920, 1080);
    std::vector<engine::Vec2> seen;
    // Added after the first fit, so the events of the initial setup are not recorded.
    Manager().OnChangedResolution.AddListener([&] { seen.push_back(Manager().GameRealSize()); });
    engine_.Step(3);
    EXPECT_TRUE(seen.empty()) << "an unchanged screen raises nothing";
    // Doubling the height gives the new width: 3.6 * 2 = 7.2, while the half height stays 3.6.
    // Size and resolution both change, hence two events from one frame.
    render_->SetSize(2160, 1080);
    engine_.Step(1);
    ASSERT_EQ(seen.size(), 2u) << "once for the size, once for the resolution";
    EXPECT_NEAR(seen[0].x, 6.4f, 1e-3f) << "the listener still sees the old value";
    EXPECT_NEAR(Manager().GameRealSize().x, 7.2f, 1e-3f);
}

TEST_F(ScreenFitTest, SpriteAdjustmentPresetsAndReplacementAfterAResize) {
    struct Case {
        EPreset preset;
        engine::Vec2 expected;  // 1 x 1 box, offset (0.5, 0.25), on 16:9 (6.4, 3.6)
    };
    const Case cases[] = {
        {EPreset::TopLeft, {-5.4f, 3.35f}},    {EPreset::TopCenter, {0, 3.35f}},
        {EPreset::TopRight, {6.4f, 3.35f}},    {EPreset::MiddleLeft, {-5.4f, 0.25f}},
        {EPreset::MiddleCenter, {0.5f, 0.25f}}, {EPreset::MiddleRight, {6.4f, 0.25f}},
        {EPreset::BottomLeft, {-5.4f, -2.85f}}, {EPreset::BottomCenter, {0.5f, -2.85f}},
        {EPreset::BottomRight, {6.4f, -2.85f}},
    };
    // Placement is checked as plain arithmetic, without a scene. For BottomRight, x is 6.4 - 0.5
    // (half the box) + 0.5 (offset) = 6.4, and y is -3.6 + 0.5 + 0.25 = -2.85.
    for (const Case& c : cases) {
        const engine::Vec2 p = SpriteAdjustment::Placement(c.preset, {1, 1}, {6.4f, 3.6f}, {0.5f, 0.25f});
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << static_cast<int>(c.preset);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << static_cast<int>(c.preset);
    }

    MakeCamera(1920, 1080);
    engine::Object& object = engine_->CreateObject("corner");
    // Kept inactive while the collider and the preset are filled in, so the component does not
    // become active with its fields unset.
    object.SetActive(false);
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize({1, 1});
    auto& adjust = object.AddComponent<SpriteAdjustment>();
    adjust.collider = &box;
    adjust._ePreset = EPreset::BottomRight;
    object.SetActive(true);
    adjust.UpdateAnchor();
    engine_.Step(1);
    // No offset is set here, so the centre is half a box inside the corner: 6.4 - 0.5 = 5.9 and
    // -3.6 + 0.5 = -3.1. At 2400x1080 the half width is 7.8, which gives 7.3.
    EXPECT_NEAR(object.Position().x, 5.9f, 1e-3f);
    EXPECT_NEAR(object.Position().y, -3.1f, 1e-3f);
    render_->SetSize(2400, 1080);
    engine_.Step(1);
    EXPECT_NEAR(object.Position().x, 7.3f, 1e-3f) << "re-placed at the end of the resize frame";
}


TEST_F(ScreenFitTest, ZoomButtonHalvesTheSizeThenRestoresItWhenTheCameraDoesNotRefit) {
    CameraAutoAspect& fit = MakeCamera(1920, 1080);
    // With the per-frame fit on, the camera would be put back to 3.6 and the zoom could not hold.
    fit.isRefreshPerUpdate = false;
    engine::Object& canvas = engine::CreateCanvas(*engine_, "canvas").Owner();
    engine::Button& button = engine::CreateButton(canvas, "zoom", {200, 60}, "");
    engine::Object& object = engine_->CreateObject("zoom manager");
    object.SetActive(false);
    auto& zoom = object.AddComponent<Norvu::Module::Resolution::ZoomInOutManager>();
    zoom.cameraAutoAspect = &fit;
    zoom.zoomInOutButton = &button;
    object.SetActive(true);
    auto* label = button.Owner().GetComponentInChildren<engine::UiText>(true);
    ASSERT_NE(label, nullptr);
    // The label names what the next press will do, not the current state.
    EXPECT_EQ(label->GetText(), "Zoom In");
    zoom.OnZoomInOut();
    EXPECT_FALSE(button.Interactable()) << "disabled while zooming";
    engine_.StepSeconds(1.1);
    // Half of the fitted 3.6. The second press has to bring back 3.6, not halve again.
    EXPECT_NEAR(camera_->OrthographicSize(), 1.8f, 1e-3f);
    EXPECT_TRUE(button.Interactable());
    EXPECT_EQ(label->GetText(), "Zoom Out");
    zoom.OnZoomInOut();
    engine_.StepSeconds(1.1);
    EXPECT_NEAR(camera_->OrthographicSize(), 3.6f, 1e-3f);
    EXPECT_EQ(label->GetText(), "Zoom In");
}

}  // namespace
}  // namespace lumeko::testing
