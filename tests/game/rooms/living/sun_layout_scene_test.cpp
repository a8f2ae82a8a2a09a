#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "tests/game/rooms/living/pot_fixture.h"

namespace lumeko::testing {
namespace {

using SunLayoutTest = PotTest;

/// Whether the picture's pixel is drawn (any alpha), and whether every pixel within `margin` of
/// it agrees (samples on the light's anti-aliased edge are not judged).
struct PixelSample {
    bool drawn;
    bool clear;
};

PixelSample Sample(const engine::Texture& texture, engine::Rect rectPx, int x, int y, int margin) {
    auto drawn = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= static_cast<int>(rectPx.width) || py >= static_cast<int>(rectPx.height))
            return false;
        return texture.GetPixel(static_cast<int>(rectPx.x) + px, static_cast<int>(rectPx.y) + py).a > 0;
    };
    const bool here = drawn(x, y);
    for (int dy = -margin; dy <= margin; ++dy)
        for (int dx = -margin; dx <= margin; ++dx)
            if (drawn(x + dx, y + dy) != here)
                return {here, false};
    return {here, true};
}

TEST_F(SunLayoutTest, TheBeamIsTouchedExactlyWhereItsLightIsDrawnAtEveryTurn) {
    OpenSun();
    engine::Object& beam = Beam().Owner();
    auto* collider = beam.GetComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    const engine::Sprite& sprite = Beam().rendererSunLight->GetSprite();
    const engine::Texture& texture = *sprite.GetTexture();
    const engine::Rect rectPx = sprite.RectPx();
    const engine::Vec2 size = sprite.Size();
    const engine::Vec2 pivot = sprite.Pivot();
    const float ppu = sprite.PixelsPerUnit();
    // A sample grid over the picture and a frame of half a unit around it; beyond the picture
    // nothing is drawn, so nothing may be touched.
    const int pad = static_cast<int>(0.5f * ppu), step = 5;
    for (float z : {0.0f, 27.0f, 70.0f, 290.0f, 333.0f}) {
        SCOPED_TRACE("turned " + std::to_string(z));
        beam.SetLocalEuler({0, 0, z});
        int judged = 0;
        for (int y = -pad; y < static_cast<int>(rectPx.height) + pad; y += step)
            for (int x = -pad; x < static_cast<int>(rectPx.width) + pad; x += step) {
                const PixelSample s = Sample(texture, rectPx, x, y, 4);
                if (!s.clear)
                    continue;
                // Picture pixel (x, y from the top) to the object's local units around the pivot.
                const engine::Vec3 local{(x + 0.5f) / ppu - pivot.x * size.x,
                                         (1 - pivot.y) * size.y - (y + 0.5f) / ppu, 0};
                const engine::Vec2 world = beam.TransformPoint(local).XY();
                ++judged;
                ASSERT_EQ(collider->OverlapPoint(world), s.drawn)
                    << "picture pixel (" << x << ", " << y << ") at world (" << world.x << ", " << world.y
                    << ")";
            }
        EXPECT_GT(judged, 2000);
    }
}

TEST_F(SunLayoutTest, TheSunIsWhollyInViewOnTheSafeAreaAndTheScreensTheGameFits) {
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Headless;
    engine::RenderSystem& render = engine::RenderSystem::Install(*engine_, settings);
    OpenSun();
    const engine::Object& sun = *Sun()->objectSun;
    ASSERT_NEAR(sun.Position().y, 2.45f, 1e-4f);
    const auto* picture = sun.GetComponentInChildren<engine::SkeletonRenderer>();
    ASSERT_NE(picture, nullptr);
    const auto* skeleton = picture->Owner().GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    // The sun's rays picture and how far its light animation swells it.
    constexpr float kRaysSize = 2.4f;
    constexpr float kLargestPulse = 1.25f;
    struct Screen {
        int width, height;
        const char* name;
    };
    const Screen screens[] = {
        {1280, 720, "16:9, the safe area"},    {2340, 1080, "19.5:9"}, {2600, 1200, "13:6"},
        {2960, 1200, "wider than 13:6, bars"}, {1024, 768, "4:3"},     {1600, 1200, "4:3 large"},
        {1000, 1000, "square, bars"}};
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        render.SetSize(screen.width, screen.height);
        engine_.Step(1);
        const engine::Rect view = Norvu::Module::ScreenEffect::FindMainCamera(*engine_)->WorldRect();
        // The sun breathes in its idle and shines in its light animation: both over their length.
        for (const char* animation : {"game01_livingroom/idle", "game01_livingroom/light"}) {
            Beam().animationSun->SetAnimation(0, animation, true);
            for (int frame = 0; frame < 120; ++frame) {
                engine_.Step(1);
                // The rays turn inside their circle: the circle, not the turning picture's
                // corners (transparent), is what must stay in view.
                const std::optional<engine::Vec2> centre = skeleton->BoneWorldPosition("centre");
                ASSERT_TRUE(centre.has_value());
                const float radius = 0.5f * kRaysSize * picture->Owner().WorldScale().x * kLargestPulse;
                const engine::Rect drawn{centre->x - radius, centre->y - radius, 2 * radius, 2 * radius};
                ASSERT_GE(drawn.x, view.x) << animation << " frame " << frame;
                ASSERT_GE(drawn.y, view.y) << animation << " frame " << frame;
                ASSERT_LE(drawn.XMax(), view.XMax()) << animation << " frame " << frame;
                ASSERT_LE(drawn.YMax(), view.YMax()) << animation << " frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace lumeko::testing
