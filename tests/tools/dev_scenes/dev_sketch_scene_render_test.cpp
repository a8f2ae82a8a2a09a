/*
 * Rubs the dirt off the sketch scene with a scripted mouse and follows the result in the drawn
 * pixels, the clean rate and the label. A single stroke comes first, to show that it cleans where
 * it passes and nowhere else. A second drag then sweeps the whole picture, after which the sketch
 * must report itself clear and its texture must be fully transparent.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/text/text_renderer.h"
#include "game/core/sketch_book_object.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_sketch_scene.h"

namespace lumeko::testing {
namespace {

void MaybeSave(engine::RenderSystem& render, const char* name) {
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + name));
    }
}

TEST_F(DevSceneTest, DevSketchMouseRubsTheDirtOffAndTheRestFades) {
    Load(tools::RegisterDevSketchScene, "dev_sketch");
    engine_.Step(3);
    auto* camera = engine_->FindFirst<engine::Camera>();
    auto* sketch = engine_->FindFirst<SketchBookObject>();
    ASSERT_NE(sketch, nullptr);
    ASSERT_NE(sketch->Surface(), nullptr);
    engine::ScriptedInput& script = engine::Input::Get(*engine_).Script();
    script.SetWorldToScreen([camera](engine::Vec2 w) { return camera->WorldToScreen(engine::Vec3(w)).XY(); });

    // A blue tile centre on the stroke's row, and a dirty pixel well away from it.
    const engine::Vec2 onStroke{-1.35f, 0.45f};
    const engine::Rgba8 blueTile{120, 180, 220, 255};
    const SketchSurface& s = *sketch->Surface();
    engine::Vec2 dirty{};
    bool found = false;
    // Searches rows near the bottom of the picture. Row 119 lies at about y = -1.5, far below the
    // stroke at 0.45, whose brush reaches about 0.4 to either side.
    for (int y = 20; y < 120 && !found; ++y)
        for (int x = 300; x < 600 && !found; ++x)
            if (s.Pixel(x, y).a >= 150) {
                // Turns a texture pixel into a world point: the picture is centred on pixel (450,
                // 270) at 100 pixels per unit, and 0.5 moves to the pixel's centre. Pixel (300,
                // 20) becomes (-1.495, -2.495).
                dirty = {(x - 450 + 0.5f) / 100, (y - 270 + 0.5f) / 100};
                found = true;
            }
    ASSERT_TRUE(found);
    const float before = sketch->GetRate();
    engine::Image frame;
    ASSERT_TRUE(render_->ReadPixels(frame));
    const engine::Rgba8 dirtyBefore = At(frame, dirty);

    script.Drag({-3.5f, 0.45f}, {{3.5f, 0.45f}}, 40, engine::PointerKind::Mouse);
    // A few frames more than the 40 given to the drag, so the stroke has ended when the frame is
    // read.
    engine_.Step(45);
    ASSERT_TRUE(render_->ReadPixels(frame));
    EXPECT_TRUE(Near(At(frame, onStroke), blueTile)) << "the floor shows where the mouse rubbed";
    EXPECT_TRUE(Near(At(frame, dirty), dirtyBefore)) << "dirt away from the stroke stays";
    EXPECT_GT(sketch->GetRate(), before);
    engine_.Step(30);
    const auto* label = engine_->FindFirst<engine::TextRenderer>();
    ASSERT_NE(label, nullptr);
    // rfind with position 0 tests for a prefix, because what follows the word depends on the rate.
    EXPECT_EQ(label->Text().rfind("clean ", 0), 0u) << label->Text();
    MaybeSave(*render_, "dev_sketch_rubbed.png");

    // Rows 0.6 apart with an 81-pixel brush cover the whole picture.
    std::vector<engine::Vec2> path;
    // The rows alternate in direction, so the end of one lies straight below the start of the next
    // and the button can stay down. They run from y = -2.75 to 2.65, and the ends at 4.7 reach
    // past the picture's sides at 4.5.
    for (int row = 0; row < 10; ++row) {
        const float y = -2.75f + 0.6f * static_cast<float>(row);
        path.push_back({row % 2 == 0 ? -4.7f : 4.7f, y});
        path.push_back({row % 2 == 0 ? 4.7f : -4.7f, y});
    }
    script.Drag({-4.7f, -2.75f}, path, 400, engine::PointerKind::Mouse);
    engine_.Step(410);
    // Time for the remaining dirt to fade once the sweep is over.
    engine_.StepSeconds(2.0);
    EXPECT_TRUE(sketch->IsClear());
    EXPECT_EQ(label->Text(), "all clean!");
    ASSERT_TRUE(render_->ReadPixels(frame));
    EXPECT_FALSE(Near(At(frame, dirty), dirtyBefore, 10)) << "the dirt there is gone too";
    // ASSERT stops at the first pixel that is not transparent, where EXPECT could report
    // thousands.
    for (const engine::Rgba8 p : sketch->sketchTexture->GetPixels()) ASSERT_EQ(p.a, 0);
    MaybeSave(*render_, "dev_sketch_clean.png");
}

}  // namespace
}  // namespace lumeko::testing
