/*
 * Draws lines and trails offscreen and samples pixels at world points on and just beside them.
 * Each check follows a Draw, so edits to points, space or object position are seen as they reach
 * the next frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace lumeko::testing {
namespace {

using engine::Rgba8;
using engine::Vec3;

constexpr Rgba8 kYellow{255, 255, 0, 255};

TEST_F(RenderFixture, LineFollowsItsPointsAndIsRebuildable) {
    auto& line = engine_->CreateObject("line").AddComponent<engine::LineRenderer>();
    line.SetWidth(0.4f);
    line.SetColor(engine::ToColor(kYellow));
    const std::vector<Vec3> elbow{{-4, -2}, {0, -2}, {0, 2}};
    line.SetPositions(elbow);
    Draw();
    EXPECT_TRUE(Near(At({-2, -2}), kYellow)) << "first segment";
    // Width 0.4 reaches 0.2 to each side, so the first segment covers y -2.2..-1.8 and -1.7 is
    // just outside.
    EXPECT_TRUE(Near(At({-2, -1.7f}), kBackground)) << "outside its width";
    EXPECT_TRUE(Near(At({0, 1}), kYellow)) << "second segment";
    // The first segment ends at x = 0 and the second starts at y = -2, so this point lies past
    // both and is covered only if the join fills the outer corner.
    EXPECT_TRUE(Near(At({0.1f, -2.1f}), kYellow)) << "mitred corner";

    line.SetPosition(2, {4, -2});
    Draw();
    EXPECT_TRUE(Near(At({0, 1}), kBackground)) << "moved point";
    EXPECT_TRUE(Near(At({3, -2}), kYellow));

    line.SetUseWorldSpace(false);
    // The points keep their numbers but now count from the object: (4, -2) lands at (4, 1).
    line.Owner().SetPosition({0, 3, 0});
    Draw();
    EXPECT_TRUE(Near(At({3, 1}), kYellow)) << "local points follow the object";
    EXPECT_TRUE(Near(At({3, -2}), kBackground));
}

TEST_F(RenderFixture, TrailDrawsRecentPathAndFades) {
    engine::Object& mover = engine_->CreateObject("mover");
    mover.SetPosition({-4, 0, 0});
    auto& trail = mover.AddComponent<engine::TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetWidth(0.6f);
    trail.SetColors(engine::ToColor(kYellow), engine::Color{1, 1, 0, 0});
    // 0.1 units a frame to the right for 60 frames: ends at x = 2 after one second, so the
    // last half second covers x = -1..2.
    for (int i = 0; i < 60; ++i) {
        mover.SetPosition({-4 + 0.1f * static_cast<float>(i + 1), 0, 0});
        Draw();
    }
    // x = 1.9 was passed one frame ago, so about 3% of the fade has run; the tolerance of 12
    // allows for it.
    EXPECT_TRUE(Near(At({1.9f, 0}), kYellow, 12)) << "newest part, nearly opaque";
    // The mover was at 0.5 after frame 45, 15 frames before the end. Half yellow over the
    // background is (255 + 20) / 2 = 137, (255 + 40) / 2 = 147 and 60 / 2 = 30.
    EXPECT_TRUE(Near(At({0.5f, 0}), {137, 147, 30, 255}, 8)) << "a quarter second old: half faded";
    EXPECT_TRUE(Near(At({0.5f, 0.6f}), kBackground)) << "beside it";
    EXPECT_TRUE(Near(At({-2, 0}), kBackground)) << "older than the trail's time";

    trail.Clear();
    Draw();
    EXPECT_TRUE(Near(At({0.5f, 0}), kBackground)) << "cleared";
}

}  // namespace
}  // namespace lumeko::testing
