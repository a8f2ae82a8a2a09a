/*
 * Builds a test scene with rows of buttons that open the popups, and hides those buttons while a
 * popup is showing if that option is on. The scene builder creates the camera, canvas and buttons
 * and stores the buttons in the scene component. When that component starts, it fills its action
 * lists and binds them to the rows by position, so labels and actions must stay in the same order.
 * The toast button is the exception: it is bound while the scene is built.
 */
#include "shell/popup/sample_scene.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/widgets.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/src/popup_pictures.h"

namespace Norvu::Module::Popup {
namespace {

using engine::Vec2;

// Pairs the button and the action at the same position; a button that no longer exists is skipped
// without shifting the rest.
void Bind(std::vector<engine::Ref<engine::Button>>& buttons, const std::vector<std::function<void()>>& actions) {
    // A row never has more buttons than actions; extra buttons stay unbound.
    for (size_t i = 0; i < buttons.size() && i < actions.size(); ++i)
        if (buttons[i]) buttons[i]->OnClick().AddListener(actions[i]);
}

struct RowSpec {
    const char* caption;
    std::vector<const char*> labels;
    float y;
};

std::vector<engine::Ref<engine::Button>> BuildRow(engine::Object& canvas, const RowSpec& row) {
    constexpr float kWidth = 96, kGap = 6;
    engine::UiText& caption = engine::CreateText(canvas, std::string(row.caption) + "Caption", {600, 40}, row.caption, 26);
    caption.SetColor({0.25f, 0.2f, 0.35f, 1});
    caption.Rect()->SetAnchoredPosition({-300 + 8, row.y + 58});
    std::vector<engine::Ref<engine::Button>> buttons;
    // Centres the row on x = 0. Twelve buttons take 12 * 96 + 11 * 6 = 1218, so their centres run
    // from -561 to 561 in steps of 102.
    const float total = row.labels.size() * kWidth + (row.labels.size() - 1) * kGap;
    for (size_t i = 0; i < row.labels.size(); ++i) {
        engine::Button& button = engine::CreateButton(canvas, row.labels[i], {kWidth, 72}, row.labels[i]);
        button.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {-total * 0.5f + kWidth * 0.5f + i * (kWidth + kGap), row.y});
        // The caption is looked up by the child's name; if it is not found, the button keeps its
        // default font size.
        if (auto* label = button.Owner().Find("Label"))
            if (auto* text = label->GetComponent<engine::UiText>()) text->SetFontSize(20);
        buttons.emplace_back(&button);
    }
    return buttons;
}

void BuildSampleScene(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackground({0.86f, 0.93f, 0.98f, 1});
    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "TestUICanvas");
    canvas.Owner().AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);

    // The component sits on an object of its own, not under the canvas, so its OnFrame keeps
    // running while the canvas is hidden and can show it again.
    auto& sample = scene.CreateObject("SampleScene").AddComponent<SampleScene>();
    sample.testUICanvas = &canvas.Owner();
    sample.adsTestSpr = LoadPicture(canvas.Owner().GetEngine(), "PopupResources/Image/advertisement_sample", {600, 340});
    sample.affiliateTestSpr = LoadPicture(canvas.Owner().GetEngine(), "PopupResources/Image/affiliate_sample", {560, 360});
    // The labels follow the order in which EndrollDefaultFuntionEvents adds its actions; the next
    // row does the same with EndrollExtensionFunctionEvents. A label inserted in one place only
    // would shift the actions after it.
    sample.simpleTestButtons = BuildRow(canvas.Owner(), {"Direct", {"Simple", "Exception", "Ads", "Star", "Input", "Kidslock",
                                                                    "Setting", "Home", "Image4", "Destroy"}, 170});
    sample.extensionTestButtons =
        BuildRow(canvas.Owner(), {"Factory", {"Internet", "RPC", "Service", "Notice", "Ads", "Star", "Input", "Kidslock",
                                             "Setting", "AppExit", "Home", "Affiliate"}, 0});
    sample.trackTestButtons = BuildRow(canvas.Owner(), {"Track", {"Setting 0"}, -170});
    std::vector<engine::Ref<engine::Button>> toast = BuildRow(canvas.Owner(), {"Toast", {"Toast"}, -290});
    engine::Ref<SampleScene> self(&sample);
    toast[0]->OnClick().AddListener([self] {
        if (self) self->OnClickToast();
    });
}

}  // namespace

// The lists have to be filled before Bind, which stops at the shorter of buttons and actions and
// would otherwise bind nothing.
void SampleScene::OnStart() {
    EndrollDefaultFuntionEvents();
    EndrollExtensionFunctionEvents();
    EndrollTrackFunctioEvents();
    Bind(simpleTestButtons, simpleActions_);
    Bind(extensionTestButtons, extensionActions_);
    Bind(trackTestButtons, trackActions_);
}

void SampleScene::OnFrame() {
    if (!isAutoHideTestButton || !testUICanvas) return;
    const bool anyPopup = PopupManager::Instance().ActiveCount() > 0;
    // The canvas should be active exactly when no popup is, so equal values mean it is in the
    // wrong state. SetActive is then called only on a change.
    if (testUICanvas->ActiveSelf() == anyPopup) testUICanvas->SetActive(!anyPopup);
}

void RegisterPopupSampleScene(engine::Engine& engine) { engine.RegisterScene(SampleScene::kSceneName, BuildSampleScene); }

}  // namespace Norvu::Module::Popup
