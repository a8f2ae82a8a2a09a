/*
 * Rubs paint masks in the dev masks scene with a scripted mouse, or fills one by key, and compares
 * screen pixels before and after. The fixture loads the scene and keeps its camera and input
 * script. World ties the two sides together: it turns a mask's layer pixel into a world point,
 * used both to aim the mouse and to sample the frame. Sample columns are searched for in the mask
 * itself, so the tests don't depend on exact artwork.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/text/text_renderer.h"
#include "game/core/paint_masks.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_masks_scene.h"

namespace lumeko::testing {
namespace {

class DevMasksTest : public DevSceneTest {
protected:
    void SetUp() override {
        DevSceneTest::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be checked here
        // before the scene and engine are used.
        if (IsSkipped())
            return;
        Load(tools::RegisterDevMasksScene, "dev_masks");
        engine_.Step(3);
        camera_ = engine_->FindFirst<engine::Camera>();
        script_ = &engine::Input::Get(*engine_).Script();
        script_->SetWorldToScreen(
            [this](engine::Vec2 w) { return camera_->WorldToScreen(engine::Vec3(w)).XY(); });
    }
    /// The world point of layer pixel (x, y) of a mask whose origin sits under its object.
    static engine::Vec2 World(const PaintMask& mask, int x, int y) {
        const engine::Vec3 at = mask.Owner().Position();
        // The layer is 400 pixels wide at 100 per unit, and 199.5 is the middle of indices 0 to
        // 399: column 0 lies 1.995 units left of the owner and column 399 the same distance right.
        return {at.x + (static_cast<float>(x) - 199.5f) / 100, at.y + (static_cast<float>(y) - 199.5f) / 100};
    }
    /// A layer pixel on row `y` with the given alpha test, between columns x0 and x1.
    template <class Test>
    static int Column(const PaintMask& mask, int y, int x0, int x1, Test test) {
        // Returns the first match; x1 itself is excluded, and -1 means no pixel passed, which
        // callers must check before using it as a column.
        for (int x = x0; x < x1; ++x)
            if (test(mask.Surface()->Pixel(x, y)))
                return x;
        return -1;
    }
    engine::Image Frame() {
        engine::Image frame;
        EXPECT_TRUE(render_->ReadPixels(frame));
        return frame;
    }
    engine::Camera* camera_ = nullptr;
    engine::ScriptedInput* script_ = nullptr;
};

TEST_F(DevMasksTest, TheMouseErasesTheDishAndRevealsTheFoamWhereItRubs) {
    auto* dish = engine_->FindFirst<DishWashMask>();
    auto* bubble = engine_->FindFirst<MakeupBubble>();
    ASSERT_TRUE(dish && dish->Surface() && bubble && bubble->Surface());
    const auto opaque = [](engine::Rgba8 p) { return p.a > 220; };
    const int onStroke = Column(*dish, 200, 120, 280, opaque);
    // Row 30 is 170 pixels, or 1.7 units, from the stroke along row 200, so its dirt must survive.
    const int awayY = 30;
    const int away = Column(*dish, awayY, 0, 400, opaque);
    ASSERT_GE(onStroke, 0);
    ASSERT_GE(away, 0);
    engine::Image before = Frame();
    const engine::Rgba8 dirtOnStroke = At(before, World(*dish, onStroke, 200));
    const engine::Rgba8 dirtAway = At(before, World(*dish, away, awayY));
    const engine::Rgba8 ground{235, 235, 240, 255};
    // If the dirt already looked like the ground colour, the check after the stroke would pass
    // without any erasing.
    EXPECT_FALSE(Near(dirtOnStroke, ground, 20));

    script_->Drag(World(*dish, 0, 200), {World(*dish, 399, 200)}, 30, engine::PointerKind::Mouse);
    // Five frames more than the drag takes, so the stroke has ended before the frame is read.
    engine_.Step(35);
    engine::Image after = Frame();
    EXPECT_TRUE(Near(At(after, World(*dish, onStroke, 200)), ground, 6))
        << "the plate shows where the mouse rubbed";
    EXPECT_TRUE(Near(At(after, World(*dish, away, awayY)), dirtAway, 6)) << "dirt away from the stroke stays";

    // The foam starts hidden (the mirror shows) and appears under the stroke.
    const int foam = Column(*bubble, 200, 120, 280, [&](engine::Rgba8) { return true; });
    // The column test accepts any pixel, so `foam` is simply 120; this records the colour seen
    // there before the bubble is rubbed.
    const engine::Rgba8 mirror = At(after, World(*bubble, foam, 200));
    int shown = -1;
    // Goal gives the pixel the mask is heading for, so a column that will carry solid foam can be
    // picked while the foam is still hidden.
    for (int x = 120; x < 280 && shown < 0; ++x)
        if (bubble->Surface()->Goal(x, 200).a > 220)
            shown = x;
    ASSERT_GE(shown, 0);
    script_->Drag(World(*bubble, 0, 200), {World(*bubble, 399, 200)}, 30, engine::PointerKind::Mouse);
    engine_.Step(35);
    after = Frame();
    EXPECT_TRUE(Near(At(after, World(*bubble, shown, 200)), {247, 247, 255, 255}, 12));
    // Row 20 is off the stroke: it must still match the recorded mirror colour, unless the goal
    // has no foam there at all.
    EXPECT_TRUE(Near(At(after, World(*bubble, shown, 20)), mirror, 6) ||
                bubble->Surface()->Goal(shown, 20).a == 0);
    EXPECT_GT(bubble->SoundRequests(), 0);
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR"))
        EXPECT_TRUE(render_->SaveScreenshot(std::string(dir) + "/dev_masks_rubbed.png"));
}

TEST_F(DevMasksTest, KeyFourFillsTheToiletFoamAndTheLabelSaysDone) {
    auto* toilet = engine_->FindFirst<ToiletStain>();
    ASSERT_TRUE(toilet && toilet->Surface());
    int foam = -1;
    for (int x = 0; x < 400 && foam < 0; ++x)
        if (toilet->Surface()->Goal(x, 100).a > 220)
            foam = x;
    ASSERT_GE(foam, 0);
    // Sampled before the key press, as the later check needs the unfilled colour to compare with.
    const engine::Rgba8 bowl = At(Frame(), World(*toilet, foam, 100));
    script_->KeyPress(engine::Key::Digit4);
    // That takes 54 frames (53 x 3000 is 159,000), so 60 leaves six to spare.
    engine_.Step(60);  // 160,000 pixels at 3000 a frame
    EXPECT_EQ(toilet->Surface()->Unmatched(), 0);
    EXPECT_FALSE(Near(At(Frame(), World(*toilet, foam, 100)), bowl, 20)) << "the foam shows";
    engine::Object* measure = engine_->Find("measure_ToiletStain");
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->GetComponent<engine::TextRenderer>()->Text(), "foam 100%  done");
}

}  // namespace
}  // namespace lumeko::testing
