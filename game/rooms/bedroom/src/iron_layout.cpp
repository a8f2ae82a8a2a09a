/*
 * Turns a Layout into the objects of the ironing scene and registers that build with the engine.
 * Build creates the controller first, then the clothes, the iron and the effects, and stores them
 * in the controller, whose steps later find them by list position. CheckIronScene comes last
 * because it reads those lists and sets up the cloth layers while the later clothes still wait
 * below.
 */
#include "game/rooms/bedroom/src/iron_layout.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/core/rendering_object.h"
#include "game/rooms/bedroom/iron_object.h"
#include "game/rooms/bedroom/iron_scene.h"

// The board fills the lower screen; a cloth lies on it, the later clothes wait below the screen
// and come up in turn; the iron slides in from the right to its rest beside the cloth.
namespace iron_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr int kBrushPx = 141;
constexpr Vec3 kBoardPlace{-0.4f, -0.9f, 0};
// Shares its y with the parking place, so a purely horizontal slide ends exactly there.
constexpr Vec3 kIronStart{9.2f, IronObject::kParking.y, 0};
constexpr Vec2 kIronTouch{2.1f, 1.3f};
// Sorting orders, back to front.
constexpr int kOrderBg = -20, kOrderBoard = -10, kOrderCloth = 0, kOrderWrinkle = 1, kOrderFade = 2,
              kOrderIron = 10;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Counts 100 pixels to a unit and cuts off fractions: 5.0 by 3.6 units become 500 by 360 pixels.
engine::PictureSize Pixels(Vec2 size) {
    return {static_cast<int>(size.x * 100), static_cast<int>(size.y * 100)};
}

// Cloth 0 starts on the board; each later one starts kClothSlide lower, at y -0.55 - 8 = -8.55,
// and has to be moved in before it can be ironed. The returned reference is to a component of an
// object created in the scene, so the caller stores it but does not own it.
IronCloth& BuildCloth(engine::Scene& scene, const Cloth& cloth, int n) {
    const bool waiting = n > 0;
    engine::Object& object = scene.CreateObject("cloth_" + std::to_string(n));
    object.SetPosition(waiting ? kClothPlace - Vec3{0, kClothSlide, 0} : kClothPlace);
    SpriteObject(scene, &object, object.Name() + "_picture", Path(cloth.name), {}, kOrderCloth);
    engine::Object& wrinkles = SpriteObject(scene, &object, object.Name() + "_wrinkles",
                                            Path(cloth.name + "_wrinkles"), {}, kOrderWrinkle);
    // The wrinkle picture shows just where a sprite mask covers it; the mask component is added to
    // the cloth object below.
    wrinkles.GetComponent<engine::SpriteRenderer>()->SetMaskInteraction(
        engine::MaskInteraction::VisibleInsideMask);

    object.AddComponent<engine::SpriteMask>();
    auto& slide = object.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Vertical;
    // The same distance that was taken off the start place, so the slide up ends at kClothPlace.
    slide.movingDistance = kClothSlide;
    auto& mask = object.AddComponent<IronCloth>();
    // This single pixel stays in use when the engine has no Resources service.
    engine::Image picture(1, 1);
    if (auto* resources = scene.GetEngine().FindService<engine::Resources>())
        picture = *resources->Picture(Path(cloth.name + "_wrinkles"), Pixels(kClothSize));
    // The empty drawing layer takes its size from the picture, so it must be made before the
    // picture is moved into orgTexture on the next line.
    mask.sketchTexture = engine::Texture::Create(engine::Image(picture.width, picture.height));
    mask.orgTexture = engine::Texture::Create(std::move(picture));
    mask.brushTexture = engine::Texture::Create(RoundBrush(kBrushPx));
    // The core adds the object's x (where it waits) once more in pixels and no y: the origin is
    // given for where the cloth lies once it has slid in.
    mask.sketchLocalPos = {cloth.layerPlace.x - object.LocalPosition().x / 100.0f, cloth.layerPlace.y};
    // Starts with a one pixel image and is handed to the cloth as rendererDirty; its order puts it
    // above the wrinkles and below the iron.
    auto& fade = object.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(1, 1))));
    fade.SetSortingOrder(kOrderFade);
    mask.rendererDirty = &fade;
    return mask;
}

IronObject& BuildIron(engine::Scene& scene, const Layout& layout) {
    auto& skeleton = SkeletonObject(scene, nullptr, "iron", Path("iron"), kIronStart, kOrderIron);
    skeleton.SetAnimation(0, "idle", true);
    engine::Object& object = skeleton.Owner();
    object.AddComponent<RenderingObject>();
    // The touch area is centred half its height above the object's origin, so it reaches from the
    // origin upwards. Its input follows the layout, which has it off by default until the first
    // step.
    Touchable(object, kIronTouch, {0, kIronTouch.y / 2}).SetEnabled(layout.ironInputOn);
    auto& slide = object.AddComponent<InOutObject>();
    // Start minus parking, so changing either place keeps the end of the slide right.
    slide.movingDistance = kIronStart.x - IronObject::kParking.x;
    auto& iron = object.AddComponent<IronObject>();
    // The middle of the soleplate, just above the iron's bottom edge.
    iron.offset = {-10, 12};
    engine::ParticleSystem& steam =
        Effect(scene, &object, "steam", {-0.2f, 0.15f, 0}, {1, 1, 1, 0.8f}, 0, 0, true, 0.6f);
    steam.startSpeed = engine::FloatRange{0.5f, 1.1f};
    // The effect's object is active from the start because IronObject changes nothing but its
    // rate, on press and on release.
    steam.Owner().SetActive(true);
    iron.particleSteam = &steam;
    return iron;
}

}  // namespace

const Layout& Default() {
    // One shared copy, made at the first call. The order of the names is the order in which the
    // clothes are ironed.
    static const Layout layout{{{"iron_shirt"}, {"iron_skirt"}, {"iron_trousers"}}, false};
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.93f, 0.88f, 0.96f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<IronScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, IronScene::kHubScene, IronScene::kNextScene);
    SpriteObject(scene, nullptr, "background", Path("iron_bg"), {0, 0, 0}, kOrderBg);
    SpriteObject(scene, nullptr, "board", Path("iron_board"), kBoardPlace, kOrderBoard);
    int n = 0;
    // The position in the list becomes n, so the first entry lies on the board and the others
    // wait.
    for (const Cloth& cloth : layout.clothes)
        controller.listCloth.emplace_back(&BuildCloth(scene, cloth, n++));
    controller.iron = &BuildIron(scene, layout);
    // The order matters: entry 0 is copied over each finished cloth, entry 1 at the end of the
    // activity.
    controller.particles = {
        &Effect(scene, nullptr, "particle_cloth", {}, {1, 0.95f, 0.6f, 1}, 0, 40, false, 1.6f).Owner(),
        &Effect(scene, nullptr, "particle_finish", {}, {1, 0.85f, 0.95f, 1}, 0, 140, false, 4).Owner()};
    CheckIronScene(controller);
}

}  // namespace iron_layout

void RegisterIronScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(IronScene::kSceneName,
                         [](engine::Scene& scene) { iron_layout::Build(scene, iron_layout::Default()); });
}
