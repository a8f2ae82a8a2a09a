/*
 * Builds the table scene from a Layout: camera, controller, stain, crumbs, dishes, tray, towel and
 * bucket, then has CheckTableScene compare the result. The helpers create the objects and store
 * references to them in TableScene, which is how the play code reaches them. Sorting orders,
 * layers and names are chosen here to suit that code, so a change to one of them has to be checked
 * against the towel, crumb and tray handlers. Default supplies the layout used by the registered
 * scene.
 */
#include "game/rooms/kitchen/src/table_layout.h"

#include <cmath>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/paint_masks.h"
#include "game/rooms/kitchen/table_cloth.h"
#include "game/rooms/kitchen/table_scene.h"

// The table seen from above, the stain and crumbs on it, the dishes among them; the tray
// slides in on the right, the bucket after it, and the hand brings the towel up from below.
namespace table_layout {

using engine::Vec2;
using engine::Vec3;
using Type = TableObject::ObjectType;
using namespace activity_kit;

namespace {

constexpr int kBrushPx = 141;
// In world units; BuildTable asks for the picture at 100 pixels per unit, which makes it 760 by
// 480.
constexpr Vec2 kStainSize{7.6f, 4.8f};
constexpr Vec3 kHandStart{9.5f, -9.0f, 0};
// Relative to the hand, as the towel starts out as its child.
constexpr Vec3 kTowelOnHand{-0.2f, 2.6f, 0};
constexpr Vec3 kBucketStart{TableScene::kBucketOut, -1.3f, 0};
// Sorting orders, back to front.
constexpr int kOrderBg = -20, kOrderTable = -10, kOrderStain = -9, kOrderCrumb = -8, kOrderDish = 2,
              kOrderOutline = 2, kOrderHand = 29, kOrderBucketBack = 30, kOrderTowel = 31,
              kOrderBucketFront = 32;
// Indexed by a crumb's kind and used in both the object's name and its picture's name.
const char* const kCrumbNames[] = {"green", "corn", "noodle", "meat"};

std::string Path(const std::string& name) {
    return std::string(kFolder) + name;
}

// Goes into object names and picture names alike, so a changed word here also needs matching
// table_ and table_dotline_ pictures.
const char* KindName(Type type) {
    switch (type) {
        case Type::Plate:
            return "plate";
        case Type::Spoon:
            return "spoon";
        case Type::Cup:
            return "cup";
        case Type::Bowl:
            return "bowl";
    }
    return "plate";
}

Vec2 TouchSize(Type type) {
    switch (type) {
        case Type::Plate:
            return {1.3f, 1.3f};
        case Type::Spoon:
            return {0.6f, 1.2f};
        case Type::Cup:
            return {1.1f, 0.9f};
        case Type::Bowl:
            return {1.1f, 1.1f};
    }
    return {1, 1};
}

// A white disc that fills the square. Each pixel is measured from its centre: at size 141 the
// radius is 70.5, so the pixel in the middle of an edge, 70 away, is filled, while a corner pixel,
// about 99 away, is left as the image was created.
engine::Image Disc(int size) {
    engine::Image image(size, size);
    const float r = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Vec2{x + 0.5f - r, y + 0.5f - r}.Length() < r)
                image.At(x, y) = {255, 255, 255, 255};
    return image;
}

// Sets up two objects at the same place: the visible stain picture, drawn only inside a mask, and
// the "stain" object that carries the mask together with the paint layer the towel works on. The
// returned TableStain is handed on to the towel.
TableStain& BuildTable(engine::Scene& scene) {
    SpriteObject(scene, nullptr, "background", Path("table_bg"), {0, 0, 0}, kOrderBg);
    SpriteObject(scene, nullptr, "table", Path("table_top"), kTableCentre, kOrderTable);
    engine::Object& shown =
        SpriteObject(scene, nullptr, "stain_picture", Path("table_stain"), kTableCentre, kOrderStain);
    shown.GetComponent<engine::SpriteRenderer>()->SetMaskInteraction(
        engine::MaskInteraction::VisibleInsideMask);

    // The layer is the stain picture itself, so its opaque share is what a rate of 1 means.
    engine::Object& object = scene.CreateObject("stain");
    object.SetPosition(kTableCentre);
    object.AddComponent<engine::SpriteMask>();
    auto& stain = object.AddComponent<TableStain>();
    // One pixel is the fallback when no Resources service is registered, so that the calls below
    // still have an image.
    engine::Image picture(1, 1);
    if (auto* resources = scene.GetEngine().FindService<engine::Resources>())
        picture = *resources->Picture(Path("table_stain"), {static_cast<int>(kStainSize.x * 100),
                                                            static_cast<int>(kStainSize.y * 100)});
    // Must be computed before the next line, which moves the picture into the texture.
    // CheckTableScene expects the share to be above 0 and at most 1.
    stain.clearRateDivisor = TableStain::OpaqueShare(picture);
    stain.sketchTexture = engine::Texture::Create(std::move(picture));
    stain.brushTexture = engine::Texture::Create(Disc(kBrushPx));
    // The core adds the object's x once more in pixels.
    stain.sketchLocalPos = {kTableCentre.x - kTableCentre.x / 100.0f, kTableCentre.y};
    stain.sketchOrder = kOrderStain;
    auto& fade = object.AddComponent<engine::SpriteRenderer>();
    fade.SetSortingOrder(kOrderStain);
    stain.rendererOther = &fade;
    return stain;
}

void BuildCrumbs(engine::Scene& scene, TableScene& controller, const Layout& layout) {
    int n = 0;
    for (const Crumb& crumb : layout.crumbs) {
        // Masking with 3 keeps the index inside the four names: a kind of 5 becomes 1, corn. The
        // running number makes every name different, and TableCloth::Touched depends on that,
        // because it counts crumbs by name; crumb_green_0 and crumb_green_4 are two crumbs to it.
        const std::string kind = kCrumbNames[crumb.kind & 3];
        engine::Object& object = SpriteObject(scene, nullptr, "crumb_" + kind + "_" + std::to_string(n++),
                                              Path("table_crumb_" + kind), crumb.place, kOrderCrumb);
        object.SetLayer(kCrumbLayer);
        auto& box = object.AddComponent<engine::BoxCollider2D>(Vec2{0.4f, 0.4f});
        box.SetTrigger(true);
        auto& body = object.AddComponent<engine::Rigidbody2D>(engine::BodyType::Dynamic);
        // No gravity and frozen axes keep physics from moving the crumb; its only movement is the
        // tween in PushAwayFrom.
        body.SetGravityScale(0);
        body.SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        controller.listObstacle.emplace_back(&object.AddComponent<TableObstacle>());
    }
}

void BuildDishes(engine::Scene& scene, TableScene& controller, const Layout& layout) {
    int n = 0;
    for (const Dish& dish : layout.dishes) {
        engine::Object& object = SpriteObject(
            scene, nullptr, std::string("dish_") + KindName(dish.type) + "_" + std::to_string(n++),
            Path(std::string("table_") + KindName(dish.type)), dish.place, kOrderDish);
        // Set before TableObject is added, so the angle is already in place when StartAdditional
        // saves the rotation.
        object.SetEuler({0, 0, dish.angle});
        auto& input = Touchable(object, TouchSize(dish.type));
        Kinematic(object);
        object.AddComponent<SortingOrderObject>();
        auto& tool = object.AddComponent<TableObject>();
        tool.type = dish.type;
        // The same layer as the tray's box, which makes the tray this dish's drop target.
        tool.layerOver = kTrayLayer;
        // Each dish enters both lists in this loop, so their entries match in number and order.
        // CheckTableScene looks for every dish's input among the first kDishes entries, so other
        // inputs must not be put in front of these.
        controller.listTransformTableObject.emplace_back(&object);
        controller.inputs.emplace_back(&input);
    }
}

Tray& BuildTray(engine::Scene& scene, const Layout& layout) {
    engine::Object& object = SpriteObject(scene, nullptr, "tray", Path("table_tray"), Tray::kHidden, 0);
    StaticBox(object, kTrayLayer, {3.0f, 6.2f});
    auto& tray = object.AddComponent<Tray>();
    // The order has to follow the numeric values of ObjectType, because the loop uses kind both as
    // index and as type. A swapped pair would, for example, give spoons the cup outlines.
    std::vector<engine::Ref<engine::SpriteRenderer>>* lists[4] = {
        &tray.listDotLinePlate, &tray.listDotLineSpoon, &tray.listDotLineCup, &tray.listDotLineBowl};
    for (int kind = 0; kind < 4; ++kind) {
        const Type type = static_cast<Type>(kind);
        int n = 0;
        // Places are relative to the tray, so the outlines slide in with it. Their order in the
        // layout is the order in which dishes fill them, and each stays hidden until ShowDotLine
        // needs it.
        for (const Vec3& place : layout.outlines[static_cast<size_t>(kind)]) {
            engine::Object& line = SpriteObject(
                scene, &object, std::string("dotline_") + KindName(type) + "_" + std::to_string(n++),
                Path(std::string("table_dotline_") + KindName(type)), place, kOrderOutline);
            line.SetActive(false);
            lists[kind]->emplace_back(line.GetComponent<engine::SpriteRenderer>());
        }
    }
    return tray;
}

// Creates the hand first, since the towel hangs on it until the first press. The towel's input is
// deliberately not added to controller.inputs: CheckTableScene would report it there and take it
// out again.
TableCloth& BuildTowel(engine::Scene& scene, TableScene& controller, TableStain& stain,
                       const Layout& layout) {
    auto& hand =
        SkeletonObject(scene, nullptr, "tami_hand", "game02_kitchen/source/01_dishwash/dishwash_tami_hand",
                       kHandStart, kOrderHand);
    hand.SetAnimation(0, "idle", true);
    controller.objectTamiHand = &hand.Owner();

    auto& animation =
        SkeletonObject(scene, &hand.Owner(), "towel", Path("table_towel"), kTowelOnHand, kOrderTowel);
    animation.SetAnimation(0, "idle_01", true);
    engine::Object& object = animation.Owner();
    // Crumbs react only to contacts on this layer, so without it the towel would pass over them.
    object.SetLayer(TableCloth::kLayer);
    // No step switches the towel on for the first wipe: it is touchable from the start.
    Touchable(object, {1.6f, 1.2f}).SetEnabled(layout.towelInputOn);
    Kinematic(object);
    // Out past the right edge from wherever the last stroke left it.
    auto& slide = object.AddComponent<InOutObject>();
    slide.isChangeable = true;
    slide.offsetFromLimit = 1.5f;
    auto& cloth = object.AddComponent<TableCloth>();
    cloth.layerOver = -1;
    cloth.tableStain = &stain;
    engine::ParticleSystem& wipe =
        Effect(scene, &object, "particle_wipe", {0, -0.3f, 0}, {1, 1, 1, 0.9f}, 0, 0, true, 0.7f);
    wipe.startSpeed = engine::FloatRange{0.4f, 1.0f};
    // Kept active all the time, because the towel shows and stops the particles through the
    // emission rate alone.
    wipe.Owner().SetActive(true);
    cloth.particle = &wipe;
    return cloth;
}

// The bucket is split into two skeletons, drawn at 30 and 32. The towel at 31 goes between them
// and so appears to hang inside the bucket.
Bucket& BuildBucket(engine::Scene& scene) {
    engine::Object& object = scene.CreateObject("bucket");
    object.SetPosition(kBucketStart);
    auto& bucket = object.AddComponent<Bucket>();
    bucket.back =
        &SkeletonObject(scene, &object, "bucket_back", Path("table_bucket_back"), {}, kOrderBucketBack);
    bucket.anim =
        &SkeletonObject(scene, &object, "bucket_front", Path("table_bucket_front"), {}, kOrderBucketFront);
    return bucket;
}

}  // namespace

const Layout& Default() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every later call shares it.
    static const Layout layout = [] {
        Layout l;
        // Three plates, two bowls, two cups and three spoons, ten in all. The outlines below have
        // the same counts per kind; a dish added without its outline would be reported by
        // CheckTableScene.
        l.dishes = {
            {Type::Plate, {-4.3f, 1.2f, 0}, 0},  {Type::Plate, {-1.6f, 1.5f, 0}, 0},
            {Type::Plate, {1.4f, -2.0f, 0}, 0},  {Type::Bowl, {-3.0f, -1.6f, 0}, 0},
            {Type::Bowl, {0.9f, 1.3f, 0}, 0},    {Type::Cup, {-4.6f, -1.9f, 0}, 20},
            {Type::Cup, {-0.3f, -0.4f, 0}, -15}, {Type::Spoon, {-2.7f, 0.4f, 0}, 30},
            {Type::Spoon, {1.9f, 0.2f, 0}, -20}, {Type::Spoon, {-1.2f, -2.3f, 0}, 70},
        };
        l.outlines[static_cast<size_t>(Type::Plate)] = {{-0.75f, 1.8f, 0}, {0, 1.8f, 0}, {0.75f, 1.8f, 0}};
        l.outlines[static_cast<size_t>(Type::Bowl)] = {{-0.6f, 0.5f, 0}, {0.6f, 0.5f, 0}};
        l.outlines[static_cast<size_t>(Type::Cup)] = {{-0.65f, -0.8f, 0}, {0.55f, -0.8f, 0}};
        l.outlines[static_cast<size_t>(Type::Spoon)] = {{-0.9f, -2.3f, 0}, {0, -2.3f, 0}, {0.9f, -2.3f, 0}};
        // Eight crumbs, two of each kind, while the towel has only four dirt slots, so the last
        // four distinct ones it touches add no further dirt to it.
        l.crumbs = {{0, {-4.9f, 0.3f, 0}}, {1, {-3.6f, 1.9f, 0}}, {2, {-2.2f, -0.8f, 0}},
                    {3, {-0.8f, 0.6f, 0}}, {0, {0.3f, -1.5f, 0}}, {1, {0.2f, 0.4f, 0}},
                    {2, {1.6f, 1.6f, 0}},  {3, {-3.9f, -0.6f, 0}}};
        return l;
    }();
    return layout;
}

// The controller comes first because the helpers fill its lists, and the stain comes before the
// towel, which keeps a pointer to it.
void Build(engine::Scene& scene, const Layout& layout) {
    MainCamera(scene, {0, 0, -10}, {0.96f, 0.89f, 0.75f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<TableScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, TableScene::kHubScene, TableScene::kHubScene);
    TableStain& stain = BuildTable(scene);
    BuildCrumbs(scene, controller, layout);
    BuildDishes(scene, controller, layout);
    controller.tray = &BuildTray(scene, layout);
    controller.cloth = &BuildTowel(scene, controller, stain, layout);
    controller.bucket = &BuildBucket(scene);
    // Serves as a pattern: PutObject passes it to CopyAt with the position of the dish that has
    // just landed, so its own place does not matter.
    controller.particlePut =
        &Effect(scene, nullptr, "particle_put", {}, {1, 0.95f, 0.6f, 1}, 0, 24, false, 0.6f).Owner();
    controller.particleFull =
        &Effect(scene, nullptr, "particle_full", {-1.5f, -0.3f, 0}, {1, 0.9f, 0.35f, 1}, 0, 140, false, 4)
             .Owner();
    // Last, because it reads the tray, towel, inputs and crumbs set above; run earlier, it would
    // report them as missing. The returned list is not needed here, as each problem has been
    // logged.
    CheckTableScene(controller);
}

}  // namespace table_layout

void RegisterTableScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    // Only registers the builder; the objects come into being when the engine calls it with a
    // scene.
    engine.RegisterScene(TableScene::kSceneName,
                         [](engine::Scene& scene) { table_layout::Build(scene, table_layout::Default()); });
}
