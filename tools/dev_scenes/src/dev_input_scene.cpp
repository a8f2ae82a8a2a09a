/*
 * Sets up a scene for trying pointer input by hand: two overlapping draggable shapes in the world,
 * a UI button and a status line. The shapes' press and release listeners recolour their own
 * sprite, and the button's completion listener raises a counter in InputStatus. InputStatus writes
 * the line anew each frame from that counter, InputManager's pressed target and
 * ResolutionManager's visible area. The listeners hold Refs and test them before use, so a
 * callback does nothing once its target is gone.
 */
#include "tools/dev_scenes/dev_input_scene.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/input/input_manager.h"
#include "framework/resolution/camera_auto_fit.h"
#include "framework/resolution/resolution_manager.h"

namespace tools {
namespace {

using Norvu::Module::Core::BackKey;
using Norvu::Module::Core::CustomUIButton;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;
using Norvu::Module::Resolution::CameraAutoAspect;
using Norvu::Module::Resolution::ResolutionManager;

constexpr const char* kSceneName = "dev_input";

/// A plain sprite of `size` world units; a disc when `round`.
engine::Sprite Solid(engine::Vec2 size, bool round) {
    // A world unit is 100 pixels, so {2, 2} makes a 200 x 200 image; fractions of a pixel are cut
    // off.
    const int w = static_cast<int>(size.x * 100), h = static_cast<int>(size.y * 100);
    engine::Image image(w, h, {255, 255, 255, 255});
    if (round)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Offsets run from the image centre to the pixel's centre, as a share of the side,
                // so the edge lies at 0.5 and its square is 0.25. Corner pixel (0, 0) of a
                // 200-pixel image gives about 0.495 and is cleared. Unequal sides would give an
                // ellipse.
                const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                if (dx * dx + dy * dy > 0.25f) image.At(x, y) = {0, 0, 0, 0};
            }
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image)));
}

engine::Object& Backdrop(engine::Scene& scene, const char* name, engine::Vec2 size, engine::Color color, int order) {
    engine::Object& object = scene.CreateObject(name);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(Solid(size, false));
    sprite.SetColor(color);
    sprite.SetSortingOrder(order);
    return object;
}

/// A draggable shape that turns green while pressed.
void Shape(engine::Scene& scene, const char* name, engine::Vec2 at, engine::Color color, int order, bool round) {
    engine::Object& object = scene.CreateObject(name);
    // The object stays inactive until the collider and the input flags are set, so UserInput first
    // becomes active fully configured.
    object.SetActive(false);
    object.SetPosition(engine::Vec3(at));
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(Solid({2, 2}, round));
    sprite.SetColor(color);
    sprite.SetSortingOrder(order);
    if (round)
        object.AddComponent<engine::CircleCollider2D>().SetRadius(1);
    else
        object.AddComponent<engine::BoxCollider2D>().SetSize({2, 2});
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.useDrag = true;
    // Must name the same kind of collider as the one added above.
    input.colliderType = round ? Norvu::Module::Input::EColliderType::Circle : Norvu::Module::Input::EColliderType::Box;
    engine::Ref<engine::SpriteRenderer> ref(&sprite);
    input.onPress.AddListener([ref](UserInput*) { if (ref) ref->SetColor({0.2f, 0.75f, 0.3f, 1}); });
    // The original colour is captured by value, because nothing else keeps it while the sprite is
    // green.
    input.onRelease.AddListener([ref, color](UserInput*) { if (ref) ref->SetColor(color); });
    object.SetActive(true);
}

/// Writes the completion count and the visible area.
class InputStatus final : public engine::Component {
public:
    // Set by Build after the component is added; OnFrame does nothing while it is null.
    engine::Ref<engine::UiText> line;
    int completes = 0;

protected:
    void OnFrame() override {
        if (!line) return;
        // Used as half extents: both sides are doubled for display. The text is cut, not rounded,
        // so 12.8 x 7.2 shows as "12.80 x 7.20".
        const engine::Vec2 area = ResolutionManager::Instance().GameRealSize();
        UserInput* pressed = InputManager::Instance().PressedTarget();
        line->SetText("completes: " + std::to_string(completes) + "  |  pressed: " +
                      (pressed ? pressed->Owner().Name() : std::string("none")) + "  |  visible " +
                      std::to_string(area.x * 2).substr(0, 5) + " x " + std::to_string(area.y * 2).substr(0, 4));
    }
};

void Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackground({0, 0, 0, 1});
    cameraObject.AddComponent<CameraAutoAspect>();

    // The larger backdrop lies beneath the 12.8 x 7.2 area, so its colour shows wherever the
    // camera sees past that area.
    Backdrop(scene, "Backdrop", {20, 12}, {0.55f, 0.62f, 0.70f, 1}, -20);
    Backdrop(scene, "SafeArea", {12.8f, 7.2f}, {0.96f, 0.92f, 0.82f, 1}, -10);
    // The shapes share the strip from x -1.2 to -0.2, where the square (order 10) is drawn over
    // the disc (order 5); pressing there tries which of the two gets the input.
    Shape(scene, "BlueDisc", {-1.2f, -0.4f}, {0.25f, 0.45f, 0.9f, 1}, 5, true);
    Shape(scene, "RedSquare", {-0.2f, -0.4f}, {0.9f, 0.3f, 0.25f, 1}, 10, false);

    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "GameCanvas", 10);
    engine::Object& root = canvas.Owner();
    auto& status = scene.CreateObject("Status").AddComponent<InputStatus>();
    auto& line = engine::CreateText(root, "StatusLine", {1200, 44}, "", 28);
    line.Rect()->SetAnchoredPosition({0, 310});
    line.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    status.line = &line;

    engine::UiImage& image = engine::CreateImage(root, "Button", {260, 100}, {0.98f, 0.75f, 0.2f, 1});
    image.Rect()->SetAnchoredPosition({420, -220});
    engine::UiText& label = engine::CreateText(image.Owner(), "Label", {240, 60}, "Press me", 32);
    // Keeps the text from taking the pointer hit, which has to reach the button's image behind it.
    label.SetRaycastTarget(false);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    engine::Object& buttonObject = image.Owner();
    // Inactive until scaleTarget, the listener and BackKey are in place, as in Shape.
    buttonObject.SetActive(false);
    auto& button = buttonObject.AddComponent<CustomUIButton>();
    button.scaleTarget = &image;
    engine::Ref<InputStatus> statusRef(&status);
    button.onComplete.AddListener([statusRef] { if (statusRef) ++statusRef->completes; });
    buttonObject.AddComponent<BackKey>();
    buttonObject.SetActive(true);
}

}  // namespace

void RegisterDevInputScene(engine::Engine& engine) {
    // Done at registration rather than in Build, so loading the scene again does not repeat it.
    engine::FeedUiFromInput(engine);
    engine.RegisterScene(kSceneName, Build);
}

}  // namespace tools
