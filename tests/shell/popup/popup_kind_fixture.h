#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/custom_ui_button.h"
#include "shell/popup/popup_kind_templates.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A headless engine with the popup kinds' templates registered; a kind is opened by
/// instantiating its template under a plain canvas, and its buttons are pressed directly.
class PopupKindTest : public ::testing::Test {
protected:
    using Button = Norvu::Module::Core::CustomUIButton;

    void SetUp() override {
        engine_->RegisterScene("popups", [](engine::Scene&) {});
        engine_.LoadNow("popups");
        Norvu::Module::Popup::RegisterPopupKindTemplates(*engine_);
        canvas_ = &engine::CreateCanvas(*engine_, "canvas").Owner();
    }

    /// The kind's component on a new instance of the template at `path`.
    template <class T>
    T& Open(const std::string& path) {
        engine::Object* object = engine_->Instantiate(path, canvas_);
        EXPECT_NE(object, nullptr) << path;
        T* popup = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(popup, nullptr) << path;
        return *popup;
    }

    /// Press and release over the button, then let the press guard's second pass.
    void Tap(Button& button) {
        button.OnPointerDown({});
        button.OnPointerUp({});
        engine_.Wall().AdvanceMs(1100);
    }

    static engine::Sprite SpriteOf(int width, int height) {
        return engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(width, height)));
    }
    static engine::Vec2 SizeOf(const engine::RectTransform* rect) { return rect->DeclaredSize(); }
    static float YOf(const engine::RectTransform* rect) { return rect->AnchoredPosition().y; }

    TestEngine engine_;
    engine::Object* canvas_ = nullptr;
};

}  // namespace lumeko::testing
