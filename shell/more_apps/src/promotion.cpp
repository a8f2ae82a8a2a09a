#include "shell/more_apps/promotion.h"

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
    return app != nullptr && packageName == app->Identifier();
}

bool IsPackageName(std::string_view packageName) {
    int parts = 0;
    bool atStart = true;
    for (const char c : packageName) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (atStart) {
            if (!letter)
                return false;
            atStart = false;
            ++parts;
        } else if (c == '.') {
            atStart = true;
        } else if (!letter && !digit && c != '_') {
            return false;
        }
    }
    return parts >= 2 && !atStart;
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
    if (!IsPackageName(package)) {
        engine::LogWarning("promoted app refused: not a package name (" + std::to_string(package.size()) +
                           " characters)");
        return;
    }
    Norvu::Module::Native::NativeManager::NativeBridge().MoreApp(package);
    Norvu::Module::Analytics::AnalyticsManager::Instance().GameEntry(analyticsEntry);
    LogClick(placement, package);
}

}  // namespace MoreApp
