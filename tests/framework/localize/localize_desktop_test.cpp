/*
 * Starts the localize module the way the desktop game does, on packs built by the real
 * scripts/make-packs, and checks the texts a player would get. The suite hooks build the packs
 * into a folder shared through packs_, and Start then installs the desktop services, waits for the
 * bundle and reads its string table. Lookups are meaningful only after Start has returned. The
 * last test skips the manager and opens the built packs directly to compare their tables.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "engine/assets/resources.h"
#include "framework/localize/localize_desktop.h"
#include "framework/text/xml_manager.h"
#include "tests/framework/localize/localize_fixture.h"

using Norvu::Module::Localize::LocalizeResourceManager;

namespace {

// The packs the build has to produce. The completeness test walks this list, so a new pack is
// covered only once it is named here.
constexpr const char* kPacks[] = {"arabic", "chinese", "english", "german", "indonesian",
                                  "japanese", "korean", "portuguese", "spanish"};

/// The packs as scripts/make-packs builds them, once for the whole suite.
class LocalizeDesktop : public ::testing::Test {
protected:
    // googletest calls this once per suite, and KoreanDesktop inherits it. When both suites run in
    // one process, the packs are built again for the second and packs_ is set anew.
    static void SetUpTestSuite() {
        // One folder per process: CTest runs the cases of this suite side by side.
        packs_ = new std::filesystem::path(std::filesystem::path(::testing::TempDir()) /
                                           ("localize_desktop_packs_" + std::to_string(::getpid())));
        std::filesystem::remove_all(*packs_);
        const std::string root = LUMEKO_SOURCE_DIR;
        // The single quotes keep paths with spaces together as one shell argument. Only standard
        // output is discarded, so the script's error messages still appear.
        const std::string command = "'" + root + "/scripts/make-packs' '" + root + "/data/packs/src' '" +
                                    packs_->string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(*packs_);
        delete packs_;
    }

    /// Boots like the desktop game on a device set by "language=<value>" and loads the pack and
    /// its string table as the splash does.
    void Start(const std::string& language, bool debugBuild) {
        Norvu::Module::Localize::DesktopLocalizeSettings settings;
        settings.packsFolder = *packs_;
        settings.application.Apply("language", language);
        settings.application.debugBuild = debugBuild;
        settings.application.persistentDataPath =
            std::filesystem::path(::testing::TempDir()) /
            ("localize_desktop_" + language + "_" + std::to_string(::getpid()));
        // Both Korean cases use the same folder name within one process. Clearing it keeps a pack
        // name recorded by one run from steering the next.
        std::filesystem::remove_all(settings.application.persistentDataPath);
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        Norvu::Module::Localize::InstallDesktop(*engine_, settings);
        int results = 0;
        // The callback captures the local counter by reference, so the result has to arrive while
        // Start is still running.
        LocalizeResourceManager::Instance().LoadBundleProcess({}, [&](bool ok, auto) {
            ++results;
            EXPECT_TRUE(ok);
        });
        // Stops at the first result, or after 600 frames so that a load that never reports fails
        // the test instead of hanging it.
        for (int frame = 0; frame < 600 && results == 0; ++frame) engine_.Step();
        ASSERT_EQ(results, 1);
        LocalizeResourceManager::Instance().LoadTextDataFromBundle("lumeko_text");
    }

    // Created and deleted by the suite hooks, so it is valid only while tests of the suite run.
    static inline std::filesystem::path* packs_ = nullptr;
    lumeko::testing::TestEngine engine_;
};

TEST_F(LocalizeDesktop, AnEnglishSystemStartsInEnglish) {
    Start("english", false);
    auto& manager = LocalizeResourceManager::Instance();
    EXPECT_EQ(manager.AssetBundle()->Name(), "english");
    EXPECT_EQ(manager.GetStringByKey("confirm"), "OK");
    EXPECT_EQ(manager.GetStringByKey("exit_app"), "Do you want to stop playing?");
    EXPECT_EQ(manager.GetDefaultStringByKey("notice"), "Notice");
}

// The parameter is the debug build flag. The packs are built into both a store and a streaming
// folder, and Korean has to come up either way.
class KoreanDesktop : public LocalizeDesktop, public ::testing::WithParamInterface<bool> {};

TEST_P(KoreanDesktop, TheLanguageSettingKoreanStartsInKorean) {
    Start("korean", GetParam());
    auto& manager = LocalizeResourceManager::Instance();
    EXPECT_EQ(manager.AssetBundle()->Name(), "korean");
    EXPECT_EQ(manager.GetStringByKey("confirm"), "확인");
    EXPECT_EQ(manager.GetStringByKey("exit_app"), "게임을 종료할까요?");
    EXPECT_EQ(manager.GetDefaultStringByKey("internet_error"), "인터넷 연결을 확인해 주세요.\n확인 후 다시 시도해 주세요.");
    EXPECT_FALSE(manager.GetTextFontChange());
}

INSTANTIATE_TEST_SUITE_P(Builds, KoreanDesktop, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Debug" : "Release"); });

TEST_F(LocalizeDesktop, EveryPackIsBuiltAndHoldsEveryKeyOfTheEnglishTable) {
    // A pack that does not open is reported and yields an empty table, so the remaining packs are
    // still examined.
    auto read = [](const std::string& name) {
        auto pack = engine::AssetPack::Open(*packs_ / "store" / name);
        EXPECT_NE(pack, nullptr) << name;
        std::map<std::string, std::string, std::less<>> table;
        if (pack != nullptr) {
            EXPECT_TRUE(Norvu::Module::Text::XmlManager::ReadXmlToDicString(*pack->Text("lumeko_text"), table));
        }
        return table;
    };
    const auto english = read("english");
    // The other packs are measured against the English table, so a key missing from all of them
    // would go unnoticed. This fixed list catches that.
    for (const char* key : {"confirm", "notice", "terms", "internet_error", "unknown_error", "maintenance",
                            "update_latest", "review", "privacypolicy", "exit_app", "goto_store", "app_score",
                            "get_view", "send", "write", "review_interval", "thank_review", "review_error", "yellow",
                            "blue", "green"})
        EXPECT_TRUE(english.contains(key)) << key;
    for (const char* name : kPacks) {
        const auto table = read(name);
        // Equal sizes together with every English key being found below mean that both tables have
        // exactly the same keys, with no extras.
        EXPECT_EQ(table.size(), english.size()) << name;
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            // Has to stop the test, because the next line dereferences the iterator.
            ASSERT_NE(it, table.end()) << name << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << name << " " << key;
        }
        const std::string& maintenance = table.at("maintenance");
        // A translation may move the five slots around but not lose one, or the value meant for it
        // would never be shown.
        for (const char* slot : {"{0}", "{1}", "{2}", "{3}", "{4}"})
            EXPECT_NE(maintenance.find(slot), std::string::npos) << name << " maintenance " << slot;
        // The store copies were opened above; here only the presence of the streaming file is
        // checked.
        EXPECT_TRUE(std::filesystem::exists(*packs_ / "streaming" / name)) << name;
    }
}

}  // namespace
