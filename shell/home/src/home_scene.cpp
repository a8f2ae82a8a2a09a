/*
 * Runs the home screen: OnStart fills the pictures and the promotion column, OnEnable and
 * OnDisable wire and unwire the buttons, and the handlers open popups or load the next scene.
 * CleanHomeScene builds on this with sound, a fade and a pause before leaving. Callbacks that may
 * outlive the scene hold a Ref and test it, so a late answer to a destroyed scene does nothing.
 * Server data is read from the shared ServerManager record, which may still be empty at start.
 */
#include "shell/home/home_scene.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/render/picture_sprite.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/localize/localize_resource_manager.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/data_mng.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"
#include "shell/more_apps/promotion.h"
#include "shell/more_apps/side_ads.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/setting.h"

namespace Norvu::Module::CommonScene {

using Server::ServerManager;

namespace {

std::string PackText(std::string_view key) {
    return Localize::LocalizeResourceManager::Instance().GetStringByKey(key);
}

Native::INativeMessageBridge& Bridge() {
    return Native::NativeManager::NativeBridge();
}

}  // namespace

// Wall-clock time, so the value can jump forwards or backwards when the device clock is changed.
int64_t HomeScene::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

engine::PreferenceStore* HomeScene::Store() const {
    return GetEngine().FindService<engine::PreferenceStore>();
}

void HomeScene::OnStart() {
    engine::Engine& engine = GetEngine();
    if (auto* background = bg.Get())
        background->SetSprite(engine::PictureSprite(engine, kBackgroundPath));
    if (auto* play = playImage.Get())
        play->SetSprite(engine::PictureSprite(engine, kPlayButtonPath, {360, 200}));
    if (auto* skeleton = bgSkeleton.Get()) {
        skeleton->SetDataPath(kBackgroundSkeletonPath);
        skeleton->SetAnimation(0, "animation", true);
    }

    // True allows one server request if the init record has not arrived yet.
    InitSideAds(true);
    InitNotice();
    MoreApp::LogShow(MoreApp::kHome);

    if (auto* play = playButton.Get()) {
        engine::Object& button = play->Owner();
        // Swings the button between its starting scale and 0.9 for as long as the tween lives. The
        // instance id and target tie the tween to this button.
        engine::tween::Scale(engine.Tweens(), button, 0.9f, BUTTON_LOOP_INTERVAL)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId(button.InstanceId())
            .SetTarget(&button);
    }
}

void HomeScene::OnEnable() {
    // The listeners hold a Ref instead of a bare this pointer, which would dangle if a click event
    // outlived the scene object.
    engine::Ref<HomeScene> self(this);
    if (auto* play = playButton.Get()) {
        play->OnClick().AddListener([self] {
            if (auto* home = self.Get())
                home->OnButtonPlay();
        });
    }
    if (auto* setting = settingButton.Get()) {
        setting->OnClick().AddListener([self] {
            if (auto* home = self.Get())
                home->OnButtonSetting();
        });
    }
    if (auto* back = backButton.Get()) {
        back->onComplete.AddListener([self] {
            if (auto* home = self.Get())
                home->OnButtonBack();
        });
    }
}

// Undoes OnEnable; without it, each disable and enable would add another listener and one tap
// would run its handler several times. It clears the whole list, including listeners added by
// other code.
void HomeScene::OnDisable() {
    if (auto* play = playButton.Get())
        play->OnClick().RemoveAllListeners();
    if (auto* setting = settingButton.Get())
        setting->OnClick().RemoveAllListeners();
    if (auto* back = backButton.Get())
        back->onComplete.RemoveAllListeners();
}

// Fills the column from the init record, or hides it and asks the server once. The answer calls
// this again with canRetry false, so a second miss ends with the column hidden and no further
// request.
void HomeScene::InitSideAds(bool canRetry) {
    auto* column = sideAds.Get();
    if (column == nullptr)
        return;
    ServerManager& server = ServerManager::Instance();
    const auto& record = server.initResponse;
    if (record != nullptr && record->data) {
        const auto& data = *record->data;
        if (!data.init || !data.init->use_mores)
            return;
        const Server::UseMores& switches = *data.init->use_mores;
        // One switch other than 0 is enough to fill the column; which parts appear is left to
        // column->Init.
        if (switches.youtube != 0 || switches.home_apps != 0 || switches.more_apps != 0) {
            column->Init(switches, data.youtube, data.apps);
        } else {
            engine::Log(engine::LogLevel::Info, "home: every promotion of the column is switched off");
            column->Owner().SetActive(false);
        }
        return;
    }
    // Hidden while the answer is awaited. Nothing in this method switches the column on again, so
    // that is up to column->Init.
    column->Owner().SetActive(false);
    if (!canRetry)
        return;
    // Request logging belongs to debug builds; a retry does not switch it on in release ones.
    if (auto* app = GetEngine().FindService<engine::Application>(); app != nullptr && app->IsDebugBuild()) {
        server.ShowLog = true;
    }
    engine::Ref<HomeScene> self(this);
    // The response argument is ignored: the second pass reads server.initResponse, which therefore
    // has to be set before this callback runs.
    server.InitRequest([self](std::shared_ptr<Server::InitResponse>) {
        if (auto* home = self.Get())
            home->InitSideAds(false);
    });
}

void HomeScene::OnButtonPlay() {
    // Play is taken once: a second tap would load the next scene twice.
    if (_isMovingToNextScene)
        return;
    Analytics::AnalyticsManager::Instance().GameEntry("home_start");
    // Set before LoadScene and not cleared here, so the analytics entry and the load happen once
    // per scene object.
    _isMovingToNextScene = true;
    GetEngine().LoadScene(nextSceneName);
}

void HomeScene::OnButtonSetting() {
    // Once play is taken the title screen is on its way out: a popup now would sit over the next scene.
    if (PlayPressed())
        return;
    Popup::PopupExtension& popups = Popup::PopupManager::Instance().Extension();
    engine::Ref<HomeScene> self(this);
    // The callbacks run on later taps, so they look up the scene, the server record and the bridge
    // at that moment instead of keeping what was there when the popup opened.
    Popup::PopupBase* popup = popups.CreateSettingOrNull(
        PackText("review"), PackText("privacypolicy"), "GDPR",
        [self](Popup::PopupBase*) {
            if (auto* home = self.Get())
                home->ShowReviewStarPopup([] { Popup::PopupManager::Instance().DestroyPopup(); });
        },
        [](Popup::PopupBase*) {
            // Read at the tap, so an init answer that came in after the popup opened still
            // supplies the address; without a record the tap does nothing.
            const auto& record = ServerManager::Instance().initResponse;
            if (record != nullptr && record->data)
                Bridge().OpenWebView(record->data->privacy_url);
        },
        [](Popup::PopupBase*) { Bridge().GdprSetting(); }, 0, true);
    _settingPopup = popup;
    // A null popup also makes the cast null, so a refused creation skips the GDPR button step.
    if (auto* setting = dynamic_cast<Popup::Setting*>(popup))
        setting->GdprSettingButtonSetActive(Bridge().IsGdprSettingRequired());
}

void HomeScene::OnButtonBack() {
    if (PlayPressed())
        return;
    engine::Ref<HomeScene> self(this);
    Popup::PopupManager::Instance().Extension().CreateAppExitOrNull(
        PackText("exit_app"), PackText("confirm"),
        [self](Popup::PopupBase*) {
            if (auto* home = self.Get())
                home->Quit();
        },
        -1, false);
}

void HomeScene::Quit() {
    // Without an Application service the engine itself is asked to quit, so confirming the exit
    // popup works either way.
    if (auto* app = GetEngine().FindService<engine::Application>()) {
        app->Quit();
    } else {
        GetEngine().RequestQuit();
    }
}

void CleanHomeScene::OnStart() {
    // The base start has to be called explicitly, or the pictures, the promotion column and the
    // play button's tween would be missing.
    HomeScene::OnStart();
    Sound::SoundManager& sound = Sound::SoundManager::Instance();
    sound.LoadAndInitSoundSourceData("sound/ScriptableObject/cleanup");
    sound.GetExtension().Play("bgm_contents");
    sound.GetExtension().Play("narr_title");
    ScreenEffect::ScreenEffectManager& effects = ScreenEffect::ScreenEffectManager::Instance();
    // Touch is switched off from the fade's callback, not at this point. The callback captures
    // nothing and goes through Instance, so it stays valid if this scene is gone by then.
    effects.GetFade().Change(0, 1, engine::Ease::Linear,
                             [] { ScreenEffect::ScreenEffectManager::Instance().SetTouchable(false); });
    DataMNG::STAGE_FROM = -2;
}

void CleanHomeScene::OnButtonPlay() {
    // Taken once: a second tap during the pause before leaving is ignored.
    if (PlayPressed())
        return;
    // Noted before the pause starts, so the setting and back buttons, which test PlayPressed, are
    // refused during it as well.
    NotePlayPressed();
    engine::Ref<CleanHomeScene> self(this);
    engine::tween::DelayedCall(GetEngine().Tweens(), kPlayDelaySeconds, [self] {
        // The qualified name is needed: a plain OnButtonPlay would re-enter this override, find
        // play already pressed and return without loading. The base method tests
        // _isMovingToNextScene instead, which must still be false here.
        if (auto* home = self.Get())
            home->HomeScene::OnButtonPlay();
    }).SetUpdate(true);
}

void CleanHomeScene::GameStart() {
    Sound::SoundManager::Instance().GetExtension().Play("eff_play");
}

void CleanHomeScene::PlayUISound() {
    Sound::SoundManager::Instance().GetExtension().Play("eff_ui");
}

}  // namespace Norvu::Module::CommonScene
