#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"

namespace engine {
class Engine;
}

namespace Norvu::Module::Popup {

/// The popup module's demonstration scene for developers: three rows of test buttons open every
/// popup kind directly, through the factory and in a track chain, and log each callback.
class SampleScene : public engine::Component {
public:
    static constexpr const char* kSceneName = "PopupSampleScene";

    /// Hide the test buttons while any popup (hidden ones too) is on the stack.
    bool isAutoHideTestButton = true;
    engine::Ref<engine::Object> testUICanvas;
    engine::Sprite adsTestSpr;
    /// The picture of the affiliate entry that ends the factory row.
    engine::Sprite affiliateTestSpr;
    std::vector<engine::Ref<engine::Button>> simpleTestButtons;
    std::vector<engine::Ref<engine::Button>> extensionTestButtons;
    std::vector<engine::Ref<engine::Button>> trackTestButtons;

    /// Row 1: each kind by PopupManager::CreatePopup, untracked, with no texts; then DestroyPopup.
    void EndrollDefaultFuntionEvents();
    /// Row 2: each factory, untracked; the affiliate popup, which no other row opens, comes last.
    void EndrollExtensionFunctionEvents();
    /// Row 3: the settings popup on track 0, leading to the review popups and a message popup.
    void EndrollTrackFunctioEvents();
    /// A toast with one of three sample sentences.
    void OnClickToast();

    const std::vector<std::function<void()>>& SimpleActions() const { return simpleActions_; }
    const std::vector<std::function<void()>>& ExtensionActions() const { return extensionActions_; }
    const std::vector<std::function<void()>>& TrackActions() const { return trackActions_; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    std::vector<std::function<void()>> simpleActions_;
    std::vector<std::function<void()>> extensionActions_;
    std::vector<std::function<void()>> trackActions_;
};

/// Registers the scene "PopupSampleScene" (the popup templates must be registered too).
void RegisterPopupSampleScene(engine::Engine& engine);

}  // namespace Norvu::Module::Popup
