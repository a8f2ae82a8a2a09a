#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "framework/core/custom_ui_button.h"

namespace Norvu::Module::CommonScene {

/// The consent panel: two agreement rows (terms of service, privacy policy), each with a tick
/// box and a read button, and an OK button usable only while both boxes are ticked.
class PrivacyPolicyPopup final : public engine::Component {
public:
    static constexpr float FORM_WIDTH_MIN = 660;
    static constexpr float FORM_PADDING = 47;
    static constexpr float TEXT_PADDING = 94;

    engine::Ref<engine::Toggle> service;
    engine::Ref<engine::Toggle> policy;
    engine::Ref<Core::CustomUIButton> serviceRead;
    engine::Ref<Core::CustomUIButton> policyRead;
    engine::Ref<Core::CustomUIButton> btnOk;
    engine::Ref<engine::UiText> okText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool isUpdateRefresh = true;
    engine::Ref<engine::RectTransform> bg;
    engine::Ref<engine::RectTransform> serviceForm;
    engine::Ref<engine::RectTransform> privacyForm;
    engine::Ref<engine::RectTransform> serviceText;
    engine::Ref<engine::RectTransform> privacyText;
    engine::Color activeTextColor{73.0f / 255.0f, 42.0f / 255.0f, 21.0f / 255.0f, 1};
    engine::Color inactiveTextColor{129.0f / 255.0f, 129.0f / 255.0f, 129.0f / 255.0f, 1};

    /// Keeps the two policy addresses and the confirm action, and shows the panel.
    void Open(std::string serviceUrl, std::string privacyUrl, std::function<void()> onConfirm);
    /// Re-fits the rows to the wider text and the background to the rows.
    void RefreshLayout();

    int ToggleOnCount() const { return _toggleOnCount; }
    bool IsOkUsable() const { return btnOk && btnOk->Interactouble; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<PrivacyPolicyPopup>(*this);
    }

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    engine::Routine ShowAfterFirstFrame();
    void OnToggle(bool isOn);
    void OnOk();
    void SetOkUsable(bool usable);
    void OpenUrl(const std::string& url) const;

    std::string _serviceUrl;
    std::string _privacyUrl;
    int _toggleOnCount = 0;
    std::function<void()> _onConfirm;
};

/// The consent scene: shows the panel with the init record's policy links and loads nextScene
/// in the background meanwhile; OK stores the consent and lets that scene take over.
class PrivacyPolicyScene final : public engine::Component {
public:
    /// Integer preference: 1 once the user agreed. Shared with the splash.
    static constexpr std::string_view Id = "privacy_policy_scene_player_prefabs_id";

    engine::Ref<PrivacyPolicyPopup> popup;
    std::string nextScene;

    /// The panel's OK: stores the consent and releases the held load, once.
    void OnButtonConfirm();

    bool HasPendingLoad() const { return _asyncOperation != nullptr; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<PrivacyPolicyScene>(*this);
    }

protected:
    void OnStart() override;

private:
    std::shared_ptr<engine::SceneLoadOperation> _asyncOperation;
};

}  // namespace Norvu::Module::CommonScene
