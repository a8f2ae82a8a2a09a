/*
 * Builds the toilet scene in code and wires it to its controller. RegisterToiletScene hands Build
 * to the engine; Build creates the ToiletScene first, and each builder then creates objects and
 * stores pointers to them in its fields. BuildBowl has to come before the cleaner and the popup,
 * because they need the stain and toilet it returns. Contacts between a tool and its target depend
 * on matching layer constants, set on the target and in the tool's layerOver. Objects needed
 * later, such as the fly template, the arrow and the popup, are built inactive.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/core/rendering_object.h"
#include "game/rooms/bathroom/toilet_brush.h"
#include "game/rooms/bathroom/toilet_cleaner.h"
#include "game/rooms/bathroom/toilet_fly.h"
#include "game/rooms/bathroom/toilet_layout.h"
#include "game/rooms/bathroom/toilet_lever.h"
#include "game/rooms/bathroom/toilet_plunger.h"
#include "game/rooms/bathroom/toilet_scene.h"

// The toilet scene's authored data: the toilet seen from the front and a little above, its bowl
// in the middle of the screen, the tools sliding in from the right, the lead character's hand
// rising at the bottom left and the flush lever's close-up over everything.
namespace toilet_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr const char* kFolder = "game03_bathroom/source/01_toilet/";
// Serves as both the starting offset and the slide's movingDistance, so a tool meant to rest at x
// = 2 waits at x = 8 and travels exactly 6 back. Using different values would make tools stop
// short of or beyond their places.
constexpr float kSlide = 6;
// Sorting orders, back to front.
constexpr int kOrderToilet = 0, kOrderWater = 2, kOrderStain = 3, kOrderDirtyWater = 4, kOrderBall = 5,
              kOrderFoam = 6, kOrderScrub = 7, kOrderBubble = 8, kOrderSmell = 9, kOrderFly = 15,
              kOrderTool = 20, kOrderArrow = 30;

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Fills the largest ellipse that fits the image with opaque white and leaves the other pixels as
// the image was created. Pixel centres are tested, hence the 0.5. In a 64 by 64 image the corner
// pixel gives dx = dy = -0.98, a sum of 1.94, and stays out; pixel (0, 32) gives about 0.97 and is
// filled.
engine::Image Ellipse(int width, int height) {
    engine::Image image(width, height);
    const float rx = width * 0.5f, ry = height * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f - rx) / rx, dy = (y + 0.5f - ry) / ry;
            if (dx * dx + dy * dy < 1)
                image.At(x, y) = {255, 255, 255, 255};
        }
    return image;
}

// Changes the renderers on this object alone and doesn't visit children, so each part of the popup
// is passed through it separately. Returning the object lets the call wrap a creation call.
engine::Object& OnPopupLayer(engine::Object& object) {
    if (auto* sprite = object.GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingLayer(kPopupLayer);
    if (auto* skeleton = object.GetComponent<engine::SkeletonRenderer>())
        skeleton->SetSortingLayer(kPopupLayer);
    return object;
}

InOutObject& Slider(engine::Object& object, InOutObject::Direction direction) {
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = kSlide;
    slide.direction = direction;
    // The hand slides vertically and keeps InOutObject's own values for these two settings.
    if (direction == InOutObject::Direction::Horizontal) {
        // Dragged anywhere, a tool still leaves past the right edge.
        slide.isChangeable = true;
        slide.offsetFromLimit = 3;
    }
    return slide;
}

/// A tool waiting kSlide right of where it slides in: its skeleton playing `animation`, its
/// touch box, a kinematic body for its contacts and its slide.
engine::Object& Tool(engine::Scene& scene, const char* name, Vec3 in, const char* animation, bool loop,
                     Vec2 touch, Vec2 touchOffset) {
    auto& skeleton = SkeletonObject(scene, nullptr, name, Path(std::string("toilet_") + name),
                                    in + Vec3{kSlide, 0, 0}, kOrderTool);
    // The plunger passes null and starts with no animation set here.
    if (animation != nullptr)
        skeleton.SetAnimation(0, animation, loop);
    engine::Object& tool = skeleton.Owner();
    Touchable(tool, touch, touchOffset);
    Kinematic(tool);
    Slider(tool, InOutObject::Direction::Horizontal);
    return tool;
}

// Carries the two objects that later builders need and that BuildBowl doesn't store in the
// controller: the stain goes to the cleaner, the toilet to the lever.
struct Bowl {
    engine::Object* toilet;
    ToiletStain* stain;
};

Bowl BuildBowl(engine::Scene& scene, ToiletScene& controller) {
    SpriteObject(scene, nullptr, "background", Path("toilet_bg"), {0, 0, 0}, -10);
    // An empty parent for the body, water, stain, foam and smell, so they move with it when the
    // lever's trToilet is moved. The foam layer, drain, spots and bubbles are placed separately
    // and are not its children.
    engine::Object& toilet = scene.CreateObject("toilet");
    SpriteObject(scene, &toilet, "toilet_body", Path("toilet_body"), {0, 0, 0}, kOrderToilet);

    auto& water = SkeletonObject(scene, &toilet, "water", Path("toilet_water"), kWaterAt, kOrderWater);
    water.SetAnimation(0, "idle", true);
    controller.animationWater = &water;
    // Drawn above the stain, while the other water skeleton is drawn below it, so the stain
    // appears to lie within the water.
    auto& front =
        SkeletonObject(scene, &toilet, "water_front", Path("toilet_water_front"), kWaterAt, kOrderDirtyWater);
    controller.waterFront = &front.Owner().AddComponent<RenderingObject>();

    engine::Object& stain = SpriteObject(scene, &toilet, "stain", Path("toilet_stain"), kBowlAt, kOrderStain);
    controller.rendererStain = stain.GetComponent<engine::SpriteRenderer>();

    // The foam picture shows through the foam layer and through each spray spot's blob.
    engine::Object& foam = SpriteObject(scene, &toilet, "foam", Path("toilet_foam"), kBowlAt, kOrderFoam);
    auto* foamPicture = foam.GetComponent<engine::SpriteRenderer>();
    foamPicture->SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
    // FinishStep fades this picture together with the stain, which clears the foam during the
    // flush.
    controller.rendererSpray = foamPicture;

    engine::Object& layer = scene.CreateObject("foam_layer");
    layer.SetPosition(kBowlAt);
    auto& stainMask = layer.AddComponent<ToiletStain>();
    // The sketch is an ellipse the size of the bowl and the brush a 64-pixel disc; both are
    // generated, so no picture files are needed for them.
    stainMask.sketchTexture = engine::Texture::Create(Ellipse(kBowlPixels.x, kBowlPixels.y));
    stainMask.brushTexture = engine::Texture::Create(Ellipse(64, 64));
    stainMask.brushRadius = kFoamBrushRadius;
    // Has to equal the layer's position set above; otherwise the painted foam would be offset from
    // the place being sprayed.
    stainMask.sketchLocalPos = kBowlAt.XY();
    stainMask.sketchRenderer = &layer.AddComponent<engine::SpriteMask>();
    engine::Ref<ToiletScene> self(&controller);
    // This is how the cleaner step ends: filled foam moves the scene on to the brush. The Ref
    // guards against the scene being gone by then.
    stainMask.onFilled = [self] {
        if (self)
            self->SetState(ToiletScene::State::Brush);
    };

    auto& smell = SkeletonObject(scene, &toilet, "smell", Path("toilet_smell"), {0, 0.3f, 0}, kOrderSmell);
    smell.SetAnimation(0, "idle", true);
    // The smell is handed to the foam layer's component and not to the controller.
    stainMask.animSmell = &smell;

    engine::Object& drain = scene.CreateObject("drain");
    drain.SetPosition(kDrainAt);
    // Sits on the layer that BuildPlunger gives the plunger as layerOver, and at the same point as
    // the ball.
    StaticBox(drain, ToiletPlunger::kDrainLayer, {0.9f, 0.6f});

    for (int i = 0; i < static_cast<int>(kSpraySpotsAt.size()); ++i) {
        engine::Object& spot = scene.CreateObject("spray_spot_" + std::to_string(i));
        spot.SetPosition(kSpraySpotsAt[static_cast<size_t>(i)]);
        auto& box = spot.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.7f});
        box.SetTrigger(true);
        auto& blob =
            spot.AddComponent<engine::SpriteMask>(Picture(scene.GetEngine(), Path("toilet_spray_blob")));
        // An enabled mask would show the foam picture at this spot from the start, before anything
        // was sprayed.
        blob.SetEnabled(false);
        controller.listSprayMasking.emplace_back(&spot.AddComponent<ToiletSprayMasking>());
    }
    for (int i = 0; i < static_cast<int>(kScrubSpotsAt.size()); ++i) {
        // Three pictures are reused in turn through i % 3, so spot 4 shows toilet_scrub_1.
        engine::Object& spot = SpriteObject(scene, nullptr, "scrub_spot_" + std::to_string(i),
                                            Path("toilet_scrub_" + std::to_string(i % 3)),
                                            kScrubSpotsAt[static_cast<size_t>(i)], kOrderScrub);
        spot.SetLayer(ToiletBrush::kSpotLayer);
        // Only the picture is off. The trigger below still works, so the brush head can touch a
        // spot that isn't visible yet.
        spot.GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
        spot.AddComponent<engine::BoxCollider2D>(Vec2{0.5f, 0.5f}).SetTrigger(true);
        controller.listScrubSpot.emplace_back(&spot);
    }
    for (size_t i = 0; i < kBubblesAt.size(); ++i) {
        auto& bubble = SkeletonObject(scene, nullptr, "bubble_" + std::to_string(i), Path("toilet_bubble"),
                                      kBubblesAt[i], kOrderBubble);
        bubble.SetAnimation(0, "idle", true);
        // Bubbles follow the same mask rule as the foam picture, so they appear just where foam
        // has been uncovered.
        bubble.Owner().GetComponent<engine::SkeletonRenderer>()->SetMaskInteraction(
            engine::MaskInteraction::VisibleInsideMask);
        controller.listBubble.emplace_back(&bubble);
    }
    // Empty objects that serve as positions. Their order matters: DownBubble follows the list from
    // front to back and lets right-hand bubbles skip the first point.
    for (size_t i = 0; i < kBubblePathAt.size(); ++i) {
        engine::Object& point = scene.CreateObject("bubble_point_" + std::to_string(i));
        point.SetPosition(kBubblePathAt[i]);
        controller.listBubblePoint.emplace_back(&point);
    }
    return {&toilet, &stainMask};
}

void BuildFlies(engine::Scene& scene, ToiletScene& controller) {
    // This fly is a template and not one to hit: it is parked at y = -20 and switched off below,
    // and MakeFly clones it and switches the clone on. The layer, trigger and ToiletFly set here
    // are what each clone starts with.
    auto& fly = SkeletonObject(scene, nullptr, "fly", Path("toilet_fly"), {0, -20, 0}, kOrderFly);
    fly.SetAnimation(0, "fly", true);
    engine::Object& object = fly.Owner();
    object.SetLayer(ToiletFly::kLayer);
    object.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.6f}).SetTrigger(true);
    object.AddComponent<ToiletFly>();
    object.SetActive(false);
    controller.flyTemplate = &object;

    engine::Object& tool = Tool(scene, "swatter", kSwatterIn, "idle", false, {1.4f, 3.0f}, {0, 0.7f});
    // Kept apart from the tool's larger touch box: that one is for grabbing the swatter, this one
    // for meeting flies.
    engine::Object& head = tool.CreateChild("head");  // first child: the hitting collider
    head.SetLocalPosition({0, 1.45f, 0});
    head.AddComponent<engine::BoxCollider2D>(Vec2{1.3f, 1.2f}).SetTrigger(true);
    // Matches the layer given to the fly template above; changing one without the other would stop
    // hits from registering.
    head.AddComponent<FlyKillerInner>().layerOver = ToiletFly::kLayer;
    controller.flyKiller = &tool.AddComponent<ToiletFlyKiller>();
}

void BuildPlunger(engine::Scene& scene, ToiletScene& controller) {
    engine::Object& ball = SpriteObject(scene, nullptr, "ball", Path("toilet_ball"), kDrainAt, kOrderBall);
    engine::Object& tool = Tool(scene, "plunger", kPlungerIn, nullptr, false, {1.5f, 3.4f}, {0, -1.6f});
    auto& component = tool.AddComponent<ToiletPlunger>();
    component.layerOver = ToiletPlunger::kDrainLayer;
    // The plunger gets the ball directly; the controller keeps no pointer to it.
    component.trBall = &ball;
    controller.plunger = &component;

    engine::Object& arrow = SpriteObject(scene, nullptr, "guide_arrow", Path("toilet_arrow"),
                                         ToiletScene::kArrowStart, kOrderArrow);
    // The plunge hint switches the arrow on and off, starting from the same kArrowStart.
    arrow.SetActive(false);
    controller.guideArrow = &arrow;
}

void BuildCleanerAndBrush(engine::Scene& scene, ToiletScene& controller, ToiletStain& stain) {
    engine::Object& tool = Tool(scene, "cleaner", kCleanerIn, "idle", false, {1.4f, 2.3f}, {0, 1.1f});
    // Named with ToiletCleaner's own constant, so the name stays the same on both sides if it is
    // changed.
    engine::Object& nozzle = tool.CreateChild(ToiletCleaner::kInnerName);
    nozzle.SetLocalPosition(kNozzle);
    nozzle.AddComponent<engine::BoxCollider2D>(Vec2{0.7f, 0.7f}).SetTrigger(true);
    auto& cleaner = tool.AddComponent<ToiletCleaner>();
    cleaner.stain = &stain;
    // Derived from the nozzle's position so that collider and offset move together: a nozzle at x
    // = -0.5 would give -50.
    cleaner.offset = kNozzle.XY() * 100;
    controller.cleaner = &cleaner;

    engine::Object& brushObject = Tool(scene, "brush", kBrushIn, "idle", true, {1.3f, 3.0f}, {0, 1.1f});
    auto& brush = brushObject.AddComponent<ToiletBrush>();
    engine::Object& head = brushObject.CreateChild("head");
    head.AddComponent<engine::BoxCollider2D>(Vec2{0.9f, 0.6f}).SetTrigger(true);
    auto& inner = head.AddComponent<ToiletBrushInner>();
    inner.layerOver = ToiletBrush::kSpotLayer;
    // The head holds the collider, but being held is a state of the whole brush, so the head needs
    // a way back to it.
    inner.brush = &brush;
    // Two foam emitters, 0.3 to either side of the brush's origin. Both are switched on here but
    // begin with zero emission, leaving it to the brush to raise the rate while held.
    for (float x : {-0.3f, 0.3f}) {
        engine::ParticleSystem& foam =
            Effect(scene, &brushObject, "brush_foam", {x, 0, 0}, {1, 1, 1, 0.9f}, 0, 0, true, 0.4f);
        foam.startSpeed = engine::FloatRange{0.3f, 0.9f};
        foam.startLifetime = engine::FloatRange{0.6f, 1.2f};
        foam.Owner().SetActive(true);
        brush.particles.emplace_back(&foam);
    }
    controller.brush = &brush;
}

void BuildPopup(engine::Scene& scene, ToiletScene& controller, engine::Object& toilet) {
    // Order -1 puts the dim behind the panel (0), lever (3) and splash (4) on the same layer. It
    // is not a child of the popup, so the popup's scaling doesn't shrink it.
    engine::Object& dim = SpriteObject(scene, nullptr, "popup_bg", Path("toilet_popup_dim"), {0, 0, 0}, -1);
    auto* dimPicture = OnPopupLayer(dim).GetComponent<engine::SpriteRenderer>();
    // Starts fully transparent, so FlushStep can fade it up to kPopupDim.
    dimPicture->SetColor({0, 0, 0, 0});
    controller.popupBG = dimPicture;

    engine::Object& popup = scene.CreateObject("popup");
    popup.SetPosition(kPopupAt);
    OnPopupLayer(SpriteObject(scene, &popup, "panel", Path("toilet_popup_panel"), {}, 0));
    // The lever hangs 0.75 to the right of this pivot, so turning the pivot swings the lever
    // around a point at its side instead of its own centre.
    engine::Object& pivot = popup.CreateChild("lever_pivot");
    pivot.SetLocalPosition(kLeverPivot);
    engine::Object& leverObject =
        OnPopupLayer(SpriteObject(scene, &pivot, "lever", Path("toilet_lever"), {0.75f, 0, 0}, 3));
    Touchable(leverObject, {1.9f, 0.8f});
    auto& lever = leverObject.AddComponent<ToiletLever>();
    lever.trPivot = &pivot;
    lever.trToilet = &toilet;
    auto& splash = SkeletonObject(scene, &popup, "flush", Path("toilet_flush"), {0.35f, -1.55f, 0}, 4);
    OnPopupLayer(splash.Owner());
    lever.animationFlush = &splash;
    controller.lever = &lever;
    // The hint rotates the pivot, not the lever picture, for the same swing.
    controller.transformLever = &pivot;
    controller.popup = &popup;
    // Scaling the root shrinks the panel, lever and splash together. FlushStep opens the popup
    // from this state.
    popup.SetLocalScale({0, 0, 0});
    popup.SetActive(false);
}

void BuildHandAndEffects(engine::Scene& scene, ToiletScene& controller) {
    // Waits kSlide below its resting place, as the tools wait to the right of theirs.
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("toilet_tami_hand"), kHandIn - Vec3{0, kSlide, 0}, 0);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    controller.tamiHand = &hand;
    controller.tamiInout = &Slider(hand, InOutObject::Direction::Vertical);

    struct Template {
        const char* name;
        engine::Color color;
        int burst;
        float radius;
    };
    // Row order is part of the contract: ParticleTemplate looks effects up by index, so
    // particle_flush must stay at 4 and the spare row holds place 3. Extra rows won't compile, but
    // too few would, leaving entries with a null name.
    const std::array<Template, ToiletScene::kParticleTemplates> effects = {{
        {"particle_hit", {1, 0.9f, 0.3f, 1}, 18, 0.3f},
        {"particle_stick", {0.8f, 0.9f, 1, 1}, 16, 0.5f},
        {"particle_boom", {0.45f, 0.75f, 1, 1}, 60, 0.8f},
        {"particle_spare", {1, 1, 1, 1}, 10, 0.3f},
        {"particle_flush", {0.4f, 0.75f, 1, 1}, 40, 0.6f},
        {"particle_finish", {1, 0.85f, 0.35f, 1}, 150, 4},
    }};
    for (const Template& t : effects)
        controller.particles.emplace_back(
            &Effect(scene, nullptr, t.name, {}, t.color, 0, t.burst, false, t.radius).Owner());
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.84f, 0.93f, 0.97f, 1});
    // Created before everything else because the builders write straight into its fields. They
    // must all be filled by the time BeforeFade checks them.
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<ToiletScene>();
    controller.bgmKey = "bgm_bumper";
    activity_buttons::CornerButtons(scene, controller, ToiletScene::kHubScene, ToiletScene::kHubScene);
    const Bowl bowl = BuildBowl(scene, controller);
    BuildFlies(scene, controller);
    BuildPlunger(scene, controller);
    BuildCleanerAndBrush(scene, controller, *bowl.stain);
    BuildPopup(scene, controller, *bowl.toilet);
    BuildHandAndEffects(scene, controller);
}

}  // namespace
}  // namespace toilet_layout

void RegisterToiletScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(ToiletScene::kSceneName, toilet_layout::Build);
}
