/*
 * Assembles the hub scene in code and registers it together with two particle templates. Build
 * creates the objects and stores them in a ContentsSelect, which reads its lists by position: the
 * index of a place is its room number and the index of a button selects its operation. The order
 * of the steps matters, because the tutorial and the sticker panel both point at the sticker
 * button, and the panel is attached to a Tami that must already exist.
 */
#include "game/house/src/contents_select_scene.h"

#include <iterator>
#include <string>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/application.h"
#include "engine/render/sprite_mask.h"
#include "framework/input/user_input.h"
#include "game/core/interactive_object.h"
#include "game/core/rendering_object.h"
#include "game/core/small_effects.h"
#include "game/house/contents_family.h"
#include "game/house/contents_select.h"
#include "game/house/contents_sticker_tutorial.h"
#include "game/house/contents_tami.h"
#include "game/house/src/house_scene_parts.h"
#include "game/house/src/room_hub_authoring.h"

namespace house_detail {
namespace {

using Norvu::Module::Input::UserInput;
using room_hub_authoring::Burst;
using room_hub_authoring::Skeleton;
using room_hub_authoring::SpriteObject;

constexpr const char* kFolder = "04_contents_select/source/contents/";

// One row per room. The name completes both the object name and the skeleton path, so "living"
// gives place_living and contents_place_living; renaming a row therefore also changes which asset
// is loaded.
struct PlaceData {
    const char* name;
    const char* hubScene;
    // The skeleton stands on this point, so its picture extends upwards from here.
    engine::Vec3 bottomCentre;
    // Sets the tap box, and half its height sets the particle position.
    engine::Vec2 size;
};

// Index = room number. Upper floor: bathroom, bedroom, playroom; ground floor: living room and
// kitchen; the garden beside the house. The clear particle goes to the middle of each picture.
const PlaceData kPlaces[ContentsSelect::kRoomCount] = {
    {"living", "living_contents", {-3.6f, -2.5f, 0}, {4.2f, 1.7f}},
    {"kitchen", "kitchen_contents", {-0.3f, -2.5f, 0}, {2.0f, 1.7f}},
    {"bathroom", "bathroom_contents", {-4.7f, -0.55f, 0}, {2.0f, 1.6f}},
    {"bedroom", "bed_contents", {-2.5f, -0.55f, 0}, {2.0f, 1.6f}},
    {"playroom", "kids_contents", {-0.3f, -0.55f, 0}, {2.0f, 1.6f}},
    {"garden", "garden_contents", {4.4f, -3.3f, 0}, {2.6f, 1.9f}},
};

constexpr const char* kPlaySound = "eff_play";

// Drawing orders, back to front.
constexpr int kOrderHouse = -60;
// Below the house at -60, so the clouds pass behind it.
constexpr int kOrderCloud = -90;
constexpr int kOrderPlace = -40;
constexpr int kOrderLead = 20;
constexpr int kOrderTutorial = 70;
// The family picture uses this order plus 2 and the confetti plus 5, so 80 to 85 is taken. Keep it
// above the tutorial, which reaches 72, and below the reset animation at 90.
constexpr int kOrderFamily = 80;
constexpr int kOrderReset = 90;

std::string Path(const std::string& file) {
    return std::string(kFolder) + file;
}

// Asks the running application if that service exists and otherwise falls back on the built-in
// default.
bool DebugBuild(engine::Engine& engine) {
    if (auto* app = engine.FindService<engine::Application>())
        return app->IsDebugBuild();
    return engine::ApplicationSettings::DebugBuildDefault();
}

// The offset moves the tap box away from the object's origin. Skeletons that stand on their origin
// need half their height; the playground sprite, centred on its origin, needs none. The input is
// returned so that a caller can add its own listeners.
UserInput& MakeTappable(engine::Object& object, engine::Vec2 size, engine::Vec2 offset) {
    auto& collider = object.AddComponent<engine::BoxCollider2D>(size);
    collider.SetOffset(offset);
    auto& input = object.AddComponent<UserInput>();
    input.useClick = true;
    return input;
}

// The particle offset is measured from the object's own position, because the hub adds the two
// together when it shows a burst.
InteractiveObject& AddHubButton(engine::Object& object, ContentsSelect& hub, const std::string& scene,
                                engine::Vec3 particleOffset) {
    auto& button = object.AddComponent<InteractiveObject>();
    button.sceneName = scene;
    button.soundKey = kPlaySound;
    button.particleOffset = particleOffset;
    button.sceneMng = engine::Ref<SceneMNG>(&hub);
    return button;
}

engine::SkeletonAnimation& BuildPlace(engine::Scene& scene, ContentsSelect& hub, const PlaceData& data) {
    engine::Object& object = Skeleton(scene, nullptr, std::string("place_") + data.name,
                                      Path("contents_place_") + data.name, data.bottomCentre, kOrderPlace)
                                 .Owner();
    // For the living room this is (0, 0.85), so the tap box reaches from y = -2.5 up to -0.8 and
    // bursts appear at its centre.
    const engine::Vec2 middle{0, data.size.y * 0.5f};
    MakeTappable(object, data.size, middle);
    AddHubButton(object, hub, data.hubScene, engine::Vec3(middle));
    // Relies on Skeleton having put this component on the object; the pointer is not checked.
    return *object.GetComponent<engine::SkeletonAnimation>();
}

// Tami gets a press listener of her own instead of a hub button, so a tap calls Click and carries
// no scene name.
ContentsTami& BuildTami(engine::Scene& scene) {
    RenderingObject& rendering =
        Skeleton(scene, nullptr, "ContentsTami", "04_contents_select/source/tami/contents_tami",
                 {2.3f, -3.45f, 0}, kOrderLead);
    engine::Object& object = rendering.Owner();
    UserInput& input = MakeTappable(object, {1.5f, 2.4f}, {0, 1.2f});
    auto& tami = object.AddComponent<ContentsTami>();
    tami.rendering = &rendering;
    // The listener keeps a Ref rather than the reference, so a press after Tami is gone does
    // nothing.
    engine::Ref<ContentsTami> ref(&tami);
    input.onPress.AddListener([ref](UserInput*) {
        if (ref)
            ref->Click();
    });
    return tami;
}

// The order of the entries is a contract with ContentsSelect::BeforeFade, which binds operations
// by index. Home and sticker book come first and are present in each build; the two developer
// buttons follow in debug builds. A new button inserted between them would shift the operations.
void BuildUiButtons(engine::Scene& scene, ContentsSelect& hub) {
    engine::Object& root = CameraCanvas(scene, "UICanvas", 10).Owner();
    const std::string common = room_hub_authoring::kCommonFolder;
    hub.uiButtons.emplace_back(
        &PictureButton(root, "ButtonHome", Path("contents_btn_home"), {0, 1}, {80, -70}, {110, 110}));
    hub.uiButtons.emplace_back(&PictureButton(root, "ButtonSticker", common + "contents_btn_stickerbook",
                                              {1, 1}, {-80, -70}, {110, 110}));
    if (!DebugBuild(scene.GetEngine()))
        return;
    hub.uiButtons.emplace_back(&PictureButton(root, "ButtonAllClean", Path("contents_btn_dev_clean"),
                                              {0.5f, 1}, {190, -60}, {80, 80}));
    hub.uiButtons.emplace_back(&PictureButton(root, "ButtonAllSticker", Path("contents_btn_dev_sticker"),
                                              {0.5f, 1}, {290, -60}, {80, 80}));
}

// The backdrop is drawn only outside the mask, so wherever the mask lies there is a hole through
// which the sticker button can be seen. Open later moves the mask and the hand to that button.
ContentsStickerTutorial& BuildStickerTutorial(engine::Scene& scene, engine::Object& stickerButton) {
    engine::Object& object = scene.CreateObject("ContentsStickerTutorial");
    auto& tutorial = object.AddComponent<ContentsStickerTutorial>();
    tutorial.bg = &Backdrop(scene, object, kOrderTutorial);
    tutorial.bg->SetMaskInteraction(engine::MaskInteraction::VisibleOutsideMask);
    // Starts at y = 100, far out of view, so the backdrop has no visible hole until Open places
    // it.
    engine::Object& mask = SpriteObject(scene, &object, "mask", Path("contents_tutorial_mask"), {1.5f, 1.5f},
                                        {0, 100, 0}, kOrderTutorial);
    auto* maskPicture = mask.GetComponent<engine::SpriteRenderer>();
    mask.AddComponent<engine::SpriteMask>(maskPicture->GetSprite());
    // The mask needs just the shape of this picture. With the renderer left on, the picture itself
    // would be drawn over the button.
    maskPicture->SetEnabled(false);
    engine::Object& hand = SpriteObject(scene, &object, "hand", Path("contents_tutorial_hand"), {1.1f, 1.3f},
                                        {}, kOrderTutorial + 2);
    hand.SetActive(false);
    tutorial.stickerPosition = &stickerButton;
    tutorial.hand = &hand;
    tutorial.mask = &mask;
    return tutorial;
}

ContentsFamily& BuildFamily(engine::Scene& scene) {
    engine::Object& object = scene.CreateObject("ContentsFamily");
    auto& family = object.AddComponent<ContentsFamily>();
    family.bg = &Backdrop(scene, object, kOrderFamily);
    // Starts at y = -8, below the view, which is also where Show sends it when it ends.
    family.family = &SpriteObject(scene, &object, "family", Path("contents_family"), {7, 3.6f}, {0, -8, 0},
                                  kOrderFamily + 2);
    return family;
}

void Build(engine::Scene& scene) {
    room_hub_authoring::RoomBackground(scene, Path("contents_bg"));
    SpriteObject(scene, nullptr, "House", Path("contents_house"), {7, 5.5f}, {-2.5f, 0.15f, 0}, kOrderHouse);

    auto& hub = scene.CreateObject("ContentsSelect").AddComponent<ContentsSelect>();
    hub.bgmKey = "bgm_contents";

    // Starting points for the first crossing only; afterwards ResetCloud sets the position.
    const engine::Vec3 cloudStarts[] = {{-2.5f, 2.9f, 0}, {1.8f, 2.4f, 0}, {6.0f, 3.0f, 0}};
    for (size_t i = 0; i < std::size(cloudStarts); ++i)
        hub.clouds.emplace_back(&SpriteObject(scene, nullptr, "cloud_" + std::to_string(i),
                                              Path("contents_cloud"), {2.4f, 1.2f}, cloudStarts[i],
                                              kOrderCloud));

    // The table order becomes the room number, so rows must not be reordered on their own.
    for (const PlaceData& data : kPlaces)
        hub.places.emplace_back(&BuildPlace(scene, hub, data));

    engine::Object& playground = SpriteObject(scene, nullptr, "MiniGame", Path("contents_playground"),
                                              {2.2f, 2.0f}, {4.6f, 0.4f, 0}, kOrderPlace);
    MakeTappable(playground, {2.2f, 2.0f}, {});
    // The sprite's origin is its centre, so the click particle needs no offset.
    InteractiveObject& miniGame = AddHubButton(playground, hub, "mini_menu", {});
    miniGame.icon = SpriteObject(scene, &playground, "flag", Path("contents_playground_flag"), {0.6f, 0.6f},
                                 {0.55f, 0.75f, 0}, kOrderPlace + 1)
                        .GetComponent<engine::SpriteRenderer>();
    hub.miniGame = &miniGame;

    hub.tami = &BuildTami(scene);

    RenderingObject& reset =
        Skeleton(scene, nullptr, "animReset", Path("contents_reset_cloud"), {-1.5f, -3.6f, 0}, kOrderReset);
    // Stays hidden until the house ending switches it on.
    reset.Owner().SetActive(false);
    hub.animReset = reset.Owner().GetComponent<engine::SkeletonAnimation>();

    // One object for each kind of burst, switched on and moved by the hub when needed rather than
    // created anew.
    hub.objParticleClick = &Burst(scene, nullptr, "ParticleClick", {}, {1, 1, 1, 1}, 24, 3);
    hub.objParticleClears.emplace_back(
        &Burst(scene, nullptr, "ParticleClear", {}, {1, 0.85f, 0.3f, 1}, 50, 4));
    hub.objParticleFull =
        &Burst(scene, nullptr, "ParticleFull", {-1.5f, 0.5f, 0}, {1, 0.6f, 0.8f, 1}, 160, 6);

    BuildUiButtons(scene, hub);
    // Entry 1 is the sticker book button, so BuildUiButtons has to run before this.
    engine::Object& stickerButton = hub.uiButtons[1]->Owner();
    hub.stickerTutorial = &BuildStickerTutorial(scene, stickerButton);
    hub.family = &BuildFamily(scene);
    // The order counts: ContentsFamily leaves the copy of the first template where it appears and
    // attaches the copy of the second to itself.
    hub.resetParticles = {kResetParticleStays, kResetParticleFollows};
    engine::Object& mask = scene.CreateObject("Mask");
    hub.tami->stickerGetting = &room_hub_authoring::StickerPanel(scene, stickerButton, mask);
}

// A burst under a template's root, shown as soon as the copy is made.
void ParticleTemplate(engine::Object& root, engine::Vec3 at, engine::Color colour, int count, float speed) {
    root.SetPosition(at);
    Burst(*root.GetScene(), &root, "burst", {}, colour, count, speed).SetActive(true);
    // Order 85 puts the particles in front of the family picture at 82.
    root.AddComponent<ParticleScaler>()._particleSortingOrder = kOrderFamily + 5;
}

}  // namespace

// The template names must be the ones Build stores in resetParticles, because the family scene
// creates its copies by name. Build is handed over here, not called.
void RegisterContentsSelectScene(engine::Engine& engine) {
    engine.RegisterTemplate(kResetParticleStays, [](engine::Object& root) {
        ParticleTemplate(root, {0, 3.4f, 0}, {0.95f, 0.5f, 0.6f, 1}, 120, 3);
    });
    engine.RegisterTemplate(kResetParticleFollows, [](engine::Object& root) {
        ParticleTemplate(root, {0, -0.5f, 0}, {1, 0.95f, 0.5f, 1}, 70, 4);
    });
    engine.RegisterScene(ContentsSelect::kSceneName, Build);
}

}  // namespace house_detail
