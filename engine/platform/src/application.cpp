/*
 * Holds the app's start-up settings and its contact with the desktop: data folders, quitting and
 * opening links. Settings arrive as key=value pairs from arguments or a file, and both routes end
 * in ApplicationSettings::Apply, so a later source overrides an earlier one. Application then
 * takes the finished settings and fills in the paths left empty. OpenUrl checks a link with
 * IsOpenableUrl before it hands it to launcher_, which starts a child process whose id is kept
 * until ReapChildren collects it.
 */
#include "engine/platform/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

std::string Trim(std::string_view text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return std::string(text.substr(begin, end - begin));
}

std::optional<bool> ParseBool(const std::string& text) {
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    return std::nullopt;
}

std::filesystem::path DefaultPersistentPath(const std::string& identifier) {
    // An environment variable that is set but empty counts as unset, so the search goes on to HOME
    // and at last to the temporary folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / identifier;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share" / identifier;
    return std::filesystem::temp_directory_path() / identifier;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool ApplicationSettings::DebugBuildDefault() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Keys are trimmed, lowered and have '-' turned into '_', so " Version-Code " matches
// "version_code"; values are trimmed but keep their case here. A refused value leaves the setting
// as it was. False means either a refusal or a key that was kept in `extra`.
bool ApplicationSettings::Apply(std::string_view rawKey, std::string_view rawValue) {
    std::string key = Lower(Trim(rawKey));
    for (char& c : key)
        if (c == '-') c = '_';
    const std::string value = Trim(rawValue);
    auto refuse = [&](const char* why) {
        LogWarning("ApplicationSettings: " + std::string(why) + " for '" + key + "': '" + value + "'; ignored");
        return false;
    };
    if (key == "identifier") {
        if (value.empty()) return refuse("empty value");
        identifier = value;
    } else if (key == "version") {
        if (value.empty()) return refuse("empty value");
        version = value;
    } else if (key == "version_code") {
        int code = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), code);
        // Parsing must reach the end of the value: "12" is taken, while "12a" stops at the 'a' and
        // is refused.
        if (error != std::errc() || end != value.data() + value.size()) return refuse("not an integer");
        versionCode = code;
    } else if (key == "language") {
        auto parsed = ParseLanguage(value);
        if (!parsed) return refuse("unknown language");
        language = *parsed;
    } else if (key == "debug") {
        auto parsed = ParseBool(Lower(value));
        if (!parsed) return refuse("not a boolean");
        debugBuild = *parsed;
    } else if (key == "persistent_path") {
        // An empty value is allowed and makes the Application constructor choose the default
        // folder.
        persistentDataPath = value;
    } else if (key == "streaming_path") {
        streamingAssetsPath = value;
    } else if (key == "service_url") {
        if (!value.empty() && !value.starts_with("http://") && !value.starts_with("https://"))
            return refuse("not an http or https address");
        serviceUrl = value;
    } else if (key == "store_scheme") {
        if (value.empty() || value == "http" || value == "https") return refuse("not a store scheme");
        storeScheme = Lower(value);
    } else {
        // Not the app's own: kept for developer scenes, and reported in case it is a typo.
        extra.insert_or_assign(key, value);
        LogInfo("ApplicationSettings: '" + key + "' is not an app setting; kept for developer scenes");
        return false;
    }
    return true;
}

int ApplicationSettings::ApplyArguments(const std::vector<std::string>& arguments) {
    int applied = 0;
    for (std::string_view item : arguments) {
        if (item.starts_with("--")) item.remove_prefix(2);
        // The split is at the first '=', so "--version=a=b" gives the value "a=b". Arguments
        // without '=' are skipped silently, and keys kept only in `extra` are not counted in the
        // result.
        const auto equals = item.find('=');
        if (equals == std::string_view::npos) continue;
        if (Apply(item.substr(0, equals), item.substr(equals + 1))) ++applied;
    }
    return applied;
}

bool ApplicationSettings::ApplyFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        LogWarning("ApplicationSettings: cannot read " + file.string());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // A '#' starts a comment anywhere in the line, so a value in a settings file cannot
        // contain one.
        line = Trim(line.substr(0, line.find('#')));
        const auto equals = line.find('=');
        if (line.empty()) continue;
        if (equals == std::string::npos) {
            LogWarning("ApplicationSettings: no '=' in line '" + line + "' of " + file.string());
            continue;
        }
        Apply(std::string_view(line).substr(0, equals), std::string_view(line).substr(equals + 1));
    }
    // True means that the file was opened; lines that were refused do not change it.
    return true;
}

std::optional<std::string> Application::ExtraSetting(std::string_view key) const {
    // Apply stores these keys normalized, so an argument "--my-key=1" is found here as "my_key"
    // and not as "my-key".
    auto it = settings_.extra.find(key);
    if (it == settings_.extra.end()) return std::nullopt;
    return it->second;
}

Application::Application(Engine& engine, ApplicationSettings settings)
    : engine_(engine), settings_(std::move(settings)),
      language_(settings_.language.value_or(DetectSystemLanguage())) {
    if (settings_.persistentDataPath.empty()) settings_.persistentDataPath = DefaultPersistentPath(settings_.identifier);
    if (settings_.streamingAssetsPath.empty())
        settings_.streamingAssetsPath = std::filesystem::current_path() / "data/streaming";
    std::error_code ec;
    std::filesystem::create_directories(settings_.persistentDataPath, ec);
    if (ec) LogError("Application: cannot create " + settings_.persistentDataPath.string() + ": " + ec.message());
    // The launcher captures `this`, so it is valid only as long as this object stays where it is.
    launcher_ = [this](const std::vector<std::string>& argv) { return SpawnDetached(argv); };
}

Application::~Application() { ReapChildren(); }

void Application::Quit() { engine_.RequestQuit(); }

bool Application::IsOpenableUrl(std::string_view url) const {
    if (url.empty() || url.size() > 8192) return false;
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    // A leading letter also means that the link can never start with '-' and be read as an option
    // by the program that receives it.
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '.' && c != '-') return false;
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (!rest.starts_with("//")) return false;
        // The authority ends at the first '/', '?' or '#'. For a rest of "//host/a" that is index
        // 6, and 6 - 2 = 4 characters give "host". When none is found the count is still huge, and
        // substr cuts it to what is left.
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !authority.empty() && authority.find('@') == std::string_view::npos;
    }
    // More than two characters are needed so that a bare "//" after the colon does not pass.
    return scheme == settings_.storeScheme && rest.size() > 2;
}

bool Application::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        const auto colon = url.find(':');
        // Only the scheme is logged, cut to 16 characters, so the rest of a refused link stays out
        // of the log.
        const std::string scheme = colon == std::string_view::npos ? "" : std::string(url.substr(0, std::min<size_t>(colon, 16)));
        LogWarning("OpenUrl: refused a link" + (scheme.empty() ? std::string(" without a scheme") : " of scheme '" + scheme + "'"));
        return false;
    }
    if (!launcher_({"xdg-open", std::string(url)})) {
        LogWarning("OpenUrl: the system's link handler could not be started");
        return false;
    }
    // True means that the handler was started, not that it managed to open the link.
    return true;
}

bool Application::SpawnDetached(const std::vector<std::string>& argv) {
    ReapChildren();
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which outlive the spawn call. The list must end
    // with a null pointer, and no shell parses the arguments on the way.
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

void Application::ReapChildren() {
    // With WNOHANG, waitpid returns 0 while the child still runs, and only those ids are kept. An
    // id means the child ended and is now collected; -1 means there is nothing to wait for. It
    // does not block, so the destructor leaves running children alone.
    std::erase_if(children_, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
