/*
 * Builds the make-up scene from a Layout: mirror, tools, table and effects, each by its own
 * function, with the results stored in the MakeupScene controller. The mirror comes first because
 * the spray and the towel are linked to its foam and dirt layers. On the table the holders come
 * before the items that stand in them. Positions in the controller's lists carry meaning, as a
 * holder's index is its type and an effect's index is what MakeupPosition::ParticleIndex returns,
 * so the order of building must be kept. CheckMakeupScene closes the build because it compares the
 * finished lists.
 */
#include "game/rooms/bedroom/src/makeup_layout.h"

#include <string>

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
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"

// The mirror fills the upper screen over the dressing table; the spray and then the towel
// slide in from the right with the guide hand rising under them; the camera later looks down
// onto the table top, where the cosmetics lie before their holders.
namespace makeup_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

// Both tools start here beyond the right edge; a slide of 5 to the left brings them from x 9.6 to
// 4.6.
constexpr Vec3 kToolHome{9.6f, 0.4f, 0};
constexpr float kToolSlide = 5.0f;
// Below the screen; the vertical slide of 5 raises the hand from y -7.4 to -2.4.
constexpr Vec3 kHandHome{5.4f, -7.4f, 0};
constexpr float kHandSlide = 5.0f;
constexpr Vec2 kSprayNozzle{-100, 170};
// Sorting orders, back to front. The dirt lies on the glass, the doodle over the dirt and the foam
// over both; the tools are drawn above the hand.
constexpr int kOrderBg = -20, kOrderTable = -15, kOrderFrame = -12, kOrderGlass = -11, kOrderDirt = -10,
              kOrderDoodle = -9, kOrderFoam = -8, kOrderHolder = 0, kOrderCosmetic = 2, kOrderHand = 29,
              kOrderTool = 30;
// This table and the two below are indexed by cosmetic type and have to keep the same order: 0
// lipstick, 1 brush, 2 perfume, 3 compact.
const char* const kCosmeticNames[] = {"lipstick", "brush", "perfume", "compact"};
const Vec2 kCosmeticTouch[] = {{0.6f, 1.1f}, {0.6f, 1.4f}, {0.9f, 1.1f}, {1.1f, 0.9f}};
const Vec2 kHolderBox[] = {{1.6f, 1.4f}, {1.3f, 1.6f}, {1.4f, 1.3f}, {1.6f, 1.2f}};

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// A type outside 0 to 3 gets a general name instead of a read past the table, so the build goes on
// and the check can report it.
std::string CosmeticName(int type) {
    return type >= 0 && type < 4 ? kCosmeticNames[type] : "cosmetic";
}

// Falls back to a single pixel when the service or the picture is missing, so callers always get
// an image.
engine::Image Load(engine::Scene& scene, const std::string& name) {
    if (auto* resources = scene.GetEngine().FindService<engine::Resources>())
        if (auto picture = resources->Picture(Path(name), {kGlassWidth, kGlassHeight}))
            return *picture;
    return engine::Image(1, 1);
}

// Used for both the dirt and the foam, which stand at the same centre, so their layers share one
// origin formula. The foam row gets the larger brush, 181 against 141.
void SetLayerOrigin(PaintMask& mask) {
    // The core adds the object's x once more in pixels.
    mask.sketchLocalPos = {kMirrorCentre.x - kMirrorCentre.x / 100.0f, kMirrorCentre.y};
    mask.brushTexture = engine::Texture::Create(RoundBrush(mask.Row() == EPaintMaskRow::Bubble ? 181 : 141));
}

// Hands back the foam and dirt layers through the two reference parameters, since BuildTools needs
// them for the spray and the towel. Both are set when this returns.
void BuildMirror(engine::Scene& scene, MakeupScene& controller, const Layout& layout, MakeupBubble*& bubble,
                 MakeupMirroMask*& dirt) {
    SpriteObject(scene, nullptr, "background", Path("makeup_bg"), {0, -1.2f, 0}, kOrderBg);
    SpriteObject(scene, nullptr, "table", Path("makeup_table"), {0, -4.7f, 0}, kOrderTable);
    auto& mirror = SkeletonObject(scene, nullptr, "mirror", Path("makeup_mirror"),
                                  kMirrorCentre + Vec3{0, -2.6f, 0}, kOrderFrame);
    mirror.SetAnimation(0, "idle", true);
    controller.animMirror = &mirror;
    SpriteObject(scene, nullptr, "glass", Path("makeup_glass"), kMirrorCentre, kOrderGlass);

    engine::Object& shown =
        SpriteObject(scene, nullptr, "dirt_picture", Path("makeup_dirt"), kMirrorCentre, kOrderDirt);
    // The dirt picture is drawn just where a sprite mask covers it; the mask sits on the separate
    // mirror_dirt object, which also holds the layer that is wiped.
    shown.GetComponent<engine::SpriteRenderer>()->SetMaskInteraction(
        engine::MaskInteraction::VisibleInsideMask);
    engine::Object& dirtObject = scene.CreateObject("mirror_dirt");
    dirtObject.SetPosition(kMirrorCentre);
    dirtObject.AddComponent<engine::SpriteMask>();
    dirt = &dirtObject.AddComponent<MakeupMirroMask>();
    engine::Image dirtPicture = Load(scene, "makeup_dirt");
    // The count is taken from the untouched picture and must come before the move two lines down,
    // which empties it. A layout value of 0 or more replaces it; a negative one means count.
    dirt->erasedAtStart = layout.mirrorStartOverride >= 0 ? layout.mirrorStartOverride
                                                          : MakeupMirroMask::ErasedCount(dirtPicture);
    dirt->sketchTexture = engine::Texture::Create(std::move(dirtPicture));
    dirt->sketchOrder = kOrderDirt;
    SetLayerOrigin(*dirt);

    controller.doodle =
        SpriteObject(scene, nullptr, "doodle", Path("makeup_doodle"), kMirrorCentre, kOrderDoodle)
            .GetComponent<engine::SpriteRenderer>();

    engine::Object& foamObject = scene.CreateObject("mirror_foam");
    foamObject.SetPosition(kMirrorCentre);
    // Starts without a sprite of its own and is drawn above the doodle.
    foamObject.AddComponent<engine::SpriteRenderer>().SetSortingOrder(kOrderFoam);
    bubble = &foamObject.AddComponent<MakeupBubble>();
    bubble->sketchTexture = engine::Texture::Create(Load(scene, "makeup_foam"));
    SetLayerOrigin(*bubble);
}

InOutObject& Slider(engine::Object& object, float distance, InOutObject::Direction direction) {
    auto& slide = object.AddComponent<InOutObject>();
    slide.movingDistance = distance;
    slide.direction = direction;
    return slide;
}

// Needs the layers made by BuildMirror: the spray is linked to the foam, the towel to the dirt.
// Both tools wait at the same place outside the screen and get their touch state from the layout;
// the checks expect both to start on.
void BuildTools(engine::Scene& scene, MakeupScene& controller, const Layout& layout, MakeupBubble& bubble,
                MakeupMirroMask& dirt) {
    // The hand's skeleton comes from the kitchen's folder and not from this room's.
    auto& hand =
        SkeletonObject(scene, nullptr, "tami_hand", "game02_kitchen/source/01_dishwash/dishwash_tami_hand",
                       kHandHome, kOrderHand);
    hand.SetAnimation(0, "idle", true);
    controller.tamiHand = &Slider(hand.Owner(), kHandSlide, InOutObject::Direction::Vertical);

    auto& spray = SkeletonObject(scene, nullptr, "spray", Path("makeup_spray"), kToolHome, kOrderTool);
    spray.SetAnimation(0, "idle", false);
    Touchable(spray.Owner(), {1.2f, 2.0f}, {0, 1.0f}).SetEnabled(layout.sprayInputOn);
    Kinematic(spray.Owner());
    Slider(spray.Owner(), kToolSlide, InOutObject::Direction::Horizontal);
    spray.Owner().AddComponent<RenderingObject>();
    auto& cleaner = spray.Owner().AddComponent<MakeupCleaner>();
    cleaner.layerOver = -1;
    cleaner.bubble = &bubble;
    cleaner.offset = kSprayNozzle;
    controller.cleaner = &cleaner;

    auto& towel = SkeletonObject(scene, nullptr, "towel", Path("makeup_towel"), kToolHome, kOrderTool);
    towel.SetAnimation(0, "idle", false);
    Touchable(towel.Owner(), {1.6f, 1.4f}, {0, 0.7f}).SetEnabled(layout.towelInputOn);
    Kinematic(towel.Owner());
    Slider(towel.Owner(), kToolSlide, InOutObject::Direction::Horizontal);
    towel.Owner().AddComponent<RenderingObject>();
    auto& cloth = towel.Owner().AddComponent<MakeupCloth>();
    cloth.layerOver = -1;
    cloth.mask = &dirt;
    cloth.offset = {0, 70};
    engine::ParticleSystem& wipe = Effect(scene, &towel.Owner(), "particle_wipe", {0, 0.7f, 0},
                                          {0.85f, 0.95f, 1, 0.9f}, 0, 0, true, 0.7f);
    // Active from the start, although the effect is created with a burst of 0.
    wipe.Owner().SetActive(true);
    cloth.particle = &wipe;
    controller.cloth = &cloth;
}

// Works in three passes: the holders with their slots, the loose cosmetics, then the items that
// already stand in a holder. The last pass looks up holders by index, so the first must have
// filled listPosition.
void BuildTable(engine::Scene& scene, MakeupScene& controller, const Layout& layout) {
    for (size_t type = 0; type < layout.holders.size(); ++type) {
        const Holder& h = layout.holders[type];
        const std::string name = CosmeticName(static_cast<int>(type));
        engine::Object& object = SpriteObject(scene, nullptr, "holder_" + name, Path("makeup_holder_" + name),
                                              h.place, kOrderHolder);
        // Wraps around the table of four, so a fifth holder would use the box of type 0.
        StaticBox(object, kHolderLayer, kHolderBox[type % 4]);
        auto& holder = object.AddComponent<MakeupPosition>();
        holder.type = static_cast<int>(type);
        for (size_t i = 0; i < h.slots.size(); ++i) {
            engine::Object& slot = scene.CreateObject("slot_" + name + "_" + std::to_string(i));
            // Attached before it is placed, because slot places are measured from the holder. The
            // first lipstick slot at (-0.35, 0.25) in the holder at (-3.6, -5.0) ends up at
            // (-3.95, -4.75).
            slot.SetParent(&object, false);
            slot.SetLocalPosition(h.slots[i]);
            holder.listPosition.emplace_back(&slot);
        }
        controller.listPosition.emplace_back(&holder);
    }
    // Counts across all types, so the default names run lipstick_0, lipstick_1, brush_2,
    // perfume_3, compact_4.
    int n = 0;
    for (const Cosmetic& c : layout.cosmetics) {
        const std::string name = CosmeticName(c.type);
        engine::Object& object = SpriteObject(scene, nullptr, name + "_" + std::to_string(n++),
                                              Path("makeup_" + name), c.place, kOrderCosmetic);
        object.SetEuler({0, 0, c.angle});
        // Keeps the index within 0 to 3 even for a wrong type: 4 gives 0 and -1 gives 3. The item
        // keeps its real type, which the check then compares with the holders.
        Touchable(object, kCosmeticTouch[c.type & 3]);
        Kinematic(object);
        object.AddComponent<RenderingObject>();
        auto& item = object.AddComponent<MakeupObject>();
        item.type = c.type;
        // The layer given to the holders' boxes above; contacts on other layers are not put in the
        // item's list of holders.
        item.layerOver = kHolderLayer;
        controller.listObjectLeft.emplace_back(&item);
    }
    // Items standing in their holder from the start.
    for (size_t type = 0; type < layout.holders.size(); ++type) {
        const Holder& h = layout.holders[type];
        MakeupPosition& holder = *controller.listPosition[type];
        // Stops at the number of slots, so a layout that asks for more placed items than fit does
        // not read past them.
        for (int i = 0; i < h.placedFromStart && i < static_cast<int>(h.slots.size()); ++i) {
            const std::string name = CosmeticName(static_cast<int>(type));
            engine::Object& object =
                SpriteObject(scene, &holder.Owner(), name + "_placed_" + std::to_string(i),
                             Path("makeup_" + name), h.slots[i], kOrderCosmetic);
            Touchable(object, kCosmeticTouch[type % 4]);
            object.AddComponent<RenderingObject>();
            auto& item = object.AddComponent<MakeupObject>();
            item.type = static_cast<int>(type);
            // Makes the item switch its collider off at its start, so it stays where it is.
            item.isDone = true;
            // Goes straight into the holder's own list and not into listObjectLeft, so it counts
            // as put away already.
            holder.listObj.emplace_back(&item);
        }
    }
}

void BuildParticles(engine::Scene& scene, MakeupScene& controller, const Layout& layout) {
    struct Look {
        const char* name;
        engine::Color color;
        int burst;
        float radius;
    };
    // The order is fixed by its users: ParticleIndex gives 1 to 3 for brush, perfume and compact
    // and 4 for the lipstick, with the mirror's sparkle at 0.
    const Look looks[] = {{"particle_sparkle", {1, 1, 0.85f, 1}, 60, 2.2f},
                          {"particle_put_brush", {0.75f, 0.85f, 1, 1}, 24, 0.5f},
                          {"particle_put_perfume", {1, 0.8f, 0.95f, 1}, 24, 0.5f},
                          {"particle_put_compact", {1, 0.9f, 0.7f, 1}, 24, 0.5f},
                          {"particle_put_lipstick", {1, 0.6f, 0.7f, 1}, 24, 0.5f},
                          {"particle_finish", {1, 0.9f, 0.35f, 1}, 140, 4}};
    // The layout may ask for fewer templates, which the check then reports; asking for more stops
    // at the six looks.
    for (int i = 0; i < layout.particleTemplates && i < 6; ++i)
        controller.particles.emplace_back(&Effect(scene, nullptr, looks[i].name, {}, looks[i].color, 0,
                                                  looks[i].burst, false, looks[i].radius)
                                               .Owner());
}

}  // namespace

const Layout& Default() {
    // Filled once, at the first call, and shared afterwards. The slots match the items per type:
    // two loose lipsticks for two slots, one loose brush plus one placed for two, and one each for
    // perfume and compact.
    static const Layout layout = [] {
        Layout l;
        l.cosmetics = {
            {0, {-3.6f, -3.5f, 0}, 25}, {0, {1.6f, -3.7f, 0}, -70}, {1, {-1.0f, -3.4f, 0}, 60},
            {2, {3.2f, -3.5f, 0}, 0},   {3, {-5.0f, -3.6f, 0}, 10},
        };
        l.holders = {
            {{-3.6f, -5.0f, 0}, {{-0.35f, 0.25f, 0}, {0.35f, 0.25f, 0}}, 0},
            {{-1.2f, -5.0f, 0}, {{-0.25f, 0.35f, 0}, {0.25f, 0.35f, 0}}, 1},
            {{1.2f, -5.0f, 0}, {{0, 0.3f, 0}}, 0},
            {{3.6f, -5.1f, 0}, {{0, 0.15f, 0}}, 0},
        };
        return l;
    }();
    return layout;
}

void Build(engine::Scene& scene, const Layout& layout) {
    auto& camera = MainCamera(scene, {0, 0, -10}, {0.96f, 0.9f, 0.92f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<MakeupScene>();
    controller.bgmKey = "bgm_cutting";
    controller.mainCamera = &camera;
    // Both corner buttons are given the hub as their scene, unlike in the ironing scene, where the
    // second leads on to the next activity.
    activity_buttons::CornerButtons(scene, controller, MakeupScene::kHubScene, MakeupScene::kHubScene);
    MakeupBubble* bubble = nullptr;
    MakeupMirroMask* dirt = nullptr;
    BuildMirror(scene, controller, layout, bubble, dirt);
    // Dereferences both pointers, which is why BuildMirror has to run before this line.
    BuildTools(scene, controller, layout, *bubble, *dirt);
    BuildTable(scene, controller, layout);
    BuildParticles(scene, controller, layout);
    CheckMakeupScene(controller);
}

}  // namespace makeup_layout

void RegisterMakeupScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(MakeupScene::kSceneName,
                         [](engine::Scene& scene) { makeup_layout::Build(scene, makeup_layout::Default()); });
}
