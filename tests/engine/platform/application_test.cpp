/*
 * Covers the platform facts an Application reports and the way it opens links. Language parsing
 * and detection come first, with ScopedEnv changing the process environment for the length of a
 * test. ApplicationSettings is then filled from arguments and from a file, and the ApplicationTest
 * fixture builds an Application from such settings. Its launcher records argument lists instead of
 * starting programs; the last test keeps the default launcher and lets it run a script found
 * through PATH.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/platform/temp_dir.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Application;
using engine::ApplicationSettings;
using engine::SystemLanguage;
using lumeko::testing::LogCapture;
using lumeko::testing::TempDir;
using lumeko::testing::TestEngine;

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    // Saves the current value and then changes the variable; a null value removes it. Setting the
    // same name again adds another saved entry, which the destructor relies on.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The text is copied because the pointer from getenv may become invalid once the variable
        // changes. An unset variable is kept as nullopt, distinct from one set to an empty string.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        // Undone newest first, so that the oldest saved value wins. If LC_ALL was set to null,
        // then to "ar_SA.UTF-8", then to null, the entries hold the original, nothing and
        // "ar_SA.UTF-8"; walking backwards ends on the original.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(SystemLanguage, ParsesNamesAndLocales) {
    struct Case {
        const char* text;
        std::optional<SystemLanguage> expected;
    };
    // For Chinese the region or script decides: TW, HK and Hant give traditional, CN or nothing
    // gives simplified. Encodings after a dot and modifiers after an at sign do not matter, and
    // "in" is the older code for Indonesian. Unrecognised text yields nullopt, not a default
    // language.
    const Case cases[] = {
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"Korean", SystemLanguage::Korean},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh_CN.GB2312", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"chinesetraditional", SystemLanguage::ChineseTraditional},
        {"ar_EG.UTF-8@latn", SystemLanguage::Arabic},
        {"pt_BR", SystemLanguage::Portuguese},
        {"in_ID", SystemLanguage::Indonesian},
        {"de", SystemLanguage::German},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"xx_YY", std::nullopt},
        {"", std::nullopt},
        {"klingon", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ParseLanguage(c.text), c.expected) << c.text;
}

TEST(SystemLanguage, NamesAreLowerCaseAndParseBack) {
    EXPECT_EQ(engine::LanguageName(SystemLanguage::ChineseSimplified), "chinesesimplified");
    EXPECT_EQ(engine::LanguageName(SystemLanguage::ChineseTraditional), "chinesetraditional");
    EXPECT_EQ(engine::LanguageName(SystemLanguage::Indonesian), "indonesian");
    // Walks the enumerators by number up to and including Unknown, so the values must run from 0
    // without gaps. A language placed after Unknown would not be checked.
    for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string name = engine::LanguageName(language);
        for (char c : name) EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
        EXPECT_EQ(engine::ParseLanguage(name), language) << name;
    }
}

TEST(SystemLanguage, DetectedFromTheFirstSetLocaleVariable) {
    ScopedEnv env;
    env.Set("LC_ALL", nullptr);
    // An empty variable counts as not set. With LC_ALL removed and LC_MESSAGES empty, the search
    // reaches LANG and finds Korean.
    env.Set("LC_MESSAGES", "");
    env.Set("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(engine::DetectSystemLanguage(), SystemLanguage::Korean);
    // LANG still says Korean here, so the Arabic result shows that LC_ALL takes precedence.
    env.Set("LC_ALL", "ar_SA.UTF-8");
    EXPECT_EQ(engine::DetectSystemLanguage(), SystemLanguage::Arabic);
    env.Set("LC_ALL", nullptr);
    env.Set("LANG", nullptr);
    // With two variables removed and LC_MESSAGES still empty, detection falls back to English and
    // not to Unknown.
    EXPECT_EQ(engine::DetectSystemLanguage(), SystemLanguage::English);
}

TEST(ApplicationSettings, ArgumentsOverrideAndBadValuesAreLoggedAndIgnored) {
    LogCapture log;
    ApplicationSettings settings;
    settings.versionCode = 7;
    // Leading dashes are optional, and version-code names the same setting as version_code. A
    // later bad value must not undo an earlier good one: "4x" leaves 42 in place and is not read
    // as 4.
    const int applied = settings.ApplyArguments({"--language=zh_TW", "version-code=42", "debug=false",
                                                 "identifier=com.example.test", "--scene", "version_code=4x",
                                                 "language=klingon", "colour=blue",
                                                 "service_url=http://127.0.0.1:8080", "service_url=file:///etc"});
    // Ten arguments, five taken: language, version code, debug, identifier and the http address.
    // The other five are a word without a value, "4x", an unknown language, an unknown key and a
    // file address.
    EXPECT_EQ(applied, 5);
    EXPECT_EQ(settings.serviceUrl, "http://127.0.0.1:8080") << "only web addresses are taken";
    EXPECT_EQ(settings.language, SystemLanguage::ChineseTraditional);
    EXPECT_EQ(settings.versionCode, 42);
    EXPECT_FALSE(settings.debugBuild);
    EXPECT_EQ(settings.identifier, "com.example.test");
    EXPECT_TRUE(log.Contains("version_code"));
    EXPECT_TRUE(log.Contains("klingon"));
    EXPECT_TRUE(log.Contains("colour"));
}

TEST(ApplicationSettings, SettingsFileWithComments) {
    TempDir dir;
    // Mixes a full-line comment, spaces around the equals sign, a trailing comment and a blank
    // line. The spaces before the trailing comment must be dropped too, or version would not equal
    // "2.3.1".
    dir.Write("device.txt", "# an Arabic tablet\nlanguage = arabic\nversion=2.3.1  # shipped\n\nversion_code=230\n");
    ApplicationSettings settings;
    EXPECT_TRUE(settings.ApplyFile(dir / "device.txt"));
    EXPECT_EQ(settings.language, SystemLanguage::Arabic);
    EXPECT_EQ(settings.version, "2.3.1");
    EXPECT_EQ(settings.versionCode, 230);
    LogCapture log;
    // A missing file is reported through the return value and the log and does not throw.
    EXPECT_FALSE(settings.ApplyFile(dir / "missing.txt"));
    EXPECT_TRUE(log.Contains("missing.txt"));
}

// Each launch adds one argument list to launched, so a test can check both how often the launcher
// ran and with what.
struct ApplicationTest : ::testing::Test {
    TempDir dir;
    TestEngine engine;
    std::vector<std::vector<std::string>> launched;

    // The arguments are applied after the folder is set, so a test could override it. The folder
    // lies two levels down in the temporary directory, which means that creating it has to create
    // its parent as well.
    std::unique_ptr<Application> Make(std::vector<std::string> arguments = {}) {
        ApplicationSettings settings;
        settings.persistentDataPath = dir / "persistent/nested";
        settings.ApplyArguments(arguments);
        auto app = std::make_unique<Application>(*engine, settings);
        // The lambda refers to the fixture, which outlives the Application held by the test body.
        // Returning true lets OpenUrl report success although no program runs.
        app->SetUrlLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        return app;
    }
};

TEST_F(ApplicationTest, FactsComeFromSettingsAndTheFolderIsCreated) {
    auto app = Make({"language=chinesetraditional", "version=1.4.0", "version_code=140", "debug=true"});
    EXPECT_EQ(app->LanguageName(), "chinesetraditional");
    EXPECT_EQ(app->Version(), "1.4.0");
    EXPECT_EQ(app->VersionCode(), 140);
    EXPECT_TRUE(app->IsDebugBuild());
    // Nothing in the test makes this folder, so it exists only if building the Application created
    // it.
    EXPECT_TRUE(std::filesystem::is_directory(app->PersistentDataPath()));
    EXPECT_FALSE(app->StreamingAssetsPath().empty());
    EXPECT_FALSE(engine->QuitRequested());
    // Quit leaves a request on the engine and returns, which is why the flag can be compared
    // before and after.
    app->Quit();
    EXPECT_TRUE(engine->QuitRequested());
}

TEST_F(ApplicationTest, OpensOnlyWebAndStoreLinksAsOneArgument) {
    auto app = Make();
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme is matched without regard to case, and a web link needs both slashes and a host.
    // A user part before the host, a line break or a leading dash leads to refusal; a handler
    // could take text with a leading dash for an option.
    const Case cases[] = {
        {"https://www.example.com/privacy?lang=ko", true},
        {"HTTP://example.com", true},
        {"market://details?id=com.norvu.other", true},
        {"https://example.com/a;rm -rf", false},
        {"https://example.com/$(reboot)", true},  // no shell ever sees it
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://scan#Intent;end", false},
        {"http://", false},
        {"http:example.com", false},
        {"https://user@evil.example", false},
        {"https://example.com/\nsecond", false},
        {"-https://example.com", false},
        {"market:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Emptied for each row, so the size check counts launches of this address alone.
        launched.clear();
        LogCapture log;
        EXPECT_EQ(app->OpenUrl(c.url), c.opens) << c.url;
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u) << c.url;
            // The address must reach the handler as a single argument with its spelling untouched,
            // including the upper-case scheme of the second row.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << c.url;
            EXPECT_TRUE(log.Contains("OpenUrl: refused")) << c.url;
        }
    }
}

TEST_F(ApplicationTest, StoreSchemeIsASetting) {
    // The setting replaces the default store scheme and does not add to it, so market links are
    // refused afterwards.
    auto app = Make({"store_scheme=itms-apps"});
    EXPECT_TRUE(app->OpenUrl("itms-apps://app/id1"));
    EXPECT_FALSE(app->OpenUrl("market://details?id=x"));
}

TEST_F(ApplicationTest, LauncherThatCannotStartIsReported) {
    auto app = Make();
    // Stands for a handler that fails to start. OpenUrl has to pass the false on and log it,
    // although the address itself is acceptable.
    app->SetUrlLauncher([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(app->OpenUrl("https://example.com"));
    EXPECT_TRUE(log.Contains("could not be started"));
}

TEST_F(ApplicationTest, DefaultLauncherRunsTheHandlerWithoutAShell) {
    // A stand-in handler first in PATH writes each argument on its own line.
    const auto bin = dir / "bin";
    const auto out = dir / "args.txt";
    // The script writes to a ".part" file and renames it when done. The rename stays within one
    // folder, so once args.txt exists it is complete and the wait below cannot read half of it.
    dir.Write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() +
                                  ".part\"\nmv \"" + out.string() + ".part\" \"" + out.string() + "\"\n");
    ::chmod((bin / "xdg-open").c_str(), 0755);
    ScopedEnv env;
    // The temporary folder comes first, so its xdg-open is found before an installed one. The
    // system folders remain because the script needs mv.
    env.Set("PATH", (bin.string() + ":/usr/bin:/bin").c_str());
    ApplicationSettings settings;
    settings.persistentDataPath = dir / "persistent";
    // Built directly because Make would replace the default launcher with the recording one.
    Application app(*engine, settings);
    const std::string url = "https://example.com/a b'c\"$(touch pwned)";
    EXPECT_FALSE(app.OpenUrl(url));  // a space: refused before any program runs
    // Contains quotes, a command substitution and backticks but no space, so it passes the address
    // check. A shell parsing it would change the text, and the comparison with the script's output
    // would fail.
    const std::string quoted = "https://example.com/'$(touch%20pwned)`id`";
    ASSERT_TRUE(app.OpenUrl(quoted));
    // OpenUrl may return before the handler has finished, so this polls every 10 milliseconds, for
    // about 10 seconds at most.
    for (int i = 0; i < 1000 && !std::filesystem::exists(out); ++i) ::usleep(10000);
    EXPECT_EQ(TempDir::Read(out), quoted + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
