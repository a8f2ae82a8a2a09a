/*
 * Builds the reward scene in code and registers it with the engine. Registration puts the
 * templates in place first, because the scene builder instantiates the sticker set from them. The
 * builder creates the objects group by group (camera, room, sticker bar, character, buttons,
 * tutorial mask, canvas) and hands references to the controller, the UI component and the bar. A
 * category number from 0 to 6 ties a decoration, its particle, its pictogram and its picture names
 * together, so lists filled by category must keep that order.
 */
#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/material.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_feed.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/input/user_input.h"
#include "framework/resolution/camera_auto_fit.h"
#include "game/core/common_own.h"
#include "game/house/reward_object.h"
#include "game/house/reward_scene.h"
#include "game/house/src/reward_templates.h"
#include "game/house/sticker_book_scenes.h"

namespace {

using Norvu::Module::Input::UserInput;

constexpr const char* kFolder = "05_reward/source/reward/";
constexpr const char* kMusicKey = "bgm_contents";
constexpr const char* kTamiData = "05_reward/spine/reward_tami";
// Indexed by category; the word goes into object names and picture paths, such as
// reward_c_pictogram_bed for category 3. The loops in Build run to 7, so they, this array and
// kDecorationOrder must change together.
constexpr std::array<const char*, 7> kWords{"table", "wall", "floor", "bed", "toy", "window", "walldeco"};
// Drawing order of each decoration in the room picture (back to front).
constexpr std::array<int, 7> kDecorationOrder{4, 1, 1, 3, 5, 2, 2};
// Sorting orders set here, from back to front: decorations 1 to 5, the character 20, the bar's
// background 30, pictograms 40, open and close buttons 45, the tutorial dimming 100 and its hand
// 101.
constexpr int kPictogramOrder = 40;
constexpr int kButtonOrder = 45;
constexpr int kMaskOrder = 100;
constexpr float kRoomScaleClosed = 1.2f;
constexpr float kBarGapX = 1.9f;
constexpr float kSetY = 0.4f;
constexpr engine::Vec3 kTamiStage{1.4f, -3.4f, 0};

engine::Sprite SolidSprite() {
    return engine::Sprite::FromTexture(engine::Texture::Create(engine::Image(8, 8, {255, 255, 255, 255})));
}

std::string Picture(const char* name) {
    return std::string(kFolder) + name;
}

engine::SpriteRenderer& AddSprite(engine::Object& object, const std::string& path, int order,
                                  engine::PictureSize size = {}) {
    auto& sprite =
        object.AddComponent<engine::SpriteRenderer>(engine::PictureSprite(object.GetEngine(), path, size));
    sprite.SetSortingOrder(order);
    return sprite;
}

// The collider must be a box, since the input component is told to use EColliderType::Box. The
// index tells the buttons apart: 0 to 6 are categories, -1 is the open button and -2 the close
// button.
template <class Button>
Button& AddButton(engine::Object& object, int index, engine::Vec2 size) {
    object.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    input.colliderType = Norvu::Module::Input::EColliderType::Box;
    auto& button = object.AddComponent<Button>();
    button.index = index;
    return button;
}

// Builds one decoration under the room and returns it by its base type. Wall and floor (categories
// 1 and 2) become a RewardOverlapObject with three extra children: the incoming picture, the dirt
// and a mask. The others need just one sprite. The category must be 0 to 6, because it indexes the
// word and order arrays directly.
RewardObject& Decoration(engine::Object& room, int category) {
    engine::Object& object = room.CreateChild(std::string("object_") + kWords[static_cast<size_t>(category)]);
    const auto place = reward_templates::DecorationAt(category);
    object.SetLocalPosition({place.x, place.y - 0.8f, 0});
    const int order = kDecorationOrder[static_cast<size_t>(category)];
    const std::string basic = CommonOwn::GetRewardObjectPath(category, 0);
    const bool overlap = category == 1 || category == 2;
    if (!overlap) {
        auto& decoration = object.AddComponent<RewardObject>();
        decoration.spriteRenderer = &AddSprite(object, basic, order);
        return decoration;
    }
    auto& decoration = object.AddComponent<RewardOverlapObject>();
    decoration.spriteRenderer = &AddSprite(object, basic, order);
    const engine::Vec2 size = decoration.spriteRenderer->GetSprite().Size();
    engine::Object& incoming = object.CreateChild("new");
    // The incoming picture is drawn at a fixed size; scaled back so it covers the strip exactly.
    incoming.SetLocalScale(
        {size.x / RewardOverlapObject::kNewSize.x, size.y / RewardOverlapObject::kNewSize.y, 1});
    decoration.spriteNew = &AddSprite(incoming, basic, order);
    incoming.SetActive(false);
    engine::Object& dirt = object.CreateChild("dirty");
    const std::string dirtPath =
        Picture((std::string("reward_b_") + kWords[static_cast<size_t>(category)] + "_dirt").c_str());
    // The picture size is asked for in whole pixels at 100 per unit, with the fraction cut off: a
    // width of 5.126 units gives 512.
    decoration.spriteDirty =
        &AddSprite(dirt, dirtPath, order, {static_cast<int>(size.x * 100), static_cast<int>(size.y * 100)});
    decoration.spriteDirty->SetColor({1, 1, 1, 0.7f});
    engine::Object& maskObject = object.CreateChild("mask");
    auto& mask = maskObject.AddComponent<engine::SpriteMask>();
    // Dividing by kMaskScaleX means the mask reaches the picture's full width once its object is
    // scaled by that factor in x; the small additions leave a margin around the edges.
    mask.SetRectSize({size.x / RewardOverlapObject::kMaskScaleX + 0.05f, size.y + 0.1f});
    decoration.mask = &mask;
    maskObject.SetActive(false);
    return decoration;
}

// Order matters where one step reads another's result: the room must exist before its decorations,
// the sticker set before the bar collects its stickers, and the pictogram buttons before their
// inputs are gathered.
void Build(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.SetPosition({0, 0, -10});
    cameraObject.AddComponent<engine::Camera>().SetBackground({0.99f, 0.93f, 0.82f, 1});
    cameraObject.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();

    auto& controller = scene.CreateObject("RewardScene").AddComponent<RewardScene>();
    controller.bgmKey = kMusicKey;
    controller.newStickerParticle = reward_templates::kNewStickerParticle;
    // Entries 0 to 6 are the categories' particles and entry 7, pushed after the loop, is the one
    // for all stickers.
    for (int c = 0; c < 7; ++c)
        controller.particles.push_back(reward_templates::PlaceParticle(c));
    controller.particles.push_back(reward_templates::kAllStickersParticle);

    auto& ui = scene.CreateObject("RewardUI").AddComponent<RewardUI>();
    controller.rewardUi = &ui;
    ui.light = &scene.CreateObject("Light").AddComponent<engine::Light2D>();

    engine::Object& room = scene.CreateObject("Room");
    room.SetLocalScale({kRoomScaleClosed, kRoomScaleClosed, 1});
    ui.trObject = &room;

    engine::Object& barObject = scene.CreateObject("StickerBar");
    auto& bar = barObject.AddComponent<RewardStickerbar>();
    ui.stickerBar = &bar;
    bar.gapX = kBarGapX;
    bar.isScrollable = false;
    bar.setTemplate = reward_templates::kStickerSet;
    bar.materialDefault = nullptr;
    bar.materialDiffuse = engine::Material::Create(engine::Shading::Lit);
    for (int c = 0; c < 7; ++c)
        bar.rewardObjects.emplace_back(&Decoration(room, c));
    engine::Object& barBack = barObject.CreateChild("bg");
    barBack.SetLocalPosition({0, kSetY - 0.05f, 0});
    AddSprite(barBack, Picture("reward_d_bar"), 30);
    engine::Object* set = engine.Instantiate(reward_templates::kStickerSet, &barObject);
    set->SetLocalPosition({0, kSetY, 0});
    bar.objSet = set;
    // Entry i comes from child i, so the template's child order decides the order of the bar's
    // list.
    for (int i = 0; i < set->ChildCount(); ++i)
        bar.stickers.emplace_back(set->Child(i)->GetComponent<RewardSticker>());

    engine::Object& tamiObject = scene.CreateObject("tami");
    tamiObject.SetPosition(kTamiStage + engine::Vec3{RewardUI::kWalkDistance, 0, 0});
    auto* resources = engine.FindService<engine::Resources>();
    // Without a resource service the skeleton gets null data, but the components are still added
    // and ui.tami is still set.
    tamiObject.AddComponent<engine::SkeletonAnimation>(
        resources ? engine::LoadSkeletonData(*resources, kTamiData) : nullptr);
    tamiObject.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(20);
    ui.tami = &tamiObject.AddComponent<RenderingObject>();

    engine::Object& open = scene.CreateObject("btnOpen");
    AddSprite(open, Picture("reward_btn_open"), kButtonOrder);
    ui.btnOpen = &AddButton<RewardButton>(open, -1, {1.5f, 1.5f});
    engine::Object& pivot = scene.CreateObject("btnClosePivot");
    engine::Object& close = pivot.CreateChild("btnClose");
    AddSprite(close, Picture("reward_btn_close"), kButtonOrder);
    ui.btnClose = &AddButton<RewardHide>(close, -2, {1.2f, 1.2f});

    engine::Object& menu = scene.CreateObject("Pictograms");
    for (int c = 0; c < 7; ++c) {
        engine::Object& object = menu.CreateChild(std::string("pictogram_") + kWords[static_cast<size_t>(c)]);
        // Spreads the buttons evenly around x = 0: category 0 is at -4.5, category 3 at 0 and
        // category 6 at 4.5.
        object.SetLocalPosition({-4.5f + 1.5f * static_cast<float>(c), 2.85f, 0});
        auto& button = AddButton<RewardButton>(object, c, {1.3f, 1.3f});
        engine::Object& icon = object.CreateChild("icon");
        // Only the child is scaled to nothing, so the icon is invisible at first while the 1.3 x
        // 1.3 collider on the parent keeps its size.
        icon.SetLocalScale({0, 0, 0});
        button.spriteRendererPictogram = &AddSprite(
            icon, Picture((std::string("reward_c_pictogram_") + kWords[static_cast<size_t>(c)]).c_str()),
            kPictogramOrder);
        ui.pictograms.emplace_back(&button);
        ui.pictogramsShowHide.emplace_back(&button);
    }

    engine::Object& mask = scene.CreateObject("TutorialMask");
    auto& dim = mask.AddComponent<engine::SpriteRenderer>(SolidSprite());
    dim.SetSortingOrder(kMaskOrder);
    dim.SetDrawMode(engine::SpriteDrawMode::Sliced);
    dim.SetSize({30, 20});
    dim.SetColor({0, 0, 0, 0.6f});
    // The dimming is left out wherever a sprite mask covers it, which is how maskInner and the
    // bar's shape below cut clear holes into it.
    dim.SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    engine::Object& inner = mask.CreateChild("maskInner");
    ui.maskInner = &inner.AddComponent<engine::SpriteMask>();
    ui.maskInner->SetRectSize({3.5f, 3.5f});
    engine::Object& barCut = mask.CreateChild("maskStickerBar");
    engine::Object& barCutShape = barCut.CreateChild("shape");
    // Raised by kSetY like the sticker set in the bar, so the hole lines up with the stickers when
    // maskStickerBar stands at the bar's position.
    barCutShape.SetLocalPosition({0, kSetY, 0});
    // Seven stickers in a row have six gaps between them: 1.9 * 6 + 0.4 makes the hole 11.8 wide.
    barCutShape.AddComponent<engine::SpriteMask>().SetRectSize({kBarGapX * 6 + 0.4f, 1.7f});
    barCut.SetActive(false);
    engine::Object& hand = mask.CreateChild("hand");
    AddSprite(hand, Picture("reward_hand"), kMaskOrder + 1);
    ui.mask = &mask;
    ui.maskStickerBar = &barCut;
    ui.hand = &hand;
    // Hides the dimming, holes and hand together. The bar's cut-out was also switched off on its
    // own, so it stays off when the mask is shown, until it is activated itself.
    mask.SetActive(false);

    // The order is fixed by these pushes: open is entry 0, close is 1 and the pictogram of
    // category c is 2 + c, so the bed is 5.
    controller.inputs.emplace_back(open.GetComponent<UserInput>());
    controller.inputs.emplace_back(close.GetComponent<UserInput>());
    for (const auto& button : ui.pictograms)
        controller.inputs.emplace_back(button->Owner().GetComponent<UserInput>());

    engine::CreateEventSystem(engine);
    engine::Canvas& canvas = engine::CreateCanvas(engine, "Canvas", 10);
    engine::UiImage& back = engine::CreateImage(canvas.Owner(), "btnBack", {110, 110}, {1, 1, 1, 1});
    back.SetSprite(engine::PictureSprite(engine, Picture("reward_btn_back")));
    back.Rect()->SetAnchors({0, 1}, {0, 1});
    back.Rect()->SetAnchoredPosition({80, -75});
    auto& backButton = back.Owner().AddComponent<Norvu::Module::Core::CustomUIButton>();
    backButton.scaleTarget = &back;
    // The listener holds a Ref and tests it, so a click that completes after the controller is
    // gone does nothing.
    engine::Ref<RewardScene> controllerRef(&controller);
    backButton.onComplete.AddListener([controllerRef] {
        if (controllerRef)
            controllerRef->MoveBack();
    });
    back.Owner().AddComponent<Norvu::Module::Core::BackKey>();
}

}  // namespace

void RegisterStickerBookScenes(engine::Engine& engine) {
    engine::FeedUiFromInput(engine);
    reward_templates::Register(engine);
    engine.RegisterScene(RewardScene::kSceneName, Build);
}
