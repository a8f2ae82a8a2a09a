/*
 * Creates the objects of both repair popups and the guide hand, and wires them into the shelf
 * controller. For a popup it makes a transparent dimming sprite, an inactive root with its
 * pictures and paint surface, and a tool parked off screen. The tool gets a pointer to the surface
 * it paints, while the controller gets the popup and the tool, which is how they find each other
 * at run time. Nothing is shown or moved here; that starts when a popup is opened.
 */
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/input/user_input.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_mask.h"
#include "game/core/rendering_object.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/playroom/kids_shelf_duck.h"
#include "game/rooms/playroom/kids_shelf_scene.h"
#include "game/rooms/playroom/shelf_popup.h"
#include "game/rooms/playroom/shelf_popup_tools.h"
#include "game/rooms/playroom/src/kids_shelf_layout.h"

// The repair popups: a white panel over the dimmed shelf, the big dirty duck or the open torn
// book in it, and the spray or glue coming in from the right with the guide hand under it.
namespace kids_shelf_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// Used both as the starting offset to the right and as the slide distance, so the two cancel out.
// The spray waits at x = 3.9 + 6 = 9.9 and ends at 3.9.
constexpr float kToolSlide = 6;
/// The popup opens over the camera's centre; the surfaces' stroke origins rely on it.
constexpr Vec3 kPopupCentre{0, 0, 0};
// Places the picture and also goes into the surface's sketchLocalPos. If the two differed, strokes
// would land beside the picture.
constexpr Vec3 kDuckLocal{0, -0.1f, 0};
constexpr Vec3 kTearLocal{1.3f, -0.1f, 0};
constexpr int kDuckBrush = 141;
constexpr int kGlueBrush = 90;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Puts a sprite on the popup layer, where the order decides what covers what: dimming at -20, then
// frame 0, page 1, rip or duck 2, and the glue picture 3.
engine::SpriteRenderer& PopupPicture(engine::Scene& scene, engine::Object* parent, const std::string& name,
                                     const std::string& picture, Vec3 local, int order) {
    engine::Object& object = SpriteObject(scene, parent, name, Path(picture), local, order);
    auto& renderer = *object.GetComponent<engine::SpriteRenderer>();
    renderer.SetSortingLayer(kPopupLayer);
    return renderer;
}

// Makes a new texture on each call. If the resources or the picture are missing it falls back to a
// 1 by 1 image, so the surfaces still receive a texture.
std::shared_ptr<engine::Texture> PictureTexture(engine::Engine& engine, const std::string& picture) {
    if (auto* resources = engine.FindService<engine::Resources>())
        if (auto image = resources->Picture(Path(picture)))
            return engine::Texture::Create(*image);
    return engine::Texture::Create(engine::Image(1, 1));
}

// Has no parent, because the popup root is zoomed from zero and would scale the dimming with it.
// It starts inactive with alpha 0, and opening the popup activates it and fades it in.
engine::SpriteRenderer& Dimming(engine::Scene& scene, const std::string& name) {
    engine::SpriteRenderer& bg = PopupPicture(scene, nullptr, name, "shelf_popup_bg", kPopupCentre, -20);
    bg.Owner().SetLocalScale({100, 60, 1});
    bg.SetColor({1, 1, 1, 0});
    bg.Owner().SetActive(false);
    return bg;
}

// Builds a tool that waits to the right of its working place. The skeleton, RenderingObject and
// InOutObject are attached before the tool component, which looks the last two up on its own
// object. The angle is the resting tilt; the glue stores it at start and returns to it after a
// press.
template <class Tool>
Tool& BuildTool(engine::Scene& scene, const std::string& name, const std::string& data, Vec3 in,
                float angle) {
    engine::SkeletonAnimation& skeleton =
        SkeletonObject(scene, nullptr, name, Path(data), in + Vec3{kToolSlide, 0, 0}, 10);
    engine::Object& object = skeleton.Owner();
    object.GetComponent<engine::SkeletonRenderer>()->SetSortingLayer(kPopupLayer);
    object.SetEuler({0, 0, angle});
    auto& input = Touchable(object, {1.1f, 1.8f}, {0, 0.9f});
    // Touch is off from the start, so the tool takes no input while it waits off screen.
    input.SetEnabled(false);
    object.AddComponent<RenderingObject>();
    auto& slide = object.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Horizontal;
    slide.movingDistance = kToolSlide;
    return object.AddComponent<Tool>();
}

void BuildDuckPopup(engine::Scene& scene, KidsShelfScene& controller) {
    engine::Engine& engine = scene.GetEngine();
    engine::SpriteRenderer& bg = Dimming(scene, "popup_duck_bg");
    engine::Object& root = scene.CreateObject("popup_duck");
    root.SetPosition(kPopupCentre);
    auto& popup = root.AddComponent<KidsShelfPopupDuck>();
    popup.bg = &bg;
    PopupPicture(scene, &root, "frame", "shelf_popup_frame", {}, 0);
    engine::SpriteRenderer& picture =
        PopupPicture(scene, &root, "duck", "shelf_popup_duck_dirty", kDuckLocal, 2);
    auto& duck = picture.Owner().AddComponent<KidsShelfDuck>();
    duck.sketchTexture = PictureTexture(engine, "shelf_popup_duck_clean");
    duck.orgTexture = PictureTexture(engine, "shelf_popup_duck_dirty");
    duck.brushTexture = engine::Texture::Create(RoundBrush(kDuckBrush));
    // Its picture's centre in world units, so the stroke origin is the picture's lower left.
    duck.sketchLocalPos = {kPopupCentre.x + kDuckLocal.x, kPopupCentre.y + kDuckLocal.y};
    // Switched off once the contents are in place. IsOpen reads this flag, so the popup starts out
    // closed.
    root.SetActive(false);

    // Created outside the popup root, so the tool is neither scaled nor hidden with it and needs
    // its own slide in and out.
    auto& spray = BuildTool<KidsShelfSpray>(scene, "spray", "shelf_spray", {3.9f, -1.9f, 0}, 0);
    spray.duck = &duck;
    // The mist leaves the nozzle at the can's top left.
    spray.offset = {-100, 175};
    controller.popupDuck = &popup;
    controller.spray = &spray;
}

void BuildBookPopup(engine::Scene& scene, KidsShelfScene& controller) {
    engine::Engine& engine = scene.GetEngine();
    engine::SpriteRenderer& bg = Dimming(scene, "popup_book_bg");
    engine::Object& root = scene.CreateObject("popup_book");
    root.SetPosition(kPopupCentre);
    auto& popup = root.AddComponent<KidsShelfPopupBook>();
    popup._bg = &bg;
    PopupPicture(scene, &root, "frame", "shelf_popup_frame", {}, 0);
    PopupPicture(scene, &root, "page", "shelf_popup_book_page", {0, -0.1f, 0}, 1);
    engine::SpriteRenderer& rip = PopupPicture(scene, &root, "rip", "shelf_popup_book_rip", kTearLocal, 2);
    // Holds the glue painting. Its picture has the same offset as the rip and lies one order above
    // it, so the glue shows over the tear.
    engine::Object& surface = root.CreateChild("glue_surface");
    auto& sketch = surface.AddComponent<SketchBookObject>();
    sketch.isFilling = true;
    sketch.sketchTexture = PictureTexture(engine, "shelf_popup_book_glue");
    sketch.brushTexture = engine::Texture::Create(RoundBrush(kGlueBrush));
    // Works out to (1.3, -0.1), the centre of the tear in world units. Moving the popup or the
    // tear through the constants keeps this in step.
    sketch.sketchLocalPos = {kPopupCentre.x + kTearLocal.x, kPopupCentre.y + kTearLocal.y};
    // Kept on the sketch so that the glue can fade this picture out together with the rip when the
    // repair is done.
    sketch.sketchRenderer =
        &PopupPicture(scene, &surface, "glue_picture", "shelf_popup_book_glue", kTearLocal, 3);
    root.SetActive(false);

    auto& glue = BuildTool<KidsShelfGlue>(scene, "glue", "shelf_glue", {3.9f, -1.9f, 0}, -25);
    glue.sketch = &sketch;
    glue.spriteRip = &rip;
    glue.offset = {0, 160};
    // The order matters because KidsShelfGlue addresses the systems by index: 0 runs while the
    // tube is held, 1 while it is squeezing.
    for (int i = 0; i < 2; ++i) {
        engine::ParticleSystem& drops =
            Effect(scene, &glue.Owner(), i == 0 ? "glue_held" : "glue_drops", {0, 1.6f, 0},
                   i == 0 ? engine::Color{0.85f, 0.95f, 1, 1} : engine::Color{1, 1, 1, 1}, 0, 0, true, 0.15f);
        // Active from the start, since the glue turns the flow on and off through the rate and not
        // by activating the object.
        drops.Owner().SetActive(true);
        glue.particles.emplace_back(&drops);
    }
    controller.popupBook = &popup;
    controller.glue = &glue;
}

}  // namespace

// One hand serves both popups, so it is built once and stored on the controller. It waits at x =
// 3.95 + 6 = 9.95 and slides the same distance as the tools it accompanies.
void BuildPopups(engine::Scene& scene, KidsShelfScene& controller) {
    BuildDuckPopup(scene, controller);
    BuildBookPopup(scene, controller);
    engine::Object& hand = SpriteObject(scene, nullptr, "tami_hand", Path("shelf_tami_hand"),
                                        Vec3{3.95f + kToolSlide, -3.05f, 0}, 0);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    auto& slide = hand.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Horizontal;
    slide.movingDistance = kToolSlide;
    controller.tamiHand = &slide;
}

}  // namespace kids_shelf_layout
