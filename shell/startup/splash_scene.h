#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/localize/bundle_request_error.h"
#include "shell/startup/check_internet_connect.h"

namespace Norvu::Module::CommonScene {

/// One colour of the progress bar, channels 0 to 255.
struct ColorData {
    int32_t r = 255;
    int32_t g = 255;
    int32_t b = 255;
    int32_t a = 255;
    engine::Color ToColor() const;
};

/// The progress bar's colours (the text resource "CommonScene/loadingbar_data").
struct LoadingBarData {
    ColorData background;
    ColorData bar;
    /// None (logged) when the text is not such a JSON object; missing keys keep the defaults.
    static std::optional<LoadingBarData> Parse(std::string_view json);
};

/// The splash: shows its picture for at least two seconds while, in one chain, the internet
/// probe, the init request, the language pack behind the progress bar, the maintenance window,
/// the forced update, the local notifications and consent run. The second of the two paths to
/// finish leaves for nextScene; every failure stops at a popup whose one button quits.
class SplashScene final : public engine::Component {
public:
    static constexpr std::string_view kLoadingBarDataPath = "CommonScene/loadingbar_data";
    static constexpr std::string_view kSplashPicturePath = "CommonScene/splash";
    static constexpr std::string_view kStringDataName = "lumeko_text";
    static constexpr float kMinimumShowSeconds = 2;
    /// How long the host's advertising-consent form may keep the chain waiting (unscaled).
    static inline float CONSENT_FORM_WAIT_LIMIT_SECONDS = 120;

    /// Where the chain stands.
    enum class Step {
        Probing,      ///< waiting for the internet probe
        Init,         ///< waiting for the consent form to close and the init answer
        LoadingPack,  ///< the language pack behind the progress bar
        Ready,        ///< every check passed; waiting for the two seconds
        Stopped,      ///< an error, maintenance or update popup: its button quits
        Consent,      ///< the consent popup waits for its button
        Left,         ///< nextScene was asked for
    };

    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::Slider> loadingBar;
    engine::Ref<engine::UiImage> loadingbarBack;
    engine::Ref<engine::UiImage> loadingbarFront;
    std::string nextScene;

    /// Leaves when both paths have finished; otherwise does nothing.
    void LoadNextScene();
    /// Ends the app.
    void Quit();

    /// The probe on the same object reported a connection: starts the init routine.
    void OnInternetConnectOk();

    Step CurrentStep() const { return step_; }
    bool IsStart() const { return _isStart; }
    bool IsBundleLoading() const { return _isBundleLoading; }
    /// The popup this scene opened last, if any.
    const std::optional<StartupPopup>& OpenedPopup() const { return popup_; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<SplashScene>(*this);
    }

protected:
    void OnCreate() override;

private:
    engine::Routine WaitMinimum();
    engine::Routine InitRoutine();
    void OnInitFinished(bool success);
    void OnBundleProgress(float progress);
    void OnBundleResult(bool success, const std::shared_ptr<Localize::bundleRequestError>& error);
    void ScheduleLocalPushes();
    void OpenConsentPopup();
    void OnConsentConfirm();
    void Stop(StartupPopupKind kind, std::string title, std::string button, std::function<void()> onButton);
    void ApplyLoadingBarColours();
    void ShowSplashPicture();

    bool _isStart = false;
    bool _isBundleLoading = false;
    bool initAnswered_ = false;
    bool consentConfirmed_ = false;
    Step step_ = Step::Probing;
    std::optional<StartupPopup> popup_;
};

}  // namespace Norvu::Module::CommonScene
