/*
 * Runs a chain of popups in which each step starts the next: InitNotice, InitAffiliate,
 * ShowAffiliate once per due event, InitFrontAd, ShowNorvuAppPopup and finally InitReviewInduce. A
 * step reads the service's init record and the preference store to decide whether its popup is
 * due, and stores the showing so that later launches can tell. Downloads and popup callbacks
 * finish later, so they hold the scene through a Ref and check it before going on. A star rating
 * then leads either to the store or to a written review, whose answer is handled without the
 * scene.
 */
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "framework/localize/localize_resource_manager.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"
#include "shell/home/home_scene.h"
#include "shell/home/review_sender.h"
#include "shell/more_apps/promotion.h"
#include "shell/more_apps/store_links.h"
#include "shell/popup/plain_text.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/toast.h"

// The home screen's start-up popups: notice, affiliate events, cross-promotion, review prompt.
// Each step shows its popup and goes on when that popup closes, or goes on at once.

namespace Norvu::Module::CommonScene {

using Popup::PopupBase;
using Popup::PopupManager;
using Server::ServerManager;

namespace {

std::string PackText(std::string_view key) {
    return Localize::LocalizeResourceManager::Instance().GetStringByKey(key);
}

Popup::PopupExtension& Popups() {
    return PopupManager::Instance().Extension();
}

// Gives a pointer into the shared init record, or nullptr when there is no answer or it carries no
// data. The pointer is good only while that record lives, so the callbacks below ask again or
// carry copies.
const Server::InitData* InitData() {
    const auto& record = ServerManager::Instance().initResponse;
    return record != nullptr && record->data ? &*record->data : nullptr;
}

const Server::Init* InitRecord() {
    const Server::InitData* data = InitData();
    return data != nullptr && data->init ? &*data->init : nullptr;
}

void ShowToast(const std::string& message) {
    if (Popup::Toast* toast = PopupManager::Instance().CreateToast()) {
        toast->Build();
        toast->Show(message);
    }
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

void HomeScene::InitNotice() {
    const Server::Init* init = InitRecord();
    // The block goes up only when an answer has arrived. Without one it is switched off at once,
    // though the chain still runs and may end in the review prompt.
    if (auto* block = hiddenBlock.Get())
        block->SetActive(ServerManager::Instance().initResponse != nullptr);
    engine::PreferenceStore* store = Store();
    // Without an init record (a start that skipped the splash) nothing is due.
    if (init == nullptr || !init->notice_info || store == nullptr ||
        !IsShowNoticePopup(*store, *init->notice_info, NowMs())) {
        InitAffiliate();
        return;
    }
    // Stored before the popup is created, so a notice whose popup could not be created waits out
    // its interval too.
    MarkNoticeShown(*store, NowMs());
    engine::Ref<HomeScene> self(this);
    PopupBase* popup = Popups().CreateNotificationOrNull(Popup::PlainText(init->notice_info->text),
                                                         PackText("confirm"), [self](PopupBase*) {
                                                             // DestroyPopup names no popup, so it runs before the
                                                             // next step can open one.
                                                             PopupManager::Instance().DestroyPopup();
                                                             if (auto* home = self.Get())
                                                                 home->InitAffiliate();
                                                         });
    if (popup == nullptr) {
        InitAffiliate();
        return;
    }
    // Here the chain goes on only from the confirm callback, so closing the notice by an exit
    // button would not start the next step.
    popup->SetActiveExitButton(false);
}

void HomeScene::InitAffiliate() {
    const Server::Init* init = InitRecord();
    engine::PreferenceStore* store = Store();
    std::vector<Server::AffiliateEvent> due;
    if (init != nullptr && store != nullptr)
        due = GetShowAffiliateList(*store, init->event_info, NowMs());
    if (due.empty()) {
        InitFrontAd();
        return;
    }
    ShowAffiliate(std::move(due), 0);
}

// Walks the list by index, one popup at a time. With two events it is called with next 0, 1 and 2;
// the last call finds 2 >= 2 and moves on to the cross-promotion.
void HomeScene::ShowAffiliate(std::vector<Server::AffiliateEvent> events, size_t next) {
    if (next >= events.size()) {
        InitFrontAd();
        return;
    }
    // This has to be a copy: the vector is moved into the callback in the same call that reads
    // event.img_url, so a reference into it could dangle.
    const Server::AffiliateEvent event = events[next];
    if (engine::PreferenceStore* store = Store())
        MarkAffiliateShown(*store, event, NowMs());
    engine::Ref<HomeScene> self(this);
    ServerManager::Instance().DownloadSprite(
        event.img_url,
        [self, events = std::move(events), next, event](std::optional<engine::Sprite> sprite) {
            auto* home = self.Get();
            // Play was pressed meanwhile: nothing opens over the next scene, and the chain ends.
            if (home == nullptr || home->PlayPressed())
                return;
            ServerManager::Instance().LogEventRequest(event.event_name, "show", nullptr);
            engine::Ref<HomeScene> owner(home);
            PopupBase* popup = Popups().CreateAffiliateOrNull(
                sprite.value_or(engine::Sprite()), Popup::PlainText(event.btn_text), [event](PopupBase*) {
                    MoreApp::OpenServiceLink(event.event_link);
                    PopupManager::Instance().DestroyPopup();
                    ServerManager::Instance().LogEventRequest(event.event_name, "click", nullptr);
                });
            if (popup == nullptr) {
                home->ShowAffiliate(events, next + 1);
                return;
            }
            // Going on from the popup's destruction, not from its button, moves the chain along
            // whether or not the link was followed.
            popup->onDestroyed.AddListener([owner, events, next] {
                if (auto* scene = owner.Get())
                    scene->ShowAffiliate(events, next + 1);
            });
        },
        POPUP_PICTURE_TIMEOUT_SECONDS);
}

void HomeScene::InitFrontAd() {
    const Server::InitData* data = InitData();
    engine::PreferenceStore* store = Store();
    const std::vector<Server::Popup> valid =
        data != nullptr ? GetValidNorvuAppPopupList(data->popup) : std::vector<Server::Popup>{};
    // Comes before the choice below, so a restarted round robin already applies to this showing.
    // It also runs when the popup is switched off.
    if (store != nullptr)
        CheckPopUpResetTime(*store, valid);
    std::optional<Server::Popup> entry;
    // The order of these tests matters: *data->init is read without a check of its own, so
    // UseNorvuAppPopup has to refuse a missing answer, missing data or a missing init first.
    // GetProperPopupInfo advances the round robin and is therefore called only after both tests
    // pass.
    if (store != nullptr && UseNorvuAppPopup(ServerManager::Instance().initResponse.get()) &&
        IsTimeToShowNorvuApp(*store, *data->init)) {
        entry = GetProperPopupInfo(*store, valid);
    }
    if (!entry) {
        InitReviewInduce();
        return;
    }
    ShowNorvuAppPopup(*entry);
}

void HomeScene::ShowNorvuAppPopup(const Server::Popup& entry) {
    engine::Ref<HomeScene> self(this);
    // The callback captures entry by copy, because the reference points into a local of
    // InitFrontAd that is gone once that function returns.
    ServerManager::Instance().DownloadSprite(
        entry.img_url,
        [self, entry](std::optional<engine::Sprite> sprite) {
            auto* home = self.Get();
            // Play was pressed meanwhile: nothing opens over the next scene, and the chain ends.
            if (home == nullptr || home->PlayPressed())
                return;
            MoreApp::LogShow(MoreApp::kPopup, entry.package_name);
            PopupBase* popup = Popups().CreateAdvertisementOrNull(
                sprite.value_or(engine::Sprite()), Popup::PlainText(entry.img_text), PackText("goto_store"),
                [entry](PopupBase*) {
                    MoreApp::ShowStorePage(entry.package_name);
                    PopupManager::Instance().DestroyPopup();
                    Analytics::AnalyticsManager::Instance().GameEntry("popup_store");
                    MoreApp::LogClick(MoreApp::kPopup, entry.package_name);
                });
            if (popup == nullptr) {
                home->InitReviewInduce();
                return;
            }
            popup->onDestroyed.AddListener([self] {
                if (auto* scene = self.Get())
                    scene->InitReviewInduce();
            });
            popup->SetExitButton(
                [](PopupBase*) { Analytics::AnalyticsManager::Instance().GameEntry("popup_close"); });
        },
        POPUP_PICTURE_TIMEOUT_SECONDS);
    // Stored without waiting for the picture, so pressing play during the download still uses up
    // this reset_popup.
    if (engine::PreferenceStore* store = Store(); store != nullptr && InitRecord() != nullptr) {
        MarkNorvuAppShown(*store, *InitRecord());
    }
}

void HomeScene::InitReviewInduce() {
    // Lowered ahead of the early returns, so the buttons are freed however this last step ends.
    if (auto* block = hiddenBlock.Get())
        block->SetActive(false);
    engine::PreferenceStore* store = Store();
    if (store == nullptr || store->GetInt(REVIEW_SENT_KEY, 0) == 1)
        return;
    if (_sReviewChecked)
        return;
    // Set before the turn is taken, so coming back to the home screen in the same process does not
    // advance the counter again.
    _sReviewChecked = true;
    if (TakeReviewPromptTurn(*store))
        ShowReviewStarPopup();
}

void HomeScene::ShowReviewStarPopup(std::function<void()> onSend) {
    engine::Ref<HomeScene> self(this);
    Popups().CreateReviewStarOrNull(
        PackText("app_score"),
        [self, onSend](int index) {
            if (auto* home = self.Get())
                home->OnReviewStar(index, onSend);
        },
        0, false);
}

void HomeScene::OnReviewStar(int index, std::function<void()> onSend) {
    // The index counts from zero. Index 3 is 4 stars, which stores review_sent and opens the store
    // link without running onSend; index 2 is 3 stars and goes on to the written review.
    const int stars = index + 1;
    engine::PreferenceStore* store = Store();
    if (stars > 3) {
        if (store != nullptr)
            store->SetInt(REVIEW_SENT_KEY, 1);
        if (const Server::Init* init = InitRecord())
            MoreApp::OpenServiceLink(init->store_link);
        PopupManager::Instance().DestroyPopup();
        return;
    }
    if (store != nullptr && !ReviewIntervalPassed(*store, NowSeconds())) {
        ShowToast(PackText("review_interval"));
        PopupManager::Instance().DestroyPopup();
        return;
    }
    Popups().CreateReviewInputOrNull(
        PackText("get_view"), PackText("send"), PackText("write"),
        [stars, onSend](PopupBase* popup) {
            // Read before DestroyPopup below, since the text belongs to the popup. With an empty
            // text SendReview never calls back, so no toast appears, nothing is stored and onSend
            // does not run.
            const std::string text = popup != nullptr ? popup->inputedText : std::string();
            // The answer may come after the home screen has gone: it is handled without it.
            SendReview(stars, text, [onSend](std::shared_ptr<Server::ReviewResponse> answer) {
                OnReviewAnswer(answer != nullptr, onSend);
            });
            PopupManager::Instance().DestroyPopup();
        },
        0, false);
}

// Being static, it finds the store through the current engine, if there is one, instead of through
// a scene. A failed send leaves review_sent and review_time untouched, so the player can be asked
// again; onSend runs in both cases.
void HomeScene::OnReviewAnswer(bool answered, std::function<void()> onSend) {
    if (answered) {
        ShowToast(PackText("thank_review"));
        engine::PreferenceStore* store =
            engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<engine::PreferenceStore>()
                                         : nullptr;
        if (store != nullptr) {
            store->SetInt(REVIEW_SENT_KEY, 1);
            store->SetString(REVIEW_TIME_KEY, std::to_string(NowSeconds()));
        }
    } else {
        ShowToast(PackText("review_error"));
    }
    if (onSend)
        onSend();
}

}  // namespace Norvu::Module::CommonScene
