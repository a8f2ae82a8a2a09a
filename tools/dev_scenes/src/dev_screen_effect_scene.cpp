/*
 * A scene with one button per screen effect, used to watch the fades, loading displays, focus
 * transitions and touch blocker over a room picture. The static action table drives everything:
 * Build makes a button from each entry, DevScreenEffectActions lists the labels, and
 * DevScreenEffectRun starts an entry by label. The effects themselves run in the
 * ScreenEffectManager singleton, outside the scene's own objects. A status component polls that
 * manager every frame and shows the last action started.
 */
#include "tools/dev_scenes/dev_screen_effect_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/builders.h"
#include "engine/ui/widgets.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/screen_effect/screen_extension.h"

namespace tools {
namespace {

using Norvu::Module::ScreenEffect::ScreenEffectManager;
using Norvu::Module::ScreenEffect::ScreenExtension;

constexpr const char* kSceneName = "dev_screen_effect";
// Handed to the Hide calls that directly follow their Show calls, so one press both starts and
// ends a loading display.
constexpr float kLoadingSeconds = 3;

// Fetches the extension anew on every use, so the callbacks stored in the table hold no reference
// to it.
ScreenExtension& Effects() { return ScreenEffectManager::Instance().GetExtension(); }

// Passed to the FadeIn actions as their callback, so that the covered screen is opened again and
// the buttons can be reached for the next test.
void Uncover() { Effects().FadeOut(); }

struct Action {
    std::string label;
    std::function<void()> run;
};

// The order matters: the index of an entry sets its button's height on the screen, and the click
// listeners find their entry by that index. The table is built once and not changed later.
const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"Fade in white", [] { Effects().FadeInWithWhite(Uncover); }},
        {"Fade in black (3 s)", [] { Effects().FadeInWithBlack(Uncover); }},
        {"Fade out white", [] { Effects().FadeOutWithWhite(); }},
        {"Fade out black", [] { Effects().FadeOutWithBlack(); }},
        {"Loading book 0",
         [] {
             // Show comes first and Hide carries the delay; the two loading book entries differ
             // only in the second argument, 0 or 1.
             Effects().ShowLoadingSprite(4, 0);
             Effects().HideLoadingSprite(kLoadingSeconds);
         }},
        {"Loading book 1",
         [] {
             Effects().ShowLoadingSprite(4, 1);
             Effects().HideLoadingSprite(kLoadingSeconds);
         }},
        {"Loading text",
         [] {
             Effects().ShowLoadingSpriteNoBG(4, false);
             Effects().HideLoadingSpriteNoBG(kLoadingSeconds);
         }},
        {"Loading progress",
         [] {
             Effects().ShowLoadingProgress(true, 10, 0.05f);
             Effects().HideLoadingProgress(kLoadingSeconds);
         }},
        {"Loading skeleton", [] { Effects().ShowLoadingSkeleton([] { Effects().HideLoadingSkeleton(1); }); }},
        {"Focus in, then out",
         [] {
             // The steps are chained through callbacks: focus out starts from the end callback of
             // focus in, and its own callback then calls SetTouchable(false), as the blocker entry
             // does to release touches.
             Effects().FocusIn({640, 360}, 1, engine::Ease::InQuad, {}, [] {
                 // A hand-written cubic ease in place of a named one, which also exercises the
                 // function form of the parameter. It starts slowly: at t = 0.5 it gives 0.125.
                 Effects().FocusOut({640, 360}, 1, [](float t) { return t * t * t; }, {},
                                    [] { ScreenEffectManager::Instance().SetTouchable(false); });
             });
         }},
        {"Blocker on (2 s)",
         [] {
             // Here true switches the blocker on and false switches it off, so the argument reads
             // the other way round from the method's name.
             ScreenEffectManager::Instance().SetTouchable(true);
             // The release is timed by the engine's tween manager and captures nothing from the
             // scene, so it does not depend on the button or the status component still being
             // there.
             engine::tween::DelayedCall(engine::Engine::Current().Tweens(), 2,
                                        [] { ScreenEffectManager::Instance().SetTouchable(false); });
         }},
    };
    return actions;
}

// Reports whether touches pass and what was pressed last.
class ScreenEffectStatus final : public engine::Component {
public:
    // Set by Build once the text exists; OnFrame does nothing until then.
    engine::Ref<engine::UiText> line;
    // Written by the button listeners and by DevScreenEffectRun, and read in OnFrame, so a change
    // appears with the next frame update.
    std::string last = "press a button";

protected:
    void OnFrame() override {
        if (!line) return;
        const bool blocked = ScreenEffectManager::Instance().IsTouchBlocked();
        line->SetText(std::string(blocked ? "touch BLOCKED" : "touch free") + "  |  last: " + last);
    }
};

void Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackground({0.93f, 0.88f, 0.80f, 1});

    // The room is only a backdrop. Without a resource service it is left out and the effects can
    // still be tried.
    if (auto* resources = engine.FindService<engine::Resources>()) {
        auto texture = engine::Texture::Create(*resources->Picture("dev/screen_effect_room", {900, 560}));
        engine::Object& room = scene.CreateObject("Room");
        room.SetPosition({1.6f, -0.2f, 0});
        room.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(texture));
    }

    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "GameCanvas", 10);
    canvas.Owner().AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    engine::Object& root = canvas.Owner();
    auto& status = scene.CreateObject("Status").AddComponent<ScreenEffectStatus>();
    auto& line = engine::CreateText(root, "StatusLine", {1200, 44}, "", 28);
    line.Rect()->SetAnchoredPosition({0, 320});
    line.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    status.line = &line;

    const auto& actions = Actions();
    for (size_t i = 0; i < actions.size(); ++i) {
        engine::Button& button = engine::CreateButton(root, "Button " + actions[i].label, {300, 50}, actions[i].label);
        // A column at the left edge, 56 apart for buttons 50 high, which leaves gaps of 6. The
        // eleven entries run from y = 255 down to 255 - 560 = -305, so a longer table soon needs a
        // smaller step.
        button.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {-455, 255 - 56 * static_cast<float>(i)});
        engine::Ref<ScreenEffectStatus> statusRef(&status);
        // Captures the index, not the loop's button or entry. The label is stored before the
        // action runs, and the action runs even when the status component is gone.
        button.OnClick().AddListener([statusRef, i] {
            if (statusRef) statusRef->last = Actions()[i].label;
            Actions()[i].run();
        });
    }
    ScreenEffectManager::Instance();  // the effect canvas exists before the first press
}

}  // namespace

// Copies the labels out of the table once, in button order. The returned reference stays valid for
// the rest of the program.
const std::vector<std::string>& DevScreenEffectActions() {
    static const std::vector<std::string> labels = [] {
        std::vector<std::string> out;
        for (const Action& a : Actions()) out.push_back(a.label);
        return out;
    }();
    return labels;
}

// Runs the entry whose label matches exactly and records it in the status line, as a press would.
// Returns false in any other scene or for an unknown label.
bool DevScreenEffectRun(engine::Engine& engine, std::string_view action) {
    if (engine.ActiveSceneName() != kSceneName) return false;
    for (const Action& a : Actions())
        if (a.label == action) {
            if (auto* status = engine.FindFirst<ScreenEffectStatus>()) status->last = a.label;
            a.run();
            return true;
        }
    return false;
}

void RegisterDevScreenEffectScene(engine::Engine& engine) {
    // Done along with the scene registration, so the effect templates are registered before Build
    // first asks for the manager.
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(kSceneName, Build);
}

}  // namespace tools
