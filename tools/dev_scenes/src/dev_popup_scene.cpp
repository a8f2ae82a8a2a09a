/*
 * Builds a scene for trying out popups and toasts by hand or by name. One table pairs each label
 * with a function; the buttons, the list of labels and the run-by-name entry point all read that
 * table, so a new row reaches all three. The functions open popups through the shared popup
 * manager and its factory, and their callbacks report to a status line. The popup templates have
 * to be registered before a popup is created, which the registration function takes care of.
 */
#include "tools/dev_scenes/dev_popup_scene.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/assets/placeholder.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"
#include "shell/popup/define.h"
#include "shell/popup/plain_text.h"
#include "shell/popup/popup_extension.h"
#include "shell/popup/popup_manager.h"
#include "shell/popup/popup_templates.h"
#include "shell/popup/toast.h"

namespace tools {
namespace {

namespace Popup = Norvu::Module::Popup;
using Popup::EType;
using Popup::PopupBase;

// Used both to register the scene and to check that it is the active one, so the two cannot drift
// apart.
constexpr const char* kSceneName = "dev_popup";

// The manager is looked up at each use, so no callback holds on to a pointer of its own.
Popup::PopupManager& Popups() { return Popup::PopupManager::Instance(); }
Popup::PopupExtension& Factory() { return Popups().Extension(); }

// Shows what the last callback was, and how many popups are open.
class DevPopupStatus final : public engine::Component {
public:
    // The text is rebuilt each frame because popups can open or close without a note; the count
    // would otherwise go stale.
    engine::Ref<engine::UiText> line;
    std::string last = "press a button";

protected:
    void OnFrame() override {
        if (line) line->SetText("popups open: " + std::to_string(Popups().ActiveCount()) + "  |  last: " + last);
    }
};

// The log line comes first because the text is moved away afterwards. Without a status component
// in the scene the note is only logged.
void Note(std::string what) {
    engine::LogInfo("dev_popup: " + what);
    if (auto* status = engine::Engine::Current().FindFirst<DevPopupStatus>()) status->last = std::move(what);
}

// Makes the usual button callback: report, then close. It ignores the popup it is given, because
// DestroyPopup takes no argument and leaves the choice to the manager.
Popup::PopupCallback NoteAndClose(std::string what) {
    return [what = std::move(what)](PopupBase*) {
        Note(what);
        Popups().DestroyPopup();
    };
}

// Draws a placeholder when there is no resource service. The local image is a value of its own, so
// moving it into the texture takes nothing from the picture it came from.
engine::Sprite Picture(std::string_view path, engine::PictureSize size) {
    engine::Engine& engine = engine::Engine::Current();
    auto* resources = engine.FindService<engine::Resources>();
    engine::Image image = resources != nullptr ? *resources->Picture(path, size) : engine::PlaceholderPicture(path, size);
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image)));
}

// Opens a popup by its type alone, bypassing the factory, and reports each stage of its life:
// created, exit pressed, closed.
void OpenKind(EType type, const std::string& name) {
    PopupBase* popup = Popups().CreatePopup(type, [name](PopupBase*) { Note(name + " created"); });
    // Null is reported on the status line, so a missing template shows up as text and not as a
    // button that seems dead.
    if (popup == nullptr) {
        Note(name + ": no template registered");
        return;
    }
    // Only notes the press. The closing itself is seen through onDestroyed, which is why that
    // listener is separate.
    popup->SetExitButton([name](PopupBase*) { Note(name + " exit"); });
    popup->onDestroyed.AddListener([name] { Note(name + " closed"); });
}

void ShowToast(float seconds) {
    static const char* const kSamples[] = {"Welcome back! The house is waiting.", "Thank you for your review.",
                                           "A clean house is a happy house."};
    Popup::Toast* toast = Popups().CreateToast();
    if (toast == nullptr) return;
    // Build comes before Show: the toast has to be set up before it is given its text and time.
    toast->Build();
    // The upper bound 3 is the number of samples and must change along with them.
    toast->Show(kSamples[engine::Engine::Current().RandomRange(0, 3)], seconds, [] { Note("toast gone"); });
}

// A named function because both the button table and the demo component at start-up use it.
void OpenInternetError() {
    Factory().CreateInternetExceptionOrNull("No internet connection.\nPlease check it and try again.", "Retry",
                                            NoteAndClose("retry"));
}

// Shows two popups sharing a track. Both pass 0 as the track; the final true on the notice goes
// with its text, that it comes back once the error over it has closed.
void OpenTrackChain() {
    PopupBase* notice = Factory().CreateNotificationOrNull(
        "A notice on track 0 that comes back.\nIts button opens an error over it.", "Next",
        [](PopupBase*) {
            // Unlike the other notice's button, this one does not close its popup. The notice has
            // to survive for it to return after the error.
            Note("next");
            Factory().CreateRPCExceptionOrNull("An error on the same track:\nthe notice is hidden under it.", "Close",
                                               NoteAndClose("error closed, notice back"), 0);
        },
        0, true);
    // The factory may return null, so the listener is added only to a popup that exists.
    if (notice != nullptr) notice->onDestroyed.AddListener([] { Note("notice closed"); });
}

// The label is button text, status note and search key in one. Labels must differ, since
// DevPopupRun stops at the first match.
struct Action {
    std::string label;
    std::function<void()> run;
};

// Built once and not changed afterwards, so an index into it stays valid for as long as the
// buttons use it.
const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"Internet error", OpenInternetError},
        {"Server error",
         [] { Factory().CreateRPCExceptionOrNull("Could not reach the server.", "OK", NoteAndClose("rpc ok")); }},
        {"Service error",
         [] { Factory().CreateServiceExceptionOrNull("The service is not available.", "OK", NoteAndClose("service ok")); }},
        {"Notice (service text)",
         [] {
             // Service texts are shown as sent: their tags stay visible and carry no link.
             Factory().CreateNotificationOrNull(Popup::PlainText("<b>New rooms</b> are coming!\n<link=\"x\">Tap</link>"),
                                                "OK", NoteAndClose("notice ok"));
         }},
        {"Exit question", [] { Factory().CreateAppExitOrNull("Do you want to leave the game?", "Yes", NoteAndClose("exit yes")); }},
        {"Consent",
         [] {
             PopupBase* popup = Factory().CreatePrivacyPolicyOrNull(
                 "<b>Before we start</b>",
                 "We keep your progress on this device. Please read our <link=\"https://example.invalid/privacy\">"
                 "<color=#3a8fd8>privacy policy</color></link> and <link=\"https://example.invalid/terms\">"
                 "<color=#3a8fd8>terms</color></link>.",
                 "Agree", NoteAndClose("consent agreed"));
             // Taking away the exit button leaves Agree as the button that answers the question.
             // The popup exists by now, so the change applies to this one and not to its kind.
             if (popup != nullptr) popup->SetActiveExitButton(false);
         }},
        {"Start-up error (no exit)",
         [] {
             PopupBase* popup = Factory().CreateServiceExceptionOrNull("Maintenance until 10:00.", "OK",
                                                                       NoteAndClose("start-up ok"));
             // Same step as for consent: the player has to use the OK button.
             if (popup != nullptr) popup->SetActiveExitButton(false);
         }},
        {"Track chain", OpenTrackChain},
        {"Toast", [] { ShowToast(Popup::Define::TOAST_DURATION); }},
        {"Close top", [] { Popups().DestroyPopup(); }},
        {"Advertisement",
         [] {
             Factory().CreateAdvertisementOrNull(Picture("PopupResources/Image/advertisement_sample", {600, 340}),
                                                 "Another game from us", "Open", NoteAndClose("advertisement open"));
         }},
        {"Affiliate",
         [] {
             Factory().CreateAffiliateOrNull(Picture("PopupResources/Image/affiliate_sample", {560, 360}), "See the event",
                                             NoteAndClose("affiliate open"));
         }},
        {"Review star",
         [] {
             // The callback's star counts from 0, so the note adds one: the fifth star arrives as
             // 4 and is noted as "star 5". Rating does not close the popup.
             Factory().CreateReviewStarOrNull("Do you like the game?",
                                              [](int star) { Note("star " + std::to_string(star + 1)); });
         }},
        {"Review input",
         [] {
             // The typed text is read before DestroyPopup, because the popup must still exist when
             // its field is used.
             Factory().CreateReviewInputOrNull("Tell us more", "Send", "Write here", [](PopupBase* popup) {
                 Note("sent: " + popup->inputedText);
                 Popups().DestroyPopup();
             });
         }},
        {"Kids lock",
         [] {
             // The three colour words are passed in the order of the marks {0}, {1} and {2} in the
             // text.
             Factory().CreateKidslockOrNull("Grown-ups only:\n[{0} → {1} → {2}]", "yellow", "green", "blue",
                                            NoteAndClose("kids lock solved"));
         }},
        {"Setting",
         [] {
             // These three callbacks only leave a note, so the settings stay open and the buttons
             // can be tried one after another. The 0 and true at the end match those of the
             // chain's notice.
             Factory().CreateSettingOrNull("Rate us", "Privacy", "Consent settings", [](PopupBase*) { Note("rate"); },
                                           [](PopupBase*) { Note("privacy"); }, [](PopupBase*) { Note("consent"); }, 0,
                                           true);
         }},
        {"Home", [] { Factory().CreateHomeOrNull("Leave the game?", "Your house stays clean.", "Leave", NoteAndClose("home leave")); }},
        {"Image buttons", [] { OpenKind(EType::Image4Button, "Image4Button"); }},
    };
    return actions;
}

// Opens the first error and a toast held for 4 s, so the scene shows a popup as soon as it runs.
class DevPopupDemo final : public engine::Component {
protected:
    // Opened at start and not while building, so the status component already exists and can take
    // the notes.
    void OnStart() override {
        OpenInternetError();
        ShowToast(4.0f);
    }
};

void Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackground({0.80f, 0.90f, 0.86f, 1});

    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "GameCanvas", 10);
    // Halfway between matching width and matching height, so neither direction alone decides the
    // scale.
    canvas.Owner().GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);
    engine::Object& root = canvas.Owner();
    auto& status = scene.CreateObject("Status").AddComponent<DevPopupStatus>();
    auto& line = engine::CreateText(root, "StatusLine", {1200, 44}, "", 28);
    line.Rect()->SetAnchoredPosition({0, 320});
    line.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    status.line = &line;

    const auto& actions = Actions();
    // Nine rows in two columns hold exactly the 18 actions. With a 19th, the remainder would be 0
    // again and its button would cover the first one on the right.
    constexpr size_t kRows = 9;
    for (size_t i = 0; i < actions.size(); ++i) {
        engine::Button& button = engine::CreateButton(root, "Button " + actions[i].label, {300, 50}, actions[i].label);
        const float x = i < kRows ? -470.0f : 470.0f;
        button.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {x, 250 - 60 * static_cast<float>(i % kRows)});
        // Captures the index and fetches the entry on each click. The label is noted first, so
        // anything the action reports itself replaces it on the status line.
        button.OnClick().AddListener([i] {
            Note(Actions()[i].label);
            Actions()[i].run();
        });
    }
    scene.CreateObject("Demo").AddComponent<DevPopupDemo>();
}

}  // namespace

// The labels in button order, copied once on the first call. The returned reference stays valid
// afterwards.
const std::vector<std::string>& DevPopupActions() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> out;
        for (const Action& a : Actions()) out.push_back(a.label);
        return out;
    }();
    return labels;
}

// Does what a click on the button with this label does. Returns false when another scene is active
// or no label matches exactly; true means the action ran, not that a popup appeared.
bool DevPopupRun(engine::Engine& engine, std::string_view action) {
    if (engine.ActiveSceneName() != kSceneName) return false;
    for (const Action& a : Actions())
        if (a.label == action) {
            Note(a.label);
            a.run();
            return true;
        }
    return false;
}

void RegisterDevPopupScene(engine::Engine& engine) {
    // Templates go first, so they are known by the time the scene's demo opens its first popup.
    Popup::RegisterPopupTemplates(engine);
    engine.RegisterScene(kSceneName, Build);
}

}  // namespace tools
