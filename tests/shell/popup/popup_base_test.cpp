#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/application.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "shell/popup/simple_one_button.h"
#include "tests/shell/popup/popup_fixture.h"

namespace lumeko::testing {
namespace {

struct FontCase {
    engine::SystemLanguage language;
    const char* activeBold;     // what "lumekoBold" on an active text becomes
    const char* activeRegular;  // what "lumekoRegular" on an active text becomes
};

class PopupFontTest : public PopupTest, public ::testing::WithParamInterface<FontCase> {};

TEST_P(PopupFontTest, TheCreationHookSwapsTheFontsOfActiveTextsOnly) {
    engine::ApplicationSettings settings;
    settings.language = GetParam().language;
    settings.persistentDataPath = std::filesystem::path(::testing::TempDir()) / "popup_font";
    engine_->SetService(std::make_unique<engine::Application>(*engine_, settings));
    // Registered before the manager starts, so this template replaces the module's own one.
    engine_->RegisterTemplate(std::string(Manager::POPUP_PATHS[0]), [](engine::Object& root) {
        root.AddComponent<engine::RectTransform>();
        const auto text = [&root](const char* name, const char* font, bool active) {
            engine::UiText& label = engine::CreateText(root, name, {100, 40}, name);
            engine::TextStyle style = label.Style();
            style.font = font;
            label.SetStyle(style);
            label.Owner().SetActive(active);
        };
        text("Bold", "lumekoBold", true);
        text("Regular", "lumekoRegular", true);
        text("Noto", "NotoSans-Bold", true);
        text("Hidden", "lumekoBold", false);
        root.AddComponent<Norvu::Module::Popup::SimpleOneButton>();
    });
    PopupBase* popup = Popups().CreatePopup(EType::SimpleOneButton);
    ASSERT_NE(popup, nullptr);
    const auto font = [popup](const char* name) {
        return popup->Owner().Find(name)->GetComponent<engine::UiText>()->Style().font;
    };
    EXPECT_EQ(font("Bold"), GetParam().activeBold);
    EXPECT_EQ(font("Regular"), GetParam().activeRegular);
    EXPECT_EQ(font("Noto"), "NotoSans-Bold");
    EXPECT_EQ(font("Hidden"), "lumekoBold") << "texts inactive at creation keep their font";
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupFontTest,
                         ::testing::Values(FontCase{engine::SystemLanguage::Japanese, "NotoSans-Bold", "NotoSans-Regular"},
                                           FontCase{engine::SystemLanguage::Arabic, "NotoSans-Bold", "NotoSans-Regular"},
                                           FontCase{engine::SystemLanguage::Korean, "lumekoBold", "lumekoRegular"},
                                           FontCase{engine::SystemLanguage::English, "lumekoBold", "lumekoRegular"}));

TEST_F(PopupTest, TheFirstFrameLogsThePopupsName) {
    LogCapture log;
    Popups().CreatePopup(EType::Exception)->Owner().SetName("StartUpError");
    EXPECT_FALSE(log.Contains("StartUpError"));
    engine_.Step(2);
    EXPECT_TRUE(log.Contains("StartUpError"));
}

}  // namespace
}  // namespace lumeko::testing
