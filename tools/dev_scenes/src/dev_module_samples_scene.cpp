/*
 * Builds two small sample scenes in code and registers each under its own name. The first shows
 * three overlapping popups with open and close buttons; the second shows a box and a triangle that
 * react to the pointer. In both, a builder function creates the objects and puts references to
 * them into one small component, whose start, enable and frame hooks then work on those
 * references. Where a component must find its fields filled when it wakes, its object is kept
 * inactive until the wiring is done.
 */
#include "tools/dev_scenes/dev_module_samples_scene.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/input/input_manager.h"

namespace tools {
namespace {

using Norvu::Module::Core::BackKey;
using Norvu::Module::Core::CustomUIButton;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

// Cuts the text instead of rounding it. std::to_string writes six decimals, so x = 1.25 becomes
// "1.250000" and then "1.250", while -1.25 gives "-1.25". The z part keeps one character less: -10
// gives "-10.".
std::string Format(engine::Vec3 v) {
    return "(" + std::to_string(v.x).substr(0, 5) + ", " + std::to_string(v.y).substr(0, 5) + ", " +
           std::to_string(v.z).substr(0, 4) + ")";
}

void MainCamera(engine::Scene& scene, engine::Color background) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().SetBackground(background);
}

/// Hides its popups when it starts; the status line tells which close button completed last.
class BackKeySampleScene final : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> testPopups;
    engine::Ref<engine::UiText> status;

protected:
    // The builder leaves the popups active, so this is where they disappear. A reference whose
    // object is gone is skipped.
    void OnStart() override {
        for (auto& popup : testPopups)
            if (popup) popup->SetActive(false);
    }
};

void BuildBackKeySample(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    MainCamera(scene, {0.85f, 0.88f, 0.92f, 1});
    engine::CreateEventSystem(engine);
    engine::Object& root = engine::CreateCanvas(engine, "Canvas").Owner();
    auto& sample = scene.CreateObject("BackKeySampleScene").AddComponent<BackKeySampleScene>();
    auto& status = engine::CreateText(root, "Status", {1200, 44}, "open popups, then press Escape", 28);
    status.Rect()->SetAnchoredPosition({0, 320});
    status.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    sample.status = &status;
    const engine::Color colours[] = {{0.95f, 0.6f, 0.6f, 1}, {0.6f, 0.85f, 0.6f, 1}, {0.6f, 0.7f, 0.95f, 1}};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        engine::Button& open = engine::CreateButton(root, "popupOpenBtn " + n, {220, 60}, "Open " + n);
        // The open buttons stand in a column at y = 180, 90 and 0.
        open.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({-500, 180 - 90.0f * i});
        engine::UiImage& popup = engine::CreateImage(root, "testPopup " + n, {460, 300}, colours[i]);
        // The centres are (-80, 40), (60, -20) and (200, -80). With a size of 460 by 300 the
        // popups overlap, so their stacking can be seen.
        popup.Rect()->SetAnchoredPosition({-80 + 140.0f * i, 40 - 60.0f * i});
        engine::CreateText(popup.Owner(), "Title", {400, 50}, "Popup " + n, 34)
            .Rect()
            ->SetAnchoredPosition({0, 90});
        engine::UiImage& closeImage = engine::CreateImage(popup.Owner(), "popupCloseBtn " + n, {180, 64}, {1, 1, 1, 1});
        closeImage.Rect()->SetAnchoredPosition({0, -80});
        engine::UiText& closeLabel = engine::CreateText(closeImage.Owner(), "Label", {160, 50}, "Close " + n, 28);
        // The label lies over the close image; without this it could catch the pointer in place of
        // the image that carries the button.
        closeLabel.SetRaycastTarget(false);
        closeLabel.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
        engine::Object& closeObject = closeImage.Owner();
        // Held inactive while the button gets its scale target and the BackKey is added, so both
        // wake together with the wiring in place.
        closeObject.SetActive(false);
        auto& close = closeObject.AddComponent<CustomUIButton>();
        close.scaleTarget = &closeImage;
        closeObject.AddComponent<BackKey>();
        closeObject.SetActive(true);
        // The listeners capture these Refs by value and test them at each call, so a click after
        // the popup or the status text is gone does nothing.
        engine::Ref<engine::Object> popupRef(&popup.Owner());
        engine::Ref<engine::UiText> statusRef(&status);
        open.OnClick().AddListener([popupRef] { if (popupRef) popupRef->SetActive(true); });
        // Hiding hangs on release and the status text on completion, so the two events of one
        // button can be told apart.
        close.onRelease.AddListener([popupRef] { if (popupRef) popupRef->SetActive(false); });
        close.onComplete.AddListener([statusRef, n] {
            if (statusRef) statusRef->SetText("completed: Close " + n);
        });
        sample.testPopups.emplace_back(&popup.Owner());
    }
}

// Makes a white sprite, so the renderer's colour shows unchanged. With triangle set, pixels
// outside the triangle become fully transparent.
engine::Sprite Solid(int w, int h, bool triangle) {
    engine::Image image(w, h, {255, 255, 255, 255});
    if (triangle)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The half width grows from 0 at the top to nearly 0.5 at the bottom. For a
                // 160-pixel square, row 80 gives 0.25, which keeps columns 40 to 119.
                const float half = 0.5f * static_cast<float>(y) / h;  // row 0 (top) is the apex
                // Taken at the pixel's centre, so the left and right edges come out symmetrical.
                const float u = (x + 0.5f) / w;
                if (u < 0.5f - half || u > 0.5f + half) image.At(x, y) = {0, 0, 0, 0};
            }
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image)));
}

/// Sets the boundary and binds both targets while enabled; logs the pointer each frame it is in use.
class InputSampleScene final : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> movableInput;
    engine::Ref<UserInput> rectInput, polygonInput;

protected:
    // Listeners are added at each enable, and OnDisable removes them again; without that pair, a
    // second enable would log every event twice.
    void OnEnable() override {
        InputManager::Instance().SetMovableBoundary(movableInput.Get());
        for (auto* target : {rectInput.Get(), polygonInput.Get()}) {
            if (target == nullptr) continue;
            target->onPress.AddListener([](UserInput* t) {
                // Green while pressed; release goes back to the same blue that the builder gives
                // the target.
                Colour(t, {0.2f, 0.75f, 0.3f, 1});
                engine::LogInfo(std::string("Press. IsEnter : ") + (t->IsEnter ? "True" : "False"));
            });
            target->onRelease.AddListener([](UserInput* t) {
                Colour(t, {0.25f, 0.45f, 0.9f, 1});
                engine::LogInfo(std::string("Release. IsEnter : ") + (t->IsEnter ? "True" : "False"));
            });
            target->onDrag.AddListener([](UserInput* t) { engine::LogInfo("Drag. : " + t->Owner().Name()); });
        }
    }
    void OnDisable() override {
        // Clears the targets' listeners altogether, including ones added by other code.
        for (auto* target : {rectInput.Get(), polygonInput.Get()})
            if (target) target->RemoveAllListeners();
    }
    void OnFrame() override {
        InputManager& input = InputManager::Instance();
        // Without this early return the log would get a line in every frame, even with no pointer
        // in use.
        if (input.GetState() == Norvu::Module::Input::State::None) return;
        const engine::Vec3 p = input.GetInputWorldPosition();
        engine::LogInfo("[input position]  3d: " + Format(p) + ",  2d : " + Format(engine::Vec3(input.GetInputWorldPosition2d())));
    }

private:
    // A target without a sprite renderer is left as it is.
    static void Colour(UserInput* t, engine::Color c) {
        if (auto* s = t->Owner().GetComponent<engine::SpriteRenderer>()) s->SetColor(c);
    }
};

void BuildInputSample(engine::Scene& scene) {
    MainCamera(scene, {0.93f, 0.93f, 0.90f, 1});
    engine::Object& area = scene.CreateObject("movableInput");
    // 900 by 500 pixels against a 9 by 5 collider: picture and boundary agree at 100 pixels per
    // unit. The targets, 160 pixels and 1.6 units wide, use the same ratio.
    area.AddComponent<engine::SpriteRenderer>(Solid(900, 500, false)).SetColor({0.8f, 0.82f, 0.86f, 1});
    area.GetComponent<engine::SpriteRenderer>()->SetSortingOrder(-1);
    auto& box = area.AddComponent<engine::BoxCollider2D>();
    box.SetSize({9, 5});

    // Makes one input target. The collider added and the colliderType set must name the same
    // shape, so both are chosen in the same branch.
    auto target = [&](const char* name, engine::Vec2 at, bool polygon) -> UserInput& {
        engine::Object& object = scene.CreateObject(name);
        object.SetPosition(engine::Vec3(at));
        object.AddComponent<engine::SpriteRenderer>(Solid(160, 160, polygon)).SetColor({0.25f, 0.45f, 0.9f, 1});
        auto& input = object.AddComponent<UserInput>();
        if (polygon) {
            // The points follow the visible triangle: apex in the middle of the top edge, base
            // along the bottom.
            object.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 0.8f}, {-0.8f, -0.8f}, {0.8f, -0.8f}});
            input.colliderType = Norvu::Module::Input::EColliderType::Polygon;
        } else {
            object.AddComponent<engine::BoxCollider2D>().SetSize({1.6f, 1.6f});
            input.colliderType = Norvu::Module::Input::EColliderType::Box;
        }
        input.useClick = true;
        input.useDrag = true;
        return input;
    };
    UserInput& rect = target("rectInput", {-2, 0}, false);
    UserInput& polygon = target("polygonInput", {2, 0}, true);
    engine::Object& sampleObject = scene.CreateObject("SampleScene");
    // OnEnable reads the three references once. If the object were active already, it could run
    // before they are set and bind no target.
    sampleObject.SetActive(false);
    auto& sample = sampleObject.AddComponent<InputSampleScene>();
    sample.movableInput = &box;
    sample.rectInput = &rect;
    sample.polygonInput = &polygon;
    sampleObject.SetActive(true);
}

}  // namespace

void RegisterDevModuleSamplesScene(engine::Engine& engine) {
    // Called once at registration and not in the builders, so both scenes share it.
    engine::FeedUiFromInput(engine);
    engine.RegisterScene("BackKeySampleScene", BuildBackKeySample);
    engine.RegisterScene("SampleScene", BuildInputSample);
}

}  // namespace tools
