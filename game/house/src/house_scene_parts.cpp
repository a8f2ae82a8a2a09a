/*
 * Builds pieces for the hub and intro scenes: a dimming sprite, a canvas drawn through the main
 * camera, and picture buttons. Each helper creates its objects in the given scene or under the
 * given parent and returns a reference, so the caller can go on wiring listeners, colours or
 * children.
 */
#include "game/house/src/house_scene_parts.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/house/src/room_hub_authoring.h"

namespace house_detail {

engine::SpriteRenderer& Backdrop(engine::Scene& scene, engine::Object& parent, int order) {
    engine::Object& dim = room_hub_authoring::SpriteObject(
        scene, &parent, "bg", std::string(room_hub_authoring::kCommonFolder) + "contents_dim", {0.16f, 0.16f},
        {}, order);
    dim.SetLocalScale({120, 80, 1});
    auto& sprite = *dim.GetComponent<engine::SpriteRenderer>();
    // Zero alpha hides the sprite while its object stays active, so a fade has to change just the
    // colour.
    sprite.SetColor({0, 0, 0, 0});
    return sprite;
}

engine::Canvas& CameraCanvas(engine::Scene& scene, const std::string& name, int order) {
    engine::Engine& engine = scene.GetEngine();
    engine::CreateEventSystem(engine);
    engine::Object& object = scene.CreateObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::CanvasMode::ScreenCamera);
    // Only root objects are searched, so the tagged camera must not sit under another object. The
    // loop does not stop at a match: with two tagged roots the later one wins, and with none no
    // camera is set.
    for (int i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i)->Tag() == "MainCamera")
            canvas.SetCamera(scene.Root(i)->GetComponent<engine::Camera>());
    canvas.SetSortingOrder(order);
    object.AddComponent<engine::CanvasScaler>();
    object.AddComponent<Norvu::Module::Resolution::CanvasScalerMatch>();
    return canvas;
}

Norvu::Module::Core::CustomUIButton& PictureButton(engine::Object& canvas, const std::string& name,
                                                   const std::string& picture, engine::Vec2 anchor,
                                                   engine::Vec2 position, engine::Vec2 size) {
    engine::UiImage& image = engine::CreateImage(canvas, name, size, engine::Color::White());
    if (auto* resources = canvas.GetEngine().FindService<engine::Resources>()) {
        // Rounds to whole pixels instead of cutting off, so a width of 189.6 asks for a 190 pixel
        // picture.
        const engine::PictureSize px{static_cast<int>(std::lround(size.x)),
                                     static_cast<int>(std::lround(size.y))};
        // Without resources or the picture, the image stays a plain white rectangle of the same
        // size and the button is still made.
        if (auto pixels = resources->Picture(picture, px))
            image.SetSprite(engine::Sprite::FromTexture(engine::Texture::Create(*pixels), 100));
    }
    image.Rect()->SetFixed(anchor, size, position);
    engine::Object& object = image.Owner();
    // Added while inactive, so the button takes its resting size from the laid-out image.
    object.SetActive(false);
    auto& button = object.AddComponent<Norvu::Module::Core::CustomUIButton>();
    button.scaleTarget = &image;
    object.SetActive(true);
    return button;
}

}  // namespace house_detail
