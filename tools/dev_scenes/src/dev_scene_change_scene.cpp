/*
 * Two linked scenes, a hub and an activity, that exercise scene changes through
 * CommonOwn::LoadScene and the controller's back handling. Both are built by the same Build
 * function, which differs per scene in colours, music key and the buttons it picks from the shared
 * action table. Buttons and DevSceneChangeRun end in the same action callbacks, so a press and a
 * scripted run behave alike. State that crosses a scene change sits in DataMNG's static fields,
 * which the status line prints while the scene runs.
 */
#include "tools/dev_scenes/dev_scene_change_scene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/widgets.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/data_mng.h"
#include "game/core/scene_mng.h"

namespace tools {
namespace {

using Norvu::Module::ScreenEffect::ScreenEffectManager;

constexpr const char* kHub = "dev_scene_change_contents";
constexpr const char* kActivity = "dev_scene_change";

class DevSceneChangeController final : public SceneMNG {
public:
    engine::Ref<engine::Object> tool;
    engine::Ref<engine::UiText> status;

    // Starts the idle prompt from here, so the tool does not begin to pulse before the base class
    // has done its own work after the fade.
    void AfterFade() override {
        SceneMNG::AfterFade();
        SetNonTouchSequence();
    }
    // Queues one round of the prompt: a guide sound, then a scale animation on the tool, then a
    // callback that calls this method again. The loop is therefore made of fresh rounds, not of a
    // tween loop count, and it lasts until the sequence is killed or the controller is gone.
    void SetNonTouchSequence() override {
        SceneMNG::SetNonTouchSequence();
        // Without a tool nothing is appended, so the repeat callback is missing too and the loop
        // stops here.
        if (!tool) return;
        // The sequence may outlive the controller, so the repeat callback holds a checked
        // reference in place of a bare this.
        engine::Ref<DevSceneChangeController> self(this);
        nonTouchSequence.AppendCallback(
            [] { Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("living_1_glass_guide", -1, false, 0); });
        nonTouchSequence.Append(CommonOwn::NontouchScale(*tool));
        nonTouchSequence.AppendCallback([self] {
            if (self) self->SetNonTouchSequence();
        });
    }

protected:
    void OnFrame() override {
        if (!status) return;
        status->SetText(GetEngine().ActiveSceneName() + "  |  STAGE_FROM " + std::to_string(DataMNG::STAGE_FROM) +
                        "  STAGE_CLEAR " + (DataMNG::STAGE_CLEAR ? "true" : "false") + "  |  touch " +
                        (ScreenEffectManager::Instance().IsTouchBlocked() ? "BLOCKED" : "free"));
    }
};

// One button of the pair of scenes. Label and scene together identify it, so the same label could
// be used once in each scene.
struct Action {
    const char* label;
    const char* scene;  // where the button sits
    std::function<void(DevSceneChangeController&)> run;
};

// Built on first use and never changed afterwards. Build relies on that, because its click
// listeners keep pointers to the elements.
const std::vector<Action>& Actions() {
    static const std::vector<Action> actions = {
        {"Play", kHub,
         [](DevSceneChangeController& c) {
             // The prompt is killed before the load is requested, so that its last callback does
             // not queue another round while the scene is being left.
             c.KillNonTouchSequence();
             DataMNG::STAGE_CLEAR = false;
             CommonOwn::LoadScene(kActivity, false);
         }},
        {"Back", kActivity, [](DevSceneChangeController& c) { c.OnBackButtonPressed(kHub); }},
        {"Finish", kActivity,
         [](DevSceneChangeController& c) {
             // Differs from Back in that it sets STAGE_CLEAR to true before loading the hub, so
             // the hub's status line can show that the stage was cleared.
             c.KillNonTouchSequence();
             DataMNG::STAGE_CLEAR = true;
             CommonOwn::LoadScene(kHub, false);
         }},
    };
    return actions;
}

void Build(engine::Scene& scene, engine::Color background, engine::Rgba8 toolColour, const std::string& bgm) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackground(background);

    engine::Object& tool = scene.CreateObject("Tool");
    tool.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(160, 160, toolColour))));

    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "GameCanvas", 10);
    canvas.Owner().AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    auto& line = engine::CreateText(canvas.Owner(), "StatusLine", {1240, 44}, "", 26);
    line.Rect()->SetAnchoredPosition({0, 320});
    line.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);

    auto& controller = scene.CreateObject("SceneMNG").AddComponent<DevSceneChangeController>();
    controller.bgmKey = bgm;
    controller.tool = &tool;
    controller.status = &line;

    // The position moves down only for buttons that belong to this scene. The hub gets Play at
    // -200; the activity gets Back at -200 and Finish at -280.
    float y = -200;
    for (const Action& action : Actions()) {
        if (scene.Name() != action.scene) continue;
        engine::Button& button = engine::CreateButton(canvas.Owner(), std::string("Button ") + action.label, {260, 60},
                                                      action.label);
        button.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
        y -= 80;
        engine::Ref<DevSceneChangeController> ref(&controller);
        // Points into the static table, not at a loop copy, so it stays valid for as long as the
        // listener does.
        const Action* a = &action;
        button.OnClick().AddListener([ref, a] {
            if (ref) a->run(*ref);
        });
    }
}

}  // namespace

// Runs an action as if its button were pressed. Returns false when no controller exists, when the
// label is unknown, or when the label belongs to the other scene: "Finish" is refused while the
// hub is active.
bool DevSceneChangeRun(engine::Engine& engine, std::string_view action) {
    auto* controller = engine.FindFirst<DevSceneChangeController>();
    if (controller == nullptr) return false;
    for (const Action& a : Actions())
        if (a.label == action && engine.ActiveSceneName() == a.scene) {
            a.run(*controller);
            return true;
        }
    return false;
}

void RegisterDevSceneChangeScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(kHub, [](engine::Scene& scene) {
        Build(scene, {0.55f, 0.72f, 0.93f, 1}, {240, 170, 40, 255}, "bgm_contents");
    });
    engine.RegisterScene(kActivity, [](engine::Scene& scene) {
        Build(scene, {0.60f, 0.85f, 0.55f, 1}, {200, 60, 160, 255}, "bgm_run");
    });
}

}  // namespace tools
