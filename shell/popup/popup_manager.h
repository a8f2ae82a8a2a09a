#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "framework/core/singleton.h"
#include "shell/popup/define.h"
#include "shell/popup/popup_base.h"

namespace Norvu::Module::Popup {

class PopupExtension;
class Toast;

/// The popup stack on a persistent canvas: dim (child 0), popup root (child 1), toast root
/// (child 2). Popups carry a track: one opened on the track of the top popup hides it; closing
/// it brings a rewindable popup of that track back or discards the hidden ones.
class PopupManager final : public Core::PersistentSingleton<PopupManager> {
public:
    static constexpr std::string_view kObjectName = "PopupManager";
    static constexpr std::string_view POPUP_CANVAS_PATH = "PopupResources/Prefabs/PopupCanvas";
    static constexpr std::string_view TOAST_PATH = "PopupResources/Prefabs/Toast";
    /// Template path of each kind, indexed by EType.
    static constexpr std::array<std::string_view, static_cast<size_t>(EType::Length)> POPUP_PATHS = {
        "PopupResources/Prefabs/SimpleOneButton", "PopupResources/Prefabs/Exception",
        "PopupResources/Prefabs/Advertisement",   "PopupResources/Prefabs/Affiliate",
        "PopupResources/Prefabs/ReviewStar",      "PopupResources/Prefabs/ReviewInput",
        "PopupResources/Prefabs/Kidslock",        "PopupResources/Prefabs/Setting",
        "PopupResources/Prefabs/Home",            "PopupResources/Prefabs/Image4Button",
        "PopupResources/Prefabs/PrivacyPolicy",
    };
    /// Sorting order of the popup canvas: above the game's screens, below the screen effects.
    static constexpr int kCanvasSortingOrder = 20000;

    PopupManager();
    ~PopupManager() override;

    /// The popup factory, made on first use and kept.
    PopupExtension& Extension();
    /// Popups on the stack, hidden ones included.
    int ActiveCount() const { return static_cast<int>(popupStack.size()); }

    /// Opens a popup of `type` over the others with a 0.25 s scale-in; null (logged, nothing
    /// changed) for a kind outside 0..10 or a kind without a template. `endCallback` runs with the
    /// popup before the scale-in starts.
    PopupBase* CreatePopup(EType type, PopupCallback endCallback = {}, int track = -1, bool canRewind = false);
    /// Closes the top popup (whichever popup asked) and unwinds its track; logs on an empty stack.
    void DestroyPopup();
    /// A new toast under the toast root, drawn over older toasts, 48.5 above the bottom edge.
    Toast* CreateToast();

    /// Makes the canvas on first use and gives it the main camera when it has none.
    void CreatePanel();
    /// Gives the canvas the active scene's main camera.
    void SetCanvasCamera(engine::Canvas& canvas);

    /// The top popup, or null.
    PopupBase* Top() const;
    /// The stack, bottom first.
    const std::vector<engine::Ref<PopupBase>>& Stack() const { return popupStack; }
    engine::Canvas* PopupCanvas() const { return popupCanvas.Get(); }
    engine::Object* DarkBg() const { return darkBg.Get(); }
    engine::Object* PopupRoot() const { return popupRoot.Get(); }
    engine::Object* ToastRoot() const { return toastRoot.Get(); }

protected:
    void OnCreate() override;

private:
    void PruneClosed();

    engine::Ref<engine::Canvas> popupCanvas;
    engine::Ref<engine::Object> darkBg;
    engine::Ref<engine::Object> popupRoot;
    engine::Ref<engine::Object> toastRoot;
    std::vector<engine::Ref<PopupBase>> popupStack;
    std::unique_ptr<PopupExtension> extension;
};

}  // namespace Norvu::Module::Popup
