/*
 * Draws a two-line coloured label through the real offscreen renderer, reads the frame back and
 * compares where the red, blue and green pixels lie on average. The order of those centres shows
 * whether the picture was flipped or mirrored on its way through the texture and camera. It skips
 * itself where no display or suitable OpenGL context exists.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/text/text_renderer.h"
#include "tests/support/display.h"
#include "tests/support/test_engine.h"

namespace {

struct Centroid {
    double x = 0, y = 0;
    int count = 0;
    void Add(int px, int py) { x += px, y += py, ++count; }
    // With no pixels added this divides zero by zero and gives NaN, so the counts are asserted
    // before a centre is read.
    double X() const { return x / count; }
    double Y() const { return y / count; }
};

// A 200 x 100 target showing 4 x 2 world units at 50 px per unit: one texture pixel per screen
// pixel, so the drawn frame must show the text the right way up and unmirrored.
TEST(TextRendererRender, DrawsTheTextUprightWithItsColours) {
    std::string why;
    if (!lumeko::testing::EnsureDisplay(why)) GTEST_SKIP() << "no display: " << why;
    lumeko::testing::TestEngine engine;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    settings.width = 200;
    settings.height = 100;
    engine::RenderSystem& render = engine::RenderSystem::Install(*engine, settings);
    // The installed system may end up in another mode than the one requested, so the mode is read
    // back before anything is drawn.
    if (render.Mode() != engine::RenderMode::Offscreen) GTEST_SKIP() << "no OpenGL 3.3 core context";
    auto& camera = engine->CreateObject("camera").AddComponent<engine::Camera>();
    // Half the visible height: 2 units over 100 pixels make the 50 pixels per unit set on the text
    // below.
    camera.SetOrthographicSize(1);
    camera.SetBackground({1, 1, 1, 1});

    engine::TextStyle style;
    style.sizePx = 36;
    style.horizontal = engine::HorizontalAlign::Center;
    style.vertical = engine::VerticalAlign::Middle;
    auto& text = engine->CreateObject("label").AddComponent<engine::TextRenderer>(
        "<color=red>MMMM</color>\n<color=blue>MM</color><color=#00C000>MM</color>", style);
    text.SetSize({4, 2});
    text.SetPixelsPerUnit(50);
    engine.Step();
    engine::Image frame;
    ASSERT_TRUE(render.ReadPixels(frame));
    ASSERT_EQ(frame.width, 200);

    Centroid red, blue, green;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const engine::Rgba8 p = frame.At(x, y);
            // Edge pixels mix with the white background, so half-covered red is about 255, 127,
            // 127 and is left out. The green limit is lower because C0 is only 192.
            if (p.r > 200 && p.g < 60 && p.b < 60) red.Add(x, y);
            if (p.b > 200 && p.r < 60 && p.g < 60) blue.Add(x, y);
            if (p.g > 150 && p.r < 60 && p.b < 60) green.Add(x, y);
        }
    ASSERT_GT(red.count, 100);
    ASSERT_GT(blue.count, 50);
    ASSERT_GT(green.count, 50);
    // Row 0 is the top of the frame, so a smaller Y is higher up.
    EXPECT_LT(red.Y(), blue.Y()) << "the first line is on top";
    EXPECT_LT(blue.X(), green.X()) << "runs keep their left-to-right order";
    EXPECT_NEAR(red.X(), 100, 10) << "centred";
    // The colours are baked into one texture, so three of them still cost a single quad.
    EXPECT_EQ(render.Stats().drawCalls, 1);
}

}  // namespace
