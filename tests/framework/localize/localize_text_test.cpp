/*
 * Checks what the manager hands out once a pack is there: table strings, built-in default texts,
 * Arabic shaping, fonts, sprites and sound clips. Most tests boot a device, ship or write a pack,
 * load it and then ask for the string table, which is a separate step after the bundle. The
 * default texts need no pack at all. The setup components are tested inside a ConstructionScope,
 * so that their fields are set before their hooks use them.
 */
#include <gtest/gtest.h>

#include "engine/text/arabic.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "framework/localize/localize_setup.h"
#include "framework/sound/sound_source_data.h"
#include "tests/framework/localize/localize_fixture.h"

using engine::SystemLanguage;
using Norvu::Module::Localize::ShapeArabicText;

namespace {

class LocalizeText : public lumeko::testing::LocalizeFixture {
protected:
    /// A device of that language with the given pack fetched from the store.
    void LoadPack(SystemLanguage language, const std::string& pack) {
        // Boot creates the store folder and the services, so it has to run before the pack is
        // written and loaded.
        Boot(language);
        // The file is stored under the name the manager will ask for, so the pack is found even if
        // its own name differs from that of the language.
        ShipPack(pack, Store(), Manager::GetAssetBundleNameByLanguage(language));
        ASSERT_TRUE(LoadBundle().success);
    }
    // Scans the UTF-8 bytes without decoding them. U+FB50 is EF AD 90 and U+FEFF is EF BB BF, so a
    // lead byte EF followed by AD to BB marks a joined form. Ordinary Arabic letters such as
    // U+0645 take two bytes starting with D8 to DB and do not match.
    static bool HasPresentationForms(const std::string& text) {
        std::u32string letters;
        // A shaped Arabic text holds the joined forms of U+FB50..U+FDFF or U+FE70..U+FEFF.
        for (size_t i = 0; i + 2 < text.size(); ++i) {
            // Plain char may be signed, and 0xEF would then compare as a negative number.
            const auto a = static_cast<unsigned char>(text[i]);
            const auto b = static_cast<unsigned char>(text[i + 1]);
            if (a == 0xEF && (b >= 0xAD && b <= 0xBB)) return true;
        }
        return false;
    }
};

TEST_F(LocalizeText, LookupsBeforeTheTableAndForMissingKeysAreEmpty) {
    Boot(SystemLanguage::English);
    Manager::Instance().LoadTextDataFromBundle("lumeko_text");  // no pack yet: nothing, not even marked
    EXPECT_EQ(Manager::Instance().GetStringByKey("confirm"), "");
    ShipPack("english", Store());
    ASSERT_TRUE(LoadBundle().success);
    EXPECT_EQ(Manager::Instance().GetStringByKey("confirm"), "") << "the table is read on request only";
    // This works only because the early call without a pack did not use up the single table read.
    Manager::Instance().LoadTextDataFromBundle("lumeko_text");
    EXPECT_EQ(Manager::Instance().GetStringByKey("confirm"), "OK");
    EXPECT_EQ(Manager::Instance().GetStringByKey("no_such_key"), "");
    EXPECT_EQ(Manager::Instance().GetStringByKey("internet_error"),
              "Please check your internet connection.\nThen try again.");
}

TEST_F(LocalizeText, OnlyTheFirstTableIsEverReadAndAMissingOneIsLogged) {
    Boot(SystemLanguage::English);
    // The same key has a different text in each table, so the lookup reveals which one was read.
    // Entries carry the .xml extension, while the manager is asked without it.
    WriteTablePack(Store() / "english", {{"lumeko_text.xml", "<data><confirm>OK</confirm></data>"},
                                         {"text_sample.xml", "<data><confirm>Sample</confirm></data>"}});
    ASSERT_TRUE(LoadBundle().success);
    Manager::Instance().LoadTextDataFromBundle("lumeko_text");
    // Ignored even though it names another table; otherwise "confirm" would become "Sample".
    Manager::Instance().LoadTextDataFromBundle("text_sample");
    EXPECT_EQ(Manager::Instance().GetStringByKey("confirm"), "OK");
}

TEST_F(LocalizeText, AMissingStringTableIsLoggedAndLeavesTheTableEmpty) {
    Boot(SystemLanguage::English);
    WriteTablePack(Store() / "english", {{"other.xml", "<data><confirm>OK</confirm></data>"}});
    ASSERT_TRUE(LoadBundle().success);
    // Has to exist before the load call, whose message it collects.
    lumeko::testing::LogCapture log;
    Manager::Instance().LoadTextDataFromBundle("lumeko_text");
    EXPECT_TRUE(log.Contains("Can not found TextAsset : lumeko_text"));
    EXPECT_EQ(Manager::Instance().GetStringByKey("confirm"), "");
    // After a failed read the table exists but is empty, so lookups return an empty string.
    ASSERT_NE(Manager::Instance().StringTable(), nullptr);
    EXPECT_TRUE(Manager::Instance().StringTable()->empty());
}

TEST_F(LocalizeText, TheArabicPackShapesEveryKeyButTheFourExemptOnes) {
    LoadPack(SystemLanguage::Arabic, "arabic");
    auto& manager = Manager::Instance();
    ASSERT_TRUE(manager.isUseArabic);
    manager.LoadTextDataFromBundle("lumeko_text");
    const auto& table = *manager.StringTable();
    // Walks the raw table, so a key added to the Arabic pack is checked without a change here.
    for (const auto& [key, raw] : table) {
        const std::string text = manager.GetStringByKey(key);
        const bool exempt = key == "maintenance" || key == "yellow" || key == "blue" || key == "green";
        // The expected text is built in this order: line breaks first, then shaping. The shaper
        // can then treat each line on its own.
        const std::string unshaped = Norvu::Module::Localize::ReplaceLineBreaks(raw);
        if (exempt) {
            EXPECT_EQ(text, unshaped) << key;
        } else {
            EXPECT_TRUE(HasPresentationForms(text)) << key << ": " << text;
            EXPECT_EQ(text, ShapeArabicText(unshaped)) << key;
        }
        // Searches for the two characters backslash and n, the raw spelling of a break, which must
        // not reach the screen.
        EXPECT_EQ(text.find("\\n"), std::string::npos) << key;
    }
    const std::string twoLines = manager.GetStringByKey("internet_error");
    EXPECT_EQ(std::count(twoLines.begin(), twoLines.end(), '\n'), 1) << "each line shaped on its own";
}

TEST(ArabicShaping, MarksAreDroppedAndWesternDigitsKept) {
    const std::string withMarks = "مُحَمَّد 2026";
    const std::string plain = "محمد 2026";
    EXPECT_EQ(ShapeArabicText(withMarks), ShapeArabicText(plain));
    // Arabic is laid out right to left, and a reversal that took in the number would leave "6202".
    // Finding "2026" shows that the digits keep their order.
    EXPECT_NE(ShapeArabicText(plain).find("2026"), std::string::npos);
    EXPECT_EQ(ShapeArabicText("Hello 12"), "Hello 12");
}

struct DefaultCase {
    SystemLanguage language;
    const char* key;
    const char* expected;
};

// No pack is shipped for these cases; booting the device is enough for the default texts.
class DefaultTexts : public LocalizeText, public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(DefaultTexts, ComeFromTheDeviceLanguageElseEnglish) {
    Boot(GetParam().language);
    EXPECT_EQ(Manager::Instance().GetDefaultStringByKey(GetParam().key), GetParam().expected);
}

// The choice differs from that of the packs: ChineseTraditional loads the English pack but has
// default texts of its own. French has neither and gets English, and an unknown key gives an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Languages, DefaultTexts,
    ::testing::Values(DefaultCase{SystemLanguage::Korean, "confirm", "확인"},
                      DefaultCase{SystemLanguage::English, "confirm", "OK"},
                      DefaultCase{SystemLanguage::French, "notice", "Notice"},
                      DefaultCase{SystemLanguage::Japanese, "notice", "お知らせ"},
                      DefaultCase{SystemLanguage::ChineseSimplified, "confirm", "确定"},
                      DefaultCase{SystemLanguage::ChineseTraditional, "confirm", "確定"},
                      DefaultCase{SystemLanguage::German, "internet_error",
                                  "Bitte überprüfe deine Internetverbindung.\nVersuche es dann noch einmal."},
                      DefaultCase{SystemLanguage::Korean, "no_such_key", ""}));

TEST_F(LocalizeText, ArabicDefaultTextsAreShapedExceptTheTerms) {
    Boot(SystemLanguage::Arabic);
    auto& manager = Manager::Instance();
    EXPECT_TRUE(HasPresentationForms(manager.GetDefaultStringByKey("confirm")));
    // Among the default texts "terms" is exempt, a different exception from the four keys of the
    // pack's table.
    const std::string terms = manager.GetDefaultStringByKey("terms");
    EXPECT_FALSE(HasPresentationForms(terms));
    EXPECT_NE(terms.find("<link=\"{0}\">"), std::string::npos) << "its link tags stay usable";
}

TEST_F(LocalizeText, PicturesFromThePackAsSpritesAtOneHundredPixelsAUnit) {
    Boot(SystemLanguage::English);
    EXPECT_FALSE(Manager::Instance().GetSpriteByName("sample_image").has_value()) << "no pack yet";
    ShipPack("english", Store());
    ASSERT_TRUE(LoadBundle().success);
    const auto sprite = Manager::Instance().GetSpriteByName("sample_image");
    ASSERT_TRUE(sprite.has_value());
    // The picture is 128 by 64 pixels, so at 100 pixels a unit it measures 1.28 by 0.64, with its
    // pivot in the middle.
    EXPECT_FLOAT_EQ(sprite->Size().x, 1.28f);
    EXPECT_FLOAT_EQ(sprite->Size().y, 0.64f);
    EXPECT_EQ(sprite->Pivot(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(Manager::Instance().GetSpriteByName("no_such_picture").has_value());
    EXPECT_EQ(Manager::Instance().GetAudioClipByName("no_such_clip"), nullptr);
}

TEST(LocalizeFonts, ReplacementFontByName) {
    lumeko::testing::TestEngine engine;
    auto& manager = Norvu::Module::Localize::LocalizeResourceManager::Instance();
    EXPECT_EQ(manager.SetTextFont("lumekoBlack"), "NotoSans-Bold");
    EXPECT_EQ(manager.SetTextFont("lumekoBold"), "NotoSans-Bold");
    EXPECT_EQ(manager.SetTextFont("lumekoRegular"), "NotoSans-Regular");
    // The whole name has to match: "lumekoBold2" is not taken for the bold font and gets the
    // regular one, as an unrecognised name does.
    EXPECT_EQ(manager.SetTextFont("lumekoBold2"), "NotoSans-Regular");
    // No value means that the font stays as it is. It is enough for the name to contain
    // "NotoSans", so a font that was already replaced is not replaced again.
    EXPECT_EQ(manager.SetTextFont("NotoSans-Bold"), std::nullopt);
    EXPECT_EQ(manager.SetTextFont("MyNotoSansCopy"), std::nullopt);
}

// The font a label starts with, and the font and text it must have once the setup component has
// run.
struct SetupCase {
    SystemLanguage language;
    const char* pack;
    const char* font;
    const char* expectedFont;
    const char* expectedText;
};

class SetupText : public LocalizeText, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(SetupText, SetsTheFontWhereNeededAndTheTextOfItsKey) {
    LoadPack(GetParam().language, GetParam().pack);
    Manager::Instance().LoadTextDataFromBundle("lumeko_text");
    engine::UiText* label = nullptr;
    {
        engine::ConstructionScope build(*engine_);  // as a scene builder: hooks run once it is all set
        auto& object = engine_->CreateObject("label");
        label = &object.AddComponent<engine::UiText>();
        engine::TextStyle style;
        style.font = GetParam().font;
        label->SetStyle(style);
        // The key is assigned only after AddComponent has returned. The scope holds the hook back
        // until the closing brace, when key and style are both in place.
        object.AddComponent<Norvu::Module::Localize::LocalizeSetupText>().key = "confirm";
    }
    const engine::UiText& text = *label;
    EXPECT_EQ(text.Style().font, GetParam().expectedFont);
    EXPECT_EQ(text.GetText(), GetParam().expectedText);
}

// Japanese and German swap the game font for its NotoSans counterpart. Spanish starts with a
// NotoSans font and keeps it, and Korean needs no replacement, so "lumekoBold" stays.
INSTANTIATE_TEST_SUITE_P(
    Devices, SetupText,
    ::testing::Values(SetupCase{SystemLanguage::Japanese, "japanese", "lumekoBold", "NotoSans-Bold", "OK"},
                      SetupCase{SystemLanguage::German, "german", "lumekoRegular", "NotoSans-Regular", "OK"},
                      SetupCase{SystemLanguage::Spanish, "spanish", "NotoSans-Bold", "NotoSans-Bold", "Aceptar"},
                      SetupCase{SystemLanguage::Korean, "korean", "lumekoBold", "lumekoBold", "확인"}));

}  // namespace

namespace {

/// A mono 16-bit PCM WAV file of `frames` silent frames at 8 kHz.
std::string SilentWav(int frames) {
    // WAV numbers are little-endian, lowest byte first: 8000 is 0x1F40 and is written as 40 1F 00
    // 00.
    auto put32 = [](std::string& out, uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [](std::string& out, uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    // Each mono 16-bit frame takes two bytes, so 800 frames give 1600.
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples. For 800 frames that is 1636.
    put32(wav, 36 + bytes);
    wav += "WAVEfmt ";
    put32(wav, 16);
    // Format 1 is uncompressed PCM; the next value is the channel count.
    put16(wav, 1);
    put16(wav, 1);
    put32(wav, 8000);
    // Bytes per second, 8000 frames of 2 bytes. It has to agree with the frame size and the bit
    // depth that follow.
    put32(wav, 16000);
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, bytes);
    wav += std::string(bytes, '\0');
    return wav;
}

TEST_F(LocalizeText, LocalisedSoundRowsTakeTheirClipsFromTheLoadedPack) {
    Boot(SystemLanguage::English);
    // WriteTablePack copies the string from begin to end, so the zero bytes of the silent samples
    // are kept and any binary entry can be written with it.
    WriteTablePack(Store() / "english", {{"narr_hello.wav", SilentWav(800)}});
    ASSERT_TRUE(LoadBundle().success);
    const auto clip = Norvu::Module::Sound::LoadBundleClip("narr_hello", Norvu::Module::Sound::ESoundType::Narration);
    ASSERT_NE(clip, nullptr);
    // Both ways of asking return the same clip object, not two decoded copies.
    EXPECT_EQ(clip, Manager::Instance().GetAudioClipByName("narr_hello"));
    // 800 frames at 8000 a second last 0.1 seconds.
    EXPECT_FLOAT_EQ(clip->LengthSeconds(), 0.1f);
    EXPECT_EQ(Norvu::Module::Sound::LoadBundleClip("narr_missing", Norvu::Module::Sound::ESoundType::Narration), nullptr);
}

}  // namespace

namespace {

TEST_F(LocalizeText, SetupSpriteGivesBothRenderersThePackPicture) {
    LoadPack(SystemLanguage::English, "english");
    engine::SpriteRenderer* renderer = nullptr;
    engine::UiImage* image = nullptr;
    engine::SpriteRenderer* missing = nullptr;
    {
        // imgName is set after AddComponent, so the hooks have to wait for the end of this scope.
        engine::ConstructionScope build(*engine_);
        auto& both = engine_->CreateObject("both");
        renderer = &both.AddComponent<engine::SpriteRenderer>();
        image = &both.AddComponent<engine::UiImage>();
        // One setup component serves both the sprite renderer and the UI image on its object.
        both.AddComponent<Norvu::Module::Localize::LocalizeSetupSprite>().imgName = "sample_image";
        auto& other = engine_->CreateObject("other");
        missing = &other.AddComponent<engine::SpriteRenderer>();
        other.AddComponent<Norvu::Module::Localize::LocalizeSetupSprite>().imgName = "no_such_picture";
    }
    ASSERT_TRUE(renderer->GetSprite().Valid());
    EXPECT_EQ(renderer->GetSprite().RectPx().width, 128);
    ASSERT_TRUE(image->GetSprite().Valid());
    EXPECT_EQ(image->GetSprite().GetTexture(), renderer->GetSprite().GetTexture()) << "one texture per name";
    // An unknown picture name leaves the renderer without a valid sprite.
    EXPECT_FALSE(missing->GetSprite().Valid());
}

}  // namespace
