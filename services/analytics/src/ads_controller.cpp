#include "services/analytics/ads_controller.h"

#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"

namespace Norvu::Module::Analytics {

void AdsController::HideBannerAds() {
    using Server::ServerManager;
    // Exist first: asking for Instance would make a service client just to find nothing.
    if (!ServerManager::Exist()) return;
    const auto& init = ServerManager::Instance().initResponse;
    if (!init || !init->data || !init->data->init || !init->data->init->use_admob) return;
    if (init->data->init->use_admob->banner != 1) return;
    Native::NativeManager::NativeBridge().BannerAd("off");
}

}  // namespace Norvu::Module::Analytics
