/*
 * Drives the localize manager's LoadBundleProcess from boot to its final callback and checks which
 * pack ends up loaded. Each test sets a device language with Boot, puts packs into the store or
 * streaming folder, scripts the pack delivery where needed and then calls LoadBundle, which steps
 * the engine until a result or a quit request. Boot has to come first, because it creates the
 * folders and services the later steps use. The preference "asset_bundle_key" is the state that
 * links one launch to the next, so several tests write it beforehand or read it afterwards.
 */
#include <gtest/gtest.h>

#include "tests/framework/localize/localize_fixture.h"

using engine::PackErrorCode;
using engine::SystemLanguage;
using Norvu::Module::Localize::AosBundleLoadErrorInfo;
using Norvu::Module::Localize::bundleRequestError;

namespace {

class LocalizeBundle : public lumeko::testing::LocalizeFixture {};

// One device language with the pack it maps to and whether the manager asks for replacement fonts
// in it.
struct LanguageCase {
    SystemLanguage language;
    const char* pack;
    bool fontChange;
};

class LanguageTable : public LocalizeBundle, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTable, PackNameAndReplacementFonts) {
    Boot(GetParam().language);
    // The pack name depends on the argument alone, while GetTextFontChange takes none and answers
    // for the device language that Boot set.
    EXPECT_EQ(Manager::GetAssetBundleNameByLanguage(GetParam().language), GetParam().pack);
    EXPECT_EQ(Manager::Instance().GetTextFontChange(), GetParam().fontChange);
}

// Only the Korean and English packs go without replacement fonts. Languages with no pack of their
// own, such as French, map to "english" and so need none either. Chinese and ChineseSimplified
// share one pack, but ChineseTraditional gets the English one.
INSTANTIATE_TEST_SUITE_P(
    Languages, LanguageTable,
    ::testing::Values(LanguageCase{SystemLanguage::Korean, "korean", false},
                      LanguageCase{SystemLanguage::English, "english", false},
                      LanguageCase{SystemLanguage::Arabic, "arabic", true},
                      LanguageCase{SystemLanguage::German, "german", true},
                      LanguageCase{SystemLanguage::Indonesian, "indonesian", true},
                      LanguageCase{SystemLanguage::Japanese, "japanese", true},
                      LanguageCase{SystemLanguage::Portuguese, "portuguese", true},
                      LanguageCase{SystemLanguage::Spanish, "spanish", true},
                      LanguageCase{SystemLanguage::Chinese, "chinese", true},
                      LanguageCase{SystemLanguage::ChineseSimplified, "chinese", true},
                      LanguageCase{SystemLanguage::ChineseTraditional, "english", false},
                      LanguageCase{SystemLanguage::French, "english", false},
                      LanguageCase{SystemLanguage::Unknown, "english", false}));

TEST_F(LocalizeBundle, FirstLaunchFetchesFromTheStoreAndRecordsNothing) {
    Boot(SystemLanguage::Korean);
    ShipPack("korean", Store());
    const Outcome outcome = LoadBundle();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    ASSERT_TRUE(Manager::Instance().HasAssetBundle());
    EXPECT_EQ(Manager::Instance().AssetBundle()->Name(), "korean");
    // A plain successful fetch leaves the key absent. The other tests here see a name written
    // after an old pack was removed, after the streaming fallback and in a debug build.
    EXPECT_FALSE(store_->HasKey("asset_bundle_key"));
    // An empty list would count as sorted, so at least one report is required before the order
    // check. Equal neighbours pass it too.
    ASSERT_FALSE(outcome.progress.empty());
    EXPECT_TRUE(std::is_sorted(outcome.progress.begin(), outcome.progress.end()));
    // Success delivers an error object as well, with an empty text.
    EXPECT_EQ(outcome.error->GetErrorStringOrEmpty(), "");
}

struct ChangeCase {
    const char* name;
    PackErrorCode removeError;
    bool recorded;  // the new name replaced the old one
};

class LanguageChange : public LocalizeBundle, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(LanguageChange, TheOldPackIsRemovedFirstAndTheNewNameKeptOnlyAfterARemoval) {
    Boot(SystemLanguage::Korean);
    ShipPack("korean", Store());
    ShipPack("japanese", Store());
    // Recreates a device that last ran in Japanese: the old name is recorded and its pack is still
    // on the device, while the language is now Korean.
    store_->SetString("asset_bundle_key", "japanese");
    delivery_->SetDownloaded("japanese", true);
    delivery_->Script("japanese", {.removeError = GetParam().removeError});
    const Outcome outcome = LoadBundle();
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(Manager::Instance().AssetBundle()->Name(), "korean") << "the fetch goes on either way";
    // When the removal fails, the key keeps "japanese" and so still names the pack that is left on
    // the device.
    EXPECT_EQ(store_->GetString("asset_bundle_key"), GetParam().recorded ? "korean" : "japanese");
    EXPECT_EQ(delivery_->IsDownloaded("japanese"), !GetParam().recorded);
}

INSTANTIATE_TEST_SUITE_P(Removal, LanguageChange,
                         ::testing::Values(ChangeCase{"Removed", PackErrorCode::None, true},
                                           ChangeCase{"RemovalFails", PackErrorCode::InternalError, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizeBundle, TheSameLanguageAsRecordedRemovesNothing) {
    Boot(SystemLanguage::Korean);
    ShipPack("korean", Store());
    // The recorded name equals the wanted one, so there is no old pack to remove; a removal here
    // would hit the very pack being loaded.
    store_->SetString("asset_bundle_key", "korean");
    delivery_->SetDownloaded("korean", true);
    EXPECT_TRUE(LoadBundle().success);
    EXPECT_TRUE(delivery_->IsDownloaded("korean"));
}

TEST_F(LocalizeBundle, AFailedFetchFallsBackToTheStreamingEnglishWithTheErrorAttached) {
    Boot(SystemLanguage::Arabic);
    // The store holds nothing, so the Arabic request ends in BundleUnavailable and only the
    // streaming folder can supply a pack.
    ShipPack("english", Streaming());
    const Outcome outcome = LoadBundle();
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(Manager::Instance().AssetBundle()->Name(), "english");
    EXPECT_FALSE(Manager::Instance().isUseArabic) << "stays as it was";
    // Unlike a normal first fetch, the fallback records its pack name.
    EXPECT_EQ(store_->GetString("asset_bundle_key"), "english");
    // Success with an error attached is a valid outcome. Callers have to decide by the flag, not
    // by whether an error is present.
    ASSERT_NE(outcome.error, nullptr);
    EXPECT_EQ(outcome.error->GetErrorStringOrEmpty(),
              "Failed to Load Bundle (BundleUnavailable) : The requested asset pack is unavailable.");
}

TEST_F(LocalizeBundle, WhenTheFallbackFailsTooTheFetchErrorIsReported) {
    Boot(SystemLanguage::Korean);
    ShipPack("korean", Store());
    // The pack is in the store, so the failure comes from the script alone: a 0.2 second download
    // that breaks off at half its progress. With no English pack in the streaming folder, the
    // fallback fails as well.
    delivery_->Script("korean", {.downloadSeconds = 0.2, .retrieveError = PackErrorCode::NetworkError, .failAtProgress = 0.5f});
    const Outcome outcome = LoadBundle();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(Manager::Instance().HasAssetBundle());
    EXPECT_EQ(bundleRequestError::MessageOf(outcome.error.get()),
              "Failed to Load Bundle (NetworkError) : Network error. Unable to obtain asset pack details.");
    EXPECT_FALSE(store_->HasKey("asset_bundle_key"));
}

TEST_F(LocalizeBundle, AFailureWithoutAPackDeliveryStillHasAMessage) {
    // Without a delivery, delivery_ stays null, so this test must not touch it.
    Boot(SystemLanguage::German, false, /*withDelivery=*/false);
    const Outcome outcome = LoadBundle();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(bundleRequestError::MessageOf(outcome.error.get()).empty());
    EXPECT_FALSE(outcome.error->GetErrorStringOrEmpty().empty());
}

struct DebugCase {
    const char* name;
    bool shipKorean;
};

class DebugBuild : public LocalizeBundle, public ::testing::WithParamInterface<DebugCase> {};

TEST_P(DebugBuild, ReadsTheDeviceLanguageFromTheStreamingFolderAndNeverFallsBack) {
    Boot(SystemLanguage::Korean, /*debugBuild=*/true);
    ShipPack("korean", Store());  // the store is never asked
    // English is present in both cases, so the Missing case proves that it is not taken as a
    // substitute.
    ShipPack("english", Streaming());
    if (GetParam().shipKorean) ShipPack("korean", Streaming());
    const Outcome outcome = LoadBundle();
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.success, GetParam().shipKorean);
    if (GetParam().shipKorean) {
        EXPECT_EQ(Manager::Instance().AssetBundle()->Name(), "korean");
        EXPECT_EQ(store_->GetString("asset_bundle_key"), "korean");
    } else {
        EXPECT_FALSE(Manager::Instance().HasAssetBundle());
        // No delivery took part, so there is no error code to put between the parentheses.
        EXPECT_EQ(bundleRequestError::MessageOf(outcome.error.get()), "Failed to Load Bundle () : unknown");
    }
    EXPECT_FALSE(delivery_->IsDownloaded("korean"));
}

INSTANTIATE_TEST_SUITE_P(Streaming, DebugBuild,
                         ::testing::Values(DebugCase{"Present", true}, DebugCase{"Missing", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The scripted answer pairs what the user chose with an error of the dialog itself; quits is the
// expected end of the game.
struct CellularCase {
    const char* name;
    engine::CellularScript answer;
    bool quits;
};

class CellularData : public LocalizeBundle, public ::testing::WithParamInterface<CellularCase> {};

TEST_P(CellularData, ARefusalQuitsAndConsentDownloads) {
    Boot(SystemLanguage::Japanese);
    ShipPack("japanese", Store());
    // Holding the download for Wi-Fi is what brings up the cellular dialog.
    delivery_->Script("japanese", {.waitForWifi = true});
    delivery_->ScriptCellular(GetParam().answer);
    const Outcome outcome = LoadBundle();
    EXPECT_EQ(delivery_->CellularDialogsShown(), 1);
    EXPECT_EQ(engine_->QuitRequested(), GetParam().quits);
    // On a quit the callback does not run at all, so outcome.error is still null and must not be
    // dereferenced. LoadBundle returns early in that case because its loop also watches
    // QuitRequested.
    EXPECT_EQ(outcome.calls, GetParam().quits ? 0 : 1);
    EXPECT_EQ(Manager::Instance().HasAssetBundle(), !GetParam().quits);
}

// DialogFails shows that an error outweighs the answer: it says Accepted and still quits.
// Undetermined counts as a refusal.
INSTANTIATE_TEST_SUITE_P(
    Answers, CellularData,
    ::testing::Values(CellularCase{"Accepted", {engine::CellularDataAnswer::Accepted, PackErrorCode::None}, false},
                      CellularCase{"Denied", {engine::CellularDataAnswer::Denied, PackErrorCode::None}, true},
                      CellularCase{"Undetermined", {engine::CellularDataAnswer::Undetermined, PackErrorCode::None}, true},
                      CellularCase{"DialogFails", {engine::CellularDataAnswer::Accepted, PackErrorCode::InternalError}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BundleRequestError, TextsOfTheErrorKinds) {
    EXPECT_EQ(bundleRequestError().GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
    // The text passed to the constructor does not show up in this string.
    EXPECT_EQ(bundleRequestError("ios text").GetErrorStringOrEmpty(), "Failed to Load Bundle () : unknown");
    EXPECT_EQ(AosBundleLoadErrorInfo(PackErrorCode::None).GetErrorStringOrEmpty(), "");
    EXPECT_EQ(AosBundleLoadErrorInfo(PackErrorCode::Canceled).GetErrorStringOrEmpty(),
              "Failed to Load Bundle (Canceled) : The download was cancelled, likely by the user cancelling the "
              "download notification.");
    EXPECT_EQ(bundleRequestError::GetDefaultError(), "Failed to Load Bundle");
    // PackErrorCode::None has an empty text, which MessageOf replaces with the default. It takes
    // null as well, so a result without an error object can be passed straight in.
    const AosBundleLoadErrorInfo none(PackErrorCode::None);
    EXPECT_EQ(bundleRequestError::MessageOf(&none), "Failed to Load Bundle") << "never an empty message";
    EXPECT_EQ(bundleRequestError::MessageOf(nullptr), "Failed to Load Bundle");
}

}  // namespace
