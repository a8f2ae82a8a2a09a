/*
 * Builds the pool scene in code and wires its components to one another. Build makes the camera
 * and the PoolScene controller first, then runs the builders in the order their arguments demand:
 * the pool yields the dirt for the net and the water for the hose, and the tray must exist before
 * the popups are hooked into it. What the builders make is stored in fields of the controller and
 * the tray, many of which CheckAuthoredData later looks through. Parts that come into play later
 * start displaced, transparent, closed to touch or inactive.
 */
#include <array>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/input/user_input.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/scrolling_tray_layout.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/garden/pool_cloth.h"
#include "game/rooms/garden/pool_layout.h"
#include "game/rooms/garden/pool_popups.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/pool_stickerbar.h"
#include "game/rooms/garden/pool_water_hose.h"

// The pool scene's authored data: the garden pool half empty under a skin of dirt and leaves,
// the net and the hose sliding in from the right, the lead character's hand rising at the
// bottom left, the toy tray at the right edge once the view has zoomed in, and the two popups.
namespace pool_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr const char* kFolder = "game06_garden/source/03_pool/";
// Sorting orders, back to front.
constexpr int kOrderBg = -10, kOrderBack = 0, kOrderWater = 2, kOrderDirt = 3, kOrderLeaf = 4,
              kOrderGuide = 5, kOrderFront = 8, kOrderTap = 9, kOrderPipe = 10, kOrderTool = 20;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Handles sprites and skeletons alike and returns the same object, so it can wrap a creation call.
// It does not reach children: each child of a popup has to be passed through it as well.
engine::Object& OnPopupLayer(engine::Object& object) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingLayer(kPopupLayer);
    if (auto* skeleton = object.GetComponent<engine::SkeletonRenderer>())
        skeleton->SetSortingLayer(kPopupLayer);
    return object;
}

/// Murky water with darker blots, its corners rounded off.
engine::Image DirtPicture(int width, int height) {
    engine::Image image(width, height);
    // The clamps below need radius to be no more than width - radius, so the picture must be at
    // least 0.9 times as wide as it is high.
    const float radius = height * 0.45f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The nearest point of the inner core, which lies radius away from each edge. In a
            // picture 300 by 100 the radius is 45: pixel (0, 0) maps to (45, 45), a squared
            // distance of 4050 against 2025, and is left out, while (0, 50) maps to (45, 50) and
            // is just kept.
            const float cx = std::clamp(static_cast<float>(x), radius, width - radius);
            const float cy = std::clamp(static_cast<float>(y), radius, height - radius);
            const float dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy > radius * radius)
                continue;
            // The two waves add at most 0.25 each, so blot stays between 0 and 1.
            const float blot = 0.5f + 0.25f * std::sin(x * 0.045f) * std::cos(y * 0.11f) +
                               0.25f * std::sin((x + 2 * y) * 0.021f);
            // With blot from 0 to 1 the shade runs from 70 to 110 and the alpha from 205 to 245,
            // so the casts to a byte cannot overflow.
            const auto shade = static_cast<uint8_t>(70 + 40 * blot);
            image.At(x, y) = {static_cast<uint8_t>(shade + 25), static_cast<uint8_t>(shade + 30),
                              static_cast<uint8_t>(shade / 2), static_cast<uint8_t>(205 + 40 * blot)};
        }
    return image;
}

// The white disc that serves as the brush's shape.
engine::Image Disc(int size) {
    engine::Image image(size, size);
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from pixel centres, which keeps the disc symmetric. At size 4 the corner
            // pixel lies (-1.5, -1.5) from the middle, 4.5 against 4, and stays out; its neighbour
            // at (-0.5, -1.5) gives 2.5 and is filled.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            if (dx * dx + dy * dy < r * r)
                image.At(x, y) = {255, 255, 255, 255};
        }
    return image;
}

// Sets up the slide but does not move the object: the caller has to place it the same distance
// away from its resting point.
InOutObject& Slider(engine::Object& object, InOutObject::Direction direction, float distance) {
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = distance;
    slide.direction = direction;
    if (direction == InOutObject::Direction::Horizontal) {
        // Dragged anywhere, a tool still leaves past the right edge.
        slide.isChangeable = true;
        slide.offsetFromLimit = 3;
    }
    return slide;
}

/// A skeleton tool waiting kSlide right of where it slides in, with its touch box, a kinematic
/// body for its contacts, its slide and its RenderingObject.
engine::Object& Tool(engine::Scene& scene, const char* name, Vec3 in, Vec2 touch, Vec2 touchOffset) {
    // The offset equals the distance given to Slider below; change one without the other and the
    // tool no longer stops at the point asked for.
    auto& skeleton = SkeletonObject(scene, nullptr, name, Path(std::string("pool_") + name),
                                    in + Vec3{kSlide, 0, 0}, kOrderTool);
    skeleton.SetAnimation(0, "idle", true);
    engine::Object& tool = skeleton.Owner();
    Touchable(tool, touch, touchOffset);
    Kinematic(tool);
    Slider(tool, InOutObject::Direction::Horizontal, kSlide);
    // PoolCloth looks for its InOutObject and RenderingObject on its own object when it starts, so
    // both belong on the tool itself and not on a child.
    tool.AddComponent<RenderingObject>();
    return tool;
}

// What the later builders need from the pool. These are plain pointers to things the scene has
// created, not owned here.
struct Pool {
    engine::Object* zoom;
    engine::Object* water;
    SketchBookObject* dirt;
};

Pool BuildPool(engine::Scene& scene, PoolScene& controller) {
    SpriteObject(scene, nullptr, "background", Path("pool_bg"), {0, 0, 0}, kOrderBg);
    engine::Object& zoom = scene.CreateObject("ZoomPart");
    zoom.SetPosition(kPoolAt);
    // Children are placed in local units, so this scale shrinks or stretches their offsets too: at
    // 0.5, a child at -3.5 would sit 1.75 below kPoolAt.
    zoom.SetLocalScale({kZoomStart, kZoomStart, 1});
    controller.trZoomPart = &zoom;
    SpriteObject(scene, &zoom, "pool_back", Path("pool_back"), {0, 0.2f, 0}, kOrderBack);
    // A child of the zoom part, so its height is local. CheckAuthoredData compares that same local
    // height with the full mark, and kWaterStartY must not be above it.
    auto& water =
        SkeletonObject(scene, &zoom, "water", Path("pool_water"), {0, kWaterStartY, 0}, kOrderWater);
    water.SetAnimation(0, "idle", true);
    SpriteObject(scene, &zoom, "pool_front", Path("pool_front"), {0, -3.5f, 0}, kOrderFront);

    // The leaves hang on the water object and therefore move and scale with it. Their pictures
    // repeat in threes and their angles step by 47 degrees: leaf 7 has picture 1 and an angle of
    // 329, leaf 8 has picture 2 and, after wrapping, 16.
    for (size_t i = 0; i < kLeavesAt.size(); ++i) {
        engine::Object& leaf =
            SpriteObject(scene, &water.Owner(), "leaf_" + std::to_string(i),
                         Path("pool_leaf_" + std::to_string(i % 3)), kLeavesAt[i], kOrderLeaf);
        // The hoop's CollisionObject is set to this same layer; a leaf on another one would not
        // match it.
        leaf.SetLayer(kLeafLayer);
        leaf.SetLocalEuler({0, 0, static_cast<float>(i * 47 % 360)});
        // PoolCloth fetches this box to switch it off once the leaf is taken, so the collider must
        // sit on the leaf object itself.
        leaf.AddComponent<engine::BoxCollider2D>(Vec2{0.55f, 0.55f}).SetTrigger(true);
        controller.listLeaf.emplace_back(&leaf);
    }

    // The dirt is drawn where the surface maps its pixels, unscaled: it is gone before the zoom.
    engine::Object& dirtPicture = scene.CreateObject("pool_dirt_picture");
    // Has to agree with sketchLocalPos below, or the picture and the place where the brush works
    // would drift apart.
    dirtPicture.SetPosition({kDirtAt.x, kDirtAt.y, 0});
    auto& dirtRenderer = dirtPicture.AddComponent<engine::SpriteRenderer>();
    dirtRenderer.SetSortingOrder(kOrderDirt);
    engine::Object& dirtObject = scene.CreateObject("pool_dirt");
    auto& dirt = dirtObject.AddComponent<SketchBookObject>();
    dirt.sketchTexture = engine::Texture::Create(DirtPicture(kDirtWidthPx, kDirtHeightPx));
    dirt.brushTexture = engine::Texture::Create(Disc(kBrushPx));
    dirt.sketchLocalPos = kDirtAt;
    dirt.sketchRenderer = &dirtRenderer;

    // The jet lands on the water's surface.
    engine::Object& surface = scene.CreateObject("water_surface");
    surface.SetLayer(kWaterLayer);
    // A root object of its own, so the box stays put while the water moves or the pool is scaled.
    // It reaches from 0.3 below kDirtAt.y to 0.1 above it.
    surface.SetPosition({kPoolAt.x, kDirtAt.y - 0.1f, 0});
    surface.AddComponent<engine::BoxCollider2D>(Vec2{7.6f, 0.4f});
    return {&zoom, &water.Owner(), &dirt};
}

void BuildNet(engine::Scene& scene, PoolScene& controller, SketchBookObject& dirt) {
    engine::Object& tool = Tool(scene, "net", kNetIn, {2.0f, 1.6f}, {0.3f, 0.2f});
    // Smaller than the touch box and apart from it: the player may grab the net over a wide area,
    // but leaves and dirt are met only at the hoop. PoolCloth finds both helpers by searching its
    // children.
    engine::Object& hoop = tool.CreateChild("hoop");
    hoop.AddComponent<engine::BoxCollider2D>(Vec2{1.4f, 0.8f}).SetTrigger(true);
    hoop.AddComponent<CollisionObject>().layerOver = kLeafLayer;
    hoop.AddComponent<BrushObject>().sketch = &dirt;
    auto& net = tool.AddComponent<PoolCloth>();
    net.layerOver = -1;  // its own contacts mean nothing; the hoop takes the leaves
    controller.cloth = &net;

    // Starts kSlide below its resting point, matching the vertical slide it is given. The net
    // sends it away at the first press.
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("pool_tami_hand"), kHandIn - Vec3{0, kSlide, 0}, 0);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    controller.tamiHand = &Slider(hand, InOutObject::Direction::Vertical, kSlide);
}

void BuildHose(engine::Scene& scene, PoolScene& controller, engine::Object& water) {
    SpriteObject(scene, nullptr, "tap", Path("pool_tap"), kTapAt + Vec3{0, 0.25f, 0}, kOrderTap);
    // An empty object that marks where the pipe begins; the pipe's other end is a child of the
    // hose and travels with it.
    engine::Object& tap = scene.CreateObject("line_start");
    tap.SetPosition(kTapAt);

    engine::Object& tool = Tool(scene, "hose", kHoseIn, {2.0f, 1.3f}, {0.2f, 0});
    engine::Object& end = tool.CreateChild("line_end");
    end.SetLocalPosition({0.75f, -0.35f, 0});
    // Kept outside the tool, since the line runs between two separate objects and only one of them
    // moves with the hose.
    engine::Object& pipe = scene.CreateObject("hose_pipe");
    auto& line = pipe.AddComponent<engine::LineRenderer>();
    line.SetSortingOrder(kOrderPipe);

    engine::Object& nozzle = tool.CreateChild("jet");
    nozzle.SetLocalPosition({-1.0f, -0.1f, 0});
    // Turning +y by 115 degrees gives about (-0.91, -0.42).
    nozzle.SetLocalEuler({0, 0, 115});  // +y turned to the left and down, over the pool
    auto& jet = nozzle.AddComponent<engine::ParticleSystem>();
    jet.looping = true;
    jet.duration = 1;
    // With no rate and no burst set here, the jet emits nothing by itself, although it loops.
    jet.rateOverTime = 0;
    jet.startLifetime = 2;
    jet.startSpeed = engine::FloatRange{4.5f, 5.5f};
    jet.startSize = engine::FloatRange{0.12f, 0.22f};
    jet.startColor = {0.55f, 0.8f, 1, 0.9f};
    jet.gravityModifier = 0.6f;
    jet.shape.radius = 0.05f;
    jet.shape.angle = 6;
    // Drops already in the air keep their own path when the hose is moved.
    jet.simulationSpace = engine::SimulationSpace::World;
    jet.maxParticles = 400;
    jet.collision.enabled = true;
    // A mask with one bit for each layer, not a layer number. Only the water surface's layer is
    // set, so the drops pass through leaves and tools.
    jet.collision.collidesWith = 1u << kWaterLayer;
    // A hit costs a drop its whole lifetime, so it ends at the surface.
    jet.collision.lifetimeLoss = 1;
    nozzle.AddComponent<engine::ParticleRenderer>().SetSortingOrder(kOrderTool - 1);

    auto& hose = tool.AddComponent<PoolWaterHose>();
    hose.lineRenderer = &line;
    hose.lineStart = &tap;
    hose.lineEnd = &end;
    hose.water = &water;
    hose.particle = &jet;
    // Sits on the object that has the particle system and points back to the hose.
    nozzle.AddComponent<PoolWaterParticle>().hose = &hose;
    controller.waterHose = &hose;
}

PoolStickerBar& BuildTray(engine::Scene& scene, PoolScene& controller) {
    ScrollingTrayLayout layout;
    layout.name = "PoolStickerBar";
    layout.position = kTrayHome;
    layout.bodyPicture = Path("pool_tray");
    // Short enough to stay clear of the skip button, over the tap and its pipe.
    layout.bodySize = {2.0f, 5.8f};
    layout.windowTop = 2.7f;
    layout.windowBottom = -2.8f;
    layout.bodyOrder = 30;
    layout.itemOrder = 32;
    // One skeleton for each toy. The tray check expects two entries for each toy in listItem, so
    // adding a name here also concerns kToys, the places and the guides.
    for (const char* toy : {"mattress", "ball", "duck", "boat", "ring", "octopus"})
        layout.skeletons.push_back(Path(std::string("pool_toy_") + toy));
    ScrollingTray& built = BuildScrollingTray(
        scene, layout,
        [](engine::Object& body) -> ScrollingTray& {
            auto& slide = body.AddComponent<InOutObject>();
            slide.isStickerBar = true;
            slide.offsetFromLimit = kTraySlideIn;
            return body.AddComponent<PoolStickerBar>();
        },
        [](engine::Object& copy) -> ScrollingTrayItem& {
            copy.AddComponent<RenderingObject>();
            return copy.AddComponent<PoolSticker>();
        });
    // Valid because the body callback above adds a PoolStickerBar and nothing else as the tray.
    auto& tray = static_cast<PoolStickerBar&>(built);
    // Each toy is taken by its own place only.
    for (const engine::Ref<ScrollingTrayItem>& item : tray.listItem)
        if (item)
            item->layerOver = kPlaceLayer + item->index;
    // Place i, guide i and the toy with index i belong together. Toy 2 looks for layer kPlaceLayer
    // + 2, which is the layer of place_2, so the layers from kPlaceLayer upward must be kept free
    // for as many places as there are.
    for (size_t i = 0; i < kPlacesAt.size(); ++i) {
        engine::Object& place = scene.CreateObject("place_" + std::to_string(i));
        place.SetPosition(kPlacesAt[i]);
        place.SetLayer(kPlaceLayer + static_cast<int>(i));
        StaticBox(place, kPlaceLayer + static_cast<int>(i), {1.3f, 1.3f});
        // A trigger, so that a place notices a toy without blocking it.
        place.GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        engine::Object& guide =
            SpriteObject(scene, nullptr, "guide_" + std::to_string(i),
                         Path("pool_guide_" + std::to_string(i)), kPlacesAt[i], kOrderGuide);
        tray.listGuide.emplace_back(guide.GetComponent<engine::SpriteRenderer>());
    }
    controller.stickerBar = &tray;
    return tray;
}

// A root object rather than a child of the popup, so the popup's scaling does not shrink it and it
// stays active when the popup is not. It starts fully transparent with its touch input off;
// PoolPopup fades it and switches the input.
engine::SpriteRenderer& Dim(engine::Scene& scene, const char* name) {
    engine::Object& dim = SpriteObject(scene, nullptr, name, Path("pool_popup_dim"), {0, 0, 0}, -1);
    auto* picture = OnPopupLayer(dim).GetComponent<engine::SpriteRenderer>();
    picture->SetColor({0, 0, 0, 0});
    Touchable(dim, {20, 12}, {0, 0}, false).SetEnabled(false);
    return *picture;
}

void BuildTubePopup(engine::Scene& scene, PoolStickerBar& tray) {
    engine::SpriteRenderer& dim = Dim(scene, "tube_dim");
    engine::Object& root = scene.CreateObject("TubePopup");
    root.SetPosition(kPopupAt);
    auto& popup = root.AddComponent<PoolTubePopup>();
    popup.bg = &dim;
    OnPopupLayer(SpriteObject(scene, &root, "panel", Path("pool_popup_panel"), {}, 0));
    // Positions are authored in world space, so kPopupAt is subtracted to make them local to the
    // root.
    engine::Object& ring =
        OnPopupLayer(SpriteObject(scene, &root, "ring", Path("pool_ring_0"), kRingAt - kPopupAt, 2));
    popup.tube = ring.GetComponent<engine::SpriteRenderer>();
    // Runs up to and including kStrokes, which gives the kStrokes + 1 pictures that SetTubeSprite
    // picks from by stroke count.
    for (int i = 0; i <= PoolTubePopup::kStrokes; ++i)
        popup.listSprite.push_back(Picture(scene.GetEngine(), Path("pool_ring_" + std::to_string(i))));

    // Placed kPumpRise below its resting point, the same distance its slider covers.
    auto& pumpSkeleton = SkeletonObject(scene, &root, "pump", Path("pool_pump"),
                                        kPumpIn - kPopupAt - Vec3{0, kPumpRise, 0}, 3);
    pumpSkeleton.SetAnimation(0, "idle", true);
    engine::Object& pump = OnPopupLayer(pumpSkeleton.Owner());
    popup.pump = &Slider(pump, InOutObject::Direction::Vertical, kPumpRise);
    engine::Object& handleObject = OnPopupLayer(
        SpriteObject(scene, &pump, "handle", Path("pool_pump_handle"), {0, kHandleAbovePump, 0}, 2));
    // The rod goes down into the pump's body, which is drawn over it.
    OnPopupLayer(SpriteObject(scene, &handleObject, "rod", Path("pool_pump_rod"), {0, -1.2f, 0}, 1));
    Touchable(handleObject, {1.8f, 0.9f}).SetEnabled(false);  // on once the pump is in
    auto& handle = handleObject.AddComponent<PoolPumpHandle>();
    handle.popup = &popup;
    handle.animPump = &pumpSkeleton;
    handle.isBiggerOnClick = false;
    popup.handle = &handle;
    tray.tubePopup = &popup;
    tray.handle = &handle;
    // Pump and root are switched off separately because Open shows them at different moments: the
    // panel first, the pump after it has grown.
    pump.SetActive(false);
    root.SetActive(false);
}

void BuildFountainPopup(engine::Scene& scene, PoolStickerBar& tray) {
    engine::SpriteRenderer& dim = Dim(scene, "fountain_dim");
    engine::Object& root = scene.CreateObject("FountainPopup");
    root.SetPosition(kPopupAt);
    auto& popup = root.AddComponent<PoolFountainPopup>();
    popup.bg = &dim;
    OnPopupLayer(SpriteObject(scene, &root, "panel", Path("pool_popup_panel"), {}, 0));
    engine::Object& octopus = OnPopupLayer(
        SpriteObject(scene, &root, "octopus", Path("pool_popup_octopus"), kOctopusAt - kPopupAt, 2));
    popup.trBgOctopus = &octopus;

    // The start lies kPopupHoseSlide to the right, matching the slide below.
    auto& hoseSkeleton = SkeletonObject(scene, &root, "popup_hose", Path("pool_popup_hose"),
                                        kPopupHoseIn - kPopupAt + Vec3{kPopupHoseSlide, 0, 0}, 3);
    engine::Object& hoseObject = OnPopupLayer(hoseSkeleton.Owner());
    Touchable(hoseObject, {1.8f, 1.1f}, {0.6f, 0}).SetEnabled(false);  // on once it has slid in
    // Overrides what Slider sets for horizontal slides: this hose keeps its fixed travel.
    Slider(hoseObject, InOutObject::Direction::Horizontal, kPopupHoseSlide).isChangeable = false;
    hoseObject.AddComponent<RenderingObject>();
    auto& hose = hoseObject.AddComponent<PoolPopupHose>();
    hose.popup = &popup;
    hose.isBiggerOnClick = false;
    // The hose is reachable from both the popup, which slides it in, and the tray.
    popup.hose = &hose;
    tray.fountainPopup = &popup;
    tray.hose = &hose;
    root.SetActive(false);
}

void BuildEffects(engine::Scene& scene, PoolScene& controller) {
    struct Template {
        const char* name;
        engine::Color color;
        int burst;
        float radius;
        Vec3 at;
    };
    // Exactly kParticleTemplates rows are needed. Too many do not compile, but a missing row would
    // compile and leave a null name in its place.
    const std::array<Template, PoolScene::kParticleTemplates> effects = {{
        {"particle_splash", {0.6f, 0.85f, 1, 1}, 30, 0.6f, {}},
        {"particle_fountain", {0.55f, 0.8f, 1, 1}, 60, 0.4f, {}},
        {"particle_air", {1, 1, 1, 1}, 14, 0.3f, {}},
        {"particle_screw", {1, 0.9f, 0.4f, 1}, 20, 0.3f, {}},
        {"particle_finish", {1, 0.85f, 0.35f, 1}, 150, 4, {-0.9f, 0, 0}},
    }};
    // The list is filled in table order, so moving a row changes the index of its effect.
    for (const Template& t : effects)
        controller.particles.emplace_back(
            &Effect(scene, nullptr, t.name, t.at, t.color, 0, t.burst, false, t.radius).Owner());
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.72f, 0.88f, 0.98f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<PoolScene>();
    // Set on the controller before the builders run, together with the buttons that are given it.
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, PoolScene::kHubScene, PoolScene::kHubScene);
    const Pool pool = BuildPool(scene, controller);
    BuildNet(scene, controller, *pool.dirt);
    BuildHose(scene, controller, *pool.water);
    PoolStickerBar& tray = BuildTray(scene, controller);
    BuildTubePopup(scene, tray);
    BuildFountainPopup(scene, tray);
    BuildEffects(scene, controller);
}

}  // namespace
}  // namespace pool_layout

// Hands over Build as a function; no scene object is made during registration.
void RegisterPoolScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(PoolScene::kSceneName, pool_layout::Build);
}
