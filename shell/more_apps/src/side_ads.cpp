/*
 * Fills the side column of promotions from the server's switches and data. Init can run
 * repeatedly: it shows or hides each part anew and replaces click handlers instead of adding to
 * them. App and video clicks are logged, while the first button opens MoreAppPage.
 */
#include "shell/more_apps/side_ads.h"

#include "engine/core/object.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "shell/more_apps/image_url_button.h"
#include "shell/more_apps/more_app_page.h"
#include "shell/more_apps/promotion.h"

namespace MoreApp {

using Norvu::Module::Server::App;
using Norvu::Module::Server::UseMores;
using Norvu::Module::Server::Youtube;

void SideAds::Init(const std::optional<UseMores>& useMores, const std::optional<Youtube>& youtubeData,
                   const std::vector<App>& appDatas) {
    Owner().SetActive(true);
    // No switches from the service: nothing is promoted.
    const UseMores switches = useMores.value_or(UseMores{});

    if (auto* button = moreApp.Get()) {
        const bool on = switches.more_apps == 1;
        button->Owner().SetActive(on);
        if (on) {
            button->OnClick().RemoveAllListeners();
            // A copy of the reference goes into the handler, so a click after the page is
            // destroyed does nothing.
            engine::Ref<MoreAppPage> page = moreAppPage;
            button->OnClick().AddListener([page] {
                if (auto* open = page.Get())
                    open->Open();
            });
        }
    }

    // Kept in a member because the click handler reads it at click time through OnButtonYoutube.
    _youtubeLink = youtubeData ? youtubeData->link : std::string();
    if (auto* video = youtube.Get()) {
        const bool on = switches.youtube == 1;
        video->Owner().SetActive(on);
        if (on) {
            engine::Ref<SideAds> self(this);
            video->Init(youtubeData ? youtubeData->img : std::string(), nullptr, [self] {
                if (auto* column = self.Get())
                    column->OnButtonYoutube();
            });
        }
    }

    const std::vector<App> shown = switches.home_apps == 1 ? OtherApps(appDatas) : std::vector<App>{};
    for (size_t i = 0; i < apps.size(); ++i) {
        auto* slot = apps[i].Get();
        if (slot == nullptr)
            continue;
        // Slots fill in order: two apps for three slots hide the third, and five apps leave the
        // last two out.
        const bool filled = i < shown.size();
        slot->Owner().SetActive(filled);
        if (!filled)
            continue;
        slot->Init(shown[i].img_url, nullptr,
                   [package = shown[i].package_name] { OpenPromotedApp(package, "home_ad_app", kHome); });
    }
}

void SideAds::OnButtonYoutube() {
    Norvu::Module::Native::NativeManager::NativeBridge().ShowYoutube(_youtubeLink);
    Norvu::Module::Analytics::AnalyticsManager::Instance().GameEntry("home_ad_youtube");
    // The word "youtube" takes the place of a package name, since this click leads to no app.
    LogClick(kHome, "youtube");
}

}  // namespace MoreApp
