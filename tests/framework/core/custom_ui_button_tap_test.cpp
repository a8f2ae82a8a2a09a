/*
 * Checks that a tap sent through input and the UI raycast completes a button once, and that the
 * press shrink keeps its centre in place for several pivots. Each case places the same button with
 * another pivot or shrink mode, records its centre at rest, at release and after the grow-back,
 * and compares the three.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/custom_ui_button.h"
#include "tests/support/child_player.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {
namespace {

using Button = Norvu::Module::Core::CustomUIButton;

// The name also becomes part of the gtest test name, so it must be unique and hold only letters
// and digits.
struct PivotCase {
    const char* name;
    engine::Vec2 pivot;
    bool basedOnScale;
};
// gtest finds this by argument lookup and prints the name in place of the raw bytes of the struct.
void PrintTo(const PivotCase& c, std::ostream* os) { *os << c.name; }

/// A finger taps a button where it is drawn, through the mouse and the UI's raycast, and holds
/// it long enough for the press shrink to finish before lifting.
class ButtonTapTest : public ::testing::TestWithParam<PivotCase> {
protected:
    void SetUp() override {
        engine::Input::Install(*engine_);
        engine::FeedUiFromInput(*engine_);
        engine_->RegisterScene("buttons", [](engine::Scene&) {});
        engine_.LoadNow("buttons");
    }

    TestEngine engine_;
};

// With pivot (0, 1) the centre rests 150 right of and 60 below the pivot. Shrinking to 0.8 about
// the pivot would leave 120 and 48, a shift of 30 and 12, far over the 0.5 allowed.
TEST_P(ButtonTapTest, TheFirstTapCompletesAndThePressShrinksAboutTheCentre) {
    const PivotCase& c = GetParam();
    engine::Object& canvas = engine::CreateCanvas(*engine_, "canvas").Owner();
    engine::UiImage& image = engine::CreateImage(canvas, "button", {300, 120}, engine::Color::White());
    image.Rect()->SetFixed({0.5f, 0.5f}, {300, 120}, {100, -200}, c.pivot);
    // Inactive until scaleTarget, the shrink mode and the listener are set, so the button starts
    // with its final settings.
    image.Owner().SetActive(false);
    Button& button = image.Owner().AddComponent<Button>();
    button.scaleTarget = &image;
    button.isBasedScale = c.basedOnScale;
    int completions = 0;
    button.onComplete.AddListener([&] { ++completions; });
    image.Owner().SetActive(true);
    engine_.Step(2);

    const engine::Vec2 restCentre = image.Rect()->WorldRect().Center();
    ChildPlayer child(engine_);
    const int holdFrames = 30;  // half a second: the shrink (0.3 s) has ended before the release
    engine::Vec2 centreWhilePressed;
    // Reads the centre inside the release event, while the button is still shrunk. After TapUi
    // returns the grow-back may already have moved it.
    button.onRelease.AddListener([&] { centreWhilePressed = image.Rect()->WorldRect().Center(); });
    ASSERT_TRUE(child.TapUi(image.Owner(), holdFrames));
    EXPECT_EQ(completions, 1) << "one tap, one completion";
    EXPECT_NEAR(centreWhilePressed.x, restCentre.x, 0.5f);
    EXPECT_NEAR(centreWhilePressed.y, restCentre.y, 0.5f);

    // Gives the grow-back time to finish, so the size and centre below are final.
    engine_.StepSeconds(0.5);
    const engine::Rect rest = image.Rect()->WorldRect();
    EXPECT_NEAR(rest.Center().x, restCentre.x, 0.5f) << "the grow-back leaves the button where it was";
    EXPECT_NEAR(rest.Center().y, restCentre.y, 0.5f);
    EXPECT_NEAR(rest.width, 300, 0.5f);
}

// Covers centred and off-centre pivots with isBasedScale on, and two off-centre ones with it off.
INSTANTIATE_TEST_SUITE_P(Pivots, ButtonTapTest,
                         ::testing::Values(PivotCase{"Centre", {0.5f, 0.5f}, true},
                                           PivotCase{"BottomCentreScaled", {0.5f, 0}, true},
                                           PivotCase{"TopLeftScaled", {0, 1}, true},
                                           PivotCase{"RightScaled", {1, 0.5f}, true},
                                           PivotCase{"BottomCentreSized", {0.5f, 0}, false},
                                           PivotCase{"TopLeftSized", {0, 1}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumeko::testing
