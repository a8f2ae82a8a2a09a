/*
 * Builds the logo and splash scenes in code and registers them, together with the consent scene,
 * under the names used to load them. Each builder creates the objects, adds the components and
 * then fills in the controller's references and its next scene. The logo leads to the splash by
 * name, so the names given to nextScene must match registered ones.
 */
#include "shell/startup/startup_scenes.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/picture_sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"
#include "shell/startup/check_internet_connect.h"
#include "shell/startup/data_initializer.h"
#include "shell/startup/logo_scene.h"
#include "shell/startup/splash_scene.h"
#include "shell/startup/src/privacy_policy_layout.h"

namespace Norvu::Module::CommonScene {
namespace {

constexpr engine::Color kLogoBackground{1, 1, 1, 1};
constexpr const char* kMakerLogoPath = "MoreAppResources/maker_logo";
// Drawn at 100 pixels a unit: 6 x 2.1 of the 12.8 x 7.2 screen.
constexpr engine::PictureSize kMakerLogoSize{600, 210};
constexpr engine::Vec2 kLoadingBarSize{600, 32};
constexpr engine::Vec2 kLoadingBarPosition{0, -300};
constexpr engine::SpriteBorder kLoadingBarBorder{16, 16, 16, 16};

void BuildLogo(engine::Scene& scene) {
    auto& camera = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.SetBackground(kLogoBackground);
    // The size is half the visible height: 3.6 gives the 7.2 units that the logo size is reckoned
    // against.
    camera.SetOrthographicSize(3.6f);
    scene.CreateObject("DataInitializer").AddComponent<DataInitializer>();
    // What the intro video shows: a phone's host draws its video over it, the desktop's does not.
    engine::Object& video = scene.CreateObject("VideoPlayer");
    video.AddComponent<engine::SpriteRenderer>().SetSprite(
        engine::PictureSprite(scene.GetEngine(), kMakerLogoPath, kMakerLogoSize));
    auto& logo = scene.CreateObject("LogoScene").AddComponent<LogoScene>();
    logo.videoPlayer = &video;
    logo.nextScene = kSplashSceneName;
}

engine::UiImage& LoadingBarImage(engine::Object& parent, const char* name, const char* picture) {
    engine::RectTransform& rect = engine::CreateUiObject(parent, name);
    auto& image = rect.Owner().AddComponent<engine::UiImage>();
    // The picture is 64 x 32 with a border of 16 on each side, so the borders take up the full
    // height and leave 32 columns in the middle to stretch. Drawn on a bar 32 high, the end caps
    // keep their shape.
    engine::Sprite sprite = engine::PictureSprite(parent.GetEngine(), picture, {64, 32});
    sprite.SetBorder(kLoadingBarBorder);
    image.SetSprite(sprite);
    image.SetType(engine::ImageType::Sliced);
    // The images are for display only and should not catch pointer input.
    image.SetRaycastTarget(false);
    return image;
}

void BuildSplash(engine::Scene& scene) {
    engine::Engine& engine = scene.GetEngine();
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    auto& bg = scene.CreateObject("bg").AddComponent<engine::SpriteRenderer>();

    engine::Canvas& canvas = engine::CreateCanvas(engine, "Canvas");
    engine::RectTransform& barRect = engine::CreateUiObject(canvas.Owner(), "LoadingBar");
    barRect.SetFixed({0.5f, 0.5f}, kLoadingBarSize, kLoadingBarPosition);
    auto& bar = barRect.Owner().AddComponent<engine::Slider>();
    bar.SetInteractable(false);  // shows progress only
    engine::UiImage& back = LoadingBarImage(barRect.Owner(), "Background", "CommonScene/loadingbar_back");
    back.Owner().GetComponent<engine::RectTransform>()->StretchToParent();
    engine::UiImage& front = LoadingBarImage(barRect.Owner(), "Fill", "CommonScene/loadingbar_front");
    auto* fill = front.Owner().GetComponent<engine::RectTransform>();
    // Both anchors sit at the left edge and span the full height, and the size delta is zero, so
    // the fill starts without width. The slider takes charge of it through SetFillRect.
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({});
    bar.SetFillRect(fill);

    engine::Object& controller = scene.CreateObject("SplashScene");
    // The logo normally made these settings; a run that starts here still needs them.
    controller.AddComponent<DataInitializer>();
    // SplashScene looks for this component on its own object, so both must share the controller.
    // Placed elsewhere, the splash would log an error and get no connection report to start its
    // init request.
    controller.AddComponent<CheckInternetConnect>();
    auto& splash = controller.AddComponent<SplashScene>();
    // The splash reaches its picture and bar only through these pointers. It tests them before
    // use, so a forgotten one shows up as a missing picture or a bar that does not move, not as an
    // error.
    splash.bg = &bg;
    splash.loadingBar = &bar;
    splash.loadingbarBack = &back;
    splash.loadingbarFront = &front;
    splash.nextScene = kSplashNextScene;
}

}  // namespace
}  // namespace Norvu::Module::CommonScene

// Hands over the builder functions without calling them, so no scene object is created here.
void RegisterStartupScenes(engine::Engine& engine) {
    using namespace Norvu::Module::CommonScene;
    engine.RegisterScene(kLogoSceneName, BuildLogo);
    engine.RegisterScene(kSplashSceneName, BuildSplash);
    engine.RegisterScene(kPrivacyPolicySceneName, BuildPrivacyPolicyScene);
}
