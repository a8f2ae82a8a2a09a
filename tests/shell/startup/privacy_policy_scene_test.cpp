/*
 * Tests the consent scene from its two tick boxes to the stored consent and the scene change, and
 * separately the component that resets the rooms. SetUp gives each test its own data folder,
 * preference store and scripted host, and starts it in an empty scene. A test then prepares the
 * server's init record, calls Open to load the panel, and presses its buttons directly. Results
 * are read from the panel, the preference store, the recorded host calls and the arrival counter
 * of the next scene.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/host/native_bridge.h"
#include "engine/host/scripted_host.h"
#include "engine/platform/application.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/layout.h"
#include "game/core/data_mng.h"
#include "services/server/server_manager.h"
#include "shell/startup/privacy_policy_scene.h"
#include "shell/startup/room_reset_splash.h"
#include "shell/startup/startup_scenes.h"
#include "tests/support/test_engine.h"

namespace {

using Norvu::Module::CommonScene::kPrivacyPolicySceneName;
using Norvu::Module::CommonScene::kSplashNextScene;
using Norvu::Module::CommonScene::PrivacyPolicyPopup;
using Norvu::Module::CommonScene::PrivacyPolicyScene;
using Norvu::Module::Server::InitResponse;
using Norvu::Module::Server::ParseRecord;
using Norvu::Module::Server::ServerManager;

class PrivacyPolicySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs out of each other's folders.
        // Removing the folder first clears what an aborted run with the same id may have left, so
        // the preference store starts empty.
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumeko_consent_" + std::to_string(getpid()) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        engine::ApplicationSettings settings;
        settings.persistentDataPath = folder_;
        engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
        store_ = &engine_->SetService(std::make_unique<engine::PreferenceStore>(folder_ / "prefs.db"));
        engine_->SetService(std::make_unique<engine::Resources>(std::string(LUMEKO_SOURCE_DIR) + "/data"));
        auto host = std::make_unique<engine::ScriptedHost>();
        // The raw pointer is kept because the bridge takes ownership of the host below.
        host_ = host.get();
        engine::NativeBridge::Install(*engine_, std::move(host));
        // The hand-over values outlive a single test, so each test has to start by resetting them.
        DataMNG::ResetHandOverValues();
        RegisterStartupScenes(*engine_);
        engine_->RegisterScene(kSplashNextScene, [this](engine::Scene&) { ++arrivals_; });
        engine_->RegisterScene("empty", [](engine::Scene&) {});
        // Starting in an empty scene leaves each test free to set the init record before the
        // consent scene loads.
        engine_.LoadNow("empty");
    }
    void TearDown() override {
        // The error_code overload reports a failed removal without throwing, so clean-up cannot
        // fail the test.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Stores a parsed record with both policy links in ServerManager. That object is reached
    // through a static accessor, so a test that wants no record has to clear it itself.
    void GiveInitRecord() {
        ServerManager::Instance().initResponse = ParseRecord<InitResponse>(R"({"success":"true","data":{
            "service_url":"https://norvu.example/terms","privacy_url":"https://norvu.example/privacy"}})");
        ASSERT_NE(ServerManager::Instance().initResponse, nullptr);
    }
    /// Loads the consent scene and runs until its panel is bound.
    PrivacyPolicyPopup& Open() {
        engine_.LoadNow(kPrivacyPolicySceneName);
        engine_.Step(3);
        auto* popup = engine_->FindFirst<PrivacyPolicyPopup>();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Calls the button's pointer handlers in the order of a real click. No input device or hit
    // test is involved, so the button's own checks alone decide whether the press counts.
    static void Press(Norvu::Module::Core::CustomUIButton& button) {
        button.OnPointerEnter({});
        button.OnPointerDown({});
        button.OnPointerUp({});
    }
    // The tolerance of 0.0001 absorbs float rounding but is far below one 8-bit colour step, which
    // is about 0.0039. A colour that is off by a single step therefore still fails.
    static bool SameColor(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
               std::abs(a.a - b.a) < 1e-4f;
    }

    lumeko::testing::TestEngine engine_;
    std::filesystem::path folder_;
    engine::PreferenceStore* store_ = nullptr;
    engine::ScriptedHost* host_ = nullptr;
    int arrivals_ = 0;
};

TEST_F(PrivacyPolicySceneTest, OkIsUsableExactlyWhileBothBoxesAreTicked) {
    GiveInitRecord();
    PrivacyPolicyPopup& popup = Open();
    ASSERT_EQ(popup.canvasGroup->Alpha(), 1.0f);
    const auto grey = popup.inactiveTextColor, brown = popup.activeTextColor;
    EXPECT_TRUE(SameColor(brown, {73 / 255.0f, 42 / 255.0f, 21 / 255.0f, 1}));
    EXPECT_FALSE(popup.IsOkUsable());
    EXPECT_TRUE(SameColor(popup.okText->GetColor(), grey));

    popup.service->SetIsOn(true);
    EXPECT_FALSE(popup.IsOkUsable());
    EXPECT_TRUE(SameColor(popup.okText->GetColor(), grey));
    Press(*popup.btnOk);  // ignored while unusable
    engine_.Step(2);
    EXPECT_EQ(arrivals_, 0);
    // A press that is ignored must also leave no stored consent, or a later check of the key would
    // find consent that was never given.
    EXPECT_FALSE(store_->HasKey(PrivacyPolicyScene::Id));

    popup.policy->SetIsOn(true);
    EXPECT_EQ(popup.ToggleOnCount(), 2);
    EXPECT_TRUE(popup.IsOkUsable());
    EXPECT_TRUE(SameColor(popup.okText->GetColor(), brown));

    // Usability is not latched: taking away one tick after both were set makes the button unusable
    // again and turns its text grey.
    popup.service->SetIsOn(false);
    EXPECT_FALSE(popup.IsOkUsable());
    EXPECT_TRUE(SameColor(popup.okText->GetColor(), grey));
}

TEST_F(PrivacyPolicySceneTest, TheNextSceneWaitsForOkAndOkReleasesItOnce) {
    GiveInitRecord();
    PrivacyPolicyPopup& popup = Open();
    // Five seconds gives the background load time to finish, so only the missing confirmation is
    // still holding the scene back.
    engine_.StepSeconds(5);
    EXPECT_EQ(arrivals_, 0) << "loaded in the background, held back";
    EXPECT_EQ(engine_->ActiveSceneName(), kPrivacyPolicySceneName);

    popup.service->SetIsOn(true);
    popup.policy->SetIsOn(true);
    Press(*popup.btnOk);
    Press(*popup.btnOk);  // a quick second press
    // Consent is stored during the press itself, as no frame has run since then.
    EXPECT_EQ(store_->GetInt(PrivacyPolicyScene::Id, 0), 1);
    // The key is deleted so that a second save would show. If the confirmation below were handled
    // again, the key would be back.
    store_->DeleteKey(PrivacyPolicyScene::Id);
    engine_->FindFirst<PrivacyPolicyScene>()->OnButtonConfirm();  // nothing pending any more
    EXPECT_FALSE(store_->HasKey(PrivacyPolicyScene::Id));

    // A single frame is enough because the next scene was loaded beforehand and only waited to be
    // released.
    engine_.Step();
    EXPECT_EQ(arrivals_, 1);
    EXPECT_EQ(engine_->ActiveSceneName(), kSplashNextScene);
    engine_.StepSeconds(2);
    EXPECT_EQ(arrivals_, 1);
}

TEST_F(PrivacyPolicySceneTest, ReadButtonsOpenTheirPolicyInTheWebView) {
    GiveInitRecord();
    PrivacyPolicyPopup& popup = Open();
    Press(*popup.serviceRead);
    engine_.Wall().AdvanceMs(1500);  // past the button's repeat guard
    Press(*popup.policyRead);
    // The calls are recorded in order, so index 0 belongs to the service button and index 1 to the
    // privacy button.
    const auto calls = host_->CallsTo("openWebView");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args.at(0), engine::NativeValue{std::string("https://norvu.example/terms")});
    EXPECT_EQ(calls[1].args.at(0), engine::NativeValue{std::string("https://norvu.example/privacy")});
}

TEST_F(PrivacyPolicySceneTest, WithoutAnInitRecordThePanelStillOpensWithEmptyLinks) {
    // The record is cleared explicitly because another test may have left one behind.
    ServerManager::Instance().initResponse = nullptr;
    PrivacyPolicyPopup& popup = Open();
    EXPECT_TRUE(popup.Owner().ActiveInHierarchy());
    Press(*popup.serviceRead);
    // The press is accepted by the panel, but nothing may reach the host plug-in without an
    // address to open.
    EXPECT_TRUE(host_->CallsTo("openWebView").empty()) << "an empty link is refused";
}

TEST_F(PrivacyPolicySceneTest, RowsWidenToTheWiderTextAndTheBackgroundFollows) {
    GiveInitRecord();
    PrivacyPolicyPopup& popup = Open();
    // With the size fitters off, the text sizes set below stay as given instead of being worked
    // out again from the text. Together with isUpdateRefresh being off, this leaves the layout to
    // the explicit RefreshLayout calls.
    for (auto* text : {&popup.serviceText, &popup.privacyText})
        (*text)->Owner().GetComponent<engine::ContentSizeFitter>()->SetEnabled(false);
    popup.isUpdateRefresh = false;
    const float x = popup.serviceText->AnchoredPosition().x;

    popup.serviceText->SetSize({200, 60});
    popup.privacyText->SetSize({180, 60});
    popup.RefreshLayout();
    // Both texts are too narrow to need more room, so the rows stay at their minimum width.
    EXPECT_FLOAT_EQ(popup.serviceForm->DeclaredSize().x, PrivacyPolicyPopup::FORM_WIDTH_MIN);
    EXPECT_FLOAT_EQ(popup.privacyForm->DeclaredSize().x, PrivacyPolicyPopup::FORM_WIDTH_MIN);
    EXPECT_FLOAT_EQ(popup.bg->DeclaredSize().x, 754);

    // The privacy text is the wider one: w = 700.
    popup.privacyText->SetSize({700 - x - PrivacyPolicyPopup::TEXT_PADDING, 60});
    // The heights are noted before the refresh because widening the rows must leave them
    // unchanged.
    const float rowHeight = popup.serviceForm->DeclaredSize().y, bgHeight = popup.bg->DeclaredSize().y;
    popup.RefreshLayout();
    // Row width is text position plus text width plus padding, here x + (700 - x - TEXT_PADDING) +
    // TEXT_PADDING = 700. The service row takes the same width although its own text is narrower.
    EXPECT_FLOAT_EQ(popup.serviceForm->DeclaredSize().x, 700);
    EXPECT_FLOAT_EQ(popup.privacyForm->DeclaredSize().x, 700);
    // The background is 94 wider than the rows: 700 + 94 = 794. By the same margin, the 754 above
    // belongs to rows of 660.
    EXPECT_FLOAT_EQ(popup.bg->DeclaredSize().x, 794);
    EXPECT_FLOAT_EQ(popup.serviceForm->DeclaredSize().y, rowHeight);
    EXPECT_FLOAT_EQ(popup.bg->DeclaredSize().y, bgHeight);
}

TEST_F(PrivacyPolicySceneTest, TheRoomResetMakesEveryRoomDirtyAndKeepsTheStickers) {
    DataMNG& data = DataMNG::Instance();
    // All six rooms are first marked clear so that the reset has something to undo.
    for (int room = 0; room < 6; ++room) data.ClearInteraction(room);
    data.listSticker = {0, 1, 2, 6, 12, 18, 24, 30, 36, 40};
    data.isTutorialGrass = false;
    DataMNG::SaveData();
    DataMNG::STAGE_CLEAR = true;

    // SplashScene is here the global class that resets the rooms, not the start-up splash of the
    // same name. It is registered under a name used only by this test.
    engine_->RegisterScene(
        "reset", [](engine::Scene& scene) { scene.CreateObject("reset").AddComponent<SplashScene>(); });
    engine_.LoadNow("reset");
    engine_.Step();
    for (int room = 0; room < 6; ++room) EXPECT_FALSE(data.IsInteractionClear(room)) << room;
    EXPECT_FALSE(DataMNG::STAGE_CLEAR);
    EXPECT_EQ(data.listSticker, (std::vector<int>{0, 1, 2, 6, 12, 18, 24, 30, 36, 40}));
    EXPECT_FALSE(data.isTutorialGrass);
    // The saved text is checked as well as the live object, which shows that the reset was written
    // to the preferences and not just made in memory.
    const std::string saved = store_->GetString(DataMNG::kPreferenceKey);
    EXPECT_NE(saved.find("\"isCleanSofa\":false"), std::string::npos) << saved;
    EXPECT_NE(saved.find("40"), std::string::npos) << saved;
}

TEST_F(PrivacyPolicySceneTest, NoProductStartUpSceneCarriesTheRoomReset) {
    GiveInitRecord();
    using namespace Norvu::Module::CommonScene;
    for (const char* name : {kLogoSceneName, kSplashSceneName, kPrivacyPolicySceneName}) {
        engine_.LoadNow(name);
        // The leading :: selects the global class, because the namespace opened above has a
        // SplashScene of its own.
        EXPECT_EQ(engine_->FindFirst<::SplashScene>(true), nullptr) << name;
    }
}

}  // namespace
