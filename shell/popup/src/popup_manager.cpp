/*
 * Opens, stacks and closes popups, and opens toasts, on a canvas built at first use. CreatePopup
 * instantiates a kind's template, pushes it on popupStack and starts its scale-in. DestroyPopup
 * takes the newest popup off, then shows or drops those below it on the same track, and switches
 * the dim off once the stack is empty. The stack's references turn false when a popup is destroyed
 * elsewhere, so PruneClosed has to run before the top is dereferenced.
 */
#include "shell/popup/popup_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_kind_templates.h"
#include "shell/popup/popup_templates.h"
#include "shell/popup/toast.h"

namespace Norvu::Module::Popup {

namespace {

constexpr float kScaleInDuration = 0.25f;

}  // namespace

PopupManager::PopupManager() = default;
PopupManager::~PopupManager() = default;

void PopupManager::OnCreate() {
    PersistentSingleton::OnCreate();
    // The base call can leave this instance destroyed; it must then register nothing.
    if (IsDestroyed()) return;
    engine::Engine& engine = GetEngine();
    // Every kind can open wherever the manager is first used, with or without the app's set-up.
    RegisterPopupTemplates(engine);
    RegisterPopupKindTemplates(engine);
    // Templates are builders registered by path: the missing ones are reported now, once.
    std::string missing;
    auto check = [&engine, &missing](std::string_view path) {
        if (!engine.HasTemplate(path)) missing += " " + std::string(path);
    };
    check(POPUP_CANVAS_PATH);
    for (std::string_view path : POPUP_PATHS) check(path);
    check(TOAST_PATH);
    if (!missing.empty()) engine::LogWarning("PopupManager: no template for" + missing);
}

// Built on first request because its constructor loads pictures; the manager owns it, so the
// reference is valid only as long as the manager is.
PopupExtension& PopupManager::Extension() {
    if (!extension) extension = std::make_unique<PopupExtension>(GetEngine());
    return *extension;
}

void PopupManager::CreatePanel() {
    if (!popupCanvas) {
        engine::Engine& engine = GetEngine();
        engine::Object* canvasObject = engine.Instantiate(POPUP_CANVAS_PATH, &Owner());
        if (canvasObject == nullptr) {
            // Only a broken registration gets here; a bare canvas keeps popups and toasts working.
            canvasObject = &Owner().CreateChild("PopupCanvas");
            canvasObject->AddComponent<engine::RectTransform>();
            canvasObject->AddComponent<engine::Canvas>().SetSortingOrder(kCanvasSortingOrder);
            for (const char* name : {"DarkBg", "PopupRoot", "ToastRoot"})
                engine::CreateUiObject(*canvasObject, name).StretchToParent();
            // The dim starts hidden, and CreatePopup shows it with the first popup.
            canvasObject->Child(0)->SetActive(false);
        }
        popupCanvas = canvasObject->GetComponent<engine::Canvas>();
        // The child order is a contract with the canvas template: dim, popup root, toast root.
        // Later children draw above earlier ones, which puts toasts over popups and popups over
        // the dim.
        if (canvasObject->ChildCount() >= 3) {
            darkBg = canvasObject->Child(0);
            popupRoot = canvasObject->Child(1);
            toastRoot = canvasObject->Child(2);
        } else {
            engine::LogError("PopupManager: the popup canvas needs the dim, popup root and toast root children");
            // Popups and toasts then share the canvas itself as parent, and darkBg stays empty,
            // which is why its uses test it first.
            popupRoot = canvasObject;
            toastRoot = canvasObject;
        }
        // Interface rays need an event system in every scene the popups outlive; a scene's own
        // one comes first.
        Owner().CreateChild("EventSystem").AddComponent<engine::UiEventSystem>();
    }
    // This also runs for a canvas built earlier, so a camera that is missing now is looked up
    // again at the next popup or toast.
    if (popupCanvas && popupCanvas->GetCamera() == nullptr) SetCanvasCamera(*popupCanvas);
}

void PopupManager::SetCanvasCamera(engine::Canvas& canvas) {
    // The canvas keeps the overlay mode: in this engine camera canvases draw under every overlay,
    // and the game's screens are overlays, so a popup must be one too to stay on top.
    canvas.SetCamera(ScreenEffect::FindMainCamera(GetEngine()));
}

void PopupManager::PruneClosed() {
    std::erase_if(popupStack, [](const engine::Ref<PopupBase>& popup) { return !popup; });
}

// Skips dead references instead of removing them, since a const method can't prune the stack.
PopupBase* PopupManager::Top() const {
    for (auto it = popupStack.rbegin(); it != popupStack.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

// Despite its name, endCallback runs during creation, once the popup is on the stack and before
// its scale-in. The result is nullptr for an invalid type, an unusable template or a popup that
// the callback closed.
PopupBase* PopupManager::CreatePopup(EType type, PopupCallback endCallback, int track, bool canRewind) {
    CreatePanel();
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(EType::Length)) {
        engine::LogWarning("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다.");
        return nullptr;
    }
    engine::Engine& engine = GetEngine();
    engine::Object* object = engine.Instantiate(POPUP_PATHS[static_cast<size_t>(index)], popupRoot.Get());
    PopupBase* popup = object != nullptr ? object->GetComponent<PopupBase>() : nullptr;
    if (popup == nullptr) {
        // An object without a PopupBase would never enter the stack, so DestroyPopup could not
        // reach it; it is removed here.
        if (object != nullptr) engine.Destroy(object);
        engine::LogWarning("유효하지 않는 팝업 타입입니다. 팝업이 생성되지 않습니다.");
        return nullptr;
    }
    if (darkBg && !darkBg->ActiveSelf()) darkBg->SetActive(true);
    popup->trackNumber = track;
    popup->canRewind = canRewind;
    PruneClosed();
    // Only the top is compared: with tracks 1 and 2 on the stack, a new popup on track 1 hides
    // nothing. Track -1 stands for no track.
    if (track != -1 && !popupStack.empty() && popupStack.back()->trackNumber == track)
        popupStack.back()->Owner().SetActive(false);
    popupStack.emplace_back(popup);
    // The callback sees the popup at full scale; the zero scale for the animation is set only
    // afterwards.
    object->SetLocalScale(engine::Vec3::One());
    engine::Ref<PopupBase> alive(popup);
    if (endCallback) endCallback(popup);
    if (!alive) return nullptr;  // the callback closed it
    object->SetLocalScale({0, 0, 0});
    // The tween is the only step here that brings the scale back from 0, so it is marked to
    // survive a kill-all; stopped at its start, the popup would stay invisible.
    engine::tween::Scale(engine.Tweens(), *object, 1.0f, kScaleInDuration)
        .SetEase(engine::Ease::OutBack)
        .SetKeepOnKillAll(true);
    return popup;
}

void PopupManager::DestroyPopup() {
    PruneClosed();
    if (popupStack.empty()) {
        engine::LogWarning("삭제할 팝업이 없습니다.");
        return;
    }
    engine::Ref<PopupBase> closing = popupStack.back();
    // Popped before any listener runs, so a listener that opens or closes popups finds a stack
    // without this one.
    popupStack.pop_back();
    const int track = closing->trackNumber;
    engine::Engine& engine = GetEngine();
    if (track != -1) {
        // Walks down the closed popup's track. With A (canRewind) under B (not) on the same track,
        // closing the popup above them destroys B, shows A and stops. A popup of another track
        // ends the walk untouched. Popups dropped here get no onDestroyed call from this method.
        while (!popupStack.empty()) {
            PopupBase* below = popupStack.back().Get();
            if (below->trackNumber != track) break;
            if (below->canRewind) {
                below->Owner().SetActive(true);
                break;
            }
            popupStack.pop_back();
            engine.Destroy(&below->Owner());
        }
    }
    if (closing && closing->onDestroyed.ListenerCount() > 0) closing->onDestroyed.Invoke();
    // Tested again because an onDestroyed listener may already have destroyed the popup.
    if (closing) engine.Destroy(&closing->Owner());
    PruneClosed();
    if (popupStack.empty() && darkBg) darkBg->SetActive(false);
}

// Toasts stay off popupStack and leave the dim alone, so DestroyPopup never closes one.
Toast* PopupManager::CreateToast() {
    CreatePanel();
    engine::Engine& engine = GetEngine();
    engine::Object* object = engine.Instantiate(TOAST_PATH, toastRoot.Get());
    if (object == nullptr) return nullptr;
    Toast* toast = object->GetComponent<Toast>();
    if (toast == nullptr) {
        engine::LogError("PopupManager: the toast template has no Toast");
        engine.Destroy(object);
        return nullptr;
    }
    // The last sibling draws on top, so a new toast covers older ones.
    object->SetAsLastSibling();
    object->SetLocalScale(engine::Vec3::One());
    if (auto* rect = object->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({0, Define::TOAST_BOTTOM_PADDING});
    return toast;
}

}  // namespace Norvu::Module::Popup
