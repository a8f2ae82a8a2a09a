/*
 * Builds the canvas, fade, focus and loading screens in code and registers one builder per path
 * constant of ScreenEffectManager. Each builder receives an empty root object, adds the UI parts
 * and the effect component, and wires the component's image, sprite, text or slider fields. Small
 * helpers supply the shared pieces: a full-size root, a picture that ignores touches, and the book
 * animation. Object names, child order and animation names are relied on elsewhere, so they must
 * change together with their users.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/placeholder.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/screen_effect/fade.h"
#include "framework/screen_effect/focus.h"
#include "framework/screen_effect/loading_skeleton.h"
#include "framework/screen_effect/loading_sprite.h"
#include "framework/screen_effect/screen_effect_manager.h"

namespace Norvu::Module::ScreenEffect {
namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

// Frames are numbered from 0, so the last picture is number 7.
constexpr int kBookFrameCount = 8;
constexpr const char* kBookFrameFormat = "ScreenEffect/LoadingSprite/loading_book_%02d";
constexpr const char* kBackgroundFormat = "ScreenEffect/LoadingSprite/loading_bg_%02d";
// Serves both as picture size and as the size of the image on screen, so the book is shown without
// stretching.
constexpr engine::PictureSize kBookSize{640, 400};
constexpr engine::PictureSize kScreenSize{1280, 720};

// The index is padded to two digits: 3 with kBookFrameFormat gives
// ScreenEffect/LoadingSprite/loading_book_03. A result longer than 95 characters would be cut off,
// not written past the buffer.
std::string Numbered(const char* format, int index) {
    char path[96];
    std::snprintf(path, sizeof path, format, index);
    return path;
}

// Pictures come from data/ through the Resources service; without one (headless tests) the
// generated stand-in of the path keeps the frames distinct.
engine::Sprite PictureSprite(Object& root, const std::string& path, engine::PictureSize size) {
    auto* resources = root.GetEngine().FindService<engine::Resources>();
    // The result is a local image of its own, so moving it into the texture below leaves the
    // service's picture intact.
    engine::Image image = resources != nullptr ? *resources->Picture(path, size) : engine::PlaceholderPicture(path, size);
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image)));
}

// Reuses a RectTransform already on the root, so a second one is not added.
engine::RectTransform& StretchedRoot(Object& root) {
    auto* rect = root.GetComponent<engine::RectTransform>();
    if (rect == nullptr) rect = &root.AddComponent<engine::RectTransform>();
    rect->StretchToParent();
    return *rect;
}

engine::UiImage& Cover(Object& object, Color color) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.SetColor(color);
    image.SetRaycastTarget(false);  // only the blocker takes touches
    return image;
}

// Makes new textures on every call; the three flip book screens do not share theirs.
std::vector<engine::Sprite> BookFrames(Object& root) {
    std::vector<engine::Sprite> frames;
    for (int i = 0; i < kBookFrameCount; ++i) frames.push_back(PictureSprite(root, Numbered(kBookFrameFormat, i), kBookSize));
    return frames;
}

// Anchored to the middle of the parent, so position is an offset from the screen centre.
engine::UiImage& BookImage(Object& root, Vec2 position) {
    auto& rect = engine::CreateUiObject(root, "Animation");
    rect.SetFixed({0.5f, 0.5f}, {static_cast<float>(kBookSize.width), static_cast<float>(kBookSize.height)}, position);
    return Cover(rect.Owner(), Color::White());
}

// Block has to stay the first child, because ScreenEffectManager::OnCreate takes child 0 as its
// touch blocker.
void BuildCanvas(Object& root) {
    root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetMode(engine::CanvasMode::ScreenOverlay);
    canvas.SetSortingOrder(ScreenEffectManager::kCanvasSortingOrder);
    // 0.5 weighs width and height equally when the canvas is scaled to the screen.
    root.AddComponent<engine::CanvasScaler>().SetMatchWidthOrHeight(0.5f);
    auto& block = engine::CreateUiObject(root, "Block");
    block.StretchToParent();
    Cover(block.Owner(), {0, 0, 0, 0});  // invisible: raised during play, it must not hide the scene
}

void BuildFade(Object& root) {
    StretchedRoot(root);
    // Fade gets its image handed over, and it starts fully transparent, so creating the effect
    // does not change the picture until a fade runs.
    root.AddComponent<Fade>().SetImage(&Cover(root, {0, 0, 0, 0}));
}

void BuildFocus(Object& root) {
    StretchedRoot(root);
    Cover(root, {0, 0, 0, 0});
    root.AddComponent<Focus>();
}

void BuildLoadingSprite(Object& root) {
    StretchedRoot(root);
    // Starts as transparent white, so nothing covers the scene before the screen sets its
    // background.
    Cover(root, {1, 1, 1, 0});
    auto& screen = root.AddComponent<LoadingSprite>();
    screen.animationSprites = BookFrames(root);
    // Loads loading_bg_00 and loading_bg_01; raising the count needs further pictures under the
    // same numbering.
    for (int i = 0; i < 2; ++i) screen.backgroundSprites.push_back(PictureSprite(root, Numbered(kBackgroundFormat, i), kScreenSize));
    screen.animationImage = &BookImage(root, {0, -20});
}

void BuildLoadingSpriteNoBG(Object& root) {
    StretchedRoot(root);
    Cover(root, {1, 1, 1, 0});
    auto& screen = root.AddComponent<LoadingSpriteNoBG>();
    screen.animationSprites = BookFrames(root);
    screen.animationImage = &BookImage(root, {0, 30});
    // Shows the first of the component's own strings from the start, so animationStrings must not
    // be empty.
    auto& text = engine::CreateText(root, "LoadingText", {600, 80}, screen.animationStrings[0], 44);
    text.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text.SetColor({0.25f, 0.2f, 0.45f, 1});
    // With book and text both placed by their centres, they are 260 apart (30 to -230); half
    // heights of 200 and 40 leave a gap of 20.
    text.Rect()->SetAnchoredPosition({0, -230});
    screen.loadingText = &text;
}

void BuildLoadingProgress(Object& root) {
    StretchedRoot(root);
    // Opaque, unlike the covers of the other loading screens, so the scene is hidden while
    // progress is shown.
    Cover(root, {0.99f, 0.95f, 0.86f, 1});
    auto& screen = root.AddComponent<LoadingProgress>();
    screen.animationSprites = BookFrames(root);
    screen.animationImage = &BookImage(root, {0, 40});
    auto& slider = engine::CreateSlider(root, "Slider", {640, 36});
    slider.Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, -250});
    // The slider only displays progress: users cannot drag it, and its image lets touches pass
    // like every other cover.
    slider.SetInteractable(false);
    slider.Owner().GetComponent<engine::UiImage>()->SetRaycastTarget(false);
    screen.slider = &slider;
}

// Describes a one-slot skeleton that reuses the first loading background as its picture.
std::shared_ptr<const engine::SkeletonData> LoadingSkeletonData() {
    auto data = std::make_shared<engine::SkeletonData>();
    data->name = "LoadingSkeleton";
    data->picturePath = Numbered(kBackgroundFormat, 0);
    data->size = {12800, 7200};  // drawn at the object's 0.1 scale: the whole reference screen
    data->slots.push_back({"curtain", "curtain", Color::White()});
    // The names open and close must match the strings ScreenExtension passes to PlayAnimation.
    data->animations.push_back({"open", 1.0f, {}});
    data->animations.push_back({"close", 1.0f, {}});
    return data;
}

void BuildLoadingSkeleton(Object& root) {
    StretchedRoot(root);
    auto& graphic = engine::CreateUiObject(root, "SkeletonGraphic");
    // Half of the 7200 height: at the root's 0.1 scale this is -360, the lower edge of a 720 high
    // screen measured from its centre.
    graphic.SetAnchoredPosition({0, -3600});  // the picture stands on its bottom centre
    graphic.Owner().AddComponent<engine::SkeletonAnimation>(LoadingSkeletonData());
    // Uses the canvas's own order, so the skeleton is sorted on the same level as the rest of the
    // effects.
    graphic.Owner().AddComponent<engine::SkeletonRenderer>().SetSortingOrder(ScreenEffectManager::kCanvasSortingOrder);
    root.AddComponent<LoadingSkeleton>();
}

}  // namespace

// Paths that already have a template are skipped, so a builder registered earlier under the same
// path stays in force and calling this again changes nothing.
void RegisterTemplates(engine::Engine& engine) {
    const std::pair<std::string_view, engine::TemplateBuilder> templates[] = {
        {ScreenEffectManager::CANVAS_PREFAB_PATH, BuildCanvas},
        {ScreenEffectManager::FADE_PREFAB_PATH, BuildFade},
        {ScreenEffectManager::FOCUS_PREFAB_PATH, BuildFocus},
        {ScreenEffectManager::LOADINGSPRITE_PREFAB_PATH, BuildLoadingSprite},
        {ScreenEffectManager::LOADINGSPRITE_NO_BG_PREFAB_PATH, BuildLoadingSpriteNoBG},
        {ScreenEffectManager::LOADINGPROGRESS_PREFAB_PATH, BuildLoadingProgress},
        {ScreenEffectManager::LOADINGSKELETON_PREFAB_PATH, BuildLoadingSkeleton},
    };
    for (const auto& [path, builder] : templates)
        if (!engine.HasTemplate(path)) engine.RegisterTemplate(std::string(path), builder);
}

}  // namespace Norvu::Module::ScreenEffect
