/*
 * Renders canvases into an offscreen target and checks single pixels of the frame that is read
 * back. The shared fixture installs rendering, a camera and an overlay canvas; a test adds boxes,
 * calls Draw to step the engine and copy the result into frame_, and then samples frame_ by canvas
 * position. frame_ holds the last drawn frame, so a change to the canvas shows only after another
 * Draw. One further test runs the developer UI scene for 120 steps and compares widget state and
 * one pixel. Without a display or an OpenGL context the tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/image.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"
#include "tests/support/display.h"
#include "tests/support/pixels.h"
#include "tests/support/test_engine.h"
#include "tools/dev_scenes/dev_ui_scene.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;
using engine::Vec2;

// Offscreen at a tenth of the reference size: the scaler makes one canvas unit 0.1 pixels.
class UiRender : public ::testing::Test {
protected:
    // The boxes in these tests have edges at multiples of 10 canvas units, so they end on whole
    // pixels and the samples do not land on blended edges.
    static constexpr int kWidth = 128, kHeight = 72;
    // No colour channel is 0 or 255, so bare background cannot be mistaken for one of the opaque
    // boxes.
    static constexpr Rgba8 kBackground{20, 40, 60, 255};

    // GTEST_SKIP returns from SetUp at once and gtest then leaves out the test body, so no test
    // runs with render_, camera_ or canvas_ still null.
    void SetUp() override {
        std::string why;
        if (!EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
        engine::RenderSettings settings;
        settings.mode = engine::RenderMode::Offscreen;
        settings.width = kWidth;
        settings.height = kHeight;
        render_ = &engine::RenderSystem::Install(*engine_, settings);
        if (!render_->CanDraw()) GTEST_SKIP() << "no OpenGL context";
        camera_ = &engine_->CreateObject("camera").AddComponent<engine::Camera>();
        camera_->SetBackground(engine::ToColor(kBackground));
        canvas_ = &engine::CreateCanvas(*engine_, "Canvas");
    }
    // The position places the middle of the box relative to the middle of its parent: x 100 with
    // width 300 covers -50 to 250.
    engine::UiImage& Box(engine::Object& parent, const std::string& name, Vec2 position, Vec2 size, Rgba8 color) {
        auto& image = engine::CreateImage(parent, name, size, engine::ToColor(color));
        image.Rect()->SetAnchoredPosition(position);
        return image;
    }
    // Has to return void, because ASSERT_TRUE leaves the function with a plain return.
    void Draw() {
        engine_.Step();
        ASSERT_TRUE(render_->ReadPixels(frame_));
    }
    // Pixel under a canvas position (canvas centre at the target's centre).
    Rgba8 At(Vec2 canvasPos) const {
        // Canvas (70, 70) gives x = 64 + 7 = 71 and y = 36 + 7 = 43, with y counted from the
        // bottom.
        const int x = static_cast<int>(kWidth / 2 + canvasPos.x * 0.1f);
        const int y = static_cast<int>(kHeight / 2 + canvasPos.y * 0.1f);
        // Image rows count from the top, so y is flipped: 43 becomes row 71 - 43 = 28.
        return frame_.At(x, kHeight - 1 - y);
    }

    TestEngine engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::Image frame_;
};

// The 200 unit box covers columns 54 to 73. Canvas x -150 is column 49 and must show background,
// which would fail if the box were drawn unscaled.
TEST_F(UiRender, OverlayDrawsAboveTheWorldScaledToTheScreen) {
    auto& sprite = engine_->CreateObject("world").AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(10, 10, {0, 255, 0, 255})), 10));
    sprite.SetSortingOrder(1000);  // a world sprite never sorts above an overlay
    Box(canvas_->Owner(), "red", {0, 0}, {200, 200}, {255, 0, 0, 255});
    Draw();
    EXPECT_FLOAT_EQ(canvas_->ScaleFactor(), 0.1f);
    EXPECT_TRUE(Near(At({0, 0}), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At({-150, 0}), kBackground));    // 200 units are 20 pixels
    EXPECT_TRUE(Near(At({70, 70}), {255, 0, 0, 255}));
}

// On the line y = 0, "first" covers x -150 to 150, "second" -50 to 250 and "under" -550 to -50. So
// 50 lies in both siblings, -100 in "first" and "under", and -400 in "under" alone.
TEST_F(UiRender, SortingOrderAndSiblingsDecideWhatIsOnTop) {
    Box(canvas_->Owner(), "first", {0, 0}, {300, 300}, {255, 0, 0, 255});
    Box(canvas_->Owner(), "second", {100, 0}, {300, 300}, {0, 0, 255, 255});
    engine::Canvas& below = engine::CreateCanvas(*engine_, "Below", -1);
    Box(below.Owner(), "under", {-300, 0}, {500, 300}, {255, 255, 0, 255});
    Draw();
    EXPECT_TRUE(Near(At({50, 0}), {0, 0, 255, 255}));   // the later sibling
    EXPECT_TRUE(Near(At({-100, 0}), {255, 0, 0, 255}));  // above the lower canvas
    EXPECT_TRUE(Near(At({-400, 0}), {255, 255, 0, 255}));
    // Raising the order from -1 to 5 puts the whole canvas on top, so the same point at -100 turns
    // from red to yellow.
    below.SetSortingOrder(5);
    Draw();
    EXPECT_TRUE(Near(At({-100, 0}), {255, 255, 0, 255}));
}

TEST_F(UiRender, MasksClipAndCanvasGroupsFade) {
    auto& window = Box(canvas_->Owner(), "window", {0, 0}, {200, 200}, {0, 0, 0, 255});
    window.Owner().AddComponent<engine::RectMask>();
    // Reaches from -300 to 300 while the masked window ends at 100, so x = 200 would be white if
    // the mask did not clip children.
    Box(window.Owner(), "wide", {0, 0}, {600, 100}, {255, 255, 255, 255});
    auto& faded = Box(canvas_->Owner(), "faded", {-400, 0}, {200, 200}, {255, 255, 255, 255});
    faded.Owner().AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
    Draw();
    EXPECT_TRUE(Near(At({50, 0}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({200, 0}), kBackground)) << "outside the mask";
    // Alpha 0.5 averages white with the background: (20 + 255) / 2 = 137.5, and likewise 147.5 and
    // 157.5. The wider tolerance allows for rounding in the blend.
    EXPECT_TRUE(Near(At({-400, 0}), {138, 148, 158, 255}, 4)) << "half way to white";
}

TEST_F(UiRender, FilledAndSlicedImagesDrawTheirParts) {
    // Covers x -200 to 200. A quarter of that is 100 units from the left edge, so the fill ends at
    // -100, between the samples at -150 and 50.
    auto& fill = Box(canvas_->Owner(), "fill", {0, 150}, {400, 100}, {255, 255, 255, 255});
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillAmount(0.25f);
    engine::Image framed(30, 30, {255, 0, 0, 255});
    // Paints the middle 10 x 10 pixels blue and leaves a red frame 10 pixels wide, the same width
    // as the sprite's borders below.
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) framed.At(x, y) = {0, 0, 255, 255};
    auto& sliced = Box(canvas_->Owner(), "sliced", {0, -120}, {600, 300}, {255, 255, 255, 255});
    sliced.SetSprite(engine::Sprite(engine::Texture::Create(framed, engine::FilterMode::Point), {0, 0, 30, 30}, {0.5f, 0.5f},
                                    100, {10, 10, 10, 10}));
    sliced.SetType(engine::ImageType::Sliced);
    sliced.SetPixelsPerUnitMultiplier(5);  // borders 50 units = 5 pixels
    Draw();
    EXPECT_TRUE(Near(At({-150, 150}), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At({50, 150}), kBackground)) << "past a quarter";
    // The left edge is at -300, so this sample is 20 units inside it, within the 50 unit border.
    // The next one is 100 units inside, past the border. Plain stretching would make the border
    // 200 units wide and turn that one red.
    EXPECT_TRUE(Near(At({-280, -120}), {255, 0, 0, 255})) << "left border keeps its width";
    EXPECT_TRUE(Near(At({-200, -120}), {0, 0, 255, 255})) << "the middle stretches";
    EXPECT_TRUE(Near(At({200, -120}), {0, 0, 255, 255}));
}

// The developer scene at full size; LUMEKO_SCREENSHOT=<path> also saves the frame there.
class DevUiScene : public ::testing::Test {};

// Uses its own engine with the default render size, since the scene's positions are checked in
// full-size pixels.
TEST_F(DevUiScene, ScriptedDemoDrivesEveryWidget) {
    std::string why;
    if (!EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
    TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    auto& render = engine::RenderSystem::Install(*engine, settings);
    if (!render.CanDraw()) GTEST_SKIP() << "no OpenGL context";
    tools::RegisterDevUiScene(*engine);
    engine.LoadNow("dev_ui");
    // The script plays during these steps, so the widget states below are its end result and
    // depend on this count.
    engine.Step(120);

    auto* toggle = engine->Find("Toggle")->GetComponent<engine::Toggle>();
    auto* slider = engine->Find("Slider")->GetComponent<engine::Slider>();
    auto* field = engine->Find("Name")->GetComponent<engine::InputField>();
    auto* dropdown = engine->Find("Dropdown")->GetComponent<engine::Dropdown>();
    auto* list = engine->Find("List")->GetComponent<engine::ScrollView>();
    EXPECT_TRUE(toggle->IsOn());
    // The expected value is 190 / 260, about 0.73.
    EXPECT_NEAR(slider->Value(), (60.0f + 130) / 260, 0.02f);
    EXPECT_EQ(field->GetText(), "Minji");
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_TRUE(dropdown->IsExpanded());
    EXPECT_LT(list->VerticalNormalizedPosition(), 1);
    auto* status = engine->Find("Canvas")->Find("Status")->GetComponent<engine::UiText>();
    EXPECT_NE(status->GetText().find("dropdown Bathroom"), std::string::npos) << status->GetText();

    engine::Image frame;
    ASSERT_TRUE(render.ReadPixels(frame));
    // The badge of the upper canvas covers the list's corner.
    EXPECT_TRUE(Near(frame.At(640 + 60 - 70, 360 - 260), engine::ToRgba8({0.95f, 0.35f, 0.45f, 1}), 6));
    // Saving is optional and comes after the checks, so an unset variable changes nothing in the
    // result.
    if (const char* path = std::getenv("LUMEKO_SCREENSHOT")) {
        EXPECT_TRUE(render.SaveScreenshot(path));
    }
}

}  // namespace
}  // namespace lumeko::testing

namespace lumeko::testing {
namespace {

TEST_F(UiRender, CameraCanvasFillsItsCameraView) {
    // The camera looks at (50, 0): the canvas follows it and fills its view.
    camera_->Owner().SetPosition({50, 0, -10});
    engine::Canvas& world = engine::CreateCanvas(*engine_, "World");
    world.SetMode(engine::CanvasMode::ScreenCamera);
    world.SetCamera(camera_);
    // Leaves the camera canvas as the only one to draw. canvas_ must not be used after this.
    engine_->Destroy(&canvas_->Owner());
    auto& corner = engine::CreateImage(world.Owner(), "corner", {320, 180}, {1, 0, 1, 1});
    // Anchor and pivot are both the top-left corner, so the image starts there. At 0.1 pixels per
    // unit it covers columns 0 to 31 and rows 0 to 17, which holds (5, 5) but not (40, 30).
    corner.Rect()->SetFixed({0, 1}, {320, 180}, {}, {0, 1});
    Draw();
    EXPECT_NEAR(world.Owner().Position().x, 50, 1e-4);
    EXPECT_TRUE(Near(frame_.At(5, 5), {255, 0, 255, 255})) << "top-left quarter";
    EXPECT_TRUE(Near(frame_.At(40, 30), kBackground));
}

}  // namespace
}  // namespace lumeko::testing
