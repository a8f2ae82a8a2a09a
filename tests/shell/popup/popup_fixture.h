#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_base.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/toast.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine with two scenes, each with its own main camera, and a journal for popup
/// callbacks. Popups come from the module's real templates.
class PopupTest : public ::testing::Test {
protected:
    using Manager = Norvu::Module::Popup::PopupManager;
    using PopupBase = Norvu::Module::Popup::PopupBase;
    using EType = Norvu::Module::Popup::EType;

    void SetUp() override {
        for (const char* name : {"scene_a", "scene_b"})
            engine_->RegisterScene(name, [](engine::Scene& scene) {
                engine::Object& camera = scene.CreateObject("Main Camera");
                camera.SetTag("MainCamera");
                camera.AddComponent<engine::Camera>();
            });
        engine_.LoadNow("scene_a");
    }

    Manager& Popups() { return Manager::Instance(); }
    Norvu::Module::Popup::PopupExtension& Factory() { return Popups().Extension(); }

    /// Opens a message popup whose onDestroyed writes "<name>:destroyed" to the journal.
    PopupBase* Open(const std::string& name, int track = -1, bool canRewind = false) {
        PopupBase* popup = Popups().CreatePopup(EType::SimpleOneButton, {}, track, canRewind);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        popup->Owner().SetName(name);
        popup->onDestroyed.AddListener([this, name] { journal_.push_back(name + ":destroyed"); });
        return popup;
    }
    static bool Alive(const engine::Ref<PopupBase>& popup) { return static_cast<bool>(popup); }
    static bool Shown(const engine::Ref<PopupBase>& popup) { return popup && popup->Owner().ActiveSelf(); }
    bool Dimmed() { return Popups().DarkBg() != nullptr && Popups().DarkBg()->ActiveSelf(); }

    /// A full tap on the button (pointer over it from press to release).
    static void Tap(Norvu::Module::Core::CustomUIButton& button) {
        button.OnPointerEnter({});
        button.OnPointerDown({});
        button.OnPointerUp({});
    }
    /// The hardware back key, pressed and released, and a few frames for it to be read.
    void BackKey() {
        engine::Input::Get(*engine_).Script().KeyPress(engine::Key::Escape);
        engine_.Step(4);
    }
    /// Lets presses through again (a button refuses a press within 1 s of the last one).
    void WaitPressGap() { engine_.StepSeconds(1.1); }
    std::vector<std::string> TakeJournal() { return std::exchange(journal_, {}); }

    TestEngine engine_;
    std::vector<std::string> journal_;
};

}  // namespace lumeko::testing
