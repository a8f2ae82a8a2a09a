/*
 * Builds the photo frame scene when the engine runs the registered builder. The controller object
 * comes first, because each part builder creates its objects and then stores references to them in
 * the controller's fields. The tongs must be built before the new pane, since the pane copies the
 * guide hand reference that the tongs step leaves in the controller. Objects find each other by
 * layer number: the tongs' tip is given the shards' layer and the pane the frame's.
 */
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/rooms/living/frame_pincette.h"
#include "game/rooms/living/frame_scene.h"

// The photo frame scene's authored data: the broken frame in the middle with its six shards,
// the tongs waiting below the right edge with the guide hand, the bin below the left, the photo
// bar past the right edge and the new pane below the screen.
namespace {

using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Input::UserInput;
using namespace activity_kit;

// The result owns its text, so callers may pass the c_str() of a temporary string: the temporary
// lives until the call is complete.
std::string Path(const char* name) { return std::string("game01_livingroom/source/03_frame/") + name; }

// The frame's parent and the loose shards are both placed from this point, so moving it keeps them
// together.
constexpr Vec3 kFrameCentre{-1.2f, 0.3f, 0};
// Only the height is used here. Half of it, 1.8, lowers the skeleton to its foot and lifts the
// collider back to the middle.
constexpr Vec2 kFrameSize{4.6f, 3.6f};
constexpr int kShards = TrashBinFrame::kShards;
// Offsets from the frame's centre, paired by index with the angles below. Shard 0 lands at (-1.2 -
// 1.2, 0.3 + 0.6) = (-2.4, 0.9). A list shorter than kShards would still compile and leave the
// rest at zero.
constexpr Vec3 kShardOffsets[kShards] = {{-1.2f, 0.6f, 0}, {0.2f, 0.7f, 0}, {1.3f, 0.4f, 0},
                                         {-0.9f, -0.6f, 0}, {0.4f, -0.3f, 0}, {1.2f, -0.8f, 0}};
constexpr float kShardAngles[kShards] = {10, -25, 40, -15, 70, 25};
/// The bin's slots: the first three lower and in front, the last three behind them.
constexpr Vec3 kBinSlots[kShards] = {{-0.5f, 0.8f, 0}, {0, 0.8f, 0}, {0.5f, 0.8f, 0},
                                     {-0.35f, 1.0f, 0}, {0.15f, 1.0f, 0}, {0.6f, 1.0f, 0}};
// The order sets both the picture index and the row, from the top down, and each name is part of
// an image path.
constexpr const char* kPhotoNames[3] = {"family", "party", "winter"};

// Builds the frame under a parent at its centre and scatters the shards as separate scene objects,
// so moving or scaling the parent leaves them alone.
void BuildFrame(engine::Scene& scene, FrameScene& controller) {
    engine::Object& parent = scene.CreateObject("FrameParent");
    parent.SetPosition(kFrameCentre);
    // The skeleton stands on its bottom centre.
    engine::SkeletonAnimation& frame =
        SkeletonObject(scene, &parent, "Frame", Path("frame_SkeletonData"), {0, -kFrameSize.y / 2, 0}, 0);
    engine::Object& frameObject = frame.Owner();
    // The skeleton's origin is 1.8 below the parent, so an offset of 1.8 centres the box on the
    // parent again.
    StaticBox(frameObject, FrameScene::kFrameLayer, {4.2f, 3.2f}, {0, kFrameSize.y / 2});
    auto* box = frameObject.GetComponent<engine::BoxCollider2D>();
    box->SetTrigger(true);
    box->SetEnabled(false);  // photos may land only from the Photo step on

    controller.frame = &frame;
    controller.transfromFrameParent = &parent;
    controller.particleFrame = &Effect(scene, &parent, "ParticleFrame", {}, {1, 1, 0.8f, 1}, 0, 40, false).Owner();

    for (int i = 0; i < kShards; ++i) {
        // Six shards share three pictures: i % 3 gives 0, 1, 2, 0, 1, 2, and the different angles
        // keep the repeats from looking alike. With no parent, the position is in scene space.
        engine::Object& shard = SpriteObject(scene, nullptr, "shard_" + std::to_string(i),
                                             Path(("frame_shard_" + std::to_string(i % 3)).c_str()),
                                             kFrameCentre + kShardOffsets[i], 5);
        shard.SetEuler({0, 0, kShardAngles[i]});
        // Must equal the tip's layerOver set in BuildTongs, or the tongs would pass over the
        // shards.
        shard.SetLayer(PincetteFrameFront::kShardLayer);
        shard.AddComponent<engine::PolygonCollider2D>(
                 std::vector<Vec2>{{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}})
            .SetTrigger(true);
    }
}

// Builds the tongs as a handle that is dragged and a child tip that meets the shards. It also
// creates the guide hand, which BuildGlassNew reads later.
void BuildTongs(engine::Scene& scene, FrameScene& controller) {
    engine::Object& tongs = scene.CreateObject("Pincette");
    tongs.SetPosition({4.3f, -6.2f, 0});
    // The finger holds the handle; the clamp to the screen then leaves the tip free to reach the
    // top shards.
    Touchable(tongs, {0.9f, 1.4f}, {0, 0.45f});
    Kinematic(tongs);
    auto& slide = tongs.AddComponent<InOutObject>();
    slide.direction = InOutObject::Direction::Vertical;
    slide.movingDistance = FrameScene::kHandDistance;
    auto& pincette = tongs.AddComponent<PincetteFrame>();
    // The tip's layerOver, not this one, names the shard layer, so picking up is left to the small
    // box at the tip.
    pincette.layerOver = -1;
    pincette.open = &SpriteObject(scene, &tongs, "Open", Path("frame_tongs_open"), {}, 12);
    pincette.close = &SpriteObject(scene, &tongs, "Close", Path("frame_tongs_close"), {}, 12);
    // Both pictures lie at the same place and order, so one has to be hidden; the tongs start
    // open.
    pincette.close->SetActive(false);

    engine::Object& tip = tongs.CreateChild("Front");
    // The tip's box covers y from -1.275 to -0.825, clear of the handle's touch box, which ends at
    // 0.45 - 0.7 = -0.25.
    tip.SetLocalPosition({0, -1.05f, 0});
    tip.AddComponent<engine::BoxCollider2D>(Vec2{0.45f, 0.45f}).SetTrigger(true);
    auto& front = tip.AddComponent<PincetteFrameFront>();
    // Handle and tip refer to each other, so both links must be set when either is replaced.
    front.pincette = &pincette;
    front.layerOver = PincetteFrameFront::kShardLayer;
    pincette.front = &front;
    controller.pincette = &pincette;

    controller.tamiHand = &GuideHandObject(scene, "TamiHand", Path("frame_tami_hand"), {-0.05f, 0.69f});
}

// Builds the bin with its layer, trigger box and one child slot per shard.
void BuildBin(engine::Scene& scene, FrameScene& controller) {
    engine::Object& binObject = SpriteObject(scene, nullptr, "TrashBin", Path("frame_bin"), {-5.0f, -7.6f, 0}, 8);
    StaticBox(binObject, PincetteFrameFront::kBinLayer, {1.8f, 1.8f});
    binObject.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    auto& bin = binObject.AddComponent<TrashBinFrame>();
    for (int i = 0; i < kShards; ++i) {
        // Slots are children, so they travel with the bin when it moves. Their order in the list
        // matches kBinSlots, which puts the front row first.
        engine::Object& slot = binObject.CreateChild("slot_" + std::to_string(i));
        slot.SetLocalPosition(kBinSlots[i]);
        bin.listTrashBinPosition.emplace_back(&slot);
    }
    // A scene object at the origin, not a child of the bin, so the bin's movement does not carry
    // it.
    engine::ParticleSystem& put = Effect(scene, nullptr, "ParticleGlassPut", {}, {0.8f, 0.95f, 1, 1}, 0, 14, false);
    bin.particlePut = &put.Owner();
    controller.trashBin = &bin;
}

// Builds the bar with three photos as its children, so that they slide in together with it.
void BuildPhotoBar(engine::Scene& scene, FrameScene& controller) {
    // Low enough that the top photo stays clear of the skip button.
    engine::Object& bar = SpriteObject(scene, nullptr, "PhotoBar", Path("frame_photobar"), {9.0f, -0.6f, 0}, 0);
    auto& slide = bar.AddComponent<InOutObject>();
    slide.isStickerBar = true;
    slide.offsetFromLimit = 1.3f;
    controller.inoutStickerbar = &slide;
    controller.stickerBar = &bar;
    for (int i = 0; i < 3; ++i) {
        // Rows are 1.9 apart: local y is 1.9, 0 and -1.9, which with the bar at -0.6 gives 1.3,
        // -0.6 and -2.5 in the scene.
        engine::Object& photo = SpriteObject(scene, &bar, std::string("photo_") + kPhotoNames[i],
                                             Path((std::string("frame_photo_") + kPhotoNames[i]).c_str()),
                                             {0, 1.9f - 1.9f * static_cast<float>(i), 0}, ::Picture::kRestOrder);
        photo.SetLocalScale({::Picture::kRestScale, ::Picture::kRestScale, 1});
        UserInput& input = Touchable(photo, {3.0f, 2.4f});
        input.touchCollider->SetTrigger(true);
        // Photos start deaf to touch, so none can be dragged until its input is enabled through
        // the controller's list.
        input.SetEnabled(false);
        Kinematic(photo);
        auto& picture = photo.AddComponent<::Picture>();
        picture.index = i;
        // The listeners hold a reference they can test instead of a bare pointer, so a press after
        // the photo is gone does nothing.
        engine::Ref<::Picture> ref(&picture);
        input.onPress.AddListener([ref](UserInput*) {
            if (ref) ref->Pressed();
        });
        input.onRelease.AddListener([ref](UserInput*) {
            if (ref) ref->Released();
        });
        // The two lists are filled in step: entry i of each belongs to the photo whose index is i.
        controller.pictures.emplace_back(&input);
        controller.listPictureCollider.emplace_back(photo.GetComponent<engine::BoxCollider2D>());
    }
}

// Builds the pane under a tray at the origin, so its local position is also its scene position.
void BuildGlassNew(engine::Scene& scene, FrameScene& controller) {
    engine::Object& tray = scene.CreateObject("GlassTray");
    engine::Object& pane = SpriteObject(scene, &tray, "GlassNew", Path("frame_glass_new"), {4.6f, -6.6f, 0}, 14);
    pane.SetLocalScale({GlassNew::kRestScale, GlassNew::kRestScale, GlassNew::kRestScale});
    Touchable(pane, {4.0f, 3.0f}).touchCollider->SetTrigger(true);
    Kinematic(pane);
    auto& glass = pane.AddComponent<GlassNew>();
    glass.layerOver = FrameScene::kFrameLayer;
    // Copies what the controller holds at this moment; run before BuildTongs, it would copy an
    // unset hand.
    glass.tamiHand = controller.tamiHand;
    controller.glassNew = &pane;
}

// The controller must exist before the part builders, which write into it, and the corner buttons
// come last, once its fields are filled.
void BuildFrameScene(engine::Scene& scene) {
    MainCamera(scene);
    SpriteObject(scene, nullptr, "Background", Path("frame_bg"), {}, -10);
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<FrameScene>();
    controller.bgmKey = "bgm_cutting";
    BuildFrame(scene, controller);
    BuildTongs(scene, controller);
    BuildBin(scene, controller);
    BuildPhotoBar(scene, controller);
    BuildGlassNew(scene, controller);
    controller.particleFull = &Effect(scene, nullptr, "ParticleFull", {0, 1, 0}, {1, 0.85f, 0.5f, 1}, 0, 90, false).Owner();
    // Both destinations are the hub scene.
    activity_buttons::CornerButtons(scene, controller, FrameScene::kHubScene, FrameScene::kHubScene);
}

}  // namespace

void RegisterFrameScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(FrameScene::kSceneName, BuildFrameScene);
}
