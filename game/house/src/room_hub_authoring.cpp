/*
 * Builds the objects of a room scene in code and wires them to the RoomHub that runs them. The
 * lower helpers each make one kind of object, such as a sprite, a skeleton or a particle burst,
 * and the larger functions combine them into the background, the activity buttons, the award panel
 * and the shared parts. The hub's lists are filled by position, so the order of calls decides
 * which button an entry belongs to. Bursts and the award panel are built switched off and wait to
 * be activated.
 */
#include "game/house/src/room_hub_authoring.h"

#include <cmath>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/input/user_input.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/small_effects.h"

namespace room_hub_authoring {
namespace {

using Norvu::Module::Input::UserInput;

// Turns sizes in world units into picture pixels: a 0.9 unit icon is requested at 90 pixels.
constexpr float kPixelsPerUnit = 100;
constexpr const char* kHouseHub = "contents_select";
constexpr const char* kButtonSound = "eff_ui";

// Drawing orders, back to front.
constexpr int kOrderBackground = -100;
constexpr int kOrderCharacter = 20;
constexpr int kOrderLead = 25;
constexpr int kOrderIcon = 30;
constexpr int kOrderParticles = 40;
constexpr int kOrderUi = 60;
// The award layers start far above the UI at 60, so the dim covers the whole room, buttons
// included, while box, sticker and award particles stay bright on top of it.
constexpr int kOrderDim = 900;
constexpr int kOrderBox = 910;
constexpr int kOrderSticker = 920;
constexpr int kOrderAwardParticles = 930;

engine::Object& NewObject(engine::Scene& scene, engine::Object* parent, const std::string& name) {
    return parent != nullptr ? parent->CreateChild(name) : scene.CreateObject(name);
}

// Returns null when the resources service or the picture is absent. Each call makes a new texture,
// so bursts do not share one.
std::shared_ptr<engine::Texture> Star(engine::Engine& engine) {
    auto* resources = engine.FindService<engine::Resources>();
    if (resources == nullptr)
        return nullptr;
    auto picture = resources->Picture(std::string(kCommonFolder) + "contents_particle_star", {64, 64});
    return picture ? engine::Texture::Create(*picture) : nullptr;
}

engine::Object& TouchSprite(engine::Scene& scene, const std::string& name, const std::string& path,
                            engine::Vec3 at, float size) {
    engine::Object& object = SpriteObject(scene, nullptr, name, path, {size, size}, at, kOrderUi);
    object.AddComponent<engine::BoxCollider2D>(engine::Vec2{size, size});
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    return object;
}

}  // namespace

engine::SpriteRenderer& Sprite(engine::Object& object, const std::string& path, engine::Vec2 size,
                               int order) {
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSortingOrder(order);
    if (auto* resources = object.GetEngine().FindService<engine::Resources>()) {
        // Rounding rather than cutting off keeps the size exact when float arithmetic lands just
        // below a whole number: 16 by 9.6 units must ask for 1600 by 960, not 959. If no picture
        // comes back, the renderer stays without a sprite.
        const engine::PictureSize px{static_cast<int>(std::lround(size.x * kPixelsPerUnit)),
                                     static_cast<int>(std::lround(size.y * kPixelsPerUnit))};
        if (auto picture = resources->Picture(path, px))
            sprite.SetSprite(engine::Sprite::FromTexture(engine::Texture::Create(*picture), kPixelsPerUnit));
    }
    return sprite;
}

engine::Object& SpriteObject(engine::Scene& scene, engine::Object* parent, const std::string& name,
                             const std::string& path, engine::Vec2 size, engine::Vec3 local, int order) {
    engine::Object& object = NewObject(scene, parent, name);
    object.SetLocalPosition(local);
    Sprite(object, path, size, order);
    return object;
}

// Both pictures share one place and drawing order, and neither is switched off here, so the caller
// has to choose which one shows.
DirtyCleanPair PairObjects(engine::Scene& scene, engine::Object& parent, const std::string& base,
                           engine::Vec2 size, engine::Vec3 local, int order) {
    engine::Object& dirty = SpriteObject(scene, &parent, "dirty", base + "_dirty", size, local, order);
    engine::Object& clean = SpriteObject(scene, &parent, "clean", base + "_clean", size, local, order);
    return {engine::Ref<engine::Object>(&dirty), engine::Ref<engine::Object>(&clean)};
}

RenderingObject& Skeleton(engine::Scene& scene, engine::Object* parent, const std::string& name,
                          const std::string& dataPath, engine::Vec3 local, int order) {
    engine::Object& object = NewObject(scene, parent, name);
    object.SetLocalPosition(local);
    object.AddComponent<engine::SkeletonAnimation>().SetDataPath(dataPath);
    object.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(order);
    return object.AddComponent<RenderingObject>();
}

// Makes a one-shot effect: the emission rate is 0 and all count particles leave at time 0, at
// between half and full speed, so 4 gives 2 to 4. The object is left inactive, and activating it
// is how RoomHub plays it. Its drawing order is kOrderParticles, below the UI, unless the caller
// changes it.
engine::Object& Burst(engine::Scene& scene, engine::Object* parent, const std::string& name,
                      engine::Vec3 local, engine::Color colour, int count, float speed) {
    engine::Object& object = NewObject(scene, parent, name);
    object.SetLocalPosition(local);
    auto& particles = object.AddComponent<engine::ParticleSystem>();
    particles.looping = false;
    particles.duration = 1.5f;
    particles.rateOverTime = 0;
    particles.bursts = {{0, count}};
    particles.startLifetime = {0.7f, 1.3f};
    particles.startSpeed = {speed * 0.5f, speed};
    particles.startSize = {0.18f, 0.4f};
    particles.startColor = colour;
    particles.gravityModifier = 0.25f;
    particles.shape.type = engine::ParticleShapeType::Circle;
    particles.shape.radius = 0.3f;
    particles.sizeOverLifetime = {1.0f, 0.3f};
    particles.colorOverLifetime =
        engine::ColorGradient({{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 0.9f}}, {1, {1, 1, 1, 0}}});
    auto& renderer = object.AddComponent<engine::ParticleRenderer>();
    renderer.texture = Star(scene.GetEngine());
    renderer.SetSortingOrder(kOrderParticles);
    object.SetActive(false);
    return object;
}

void RoomBackground(engine::Scene& scene, const std::string& picturePath) {
    engine::Object& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.SetPosition({0, 0, -10});
    auto& lens = camera.AddComponent<engine::Camera>();
    // Half the view height, so the view is 7.2 units high. At 13:6 that is 15.6 wide, inside the
    // 16 of the background; a 12.8 wide view at 4:3 is 9.6 high, exactly the background's height.
    lens.SetOrthographicSize(3.6f);
    lens.SetBackground({0, 0, 0, 1});
    camera.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();
    // Wider than the safe area, so screens up to 13:6 and 4:3 still see the room.
    SpriteObject(scene, nullptr, "Background", picturePath, {16, 9.6f}, {0, 0, 0}, kOrderBackground);
}

// Call it once per activity, in activity order. It appends to buttons, listIcon and inputs
// together, and RoomHub reads entry i as activity firstActivity + i, so a swapped call would mark
// the wrong button as done. The icon is a child of the button, so iconLocal is relative to it.
InteractiveObject& ActivityButton(engine::Scene& scene, RoomHub& hub, const ButtonData& data) {
    engine::Object& object = scene.CreateObject(data.name);
    object.SetPosition(data.position);
    object.AddComponent<engine::BoxCollider2D>(data.touchSize);
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    auto& button = object.AddComponent<InteractiveObject>();
    button.sceneName = data.sceneName;
    button.soundKey = kButtonSound;
    button.particleOffset = data.particleOffset;
    button.sceneMng = engine::Ref<SceneMNG>(&hub);
    engine::Object& icon =
        SpriteObject(scene, &object, "icon", data.iconPath, {0.9f, 0.9f}, data.iconLocal, kOrderIcon);
    button.icon = icon.GetComponent<engine::SpriteRenderer>();
    hub.buttons.emplace_back(&button);
    hub.listIcon.emplace_back(&icon);
    hub.inputs.emplace_back(&input);
    return button;
}

StickerGettingPanel& StickerPanel(engine::Scene& scene, engine::Object& stickerBook, engine::Object& mask) {
    const std::string common = kCommonFolder;
    engine::Object& panelObject = scene.CreateObject("StickerGettingPanel");
    auto& panel = panelObject.AddComponent<StickerGettingPanel>();
    engine::Object& dim =
        SpriteObject(scene, &panelObject, "Dim", common + "contents_dim", {0.16f, 0.16f}, {}, kOrderDim);
    // Stretches the 0.16 unit picture to 19.2 by 12.8 units, more than the 16 by 9.6 background,
    // so no edge shows.
    dim.SetLocalScale({120, 80, 1});
    panel.spriteBackGround = dim.GetComponent<engine::SpriteRenderer>();
    panel.spriteBackGround->SetColor({0, 0, 0, 0});
    // The box starts at y -10, below the view. The sticker and its burst are its children, so they
    // travel with it.
    RenderingObject& box = Skeleton(scene, &panelObject, "Box", common + "contents_reward_box_SkeletonData",
                                    {0, -10, 0}, kOrderBox);
    panel.renderingBox = &box;
    engine::Object& sticker = NewObject(scene, &box.Owner(), "Sticker");
    sticker.SetLocalPosition({0, -0.75f, 0});
    panel.spriteSticker = &sticker.AddComponent<engine::SpriteRenderer>();
    panel.spriteSticker->SetSortingOrder(kOrderSticker);
    sticker.SetActive(false);
    engine::Object& getBurst =
        Burst(scene, &box.Owner(), "ParticleStickerGet", {0, 1.4f, 0}, {1, 0.9f, 0.4f, 1}, 40, 5);
    // Burst sets the ordinary particle order of 40, which would hide these stars behind the dim at
    // 900.
    getBurst.GetComponent<engine::ParticleRenderer>()->SetSortingOrder(kOrderAwardParticles);
    panel.objParticleStickerGet = &getBurst;
    engine::Object& tail = NewObject(scene, &panelObject, "Tail");
    auto& trail = tail.AddComponent<engine::ParticleSystem>();
    trail.rateOverTime = 60;
    trail.startLifetime = {0.3f, 0.5f};
    trail.startSpeed = {0.1f, 0.4f};
    trail.startSize = {0.15f, 0.3f};
    trail.startColor = {1, 0.95f, 0.5f, 1};
    // Particles stay where they were emitted while the tail object moves on; in local space they
    // would travel with it and leave no trail.
    trail.simulationSpace = engine::SimulationSpace::World;
    trail.shape.type = engine::ParticleShapeType::Point;
    tail.AddComponent<engine::ParticleRenderer>().SetSortingOrder(kOrderAwardParticles);
    auto& tailEffect = tail.AddComponent<TailEffect>();
    tailEffect.objStart = &sticker;
    tailEffect.objEnd = &stickerBook;
    tailEffect.objParticle = &trail;
    tailEffect.currentType = TailEffect::TailType::Line;
    tailEffect.startDelayTime = 0;
    tailEffect.moveSpeed = 0.8f;
    tail.SetActive(false);
    panel.tailEffect = &tailEffect;
    engine::Object& finish = Burst(scene, &panelObject, "ParticleStickerFinish", {}, {1, 1, 0.6f, 1}, 30, 3);
    finish.GetComponent<engine::ParticleRenderer>()->SetSortingOrder(kOrderAwardParticles);
    panel.objParticleStickerFinish = &finish;
    panel.trMask = &mask;
    panel.trBtnReward = &stickerBook;
    // Switched off last, once the parts are linked, so the panel stays hidden until something
    // activates it for an award.
    panelObject.SetActive(false);
    return panel;
}

// Call it once per hub, as it appends the three clear bursts to a list. The hub must already know
// its room, because Info().room is copied into the character here.
ContentsCharacter& CommonParts(engine::Scene& scene, RoomHub& hub, const std::string& characterName,
                               engine::Vec3 characterPosition) {
    const std::string common = kCommonFolder;
    engine::Ref<RoomHub> hubRef(&hub);

    engine::Object& back =
        TouchSprite(scene, "BackButton", common + "contents_btn_back", {-5.8f, 3.0f, 0}, 0.9f);
    // Going back needs IsEnter still set at the release. This input is not added to hub.inputs, so
    // SetAbleButtons does not switch it off and the child can leave while the activity buttons are
    // disabled.
    back.GetComponent<UserInput>()->onRelease.AddListener([hubRef](UserInput* input) {
        if (hubRef && input != nullptr && input->IsEnter)
            hubRef->OnBackButtonPressed(kHouseHub);
    });
    engine::Object& stickerBook =
        SpriteObject(scene, nullptr, "StickerBookButton", common + "contents_btn_stickerbook", {1, 1},
                     {5.7f, 2.9f, 0}, kOrderUi);
    engine::Object& mask = scene.CreateObject("Mask");

    StickerGettingPanel& panel = StickerPanel(scene, stickerBook, mask);

    // The lead character waits off the right edge until a room is cleaned.
    RenderingObject& tami =
        Skeleton(scene, nullptr, "Tami", common + "contents_tami_SkeletonData", {9.5f, -3.5f, 0}, kOrderLead);

    hub.objParticleClick = &Burst(scene, nullptr, "ParticleClick", {}, {1, 1, 1, 1}, 24, 3);
    // One burst per button, in the same order, since MakeClearParticle picks the burst and the
    // button with one index.
    for (int i = 0; i < 3; ++i)
        hub.objParticleClears.emplace_back(
            &Burst(scene, nullptr, "ParticleClear" + std::to_string(i), {}, {1, 0.85f, 0.3f, 1}, 40, 4));
    engine::Object& full = Burst(scene, nullptr, "ParticleFull", {0, 4, 0}, {1, 0.6f, 0.8f, 1}, 120, 2);
    if (auto* confetti = full.GetComponent<engine::ParticleSystem>()) {
        // Turns the round burst into confetti: a strip 13 units wide at y 4, just above the view's
        // upper edge at 3.6. Lower gravity and a life of 2.5 to 3.5 seconds give it time to drift
        // down.
        confetti->shape.type = engine::ParticleShapeType::Box;
        confetti->shape.boxSize = {13, 0.2f};
        confetti->gravityModifier = 0.15f;
        confetti->startLifetime = {2.5f, 3.5f};
        confetti->startColor = {0.8f, 0.9f, 1, 1};
    }
    hub.objParticleFull = &full;

    RenderingObject& body = Skeleton(scene, nullptr, characterName,
                                     common + "contents_character_" + characterName + "_SkeletonData",
                                     characterPosition, kOrderCharacter);
    // The offset is half the height, so the touch area reaches from the object's origin up to 2.4
    // units above it, which suits a figure whose origin is at its feet.
    body.Owner().AddComponent<engine::BoxCollider2D>(engine::Vec2{1.4f, 2.4f}).SetOffset({0, 1.2f});
    auto& character = body.Owner().AddComponent<ContentsCharacter>();
    character.index = hub.Info().room;
    character.rendering = &body;
    character.tami = &tami;
    character.stickerGetting = &panel;
    auto& tap = body.Owner().AddComponent<UserInput>();
    tap.useClick = true;
    engine::Ref<ContentsCharacter> characterRef(&character);
    // Reacts on press, not on release like the back button, so the character answers as soon as it
    // is touched.
    tap.onPress.AddListener([characterRef](UserInput*) {
        if (characterRef)
            characterRef->Click();
    });
    return character;
}

}  // namespace room_hub_authoring
