/*
 * Moves pointers over widgets by hand and checks which events are raised, on which element and in
 * what order. Logged boxes, and the scroll view's listeners, add lines to one shared list;
 * TakeLines hands them over and empties it, so each comparison covers only what happened since the
 * last one. The first tests pin down the raw enter, press, drag and click rules, and the later
 * ones check how buttons, scroll views, toggles, input fields, sliders and dropdowns build on
 * them. Positions are canvas units from the centre, with y pointing up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Vec2;
using Lines = std::vector<std::string>;

class PointerEvents : public lumeko::testing::UiFixture {};

TEST_F(PointerEvents, PressInsideAndReleaseClicks) {
    auto& box = Box("box", {0, 0}, {100, 100});
    lumeko::testing::EventLog& log = Log(box.Owner());
    // The last argument says whether the pointer is down. Events come from the difference to the
    // previous call: here the box is entered without being pressed.
    events_->Pointer(7, At({0, 0}), false);
    events_->Pointer(7, At({10, 5}), true);
    events_->Pointer(7, At({12, 6}), true);  // a small move stays under the drag threshold
    events_->Pointer(7, At({12, 6}), false);
    EXPECT_EQ(TakeLines(), (Lines{"enter box", "down box", "up box", "click box"}));
    EXPECT_EQ(log.lastClick.pointerId, 7);
    // The click carries the place of the release as well as that of the press, so a listener can
    // tell how far the pointer moved.
    EXPECT_EQ(log.lastClick.position, At({12, 6}));
    EXPECT_EQ(log.lastClick.pressPosition, At({10, 5}));
    // Lifting the button leaves the pointer hovering over the box. Only its disappearance raises
    // the exit.
    events_->PointerGone(7);
    EXPECT_EQ(TakeLines(), (Lines{"exit box"}));
}

TEST_F(PointerEvents, PressSlideOutAndReleaseDoesNotClick) {
    auto& box = Box("box", {0, 0}, {100, 100});
    Log(box.Owner());
    // One long move both begins the drag and delivers its first step, and the exit comes before
    // either. On release the up event precedes the end of the drag.
    Press({0, 0});
    Move({300, 0});
    Release({300, 0});
    // The pressed element hears the drag and the release, but no click.
    EXPECT_EQ(TakeLines(), (Lines{"enter box", "down box", "exit box", "begindrag box", "drag box", "up box", "enddrag box"}));
    // Sliding back in before the release clicks after all.
    Press({0, 0});
    Move({300, 0});
    Move({0, 0});
    Release({0, 0});
    // The drag does not cost the box its click because the box handles the drag itself. In the
    // ScrollDrag tests the drag goes to the view instead, and the button loses its click.
    EXPECT_EQ(TakeLines(), (Lines{"enter box", "down box", "exit box", "begindrag box", "drag box", "enter box", "drag box",
                                  "up box", "click box", "enddrag box"}));
}

TEST_F(PointerEvents, ASlideOutWithoutADragHandlerOnlyExitsAndReleases) {
    engine::Button& button = engine::CreateButton(Root(), "button", {100, 100}, "");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Press({0, 0});
    EXPECT_TRUE(button.IsPressed());
    // With nobody to take a drag, leaving the button just ends the hover. The release outside then
    // clears the press without a click.
    Move({300, 0});
    EXPECT_FALSE(button.IsHovered());
    Release({300, 0});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, ReleaseOverAnotherElementClicksNeither) {
    auto& a = Box("a", {-100, 0}, {100, 100});
    auto& b = Box("b", {100, 0}, {100, 100});
    Log(a.Owner());
    Log(b.Owner());
    Press({-100, 0});
    // The release brings its own move, so exit and enter are raised before up, and no drag begins.
    // Up goes to the pressed box a, not to b under the pointer, and a click would need both on the
    // same element.
    Release({100, 0});
    EXPECT_EQ(TakeLines(), (Lines{"enter a", "down a", "exit a", "enter b", "up a"}));
}

TEST_F(PointerEvents, EventsBubbleToTheFirstAncestorWithAHandler) {
    auto& parent = Box("parent", {0, 0}, {200, 200});
    auto& child = Box("child", {0, 0}, {50, 50}, &parent.Owner());
    // Only the parent gets a log. The child lies on top at the centre and takes the hit, but it
    // handles nothing, so the events climb to the parent and carry its name.
    Log(parent.Owner());
    Tap({0, 0});
    EXPECT_EQ(TakeLines(), (Lines{"enter parent", "down parent", "up parent", "click parent"}));
    (void)child;
}

TEST_F(PointerEvents, ButtonClicksOnlyWhileInteractableAndListenersCanBeRemoved) {
    engine::Button& button = engine::CreateButton(Root(), "button", {200, 80}, "Go");
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    // Three ways to silence the button follow: its own flag, a canvas group, and removed
    // listeners. Each is undone before the next is tried, so a count that stays at 1 can be laid
    // to one cause.
    button.SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(true);
    button.Owner().AddComponent<engine::CanvasGroup>().SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    button.Owner().GetComponent<engine::CanvasGroup>()->SetInteractable(true);
    button.OnClick().RemoveAllListeners();
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.OnClick().ListenerCount(), 0);
}

TEST_F(PointerEvents, ButtonTintFollowsHoverAndPress) {
    engine::Button& button = engine::CreateButton(Root(), "button", {200, 80}, "Go");
    const engine::ColorBlock colors = button.Colors();
    // Hovers first without pressing, so that the highlighted tint can be seen before the pressed
    // one.
    events_->Pointer(0, At({0, 0}), false);
    EXPECT_EQ(button.TargetGraphic()->StateTint(), colors.highlighted);
    Press({0, 0});
    EXPECT_EQ(button.TargetGraphic()->StateTint(), colors.pressed);
    Release({0, 0});
    // After a release the pointer is still over the button, so it has to go away before the normal
    // tint can return.
    events_->PointerGone(0);
    EXPECT_EQ(button.TargetGraphic()->StateTint(), colors.normal);
    button.SetInteractable(false);
    EXPECT_EQ(button.TargetGraphic()->StateTint(), colors.disabled);
}

// A vertical list in a view 300 high with content 1000 high, which leaves 700 units of travel. The
// scroll events are written to the fixture's shared lines.
class ScrollDrag : public lumeko::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scroll_ = &engine::CreateScrollView(Root(), "scroll", {400, 300}, {400, 1000});
        scroll_->SetHorizontal(false);
        // A button in the list, under the viewport's centre.
        button_ = &engine::CreateButton(scroll_->Content()->Owner(), "item", {300, 80}, "Item");
        button_->Owner().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Anchored at the top centre of the content and 150 down, half of the view's height, so a
        // press at {0, 0} lands on the button.
        button_->Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -150});
        button_->OnClick().AddListener([this] { ++clicks_; });
        scroll_->OnBeginDragEvent().AddListener([this](const engine::PointerEventData&) { lines_->push_back("begin"); });
        scroll_->OnDragEvent().AddListener([this](const engine::PointerEventData&) { lines_->push_back("drag"); });
        scroll_->OnEndDragEvent().AddListener([this](const engine::PointerEventData&) { lines_->push_back("end"); });
        // Places the new widgets before the first press, which is matched against their laid-out
        // rectangles.
        canvas_->ForceUpdate();
    }
    engine::ScrollView* scroll_ = nullptr;
    engine::Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollDrag, DraggingMovesTheContentAndCancelsTheButtonClick) {
    EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), 1);  // the top is shown
    Press({0, 0});
    Move({0, 5});
    EXPECT_EQ(TakeLines(), Lines{});  // under the threshold
    // This move crosses the threshold, so it yields both begin and the first drag. The next one
    // yields the second drag.
    Move({0, 60});
    Move({0, 100});
    Release({0, 100});
    EXPECT_EQ(TakeLines(), (Lines{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(clicks_, 0);
    EXPECT_FALSE(button_->IsPressed());
    // Measured from the press: the content moved up by the whole 100 units.
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().y, 100);
    // 1 stands for the top and 0 for the bottom, so 100 of the 700 units of travel leave about
    // 0.857.
    EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1 - 100.0f / 700.0f, 1e-5);
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().x, 0);  // horizontal scrolling is off
    // A tap without movement still clicks the button.
    Tap({0, 100});
    // The tap was aimed at y 100 because the button travelled up with the content.
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollDrag, ClampedContentStopsAtTheEdgesAndUnrestrictedDoesNot) {
    Press({0, 0});
    Move({0, -200});  // pulling down past the top
    Release({0, -200});
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().y, 0);
    scroll_->SetVerticalNormalizedPosition(0);
    // Position 0 is the bottom: content 1000 less view 300 is 700.
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().y, 700);
    scroll_->SetMovement(engine::ScrollMovement::Unrestricted);
    Press({0, 0});
    Move({0, 150});
    Release({0, 150});
    // 700 + 150 goes past the bottom edge, where the default movement would have stopped at 700.
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().y, 850);
}

TEST_F(ScrollDrag, ADragAlongADisabledAxisIsForwardedToTheOuterView) {
    // A horizontal strip inside the vertical list.
    engine::ScrollView& strip = engine::CreateScrollView(scroll_->Content()->Owner(), "strip", {400, 100}, {1200, 100});
    strip.Owner().GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The strip's centre is 50 below the view's top edge at y 150, so it covers y 50 to 150. That
    // is clear of the button, and {0, 100} hits its middle.
    strip.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -50});
    strip.SetVertical(false);
    // The strip scrolls sideways only; drags along its other axis are handed to the list.
    strip.SetForwardDragsTo(scroll_);
    int stripDrags = 0;
    strip.OnDragEvent().AddListener([&](const engine::PointerEventData&) { ++stripDrags; });
    canvas_->ForceUpdate();
    const Vec2 onStrip{0, 100};
    // Sideways: the strip scrolls.
    Press(onStrip);
    Move(onStrip + Vec2{-80, 0});
    Release(onStrip + Vec2{-80, 0});
    EXPECT_FLOAT_EQ(strip.ContentPosition().x, -80);
    EXPECT_EQ(stripDrags, 1);
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().y, 0);
    // Drops the lines of the sideways drag so that the next comparison holds only the upward one.
    TakeLines();
    // Upwards: the list scrolls and the strip stays.
    Press(onStrip);
    // Mostly upwards with 5 units sideways. The whole drag goes to the list, so the strip must
    // ignore even that small sideways part and stay at -80.
    Move(onStrip + Vec2{5, 60});
    Move(onStrip + Vec2{5, 90});
    Release(onStrip + Vec2{5, 90});
    EXPECT_EQ(TakeLines(), (Lines{"begin", "drag", "drag", "end"}));
    EXPECT_FLOAT_EQ(scroll_->ContentPosition().y, 90);
    EXPECT_FLOAT_EQ(strip.ContentPosition().x, -80);
    EXPECT_EQ(stripDrags, 1);
}

TEST_F(ScrollDrag, InertiaKeepsTheContentMovingAfterTheRelease) {
    scroll_->SetInertia(true);
    Press({0, 0});
    // Time has to pass between the moves, since a velocity is distance over time.
    engine_.Step();
    Move({0, 40});
    engine_.Step();
    Move({0, 60});
    Release({0, 60});
    const float released = scroll_->ContentPosition().y;
    EXPECT_GT(scroll_->Velocity().y, 0);
    engine_.Step(10);
    EXPECT_GT(scroll_->ContentPosition().y, released);
    engine_.StepSeconds(10);
    // The speed must come to rest at exactly zero, not merely shrink towards it.
    EXPECT_EQ(scroll_->Velocity(), (Vec2{0, 0}));
}

class ToggleEvents : public lumeko::testing::UiFixture {};

TEST_F(ToggleEvents, ClicksAndCodeRaiseValueChangedOnlyOnChange) {
    engine::Toggle& toggle = engine::CreateToggle(Root(), "toggle", {300, 50}, "Sound");
    std::vector<bool> values;
    toggle.OnValueChanged().AddListener([&](bool on) { values.push_back(on); });
    EXPECT_FALSE(toggle.CheckGraphic()->Visible());
    Tap({0, 0});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.CheckGraphic()->Visible());
    toggle.SetIsOn(true);  // no change: no event
    toggle.SetIsOn(false);
    // Changes the state silently, which is why the next tap switches off and the list holds false
    // twice in a row: one from SetIsOn(false), one from that tap.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    Tap({0, 0});
    EXPECT_EQ(values, (std::vector<bool>{true, false, false}));
    // The toggle is off here, so a tap that still got through would turn it on.
    toggle.SetInteractable(false);
    Tap({0, 0});
    EXPECT_FALSE(toggle.IsOn());
}

TEST_F(ToggleEvents, AGroupKeepsOneOn) {
    auto& group = Root().AddComponent<engine::ToggleGroup>();
    engine::Toggle& a = engine::CreateToggle(Root(), "a", {200, 50}, "A");
    engine::Toggle& b = engine::CreateToggle(Root(), "b", {200, 50}, "B");
    // Moved below a so that the two do not overlap and a tap at y -100 reaches only b.
    b.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -100});
    // Switched on before joining the group and before the listeners are added, so the recorded
    // changes start with the first tap.
    a.SetIsOn(true);
    a.SetGroup(&group);
    b.SetGroup(&group);
    std::vector<std::string> changes;
    a.OnValueChanged().AddListener([&](bool on) { changes.push_back(std::string("a ") + (on ? "on" : "off")); });
    b.OnValueChanged().AddListener([&](bool on) { changes.push_back(std::string("b ") + (on ? "on" : "off")); });
    Tap({0, -100});
    // The old one is switched off before the new one reports that it is on, so no listener is told
    // of b while a has yet to report.
    EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));
    Tap({0, -100});  // the last one on cannot switch off
    EXPECT_TRUE(b.IsOn());
    // Once this is allowed, tapping the lit toggle turns it off and leaves the group with none on.
    group.SetAllowSwitchOff(true);
    Tap({0, -100});
    EXPECT_FALSE(b.IsOn());
    EXPECT_FALSE(a.IsOn());
}

class InputFieldEvents : public lumeko::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field_ = &engine::CreateInputField(Root(), "field", {400, 60}, "Your name");
        field_->OnValueChanged().AddListener([this](const std::string& t) { changes_.push_back(t); });
        field_->OnEndEdit().AddListener([this](const std::string& t) { ended_.push_back(t); });
    }
    engine::InputField* field_ = nullptr;
    std::vector<std::string> changes_, ended_;
};

TEST_F(InputFieldEvents, TypingAfterAPressRaisesValueChangedPerEdit) {
    EXPECT_TRUE(field_->Placeholder()->Visible());
    Tap({0, 0});
    EXPECT_TRUE(field_->IsFocused());
    EXPECT_EQ(events_->Selected(), &field_->Owner());
    field_->InsertText("Mi");
    field_->InsertText("n\nä");  // a single line drops the line break
    field_->Backspace();        // removes the whole two-byte letter
    // One entry per call, not per letter: the second insert reports its two letters together. C3
    // A4 are the two UTF-8 bytes of ä, and the backspace must take both.
    EXPECT_EQ(changes_, (std::vector<std::string>{"Mi", "Min\xC3\xA4", "Min"}));
    EXPECT_FALSE(field_->Placeholder()->Visible());
    field_->Submit();
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"Min"}));
}

TEST_F(InputFieldEvents, SetByCodeRaisesValueChangedAndTheLimitCutsInCodePoints) {
    field_->SetCharacterLimit(3);
    field_->SetText("한국어입니다");
    // Each of these letters takes three bytes in UTF-8, so a limit counted in bytes would leave
    // one letter instead of three.
    EXPECT_EQ(field_->GetText(), "한국어");
    field_->SetText("한국어");  // unchanged: no event
    field_->InsertText("x");    // at the limit: nothing changes
    field_->SetTextWithoutNotify("ab");
    EXPECT_EQ(changes_, (std::vector<std::string>{"한국어"}));
    EXPECT_EQ(field_->GetText(), "ab");
    field_->SetText("");
    EXPECT_TRUE(field_->Placeholder()->Visible());
    EXPECT_EQ(changes_.back(), "");
}

TEST_F(InputFieldEvents, MultiLineKeepsLineBreaksAndPressingElsewhereEndsEditing) {
    field_->SetLineType(engine::InputLineType::MultiLine);
    auto& other = Box("other", {0, 200}, {100, 100});
    Log(other.Owner());
    Tap({0, 0});
    field_->InsertText("one");
    // In a multi-line field this adds a line break and keeps the field focused, so the next insert
    // continues on the second line.
    field_->Submit();
    field_->InsertText("two");
    EXPECT_EQ(field_->GetText(), "one\ntwo");
    EXPECT_TRUE(ended_.empty());
    // Pressing another element takes the focus away, and only then is the end of editing reported,
    // once and with the full text.
    Tap({0, 200});
    EXPECT_FALSE(field_->IsFocused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"one\ntwo"}));
}

class SliderAndDropdown : public lumeko::testing::UiFixture {};

TEST_F(SliderAndDropdown, SliderFollowsThePointerAndClampsToItsRange) {
    engine::Slider& slider = engine::CreateSlider(Root(), "slider", {400, 40});
    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&](float v) { values.push_back(v); });
    // The track spans -200 to 200, so -100 is 0.25 of it, or 2.5 in the range 0 to 10. The press
    // alone already sets the value.
    Press({-100, 0});  // a quarter along
    Move({100, 0});
    // Far outside the slider, but the press still belongs to it: the value follows and stops at
    // the maximum of 10.
    Move({900, 0});
    Release({900, 0});
    EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));  // 2.5 rounds to 3 (whole numbers)
    slider.SetValue(-4);
    EXPECT_FLOAT_EQ(slider.Value(), 0);
    slider.SetMaxValue(20);
    slider.SetValue(15);
    // 15 of 20. The same share of the 400-unit track gives the 300-unit fill checked below.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.75f);
    canvas_->ForceUpdate();
    // The fill reaches three quarters of the track.
    EXPECT_FLOAT_EQ(slider.Owner().Find("Fill")->GetComponent<engine::RectTransform>()->Size().x, 300);
}

TEST_F(SliderAndDropdown, DropdownSelectsFromItsListAndRefreshesTheCaption) {
    engine::Dropdown& dropdown = engine::CreateDropdown(Root(), "dropdown", {300, 50}, {"Red", "Green"});
    std::vector<int> values;
    dropdown.OnValueChanged().AddListener([&](int v) { values.push_back(v); });
    EXPECT_EQ(dropdown.Caption()->GetText(), "Red");
    dropdown.InsertOption(0, "Blue");
    EXPECT_EQ(dropdown.Caption()->GetText(), "Blue");  // index 0 now names the new first option
    dropdown.AddOption("White");
    Tap({0, 0});
    ASSERT_TRUE(dropdown.IsExpanded());
    // Blue, Red, Green, White. Asserted rather than expected because the position tapped next only
    // makes sense with this list.
    ASSERT_EQ(dropdown.List()->ChildCount(), 4);
    // Items hang below the caption, one item height each: the third is "Green".
    Tap({0, -25 - 50 * 2 - 25});
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.Caption()->GetText(), "Green");
    // A click outside the open list closes it without a change.
    Tap({0, 0});
    Tap({500, 300});
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.SetValue(2);
    dropdown.SetValue(99);
    // Only two real changes: the tap on the third item gave 2, setting 2 again is silent, and 99
    // is cut to the last index, 3.
    EXPECT_EQ(values, (std::vector<int>{2, 3}));
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Caption()->GetText(), "");
}

}  // namespace
