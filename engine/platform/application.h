#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/system_language.h"

namespace engine {

class Engine;

/// Facts about the running app. Every field can be overridden by "key=value" settings (a
/// command line or a settings file), so a test can run as a Korean or Arabic device. Keys:
/// identifier, version, version_code, language, debug, persistent_path, streaming_path,
/// store_scheme, service_url ('-' and '_' alike).
struct ApplicationSettings {
    std::string identifier = "com.norvu.lumeko";
    std::string version = "1.0.0";
    int versionCode = 1;
    std::optional<SystemLanguage> language;     ///< none: from the process locale
    bool debugBuild = DebugBuildDefault();      ///< true unless built with NDEBUG
    std::filesystem::path persistentDataPath;   ///< empty: $XDG_DATA_HOME (or ~/.local/share)/<identifier>
    std::filesystem::path streamingAssetsPath;  ///< empty: data/streaming under the working folder
    std::string storeScheme = "market";         ///< the store's own page scheme, opened like http
    std::string serviceUrl;                     ///< the maker's service; empty: the built-in endpoint
    /// Keys this struct does not know, kept for developer scenes and tools (still refused and logged).
    std::map<std::string, std::string, std::less<>> extra;

    /// One override; false, with a log line, for an unknown key or a value that does not parse.
    bool Apply(std::string_view key, std::string_view value);
    /// Applies every "key=value" item (a leading "--" is allowed); items without '=' are skipped.
    /// Returns how many were applied.
    int ApplyArguments(const std::vector<std::string>& arguments);
    /// "key=value" lines, '#' starts a comment; false (logged) when the file cannot be read.
    bool ApplyFile(const std::filesystem::path& file);

    static bool DebugBuildDefault();
};

/// Runs a program from an argument vector (argv[0] is looked up in PATH); false when it could
/// not be started.
using UrlLauncher = std::function<bool(const std::vector<std::string>& argv)>;

/// The app's facts, quit and the safe URL opener; hangs on the engine as a service.
class Application {
public:
    explicit Application(Engine& engine, ApplicationSettings settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::string& Identifier() const { return settings_.identifier; }
    const std::string& Version() const { return settings_.version; }
    int VersionCode() const { return settings_.versionCode; }
    SystemLanguage Language() const { return language_; }
    /// Lower-case name of Language(), as the service expects it.
    std::string LanguageName() const { return engine::LanguageName(language_); }
    bool IsDebugBuild() const { return settings_.debugBuild; }
    /// Writable folder that survives restarts (created on construction).
    const std::filesystem::path& PersistentDataPath() const { return settings_.persistentDataPath; }
    /// Read-only folder shipped with the app.
    const std::filesystem::path& StreamingAssetsPath() const { return settings_.streamingAssetsPath; }
    /// The service address given by the settings, or empty.
    const std::string& ServiceUrl() const { return settings_.serviceUrl; }
    /// A setting no field above takes (see ApplicationSettings::extra), or nothing.
    std::optional<std::string> ExtraSetting(std::string_view key) const;

    /// Ends the main loop after this frame.
    void Quit();

    /// Opens an http, https or store-scheme link with the system's handler (xdg-open, no shell);
    /// anything else, or a link with spaces or control characters, is refused with a log line.
    bool OpenUrl(std::string_view url);
    /// True when OpenUrl would hand `url` to the launcher.
    bool IsOpenableUrl(std::string_view url) const;
    /// Replaces the launcher (tests record instead of starting a program).
    void SetUrlLauncher(UrlLauncher launcher) { launcher_ = std::move(launcher); }

private:
    bool SpawnDetached(const std::vector<std::string>& argv);
    void ReapChildren();

    Engine& engine_;
    ApplicationSettings settings_;
    SystemLanguage language_;
    UrlLauncher launcher_;
    std::vector<pid_t> children_;
};

}  // namespace engine
