/*
 * Drives the promoted-apps page from request to closing. Open asks the server for the first batch,
 * Show reveals the page and fills carousel, dots and list, and scrolling near the end fetches
 * further batches by last_key until that key is empty and the footer appears. Separate wait flags
 * guard the first request and the follow-ups.
 */
#include "shell/more_apps/more_app_page.h"

#include "engine/core/object.h"
#include "engine/ui/layout.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"
#include "shell/more_apps/loop_banner.h"
#include "shell/more_apps/more_app_list.h"
#include "shell/more_apps/promotion.h"

namespace MoreApp {

using Norvu::Module::Server::MoreAppResponse;
using Norvu::Module::Server::ServerManager;

void MoreAppPage::Open() {
    if (_waitInitResponse)
        return;
    _waitInitResponse = true;
    // The footer marks the end of the list and also blocks paging in OnRootScrollValueChanged, so
    // it is hidden before a new list starts.
    if (auto* end = footer.Get())
        end->SetActive(false);
    engine::Ref<MoreAppPage> self(this);
    ServerManager::Instance().MoreAppRequest(REQUEST_APP_COUNT,
                                             [self](std::shared_ptr<MoreAppResponse> response) {
                                                 auto* page = self.Get();
                                                 if (page == nullptr)
                                                     return;
                                                 // A null response is passed on too: Show still opens
                                                 // the page, with the banners off.
                                                 page->Show(response);
                                                 page->_waitInitResponse = false;
                                             });
}

void MoreAppPage::Show(const std::shared_ptr<MoreAppResponse>& response) {
    Owner().SetActive(true);
    LogShow(kList);
    if (response == nullptr || !response->data) {
        ShowBanners(false);
        return;
    }
    const auto& data = *response->data;
    if (data.use_banner == 1 && loopBanner) {
        ShowBanners(true);
        loopBanner->Init(data.banners);
        // Must follow the carousel's Init, which sets the count; it covers the distinct banners,
        // not the doubled copies of a two-banner set.
        if (auto* dots = dotNavigation.Get())
            dots->Init(loopBanner->ContentCount());
        LogShow(kListBanners);
    } else {
        ShowBanners(false);
    }
    if (auto* list = appList.Get()) {
        const bool any = !data.apps.empty();
        list->Owner().SetActive(any);
        if (any)
            list->Init(data.apps);
    }
}

void MoreAppPage::ShowBanners(bool on) {
    // Carousel and dots are separate rows of the page, so both are switched.
    if (auto* carousel = loopBanner.Get())
        carousel->Owner().SetActive(on);
    if (auto* dots = dotNavigation.Get())
        dots->Owner().SetActive(on);
}

void MoreAppPage::OnRootScrollValueChanged(engine::Vec2 /*position*/) {
    if (_waitMoreResponse)
        return;
    if (auto* end = footer.Get(); end != nullptr && end->ActiveSelf())
        return;
    const auto& held = ServerManager::Instance().moreAppResponse;
    if (held == nullptr || !held->data)
        return;
    auto* scroll = rootScroll.Get();
    auto* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr)
        return;

    // Measured from the top of the view to the bottom of the content, so the visible part counts:
    // content 2000 tall scrolled by 1100 leaves 900, of which 180 lie below a view 720 tall.
    const float remaining = content->Size().y - content->AnchoredPosition().y;
    if (remaining >= REQUEST_ADD_MOREAPP_DISTANCE)
        return;
    if (held->data->last_key.empty()) {
        // An empty key means there is no further batch; showing the footer ends the checks until
        // Open hides it.
        if (auto* end = footer.Get())
            end->SetActive(true);
        return;
    }
    RequestNextPage(held->data->last_key);
}

void MoreAppPage::RequestNextPage(const std::string& lastKey) {
    _waitMoreResponse = true;
    engine::Ref<MoreAppPage> self(this);
    ServerManager::Instance().MoreAppRequest(
        REQUEST_APP_COUNT, lastKey, [self](std::shared_ptr<MoreAppResponse> response) {
            auto* page = self.Get();
            if (page == nullptr)
                return;
            // Cleared on failures too; the client then holds no record, so paging stops
            // until the page is opened again.
            page->_waitMoreResponse = false;
            if (response == nullptr || !response->data)
                return;
            if (auto* list = page->appList.Get())
                list->AddApps(response->data->apps);
            if (auto* scroll = page->rootScroll.Get(); scroll != nullptr && scroll->Content() != nullptr) {
                // The new entries change the content's height, which the next scroll check reads,
                // so the layout is brought up to date at once.
                engine::ForceRebuildLayout(*scroll->Content());
            }
        });
}

void MoreAppPage::OnChangeTopBannerPage(int page) {
    if (auto* dots = dotNavigation.Get())
        dots->On(page);
}

void MoreAppPage::OnButtonLogo() {
    const auto& held = ServerManager::Instance().moreAppResponse;
    // Without a held response or a site address the logo does nothing.
    if (held == nullptr || !held->data || held->data->web_site.empty())
        return;
    Norvu::Module::Native::NativeManager::NativeBridge().OpenWebAppView(held->data->web_site);
}

void MoreAppPage::OnButtonClose() {
    // The carousel and the list append on Init, so their old entries have to go before the next
    // Show.
    if (auto* carousel = loopBanner.Get())
        carousel->Clear();
    if (auto* dots = dotNavigation.Get())
        dots->Clear();
    if (auto* list = appList.Get())
        list->Clear();
    if (auto* scroll = rootScroll.Get())
        scroll->SetVerticalNormalizedPosition(1);
    _waitMoreResponse = false;
    Owner().SetActive(false);
}

// Pairs with OnDisable: the handles stored here are what RemoveListener needs, and without the
// removal each reopening would add another set of handlers.
void MoreAppPage::OnEnable() {
    engine::Ref<MoreAppPage> self(this);
    if (auto* close = closeButton.Get()) {
        closeListener_ = close->onComplete.AddListener([self] {
            if (auto* page = self.Get())
                page->OnButtonClose();
        });
    }
    if (auto* logo = norvuLogo.Get()) {
        logoListener_ = logo->OnClick().AddListener([self] {
            if (auto* page = self.Get())
                page->OnButtonLogo();
        });
    }
    if (auto* scroll = rootScroll.Get()) {
        scrollListener_ = scroll->OnValueChanged().AddListener([self](engine::Vec2 position) {
            if (auto* page = self.Get())
                page->OnRootScrollValueChanged(position);
        });
    }
    if (auto* carousel = loopBanner.Get()) {
        // onChangePage is a single slot rather than a listener list, so OnDisable clears it by
        // assigning nullptr.
        carousel->onChangePage = [self](int index) {
            if (auto* page = self.Get())
                page->OnChangeTopBannerPage(index);
        };
    }
}

void MoreAppPage::OnDisable() {
    if (auto* close = closeButton.Get())
        close->onComplete.RemoveListener(closeListener_);
    if (auto* logo = norvuLogo.Get())
        logo->OnClick().RemoveListener(logoListener_);
    if (auto* scroll = rootScroll.Get())
        scroll->OnValueChanged().RemoveListener(scrollListener_);
    if (auto* carousel = loopBanner.Get())
        carousel->onChangePage = nullptr;
}

}  // namespace MoreApp
