/*
 * Guards the step from service data to the platform. The store page functions check a package name
 * first and pass a copy to the native bridge only when it holds. The link functions look up the
 * Application service on each call and fail without it, leaving the URL checks to that service.
 * Nothing is kept between calls.
 */
#include "shell/more_apps/store_links.h"

#include <cctype>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "services/native/native_manager.h"
#include "services/native/native_message_bridge.h"

namespace MoreApp {
namespace {

constexpr size_t kMaxPackageNameLength = 255;

// Plain ASCII ranges keep the result independent of the locale, and bytes of multi-byte characters
// fail.
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSegment(std::string_view segment) {
    if (segment.empty() || !IsLetter(segment.front()))
        return false;
    for (char c : segment)
        if (!IsLetter(c) && !IsDigit(c) && c != '_')
            return false;
    return true;
}

bool CheckedPackage(std::string_view packageName) {
    if (IsValidPackageName(packageName))
        return true;
    // The name is the service's data: logged by length, the characters may be anything.
    engine::LogError("home: refused a package name of " + std::to_string(packageName.size()) + " characters");
    return false;
}

}  // namespace

bool IsValidPackageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPackageNameLength)
        return false;
    int segments = 0;
    while (true) {
        const size_t dot = name.find('.');
        // Without a dot, substr takes the whole rest. "com.foo" yields "com", then "foo"; a
        // trailing or doubled dot yields an empty segment, which is refused.
        if (!IsSegment(name.substr(0, dot)))
            return false;
        ++segments;
        if (dot == std::string_view::npos)
            break;
        name.remove_prefix(dot + 1);
    }
    // A lone segment such as "app" passes the loop but is still refused here.
    return segments >= 2;
}

bool ShowStorePage(std::string_view packageName) {
    if (!CheckedPackage(packageName))
        return false;
    Norvu::Module::Native::NativeManager::NativeBridge().ShowAppPage(std::string(packageName));
    return true;
}

bool ShowMoreAppPage(std::string_view packageName) {
    if (!CheckedPackage(packageName))
        return false;
    Norvu::Module::Native::NativeManager::NativeBridge().MoreApp(std::string(packageName));
    return true;
}

bool IsWebLink(std::string_view url) {
    auto* app =
        engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<engine::Application>() : nullptr;
    if (app == nullptr || !app->IsOpenableUrl(url))
        return false;
    std::string scheme(url.substr(0, url.find(':')));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}

bool OpenServiceLink(std::string_view url) {
    auto* app =
        engine::Engine::HasCurrent() ? engine::Engine::Current().FindService<engine::Application>() : nullptr;
    if (app == nullptr) {
        engine::LogError("home: no application service to open a link");
        return false;
    }
    return app->OpenUrl(url);
}

}  // namespace MoreApp
