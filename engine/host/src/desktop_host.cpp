/*
 * Answers the plug-in's calls on a desktop from fixed settings. The constructor fills one method
 * table per native class; a call found there is first recorded, then its body opens a link, stores
 * a notification, returns a setting or posts a message. Messages go out through the poster given
 * to Attach, so an answer such as the end of the intro video arrives in a later bridge update and
 * not inside the call. Kept notifications live in one JSON file that is read, changed and replaced
 * as a whole on each save.
 */
#include "engine/host/desktop_host.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/host/native_bridge.h"
#include "engine/host/src/method_object.h"
#include "engine/platform/application.h"

namespace engine {

namespace fs = std::filesystem;
using host_detail::MethodObject;
using host_detail::SingletonClass;
using host_detail::TextArg;

namespace {

// The search resumes behind the inserted text, so a replacement that itself contains `what` is not
// expanded again. `what` must not be empty: an empty one matches at every position and the loop
// would not end.
std::string Replace(std::string text, std::string_view what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// A record's notification key: "" when it has none, nothing when "key" is not text.
std::optional<std::string> KeyOf(const nlohmann::json& record) {
    // Three outcomes on purpose: a missing key counts as the valid key "", while a number or null
    // under "key" gives no value and makes the caller refuse the record.
    const auto it = record.find("key");
    if (it == record.end()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

// The method tables capture `this`, so an instance obtained from this host must not be called
// after the host is destroyed.
DesktopHost::DesktopHost(Engine& engine, DesktopHostSettings settings, UrlOpener opener)
    : engine_(engine), settings_(std::move(settings)), opener_(std::move(opener)),
      activity_(std::make_shared<MethodObject>("activity")) {
    DefineUtil();
    DefineAdmob();
}

DesktopHost::~DesktopHost() = default;

// The pointer stays owned by `classes_`, which is filled only during construction, so it is good
// for the host's lifetime.
NativeClass* DesktopHost::FindClass(std::string_view className) {
    auto it = classes_.find(className);
    return it == classes_.end() ? nullptr : it->second.get();
}

void DesktopHost::Record(std::string_view className, std::string_view method, std::span<const NativeValue> args) {
    std::string line = std::string(className) + "." + std::string(method) + "(";
    // Text arguments appear in quotes and others bare: "a" and 5 passed to Util's m are recorded
    // as Util.m("a", 5).
    for (size_t i = 0; i < args.size(); ++i) line += (i > 0 ? ", " : "") + DescribeNativeValue(args[i]);
    calls_.push_back(line + ")");
}

void DesktopHost::Post(std::string method, std::string argument, double delay) {
    // Without a poster the message is dropped, not kept for a later Attach.
    if (poster_ != nullptr) poster_->Post(std::move(method), std::move(argument), delay);
}

bool DesktopHost::Open(const std::string& url) {
    // Recorded before the attempt, so a refused link is listed too. A given opener takes the place
    // of the Application service entirely; its false is not retried there.
    urls_.push_back(url);
    if (opener_) return opener_(url);
    if (auto* app = engine_.FindService<Application>()) return app->OpenUrl(url);
    LogWarning("host: no URL opener; not opening " + url);
    return false;
}

fs::path DesktopHost::NotificationsFile() const {
    fs::path folder = settings_.persistentFolder;
    // The configured folder wins; the service is asked at each call, so one installed after the
    // host was built is still found.
    if (folder.empty())
        if (auto* app = engine_.FindService<Application>()) folder = app->PersistentDataPath();
    return folder.empty() ? fs::path() : folder / "local_notifications.json";
}

// One record per notification key, the latest one winning, as the phone reschedules by key.
void DesktopHost::SaveLocalPush(const std::string& json) {
    // With the last argument false, a parse error yields a discarded value instead of an
    // exception.
    auto record = nlohmann::json::parse(json, nullptr, false);
    if (record.is_discarded() || !record.is_object()) {
        LogError("host: setLocalPush got no JSON object: " + json);
        return;
    }
    // Records without a key all share "", so a second keyless record replaces the first one.
    const std::optional<std::string> key = KeyOf(record);
    if (!key) {
        LogError("host: setLocalPush got a key that is not text: " + json);
        return;
    }
    const fs::path file = NotificationsFile();
    if (file.empty()) {
        LogWarning("host: no persistent folder; the local notification is not kept");
        return;
    }
    // A missing file, or one whose content is not a JSON array, counts as an empty list, and the
    // save below then starts it afresh.
    nlohmann::json all = nlohmann::json::array();
    if (std::ifstream in(file); in) {
        auto read = nlohmann::json::parse(in, nullptr, false);
        if (read.is_array()) all = std::move(read);
    }
    // Entries of the kept file are as found on disk: one without a text key is never replaced.
    bool replaced = false;
    for (auto& existing : all)
        if (existing.is_object() && KeyOf(existing) == key) {
            existing = record;
            replaced = true;
        }
    if (!replaced) all.push_back(record);

    std::error_code ec;
    // The result is not checked here: if the folder cannot be made, opening the file inside it
    // fails and that is logged below.
    fs::create_directories(file.parent_path(), ec);
    // The list is written to a neighbouring ".part" file and renamed over the real one, so an
    // error noticed while writing returns with the old file untouched.
    fs::path temp = file;
    temp += ".part";
    {
        // The enclosing block closes the stream, which flushes it, before the rename moves the
        // file.
        std::ofstream out(temp, std::ios::trunc);
        out << all.dump(2) << "\n";
        if (!out) {
            LogError("host: cannot write " + temp.string());
            return;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) LogError("host: cannot write " + file.string());
}

void DesktopHost::DefineUtil() {
    auto util = std::make_shared<MethodObject>(std::string(kNativeUtilClass));
    const std::string name = "Util";
    auto define = [this, util, name](std::string method, std::function<NativeValue(std::span<const NativeValue>)> body) {
        // The stored closure leaves out `util`: the object owns its closures, and one holding the
        // object back would keep it alive forever. Recording comes before the body, so Calls()
        // lists a call ahead of whatever the body triggers.
        util->Define(method, [this, name, method, body = std::move(body)](std::span<const NativeValue> args) {
            Record(name, method, args);
            return body(args);
        });
    };
    define("init", [](auto) { return NativeValue{}; });
    define("moreApp", [this](auto args) {
        Open(Replace(settings_.storePageFormat, "{id}", TextArg(args, 0)));
        return NativeValue{};
    });
    define("showAppPage", [this](auto args) {
        // The default applies only when no argument is passed. A first argument that is not text
        // gives an empty identifier, not the default.
        const std::string id = args.empty() ? settings_.appIdentifier : TextArg(args, 0);
        Open(Replace(settings_.storePageFormat, "{id}", id));
        return NativeValue{};
    });
    define("showCompanyPage", [this](auto) {
        Open(settings_.companyPageUrl);
        return NativeValue{};
    });
    // The three viewers differ only in the name that is recorded; each opens its first argument as
    // a link.
    for (const char* viewer : {"openWebView", "openWebAppView", "showYoutube"})
        define(viewer, [this](auto args) {
            Open(TextArg(args, 0));
            return NativeValue{};
        });
    define("setLocalPush", [this](auto args) {
        SaveLocalPush(TextArg(args, 0));
        return NativeValue{};
    });
    // The cast selects the int32_t alternative, the type a caller has to name in CallAs to get the
    // number instead of its fallback.
    define("getVersion", [this](auto) { return NativeValue{static_cast<int32_t>(settings_.versionCode)}; });
    define("showIntroVideo", [this](auto) {
        Post("OnIntroVideoFinished", "", settings_.introVideoSeconds);
        return NativeValue{};
    });
    define("getContury", [this](auto) { return NativeValue{settings_.country}; });
    define("isWifiConnected", [this](auto) { return NativeValue{settings_.wifiConnected}; });
    define("openSetting", [](auto) { return NativeValue{}; });
    classes_.emplace(std::string(kNativeUtilClass), std::make_unique<SingletonClass>(util));
}

void DesktopHost::DefineAdmob() {
    auto admob = std::make_shared<MethodObject>(std::string(kNativeAdmobManagerClass));
    const std::string name = "AdmobManager";
    auto define = [this, admob, name](std::string method, std::function<NativeValue(std::span<const NativeValue>)> body) {
        admob->Define(method, [this, name, method, body = std::move(body)](std::span<const NativeValue> args) {
            Record(name, method, args);
            return body(args);
        });
    };
    // Both messages are queued at once and only their delays differ. With consentSeconds at 1 the
    // form message is due at the next update and "OnInitAdmob" a second of bridge time later; with
    // 0 both arrive in one update, still form first.
    define("init", [this](auto) {
        if (settings_.consentRequired) {
            Post("ShowConsentForm", "", 0);
            Post("OnInitAdmob", "", settings_.consentSeconds);
        } else {
            Post("OnInitAdmob", "", 0);
        }
        return NativeValue{};
    });
    define("addBanner", [this](auto) {
        // The height travels as decimal text, since messages carry only a string: 150 is sent as
        // "150".
        if (settings_.bannerFails)
            Post("OnFailedAddBanner", "no ad to show", 0);
        else
            Post("OnSuccessAddBanner", std::to_string(settings_.bannerPixelHeight), 0);
        return NativeValue{};
    });
    define("showBannerView", [this](auto) {
        // With failing banners this call is recorded but posts nothing; the failure is reported by
        // "addBanner" alone.
        if (!settings_.bannerFails) Post("OnAdBannerOpen", std::to_string(settings_.bannerPixelHeight), 0);
        return NativeValue{};
    });
    define("hideBannerView", [](auto) { return NativeValue{}; });
    define("loadInterstitial", [](auto) { return NativeValue{}; });
    define("showInterstitial", [this](auto args) {
        // Open and close carry the same first argument, so the receiver can match the pair.
        Post("OpenInterstitial", TextArg(args, 0), 0);
        Post("ClosedInterstitial", TextArg(args, 0), settings_.interstitialSeconds);
        return NativeValue{};
    });
    define("gdprSetting", [](auto) { return NativeValue{}; });
    define("isGdprSettingRequired", [this](auto) { return NativeValue{settings_.gdprSettingRequired}; });
    classes_.emplace(std::string(kNativeAdmobManagerClass), std::make_unique<SingletonClass>(admob));
}

}  // namespace engine
