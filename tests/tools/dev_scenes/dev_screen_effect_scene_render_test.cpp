/*
 * Plays the screen effects one after another in a single loaded scene and checks each by pixels,
 * by the touch block and by what a UI raycast hits. The bare scene is sampled first, and later
 * steps compare with that sample to tell covered from uncovered. Each effect is given time to end
 * before the next one starts, so the steps depend on their order and on the waits between them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/event_system.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"
#include "tools/dev_scenes/dev_screen_effect_scene.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::ScreenEffect::ScreenEffectManager;

// Takes y counted upward from the bottom row, while the image counts rows downward from the top.
// In a frame of 720 rows, y = 10 reads row 709 and y = 714 reads row 5.
engine::Rgba8 Pixel(const engine::Image& frame, int x, int yFromBottom) {
    return frame.At(x, frame.height - 1 - yFromBottom);
}

// Screenshots go to $LUMEKO_SCREENSHOT_DIR/<name>.png when it is set.
void MaybeSave(engine::RenderSystem& render, const char* name) {
    if (const char* dir = std::getenv("LUMEKO_SCREENSHOT_DIR")) {
        EXPECT_TRUE(render.SaveScreenshot(std::string(dir) + "/" + name));
    }
}

TEST_F(DevSceneTest, DevScreenEffectFlipBookCoversTheSceneAndBlocksItsButtons) {
    Load(tools::RegisterDevScreenEffectScene, "dev_screen_effect");
    engine_.Step(5);
    engine::Image frame;
    ASSERT_TRUE(render_->ReadPixels(frame));
    // The bare scene at the bottom right corner. The checks for covered and uncovered below all
    // refer to this colour.
    const engine::Rgba8 cornerBefore = Pixel(frame, 1270, 10);
    MaybeSave(*render_, "dev_screen_effect.png");
    // A press on the first button reaches it while touch is free.
    engine::Object* first = engine::UiRaycast(*engine_, {185, 615});
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->Name().find("Fade in white"), std::string::npos) << first->Name();

    ASSERT_TRUE(tools::DevScreenEffectRun(*engine_, "Loading book 0"));
    engine_.StepSeconds(0.8);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_screen_effect_loading_book.png");
    EXPECT_TRUE(ScreenEffectManager::Instance().IsTouchBlocked());
    // The same point hit the first button before the effect began; now the block image lies in
    // front and takes the press.
    EXPECT_EQ(engine::UiRaycast(*engine_, {185, 615}), &ScreenEffectManager::Instance().BlockImage()->Owner());
    // The background picture's sky at the top corner, the book's red cover and cream pages in the middle.
    EXPECT_TRUE(Near(Pixel(frame, 5, 714), {142, 209, 252, 255}, 12)) << "sky of background 0";
    EXPECT_FALSE(Near(Pixel(frame, 1270, 10), cornerBefore, 12)) << "the scene is covered";
    // Samples the middle of the screen on a grid of 150 columns by 80 rows, 12000 points in all.
    // Counting colours there tolerates small shifts of the drawing that a single pixel would not.
    int cream = 0, red = 0;
    for (int x = 340; x < 940; x += 4)
        for (int y = 200; y < 520; y += 4) {
            const engine::Rgba8 p = Pixel(frame, x, y);
            // The two colours cannot both match one pixel, since cream needs green above 225 and
            // red needs it below 80.
            if (p.r > 235 && p.g > 225 && p.b > 200) ++cream;
            if (p.r > 170 && p.g < 80 && p.b < 70) ++red;
        }
    // More than a sixth of the samples must be page coloured, while the cover shows as a thin
    // border and needs far fewer.
    EXPECT_GT(cream, 2000) << "pages";
    EXPECT_GT(red, 100) << "cover";

    // Long enough for the loading screen to leave by itself; nothing here closes it.
    engine_.StepSeconds(3);
    EXPECT_FALSE(ScreenEffectManager::Instance().IsTouchBlocked());
    EXPECT_FALSE(ScreenEffectManager::Instance().GetLoadingSprite().Owner().ActiveSelf());
    ASSERT_TRUE(render_->ReadPixels(frame));
    EXPECT_TRUE(Near(Pixel(frame, 1270, 10), cornerBefore, 12)) << "uncovered again";

    ASSERT_TRUE(tools::DevScreenEffectRun(*engine_, "Focus in, then out"));
    engine_.StepSeconds(0.9);  // an in-quad close: the window is small by now
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_screen_effect_focus.png");
    const engine::Rgba8 edge = Pixel(frame, 20, 360);
    // The sum of three channels below 60 means an average under 20, close to black. The centre
    // must average above 50, so a screen that is dark all over fails.
    EXPECT_LT(edge.r + edge.g + edge.b, 60) << "the spotlight darkens the edge";
    const engine::Rgba8 centre = Pixel(frame, 640, 360);
    EXPECT_GT(centre.r + centre.g + centre.b, 150) << "the window stays open at the centre";
    engine_.StepSeconds(1.5);
    EXPECT_FALSE(ScreenEffectManager::Instance().IsTouchBlocked()) << "opened again, touch freed";

    ASSERT_TRUE(tools::DevScreenEffectRun(*engine_, "Loading text"));
    engine_.StepSeconds(0.6);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_screen_effect_loading_text.png");
    EXPECT_TRUE(Near(Pixel(frame, 1270, 10), cornerBefore, 12)) << "no background: the scene shows around the book";
    // Lets the text variant end, or its book would still be up when the next one starts.
    engine_.StepSeconds(3);

    ASSERT_TRUE(tools::DevScreenEffectRun(*engine_, "Loading progress"));
    engine_.StepSeconds(1.0);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_screen_effect_loading_progress.png");
    // The colour is about (252, 242, 219) in bytes, and a close match shows that the scene does
    // not come through at this corner.
    EXPECT_TRUE(Near(Pixel(frame, 1270, 10), engine::ToRgba8({0.99f, 0.95f, 0.86f, 1}), 6)) << "its own backdrop";
    engine_.StepSeconds(3);

    // Background 1 with the page half-way over (frame 5 of the cycle after 1.6 s at 4 fps).
    ASSERT_TRUE(tools::DevScreenEffectRun(*engine_, "Loading book 1"));
    engine_.StepSeconds(1.6);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_screen_effect_loading_book_1.png");
    EXPECT_TRUE(Near(Pixel(frame, 5, 714), {184, 242, 200, 255}, 12)) << "mint top of background 1";
    // At 4 fps a picture lasts a quarter of a second, so this index is tied to the 1.6 s wait
    // above. Changing the wait or the frame rate changes the number expected here.
    EXPECT_EQ(ScreenEffectManager::Instance().GetLoadingSprite().CurSpriteIndex(), 6);
    engine_.StepSeconds(2);

    // The skeletal screen draws its picture (background 0) over the scene and leaves touch free.
    ASSERT_TRUE(tools::DevScreenEffectRun(*engine_, "Loading skeleton"));
    engine_.StepSeconds(0.5);
    ASSERT_TRUE(render_->ReadPixels(frame));
    MaybeSave(*render_, "dev_screen_effect_loading_skeleton.png");
    EXPECT_FALSE(ScreenEffectManager::Instance().IsTouchBlocked());
    const engine::Rgba8 sky = Pixel(frame, 640, 360);
    // The limits leave room around the sky of background 0, (142, 209, 252), which passes all
    // three.
    EXPECT_TRUE(sky.b > 230 && sky.r < 215 && sky.g > 200) << "sky of the skeleton's picture, not the purple room";
}

}  // namespace
}  // namespace lumeko::testing
