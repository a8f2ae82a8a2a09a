/*
 * Builds the home scene's objects in code and registers that builder under the scene's name.
 * BuildHome creates the camera, the world-space background and the canvases, then hands references
 * to a CleanHomeScene, which does the rest at run time. Creation order matters on the main canvas,
 * because later siblings lie on top and take touches first.
 */
#include "shell/home/home_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/widgets.h"
#include "framework/core/back_key.h"
#include "framework/core/custom_ui_button.h"
#include "framework/resolution/camera_auto_fit.h"
#include "shell/home/home_scene.h"
#include "shell/more_apps/more_apps_layout.h"
#include "shell/more_apps/side_ads.h"

namespace Norvu::Module::CommonScene {
namespace {

using engine::Object;
using engine::RectTransform;
using engine::Vec2;

// Fixes the number of icon slots when the scene is built; the server's app list does not change
// it.
constexpr int kAppSlots = 3;

engine::UiImage& Picture(Object& object, const char* path, Vec2 size) {
    auto& image = object.AddComponent<engine::UiImage>();
    // The size is cut to whole pixels, so 100.9 becomes 100.
    image.SetSprite(engine::PictureSprite(object.GetEngine(), path,
                                          {static_cast<int>(size.x), static_cast<int>(size.y)}));
    return image;
}

// The position is an offset from the anchor: anchor {0, 1} with {70, -70} lies 70 right of and 70
// below the parent's top left corner.
RectTransform& Place(Object& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 position) {
    RectTransform& rect = engine::CreateUiObject(parent, name);
    rect.SetFixed(anchor, size, position);
    return rect;
}

void BuildHome(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    Object& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(3.6f);
    cameraObject.AddComponent<Norvu::Module::Resolution::CameraAutoAspect>();

    auto& bg = scene.CreateObject("bg").AddComponent<engine::SpriteRenderer>();
    Object& bubbles = scene.CreateObject("bgSkeleton");
    bubbles.SetLocalPosition({-3.6f, 0.6f, 0});
    auto& skeleton = bubbles.AddComponent<engine::SkeletonAnimation>();
    // Order 1 draws the bubbles over the background sprite, which keeps its default order.
    bubbles.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(1);

    engine::Canvas& canvas = engine::CreateCanvas(engine, "Canvas", 10);
    Object& ui = canvas.Owner();

    RectTransform& play = Place(ui, "Play", {0.5f, 0}, {360, 200}, {0, 150});
    // Left without a sprite here; HomeScene::OnStart sets it, at the same 360 by 200 as this
    // rectangle.
    auto& playImage = play.Owner().AddComponent<engine::UiImage>();
    auto& playButton = play.Owner().AddComponent<engine::Button>();

    RectTransform& back = Place(ui, "Back", {0, 1}, {100, 100}, {70, -70});
    // A CustomUIButton rather than an engine Button, because HomeScene listens to its onComplete.
    auto& backButton = back.Owner().AddComponent<Core::CustomUIButton>();
    backButton.scaleTarget = &Picture(back.Owner(), "CommonScene/button_back", {100, 100});
    back.Owner().AddComponent<Core::BackKey>();

    RectTransform& setting = Place(ui, "Setting", {0, 1}, {100, 100}, {190, -70});
    Picture(setting.Owner(), "CommonScene/button_setting", {100, 100});
    auto& settingButton = setting.Owner().AddComponent<engine::Button>();

    // The more-apps page covers the whole screen, so it sits over the column.
    engine::Canvas& pageCanvas = engine::CreateCanvas(engine, "MoreAppCanvas", 11);
    // The page has to exist before the column, whose more-apps button opens it.
    MoreApp::MoreAppPage& page = MoreApp::BuildMoreAppPage(pageCanvas.Owner());
    MoreApp::SideAds& sideAds = MoreApp::BuildSideAds(ui, page, kAppSlots);

    // Takes every touch while the start-up popups run (the popups have their own canvas above),
    // but play: a popup picture still on its way must not keep the child from playing.
    RectTransform& block = engine::CreateUiObject(ui, "HiddenBlock");
    block.StretchToParent();
    // Alpha 0 keeps the block invisible, yet the image still gives it an area that catches
    // touches.
    block.Owner().AddComponent<engine::UiImage>().SetColor({0, 0, 0, 0});
    block.Owner().SetActive(false);
    // Must come after the block is created: as the last sibling, play lies above it and stays
    // tappable.
    play.Owner().SetAsLastSibling();

    auto& home = scene.CreateObject("HomeScene").AddComponent<CleanHomeScene>();
    // These references must be set before OnEnable and OnStart run, since both silently skip an
    // empty one and a button would stay without its listener.
    home.bg = &bg;
    home.bgSkeleton = &skeleton;
    home.playImage = &playImage;
    home.playButton = &playButton;
    home.settingButton = &settingButton;
    home.backButton = &backButton;
    home.sideAds = &sideAds;
    home.hiddenBlock = &block.Owner();
    // HomeScene::OnButtonPlay passes this name to LoadScene, so a scene must be registered under
    // it.
    home.nextSceneName = "intro";
}

}  // namespace
}  // namespace Norvu::Module::CommonScene

void RegisterHomeScene(engine::Engine& engine) {
    engine.RegisterScene(Norvu::Module::CommonScene::HomeScene::kSceneName,
                         Norvu::Module::CommonScene::BuildHome);
}
