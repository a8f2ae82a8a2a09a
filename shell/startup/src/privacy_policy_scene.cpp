/*
 * Shows a consent panel with two toggles and holds the next scene back until both are on and the
 * OK button is pressed. The scene controller takes the two links from the init record, hands them
 * to the panel's Open with a confirm action, then starts loading the next scene with activation
 * off. The panel runs that action at most once per Open; it stores the consent flag and lets the
 * loaded scene activate.
 */
#include "shell/startup/privacy_policy_scene.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/preference_store.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"

namespace Norvu::Module::CommonScene {

// The links and the action are stored before the object is activated, so they are in place for
// whatever activation sets off.
void PrivacyPolicyPopup::Open(std::string serviceUrl, std::string privacyUrl, std::function<void()> onConfirm) {
    _serviceUrl = std::move(serviceUrl);
    _privacyUrl = std::move(privacyUrl);
    _onConfirm = std::move(onConfirm);
    Owner().SetActive(true);
}

void PrivacyPolicyPopup::OnStart() { StartRoutine(ShowAfterFirstFrame()); }

engine::Routine PrivacyPolicyPopup::ShowAfterFirstFrame() {
    // Hidden for one frame, so the first layout pass has fitted the rows before anyone sees them.
    if (canvasGroup) canvasGroup->SetAlpha(0);
    co_await engine::EndOfFrame();
    if (canvasGroup) canvasGroup->SetAlpha(1);
    // The lambdas capture a plain this, and OnDestroy clears the same five events. An event added
    // here needs its counterpart there.
    engine::Ref<engine::Identifiable> self(this);
    if (service) service->OnValueChanged().AddListener([this](bool on) { OnToggle(on); }, self);
    if (policy) policy->OnValueChanged().AddListener([this](bool on) { OnToggle(on); }, self);
    if (serviceRead) serviceRead->onComplete.AddListener([this] { OpenUrl(_serviceUrl); }, self);
    if (policyRead) policyRead->onComplete.AddListener([this] { OpenUrl(_privacyUrl); }, self);
    if (btnOk) btnOk->onComplete.AddListener([this] { OnOk(); }, self);
    SetOkUsable(false);
}

void PrivacyPolicyPopup::OnToggle(bool isOn) {
    // A running count stands in for reading both toggles: on and on gives 2 and enables OK, then
    // one off gives 1 and disables it. This relies on both toggles being off when the listeners
    // are attached.
    _toggleOnCount += isOn ? 1 : -1;
    SetOkUsable(_toggleOnCount == 2);
}

void PrivacyPolicyPopup::SetOkUsable(bool usable) {
    if (btnOk) btnOk->Interactouble = usable;
    if (okText) okText->SetColor(usable ? activeTextColor : inactiveTextColor);
}

void PrivacyPolicyPopup::OnOk() {
    SetOkUsable(false);
    if (_onConfirm) {
        // Cleared first: the action may end this scene.
        auto confirm = std::move(_onConfirm);
        _onConfirm = nullptr;
        confirm();
    }
}

void PrivacyPolicyPopup::OpenUrl(const std::string& url) const {
    Native::NativeManager::NativeBridge().OpenWebView(url);
}

void PrivacyPolicyPopup::OnFrame() {
    if (isUpdateRefresh) RefreshLayout();
}

void PrivacyPolicyPopup::RefreshLayout() {
    if (!serviceText || !privacyText || !serviceForm || !privacyForm) return;
    // The wider text decides for both rows, so they stay equal: texts of 500 and 620 at x = 40
    // give 660 plus TEXT_PADDING. At or below FORM_WIDTH_MIN the rows keep the width they have.
    const float w = std::max(serviceText->DeclaredSize().x, privacyText->DeclaredSize().x) +
                    serviceText->AnchoredPosition().x + TEXT_PADDING;
    if (w > FORM_WIDTH_MIN) {
        serviceForm->SetSize({w, serviceForm->DeclaredSize().y});
        privacyForm->SetSize({w, privacyForm->DeclaredSize().y});
    }
    if (bg) bg->SetSize({serviceForm->DeclaredSize().x + 2 * FORM_PADDING, bg->DeclaredSize().y});
}

void PrivacyPolicyPopup::OnDestroy() {
    if (service) service->OnValueChanged().RemoveAllListeners();
    if (policy) policy->OnValueChanged().RemoveAllListeners();
    if (serviceRead) serviceRead->onComplete.RemoveAllListeners();
    if (policyRead) policyRead->onComplete.RemoveAllListeners();
    if (btnOk) btnOk->onComplete.RemoveAllListeners();
}

void PrivacyPolicyScene::OnStart() {
    // The splash normally holds the init record by now; without one the panel links nowhere
    // rather than reading a record that is not there.
    std::string serviceUrl, privacyUrl;
    const auto& record = Server::ServerManager::Instance().initResponse;
    if (record != nullptr && record->data) {
        serviceUrl = record->data->service_url;
        privacyUrl = record->data->privacy_url;
    } else {
        engine::LogWarning("PrivacyPolicyScene: no init record; the policy links are empty");
    }
    if (popup) popup->Open(serviceUrl, privacyUrl, [self = engine::Ref<PrivacyPolicyScene>(this)] {
        if (self) self->OnButtonConfirm();
    });
    // Activation is switched off right after the load is requested, so the next scene can load
    // behind the panel but waits for OnButtonConfirm.
    _asyncOperation = GetEngine().LoadSceneAsync(nextScene);
    if (_asyncOperation) _asyncOperation->SetAllowActivation(false);
}

void PrivacyPolicyScene::OnButtonConfirm() {
    // The operation is cleared after the first confirmation, so a second call does nothing. The
    // flag is stored before activation is allowed, while this scene is still current.
    if (_asyncOperation == nullptr) return;
    if (auto* store = GetEngine().FindService<engine::PreferenceStore>()) store->SetInt(Id, 1);
    _asyncOperation->SetAllowActivation(true);
    _asyncOperation = nullptr;
}

}  // namespace Norvu::Module::CommonScene
