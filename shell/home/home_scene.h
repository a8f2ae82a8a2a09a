#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "framework/core/custom_ui_button.h"
#include "shell/home/home_popup_rules.h"

namespace engine {
class PreferenceStore;
}

namespace MoreApp {
class SideAds;
}

namespace Norvu::Module::Popup {
class PopupBase;
}

namespace Norvu::Module::CommonScene {

/// The title screen "3.Home": animated background, pulsing play button, settings, back with an
/// exit question, the promotion column, and the start-up popups (notice, affiliate events,
/// cross-promotion, review prompt) one after another.
class HomeScene : public engine::Component, public HomePopupKeys {
public:
    static constexpr const char* kSceneName = "3.Home";
    static constexpr const char* kBackgroundPath = "CommonScene/home_back";
    static constexpr const char* kPlayButtonPath = "CommonScene/button_start";
    static constexpr const char* kBackgroundSkeletonPath = "CommonScene/home_back_SkeletonData";
    /// Seconds of one way of the play button's pulse.
    static constexpr float BUTTON_LOOP_INTERVAL = 1.6f;
    /// Bound of one start-up popup's picture download, in seconds: one attempt, and past it the
    /// popup goes on without its picture, so the chain never holds the title screen for long.
    static inline double POPUP_PICTURE_TIMEOUT_SECONDS = 3;

    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<engine::SkeletonAnimation> bgSkeleton;
    engine::Ref<engine::UiImage> playImage;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<Core::CustomUIButton> backButton;
    engine::Ref<MoreApp::SideAds> sideAds;
    /// Up while the start-up popups run; it covers every button but play.
    engine::Ref<engine::Object> hiddenBlock;
    std::string nextSceneName = "intro";

    virtual void OnButtonPlay();
    void OnButtonSetting();
    void OnButtonBack();
    /// Fills the promotion column from the init record, or hides it; without a record it asks
    /// the service once more when `canRetry`.
    void InitSideAds(bool canRetry);
    void Quit();

    // The start-up popups, each started by the one before it.
    void InitNotice();
    void InitAffiliate();
    void InitFrontAd();
    void InitReviewInduce();
    /// Stars, then a written review or the store; `onSend` runs after a written review's answer.
    void ShowReviewStarPopup(std::function<void()> onSend = {});

    bool IsMovingToNextScene() const { return _isMovingToNextScene; }
    /// Play was pressed (the scene may still pause before it leaves): the start-up popups open
    /// nothing more from then on.
    bool PlayPressed() const { return _isMovingToNextScene || playPressed_; }
    /// Lets a new process (or a test standing for one) be prompted for a review again.
    static void ResetReviewCheck() { _sReviewChecked = false; }

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<HomeScene>(*this);
    }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The device clock.
    static int64_t NowMs();
    /// For a subclass that leaves a moment after the press.
    void NotePlayPressed() { playPressed_ = true; }

private:
    engine::PreferenceStore* Store() const;
    void ShowAffiliate(std::vector<Server::AffiliateEvent> events, size_t next);
    void ShowNorvuAppPopup(const Server::Popup& entry);
    void OnReviewStar(int index, std::function<void()> onSend);
    /// Stores review_sent and review_time on an answer; needs no home screen.
    static void OnReviewAnswer(bool answered, std::function<void()> onSend);

    bool _isMovingToNextScene = false;
    bool playPressed_ = false;
    engine::Ref<Popup::PopupBase> _settingPopup;
    static inline bool _sReviewChecked = false;
};

/// This game's home screen: the sound table, title music and narration, the fade-in, and a
/// short pause before play leaves.
class CleanHomeScene : public HomeScene {
public:
    static constexpr float kPlayDelaySeconds = 0.2f;

    void OnButtonPlay() override;
    /// Bound to button sounds in the scene.
    void GameStart();
    void PlayUISound();

    std::unique_ptr<engine::Component> CloneFor(engine::Object&) const override {
        return std::make_unique<CleanHomeScene>(*this);
    }

protected:
    void OnStart() override;
};

}  // namespace Norvu::Module::CommonScene
