/*
 * Opens popups with short and long texts and checks on the rendered pixels that the text wraps
 * inside the popup. Show creates one popup through the manager's factory, paints its label
 * magenta, waits for the scale-in and reads the picture back; Measure then finds the popup's box
 * by colour and sorts the magenta pixels by it. The test compares each long text with a short one
 * in the same kind of popup. Popups live in the manager rather than in the fixture, so they have
 * to be destroyed before the next one is measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/image.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "framework/localize/localize_resource_manager.h"
#include "shell/popup/popup_base.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_kind_templates.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/popup_templates.h"
#include "tests/tools/dev_scenes/dev_scene_fixture.h"

namespace lumeko::testing {
namespace {

using Norvu::Module::Popup::PopupBase;
using Norvu::Module::Popup::PopupManager;

// Measure finds a frame by these two colours alone. If the popup's fill and border are recoloured,
// both constants have to follow, or the box stays empty.
constexpr engine::Rgba8 kFrame{255, 249, 234, 255};
constexpr engine::Rgba8 kBorder{214, 178, 128, 255};

// Starts inside out, so the first matching pixel sets all four edges through min and max. If
// nothing matches, no image pixel is contained and all ink counts as outside. The edges are
// inclusive: rows 10 to 19 give a height of 10.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    int Height() const { return bottom - top + 1; }
};

// Accepts strong magenta only. Soft glyph edges mix with what lies behind them: an even mix with
// kFrame is about (255, 125, 245), whose green is too high, so it counts neither inside nor
// outside.
bool IsInk(engine::Rgba8 p) {
    return p.r > 180 && p.g < 90 && p.b > 180;
}

/// What a popup drew: the frame's box (its fill and border) and its title's pixels, which the
/// test paints magenta, inside and outside that box.
struct Drawn {
    Box frame;
    int inkInside = 0;
    int inkOutside = 0;
};

// One flat colour, so the picture can be found like a frame; its green of 160 keeps it from
// passing as ink.
constexpr engine::Rgba8 kPicture{90, 160, 230, 255};

// `framed`: the kind draws a frame; otherwise its picture is what holds the text.
Drawn Measure(const engine::Image& image, bool framed) {
    Drawn d;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Rgba8 p = image.At(x, y);
            // Near's last argument is the tolerance, which leaves room for small rounding
            // differences in the rendered colours.
            if (framed ? Near(p, kFrame, 4) || Near(p, kBorder, 4) : Near(p, kPicture, 4)) {
                d.frame.left = std::min(d.frame.left, x), d.frame.right = std::max(d.frame.right, x);
                d.frame.top = std::min(d.frame.top, y), d.frame.bottom = std::max(d.frame.bottom, y);
            }
        }
    // This needs a pass of its own: the box is final only after the whole image has been seen, and
    // letters met before the box reached its full size would be counted as outside.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (IsInk(image.At(x, y)))
                ++(d.frame.Contains(x, y) ? d.inkInside : d.inkOutside);
    return d;
}

struct Script {
    // Goes into the screenshot's file name and the failure trace.
    const char* name;
    const char* text;     // a service notice or a translation, far wider than the screen on one line
    bool shaped = false;  // shaped into display order, as the language pack's lookup does
};

const Script kScripts[] = {
    {"latin",
     "Tonight from 1 to 3 am the game's service is down for maintenance; thank you very much for "
     "waiting so patiently, new rooms are coming soon!"},
    {"korean",
     "오늘 밤 1시부터 3시까지 서비스 점검이 있습니다. 기다려 주셔서 정말 고맙습니다. 곧 새로운 방이 "
     "열리니 조금만 기다려 주세요!"},
    {"japanese",
     "今夜一時から三時までサービスのメンテナンスを行います。お待ちいただきありがとうございます。新しいお部屋"
     "がもうすぐ登場します！"},
    {"chinese",
     "今晚一点到三点我们将进行服务维护，感谢您的耐心等待，新的房间即将开放，敬请期待，祝您玩得开心！"},
    {"arabic",
     "ستكون الخدمة متوقفة للصيانة الليلة من الساعة الواحدة حتى الثالثة، شكرا جزيلا لانتظاركم بصبر، "
     "غرف جديدة قادمة قريبا!",
     true},
};

// The numeric value goes into the screenshot names (Notice 0, ServiceError 1, CrossPromotion 2),
// so a new order renames the files.
enum class Kind { Notice, ServiceError, CrossPromotion };

class PopupTextRenderTest : public DevSceneTest {
protected:
    void SetUp() override {
        DevSceneTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so this one
        // has to stop by itself when there is no renderer.
        if (render_ == nullptr)
            return;
        Load(
            [](engine::Engine& engine) {
                Norvu::Module::Popup::RegisterPopupTemplates(engine);
                Norvu::Module::Popup::RegisterPopupKindTemplates(engine);
                // The scene's own content is just a camera, so it adds no object that could be
                // mistaken for ink or frame.
                engine.RegisterScene("popup_texts", [](engine::Scene& scene) {
                    engine::Object& camera = scene.CreateObject("Main Camera");
                    camera.SetTag("MainCamera");
                    camera.AddComponent<engine::Camera>().SetOrthographicSize(3.6f);
                });
            },
            "popup_texts");
    }
    void TearDown() override {
        // Ends because each DestroyPopup lowers the count; it also clears a popup that an
        // interrupted test left open.
        while (PopupManager::Instance().ActiveCount() > 0)
            PopupManager::Instance().DestroyPopup();
    }

    // Opens one popup, measures it and destroys it again, so the next call starts without it. The
    // checks are EXPECTs because gtest's fatal ASSERTs cannot be used in a function that returns a
    // value; the null cases are therefore handled by hand, and a missing popup gives an empty
    // Drawn.
    Drawn Show(Kind kind, const std::string& text, const std::string& screenshot = "") {
        auto& popups = PopupManager::Instance().Extension();
        PopupBase* popup = nullptr;
        engine::UiText* title = nullptr;
        switch (kind) {
            case Kind::Notice:
                popup = popups.CreateNotificationOrNull(text, "OK", nullptr);
                break;
            case Kind::ServiceError:
                popup = popups.CreateServiceExceptionOrNull(text, "OK", nullptr);
                break;
            case Kind::CrossPromotion:
                popup = popups.CreateAdvertisementOrNull(
                    engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(800, 600, kPicture))),
                    text, "Go", nullptr);
                break;
        }
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr)
            return {};
        // The label is recognised by its text, so the popup has to keep the string exactly as it
        // was passed. If several labels hold it, the last one is painted.
        for (engine::UiText* label : popup->Owner().GetComponentsInChildren<engine::UiText>())
            if (label->GetText() == text)
                title = label;
        EXPECT_NE(title, nullptr);
        if (title != nullptr)
            title->SetColor({1, 0, 1, 1});
        engine_.StepSeconds(0.4);  // past the scale-in
        const Drawn drawn = Measure(ReadFrame(*render_, screenshot), kind != Kind::CrossPromotion);
        PopupManager::Instance().DestroyPopup();
        engine_.Step(2);
        return drawn;
    }
};

TEST_F(PopupTextRenderTest, LongTextsWrapInsideTheirFrameWhichGrowsToFitThem) {
    for (const Kind kind : {Kind::CrossPromotion, Kind::Notice, Kind::ServiceError}) {
        const Drawn shortText = Show(kind, "See you soon!",
                                     "popup_text_" + std::to_string(static_cast<int>(kind)) + "_short.png");
        // The short text is the baseline for ink and height; without any ink of its own the later
        // comparison would prove little.
        ASSERT_GT(shortText.inkInside, 0);
        for (const Script& script : kScripts) {
            SCOPED_TRACE(std::string(script.name) + " in kind " + std::to_string(static_cast<int>(kind)));
            const std::string shot = std::string("popup_text_") + std::to_string(static_cast<int>(kind)) +
                                     "_" + script.name + ".png";
            // Shaped before the call, so that Show also searches for the shaped string among the
            // labels.
            const std::string text = script.shaped ? Norvu::Module::Localize::ShapeArabicText(script.text)
                                                   : std::string(script.text);
            const Drawn longText = Show(kind, text, shot);
            // Also covers a box that was not found: its edges (left 1 << 30, right -1) would pass
            // the two screen checks below, but then no ink counts as inside and this line fails.
            EXPECT_GT(longText.inkInside, shortText.inkInside) << "the text is drawn";
            EXPECT_EQ(longText.inkOutside, 0) << "no text pixel outside the frame";
            EXPECT_GT(longText.frame.left, 0) << "the frame stays on the screen";
            EXPECT_LT(longText.frame.right, 1279);
            if (kind != Kind::CrossPromotion)  // the promotion's picture keeps its size
                EXPECT_GT(longText.frame.Height(), shortText.frame.Height())
                    << "the frame grows with the lines";
        }
    }
}

}  // namespace
}  // namespace lumeko::testing
