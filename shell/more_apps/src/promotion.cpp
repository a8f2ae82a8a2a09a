/*
 * Reports views and clicks of promotions to the server and opens a promoted app's page. Carousel,
 * list and side column share OpenPromotedApp and pass their own analytics entry and Placement,
 * which tell the sources apart.
 */
#include "shell/more_apps/promotion.h"

#include "shell/more_apps/store_links.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/analytics/analytics_manager.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"
#include "services/server/server_manager.h"

namespace MoreApp {

using Norvu::Module::Server::ServerManager;

bool IsOwnApp(std::string_view packageName) {
    const auto* app = engine::Engine::Current().FindService<engine::Application>();
    // Without an Application service no package counts as the running app.
    return app != nullptr && packageName == app->Identifier();
}

void LogShow(Placement placement, std::string package) {
    ServerManager::Instance().LogShowRequest(placement.home, placement.list, placement.banner,
                                             placement.popup, std::move(package), nullptr);
}

void LogClick(Placement placement, std::string package) {
    ServerManager::Instance().LogClickRequest(placement.home, placement.list, placement.banner,
                                              placement.popup, std::move(package), nullptr);
}

void OpenPromotedApp(const std::string& package, std::string_view analyticsEntry, Placement placement) {
    // The order matters: a page that fails to open adds neither an analytics entry nor a click.
    if (!ShowMoreAppPage(package))
        return;
    Norvu::Module::Analytics::AnalyticsManager::Instance().GameEntry(analyticsEntry);
    LogClick(placement, package);
}

}  // namespace MoreApp
