#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"

namespace Norvu::Module::Popup {

/// A short message strip: fully visible for showDuration, then fades out over 1 s and removes
/// itself. Outside the popup stack: no dim, no touch blocking, no tracks. Get one from
/// PopupManager::CreateToast, Build it once, then Show.
class Toast : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// The picture on the toast's own object.
    engine::Ref<engine::UiImage> background;
    /// The first text among its children.
    engine::Ref<engine::UiText> msgText;
    float showDuration = 2.0f;
    /// Kept for the chained setting only; the fade always takes 1 s.
    float fadeOutDuration = 0.3f;
    bool isInit = false;

    /// Checks the parts and marks the toast built (logs when parts are missing or already built).
    void Build();
    /// Sets the text and starts the timed fade; `endCallback` runs right before the toast goes.
    void Show(const std::string& message, Callback endCallback = {});
    /// Show with showDuration set to `duration` first.
    void Show(const std::string& message, float duration, Callback endCallback = {});
    /// Waits `duration`, fades background and text to transparent over 1 s, runs `action` and
    /// destroys the toast. The sequence survives the scene loader's kill-all.
    void FadeOut(float duration, Callback action = {});

    Toast& SetBackgroundColor(engine::Color color);
    Toast& SetTextColor(engine::Color color);
    Toast& SetFontSize(int size);
    Toast& SetDuration(float duration);
    Toast& SetFadeOutDuration(float duration);

protected:
    /// Finds the parts and applies the module's toast defaults.
    void OnCreate() override;
};

}  // namespace Norvu::Module::Popup
