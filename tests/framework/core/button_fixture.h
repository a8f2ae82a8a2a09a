/*
 * Gives button tests a canvas, a factory for buttons and helpers that call the pointer handlers
 * directly, so no raycast or input device takes part. Button events append to log_, and a test
 * compares what TakeLog returns after each group of actions. Time has two separate controls:
 * WaitMs moves the wall clock that limits repeated presses, while stepping engine_ moves the
 * tweens.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A canvas with buttons whose events write to one log; pointer events are sent directly.
class ButtonTest : public ::testing::Test {
protected:
    using Button = Norvu::Module::Core::CustomUIButton;

    void SetUp() override {
        engine_->RegisterScene("buttons", [](engine::Scene&) {});
        engine_.LoadNow("buttons");
        canvas_ = &engine::CreateCanvas(*engine_, "canvas").Owner();
    }

    /// A button of 200 x 100 whose events log "<name>:press", ":release", ":complete".
    Button& MakeButton(const std::string& name, bool withBackKey = false) {
        engine::UiImage& image = engine::CreateImage(*canvas_, name, {200, 100}, engine::Color::White());
        engine::Object& object = image.Owner();
        // Kept inactive while the button is set up, so scaleTarget, the listeners and any BackKey
        // are in place before the object becomes active.
        object.SetActive(false);
        Button& button = object.AddComponent<Button>();
        button.scaleTarget = &image;
        // Copies name, because the listener outlives the reference passed to MakeButton.
        button.onPress.AddListener([this, name] { log_.push_back(name + ":press"); });
        button.onRelease.AddListener([this, name] { log_.push_back(name + ":release"); });
        button.onComplete.AddListener([this, name] { log_.push_back(name + ":complete"); });
        if (withBackKey) object.AddComponent<Norvu::Module::Core::BackKey>();
        object.SetActive(true);
        return button;
    }
    // The press shrink is read from the declared size: 200 wide at rest, 160 at a scale of 0.8.
    static engine::Vec2 SizeOf(Button& b) { return b.scaleTarget->Rect()->DeclaredSize(); }
    void Down(Button& b) { b.OnPointerDown({}); }
    void Up(Button& b) { b.OnPointerUp({}); }
    void Enter(Button& b) { b.OnPointerEnter({}); }
    void Exit(Button& b) { b.OnPointerExit({}); }
    /// Advances the wall clock only (the stopwatch), not game time.
    void WaitMs(int64_t ms) { engine_.Wall().AdvanceMs(ms); }
    // Empties the log as it returns it, so each check sees only the events since the one before.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    TestEngine engine_;
    engine::Object* canvas_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace lumeko::testing
