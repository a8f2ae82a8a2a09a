/*
 * Tests the focus effect, a spot whose scale runs from 2.5 (open) to 0 (closed) around a screen
 * point. FocusIn shrinks it and FocusOut widens it, each over the given seconds along an ease or a
 * caller's curve, and then runs its callback. Unlike the fades, both leave the touch blocker
 * raised, so lowering it is up to the caller. Position, size and mask also reach the material that
 * draws the spot.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/screen_effect/screen_effect_fixture.h"

namespace lumeko::testing {
namespace {

using namespace Norvu::Module::ScreenEffect;

TEST_F(ScreenEffectTest, FocusInClosesOntoThePointAndLeavesTouchBlocked) {
    Focus& focus = Effects().GetFocus();
    LogCapture log;
    Extension().FocusIn({320, 180}, 1, engine::Ease::Linear, {}, Record("end"));
    EXPECT_TRUE(log.Contains("called FocusIn"));
    EXPECT_TRUE(Blocked());
    EXPECT_FLOAT_EQ(focus.Image()->GetColor().a, 1);
    // The mask position is a fraction of the 1280 x 720 screen: 320 / 1280 and 180 / 720 are both
    // 0.25.
    EXPECT_FLOAT_EQ(focus.MaskPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(focus.MaskPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(focus.MaskPosition().z, 0);
    EXPECT_FLOAT_EQ(focus.Scale(), 2.5f);
    engine_.StepSeconds(0.5);
    EXPECT_NEAR(focus.Scale(), 1.25f, 0.05f);
    engine_.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(focus.Scale(), 0);
    EXPECT_EQ(events_, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(log.Contains("end"));
    engine_.StepSeconds(1);
    EXPECT_TRUE(Blocked()) << "the caller lowers the blocker";
}

TEST_F(ScreenEffectTest, FocusOutOpensAlongItsCurveAndTurnsTheFadeCoverWhite) {
    Focus& focus = Effects().GetFocus();
    Fade& fade = Effects().GetFade();
    fade.SetColor({0, 0, 0, 1});
    fade.SetAlpha(0.3f);
    auto mask = engine::Texture::Create(engine::Image(8, 8, {255, 255, 255, 255}));
    Extension().FocusOut({640, 360}, 1, [](float t) { return t * t * t; }, mask, Record("open"));
    EXPECT_FALSE(focus.IsEaseType());
    EXPECT_EQ(focus.MaskTex(), mask);
    EXPECT_FLOAT_EQ(focus.Scale(), 0);
    engine_.StepSeconds(0.5);
    // At half time the curve gives 0.5 cubed = 0.125, so the scale is about 0.31; a linear ease
    // would be at 1.25.
    EXPECT_NEAR(focus.Scale(), 2.5f * 0.125f, 0.05f) << "a cubic curve, not the linear ease";
    engine_.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(focus.Scale(), 2.5f);
    EXPECT_EQ(events_, (std::vector<std::string>{"open"}));
    // Turned white by FocusOut, with the 0.3 alpha set above kept.
    EXPECT_EQ(fade.GetColor(), (engine::Color{1, 1, 1, 0.3f}));
    EXPECT_TRUE(Blocked());
}

TEST_F(ScreenEffectTest, FocusMaterialFollowsPositionSizeAndMask) {
    Focus& focus = Effects().GetFocus();
    focus.SetPosition({640, 360});
    focus.SetSize(1);
    const engine::Canvas& canvas = *Effects().CanvasInstance();
    const engine::Vec3 centre = canvas.ScreenToWorld({640, 360});
    EXPECT_NEAR(focus.GetMaterial()->SpotCenter().x, centre.x, 0.01f);
    EXPECT_NEAR(focus.GetMaterial()->SpotCenter().y, centre.y, 0.01f);
    // Read into a float at once, because the next SetSize changes the same material.
    const float closedSide = [&] {
        focus.SetSize(0);
        return focus.GetMaterial()->SpotScale().x;
    }();
    focus.SetSize(2.5f);
    EXPECT_EQ(closedSide, 0);
    EXPECT_GT(focus.GetMaterial()->SpotScale().x, 2 * 1280.0f) << "open: the window covers the screen";
    EXPECT_EQ(focus.Image()->GetMaterial(), focus.GetMaterial());
}

}  // namespace
}  // namespace lumeko::testing
