/*
 * Checks where the guide hand's picture ends up for a given target, first as plain geometry and
 * then in a loaded scene. The geometry test runs PlaceGuideHand for thirteen targets in three
 * views and compares the picture's rectangle, the fingertip and the waiting position with the
 * view. The scene test sends a real hand object through Aim, In and Out, in that order, and
 * compares the sprite's world bounds with the camera's rectangle. Both use the same fingertip
 * offset.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/activity_kit.h"
#include "game/core/guide_hand.h"
#include "tests/game/core/game_core_fixture.h"

namespace lumeko::testing {
namespace {

// The living room's hand pictures: 1.2 x 1.5 units, the fingertip near the top.
constexpr engine::Vec2 kSize{1.2f, 1.5f};
constexpr engine::Vec2 kTip{-0.05f, 0.69f};
constexpr float kMargin = 0.15f;

// The slack lets a picture that sits flush against the limit pass despite float rounding.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - 1e-4f && inner.y >= outer.y - 1e-4f && inner.XMax() <= outer.XMax() + 1e-4f &&
           inner.YMax() <= outer.YMax() + 1e-4f;
}
engine::Rect PictureAt(engine::Vec3 centre) {
    return {centre.x - kSize.x / 2, centre.y - kSize.y / 2, kSize.x, kSize.y};
}
// A flip mirrors the picture about its centre, so the tip's offset changes sign on that axis. With
// flipY the tip is 0.69 below the centre instead of above it.
engine::Vec2 TipOf(const HandPlacement& p) {
    return p.position.XY() + engine::Vec2{p.flipX ? -kTip.x : kTip.x, p.flipY ? -kTip.y : kTip.y};
}

TEST(PlaceGuideHand, ThePictureStaysInViewForTargetsAtTheEdgesAndCornersAndTouchesTheOnesItCanReach) {
    struct Case {
        const char* name;
        engine::Vec2 at;  // as a fraction of the view: 0 left or bottom, 1 right or top
        bool reachable;   // the fingertip can touch it with the picture in view
        bool pointsDown;
    };
    // Pointing down is what makes low targets reachable. In the first view "just above the bottom"
    // is y = -3.24: upright, the picture would reach down to -4.68, outside the view, while
    // flipped its centre is at -2.55 and its lower edge at -3.3, inside the kept limit of -3.45.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, true, false},
        {"just above the bottom", {0.5f, 0.05f}, true, true},
        {"just below the top", {0.5f, 0.9f}, true, false},
        {"near the left", {0.15f, 0.5f}, true, false},
        {"near the right", {0.85f, 0.5f}, true, false},
        {"bottom edge", {0.5f, 0}, false, true},
        {"top edge", {0.5f, 1}, false, false},
        {"left edge", {0, 0.5f}, false, false},
        {"right edge", {1, 0.5f}, false, false},
        {"bottom left", {0, 0}, false, true},
        {"bottom right", {1, 0}, false, true},
        {"top left", {0, 1}, false, false},
        {"top right", {1, 1}, false, false},
    };
    // The safe area, the sofa's seat view and a camera zoomed in off the origin.
    const engine::Rect views[] = {
        {-6.4f, -3.6f, 12.8f, 7.2f}, {-6.4f, -8.4f, 12.8f, 7.2f}, {1.0f, -0.5f, 8.5f, 4.8f}};
    for (const engine::Rect& view : views) {
        const engine::Rect kept{view.x + kMargin, view.y + kMargin, view.width - 2 * kMargin,
                                view.height - 2 * kMargin};
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " in the view at " << view.x << ", " << view.y);
            const engine::Vec2 target{view.x + c.at.x * view.width, view.y + c.at.y * view.height};
            const HandPlacement p = PlaceGuideHand(target, view, kSize, kTip, kMargin);
            EXPECT_TRUE(Inside(PictureAt(p.position), kept));
            EXPECT_EQ(p.flipY, c.pointsDown);
            const float miss = (TipOf(p) - target).Length();
            // At an edge the margin holds the centre at least 0.6 + 0.15 = 0.75 away, and the tip
            // is 0.05 beside the centre, so up to 0.8 is lost sideways. The allowance of 0.85 also
            // covers the top corners, where a further 0.21 is lost in height.
            if (c.reachable)
                EXPECT_LT(miss, 1e-4f);
            else
                EXPECT_LT(miss, kSize.x / 2 + kMargin + 0.1f) << "as near as the view allows";
            EXPECT_FALSE(PictureAt(p.away).Overlaps(view)) << "it waits out of view";
            EXPECT_FLOAT_EQ(p.away.x, p.position.x) << "and comes in straight";
        }
    }
}

class GuideHandTest : public GameCoreTest {};

TEST_F(GuideHandTest, AimedThroughTheMainCameraTheSlidInHandShowsWholeAndLeavesTheViewWhenSentOut) {
    struct Case {
        engine::Vec3 camera;
        float size;
        engine::Vec2 target;  // from the camera's centre
    };
    // With a 16:9 view the half width is 6.4 for size 3.6 and 3.2 for size 1.8, so these targets
    // are the middle of the bottom edge, the top right corner and the bottom left corner.
    const Case cases[] = {{{0, 0, -10}, 3.6f, {0, -3.6f}},
                          {{0, -4.8f, -10}, 3.6f, {6.4f, 3.6f}},
                          {{2, 1, -10}, 1.8f, {-3.2f, -1.8f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        engine_->RegisterScene("hand_scene", [c](engine::Scene& scene) {
            engine::Object& camera = activity_kit::MainCamera(scene, c.camera);
            // Switched off before the size is set, so that the view follows the size of the case.
            camera.GetComponent<Norvu::Module::Resolution::CameraAutoAspect>()->SetEnabled(false);
            camera.GetComponent<engine::Camera>()->SetOrthographicSize(c.size);
            activity_kit::GuideHandObject(scene, "hand", "game01_livingroom/source/02_sofa/sofa_tami_hand",
                                          kTip);
        });
        engine_.LoadNow("hand_scene");
        engine_.Step();
        engine::Object& object = *engine_->Find("hand");
        GuideHand& hand = *object.GetComponent<GuideHand>();
        // Read from the camera and not worked out from the case, so the checks compare against the
        // view actually in use.
        const engine::Rect view = engine_->FindFirst<engine::Camera>()->WorldRect();
        const auto* picture = object.GetComponent<engine::SpriteRenderer>();
        hand.Aim(c.camera.XY() + c.target);
        EXPECT_FALSE(picture->WorldBounds().Overlaps(view)) << "aimed, it waits out of view";
        // In is given no duration, so 0.6 s is allowed for it. Out is told 0.3 s and gets 0.4,
        // which puts the check after the slide's end and not on its last frame.
        hand.In();
        engine_.StepSeconds(0.6);
        EXPECT_TRUE(Inside(picture->WorldBounds(), view));
        hand.Out(0.3f);
        engine_.StepSeconds(0.4);
        EXPECT_FALSE(picture->WorldBounds().Overlaps(view));
    }
}

}  // namespace
}  // namespace lumeko::testing
