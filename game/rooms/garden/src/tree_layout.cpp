/*
 * Creates the tree scene in code: camera, controller, scenery, the three shapes and the tools.
 * Each Build function makes its objects and stores references to them in the controller, whose
 * lists are then read by position, so the order of the pushes matters. The scissors come before
 * the tree because BuildTree adds each shape's curve to them. Contacts are set up in pairs: a
 * target gets a static box on its own layer, and the tool that looks for it carries a
 * CollisionObject naming that layer. CheckTreeScene goes over the finished result at the end.
 */
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_mask.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/rooms/garden/tree_scene.h"
#include "game/rooms/garden/tree_scissors.h"
#include "game/rooms/garden/tree_tools.h"

// The tree scene's authored data: the hedge tree under the sky (the camera starts looking at its
// crown), its three shapes with their curves, outlines and overgrown leaves, and below it the
// ground with the trash and the fallen leaves; the tools wait out of view.
namespace tree_layout {

using engine::BezierAnchor;
using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr std::string_view kFolder = "game06_garden/source/01_tree/";
// Each number is used twice, on the target's box and in the layerOver that looks for it: the
// scissors seek the start markers, the tongs' tip the trash and the bin, the nozzle the fallen
// leaves. Changing one side alone would end the contact.
constexpr int kStartLayer = 12;
constexpr int kTrashLayer = 13;
constexpr int kBinLayer = 14;
constexpr int kLeafLayer = 15;
constexpr Vec3 kCamera{0, 5, -10};
// All three shapes are placed around this point. It is 0.45 above the camera's y, so the crown
// sits slightly above the middle of the view.
constexpr Vec3 kCrown{0, 5.45f, 0};
// Names and leaf counts share one index with ShapeCurve: 0 bear, 1 heart, 2 star. The name is also
// part of the picture file names, so it cannot be changed alone.
constexpr const char* kShapeNames[TreeScene::kShapes] = {"bear", "heart", "star"};
constexpr int kLeavesPerShape[TreeScene::kShapes] = {20, 18, 22};
/// The guide hand comes up this far, at the scissors and later at the blower.
constexpr float kHandRise = 9;

std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

// Each shape's outline from the crown's centre, clockwise from its start marker; the outline
// pictures are drawn from the same anchors.
const std::vector<BezierAnchor> kBear = {
    {{0.000f, 1.400f, 0}, {0.000f, 0.000f, 0}, {0.234f, -0.000f, 0}},
    {{0.681f, 1.262f, 0}, {-0.216f, 0.091f, 0}, {-0.020f, 0.333f, 0}},
    {{1.239f, 1.917f, 0}, {-0.332f, -0.033f, 0}, {0.332f, 0.033f, 0}},
    {{1.914f, 1.385f, 0}, {-0.046f, 0.330f, 0}, {0.046f, -0.330f, 0}},
    {{1.408f, 0.689f, 0}, {0.328f, 0.058f, 0}, {0.534f, -0.723f, 0}},
    {{1.174f, -1.648f, 0}, {0.667f, 0.603f, 0}, {-0.667f, -0.603f, 0}},
    {{-1.174f, -1.648f, 0}, {0.667f, -0.603f, 0}, {-0.667f, 0.603f, 0}},
    {{-1.408f, 0.689f, 0}, {-0.534f, -0.723f, 0}, {-0.328f, 0.058f, 0}},
    {{-1.914f, 1.385f, 0}, {-0.046f, -0.330f, 0}, {0.046f, 0.330f, 0}},
    {{-1.239f, 1.917f, 0}, {-0.332f, 0.033f, 0}, {0.332f, -0.033f, 0}},
    {{-0.681f, 1.262f, 0}, {0.020f, 0.333f, 0}, {0.216f, 0.091f, 0}},
    {{0.000f, 1.400f, 0}, {-0.234f, 0.000f, 0}, {0.000f, 0.000f, 0}},
};
// A row holds the anchor's position, then the handle on the way in and the one on the way out,
// both as offsets from that position. The first and last rows share a position, which closes the
// outline. The left half mirrors the right: (1.15, 2.0) has its partner at (-1.15, 2.0), with the
// handles swapped and their x turned round.
const std::vector<BezierAnchor> kHeart = {
    {{0.000f, 0.900f, 0}, {0.000f, 0.000f, 0}, {0.300f, 0.650f, 0}},
    {{1.150f, 2.000f, 0}, {-0.600f, 0.000f, 0}, {0.600f, 0.000f, 0}},
    {{2.300f, 0.700f, 0}, {0.000f, 0.750f, 0}, {0.000f, -0.800f, 0}},
    {{0.000f, -2.250f, 0}, {1.000f, 0.900f, 0}, {-1.000f, 0.900f, 0}},
    {{-2.300f, 0.700f, 0}, {0.000f, -0.800f, 0}, {0.000f, 0.750f, 0}},
    {{-1.150f, 2.000f, 0}, {0.600f, 0.000f, 0}, {-0.600f, 0.000f, 0}},
    {{0.000f, 0.900f, 0}, {-0.300f, 0.650f, 0}, {0.000f, 0.000f, 0}},
};
// Tips and inner corners alternate, five of each, and the first tip is repeated to close the
// outline. Only positions are given, with no handles to bend the sides.
const std::vector<BezierAnchor> kStar = {
    {{0.000f, 2.200f, 0}},  {{0.588f, 0.659f, 0}},  {{2.235f, 0.576f, 0}},   {{0.951f, -0.459f, 0}},
    {{1.381f, -2.051f, 0}}, {{0.000f, -1.150f, 0}}, {{-1.381f, -2.051f, 0}}, {{-0.951f, -0.459f, 0}},
    {{-2.235f, 0.576f, 0}}, {{-0.588f, 0.659f, 0}}, {{0.000f, 2.200f, 0}},
};

// Works on a copy, so the tables stay centred on zero. Only positions are moved, because the
// handles are offsets: the bear's first anchor goes from (0, 1.4) to (0, 6.85). An index other
// than 0 or 1 gives the star.
engine::BezierPath ShapeCurve(int shape) {
    std::vector<BezierAnchor> anchors = shape == 0 ? kBear : shape == 1 ? kHeart : kStar;
    for (BezierAnchor& a : anchors)
        a.position += kCrown;
    return engine::BezierPath(std::move(anchors));
}

// Fills four lists side by side, one entry per shape: the leaves to cut, the foliage, the outline
// and the scissors' curve. They must stay in step, since the same index has to mean the same shape
// in each. Foliage and outlines start switched off.
void BuildTree(engine::Scene& scene, TreeScene& controller, TreeScissors& scissors) {
    SpriteObject(scene, nullptr, "trunk", Path("tree_trunk"), {0, 1.5f, 0}, 1, {0.5f, 0});
    for (int shape = 0; shape < TreeScene::kShapes; ++shape) {
        const std::string name = kShapeNames[shape];
        engine::Object& foliage =
            SpriteObject(scene, nullptr, "leaf_left_" + name, Path("tree_leaf_left_" + name), kCrown, 2);
        engine::BezierPath curve = ShapeCurve(shape);
        // The overgrown leaves sit on the outline in the order the scissors reach them, each
        // sticking out away from the crown.
        std::vector<engine::Ref<TreeLeafCut>> leaves;
        const int count = kLeavesPerShape[shape];
        for (int i = 0; i < count; ++i) {
            // The half step centres each leaf in its share of the curve. With the bear's 20 leaves
            // they run from 0.025 to 0.975, so none sits on the join where the outline starts and
            // ends.
            const Vec3 at = curve.PointAt((static_cast<float>(i) + 0.5f) / static_cast<float>(count), 500);
            engine::Object& leaf = SpriteObject(scene, &foliage, "leaf_cut_" + std::to_string(i),
                                                Path("tree_leaf_cut"), at - kCrown, 3, {0.5f, 0.05f});
            const Vec3 out = at - kCrown;
            // Turns the leaf's upright picture outward. Straight above the crown the angle is 90,
            // so the turn is 0; directly to the right it is 0, so the turn is -90. The pivot near
            // the bottom edge keeps the leaf's foot on the outline.
            leaf.SetEuler({0, 0, std::atan2(out.y, out.x) * engine::kRadToDeg - 90});
            leaf.SetLocalScale({0.95f, 0.95f, 1});
            leaves.emplace_back(&leaf.AddComponent<TreeLeafCut>());
        }
        controller.listLeafCutByShape.push_back(std::move(leaves));
        foliage.SetActive(false);
        controller.listLeafLeft.emplace_back(&foliage);

        engine::Object& line =
            SpriteObject(scene, nullptr, "tree_line_" + name, Path("tree_line_" + name), kCrown, 4);
        engine::Object& start = line.CreateChild("start");
        // The curve is in world coordinates and the outline object stands at the crown, so the
        // crown is taken off to get a local position.
        start.SetLocalPosition(curve.PointAt(0, 500) - kCrown);
        StaticBox(start, kStartLayer, {0.7f, 0.7f});
        line.SetActive(false);
        controller.listTreeLine.emplace_back(line.GetComponent<engine::SpriteRenderer>());
        // Moved from last, because the leaves and the start marker above still read the curve.
        scissors.bezier.push_back(std::move(curve));
    }
}

TreeScissors& BuildScissors(engine::Scene& scene, TreeScene& controller) {
    engine::SkeletonAnimation& skeleton =
        SkeletonObject(scene, nullptr, "scissors", Path("tree_scissors"), {10.6f, 3.0f, 0}, 9);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    // Held at the pivot, which is the point that runs along the outline.
    Touchable(object, {1.1f, 0.9f});
    Kinematic(object);
    object.AddComponent<InOutObject>().movingDistance = 5.6f;
    object.AddComponent<RenderingObject>().sortingOrderFront = 20;
    // The start marker is watched by this separate component; the scissors' own layerOver is set
    // to -1 below.
    object.AddComponent<CollisionObject>().layerOver = kStartLayer;
    auto& scissors = object.AddComponent<TreeScissors>();
    scissors.layerOver = -1;
    controller.scissors = &scissors;
    return scissors;
}

void BuildHand(engine::Scene& scene, TreeScene& controller) {
    // Waits a full kHandRise below its place, at y -6.8, so that the vertical slide of 9 brings it
    // to 2.2. The same constant is used for both, which keeps the end point fixed if the rise
    // changes.
    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("tree_hand"), {5.2f, 2.2f - kHandRise, 0}, 12);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    auto& inOut = hand.AddComponent<InOutObject>();
    inOut.movingDistance = kHandRise;
    inOut.direction = InOutObject::Direction::Vertical;
    controller.tamiHand = &inOut;
}

// Makes a trigger box that looks for one layer. As a child of the tool it travels along, and its
// kinematic body is the moving side of the contact, since the targets are static boxes.
engine::Object& Sensor(engine::Object& parent, const std::string& name, Vec3 at, Vec2 size, int layer) {
    engine::Object& sensor = parent.CreateChild(name);
    sensor.SetLocalPosition(at);
    sensor.AddComponent<engine::BoxCollider2D>(size).SetTrigger(true);
    Kinematic(sensor);
    sensor.AddComponent<CollisionObject>().layerOver = layer;
    return sensor;
}

void BuildGround(engine::Scene& scene, TreeScene& controller) {
    // CheckTreeScene expects at least TreeAirblower::kLeaves of these, so taking rows out can make
    // it complain.
    const std::array<Vec3, 21> fallen = {{
        {-5.4f, -1.4f, 0}, {-4.3f, -2.9f, 0}, {-3.2f, -1.2f, 0}, {-2.0f, -2.6f, 0}, {-0.8f, -1.3f, 0},
        {0.5f, -2.5f, 0},  {1.7f, -1.1f, 0},  {2.9f, -2.2f, 0},  {-5.2f, -3.9f, 0}, {-3.6f, -4.4f, 0},
        {-1.6f, -3.8f, 0}, {0.0f, -4.1f, 0},  {1.6f, -3.6f, 0},  {3.1f, -4.3f, 0},  {-4.7f, -5.5f, 0},
        {-2.7f, -5.7f, 0}, {-0.9f, -5.3f, 0}, {0.9f, -5.6f, 0},  {2.4f, -5.4f, 0},  {3.4f, -1.4f, 0},
        {-1.3f, -0.9f, 0},
    }};
    for (std::size_t i = 0; i < fallen.size(); ++i) {
        engine::Object& leaf = SpriteObject(scene, nullptr, "fallen_leaf_" + std::to_string(i),
                                            Path("tree_leaf_fallen"), fallen[i], 2);
        // Gives a scattered look that is the same on each run: leaf 1 is turned by 47 degrees,
        // leaf 8 by 376 - 360 = 16.
        leaf.SetEuler({0, 0, static_cast<float>((i * 47) % 360)});
        StaticBox(leaf, kLeafLayer, {0.5f, 0.5f});
        controller.listLeafFallen.emplace_back(&leaf);
    }
    // The name selects the picture, and the number of rows must equal the number of slots in
    // BuildBin.
    const std::array<std::pair<const char*, Vec3>, 5> trash = {{
        {"can", {-4.5f, -2.6f, 0}},
        {"paper", {-2.4f, -4.7f, 0}},
        {"banana", {-0.6f, -2.5f, 0}},
        {"bottle", {1.3f, -4.9f, 0}},
        {"bag", {-4.0f, -5.1f, 0}},
    }};
    for (const auto& [name, at] : trash) {
        engine::Object& item = SpriteObject(scene, nullptr, std::string("trash_") + name,
                                            Path(std::string("tree_trash_") + name), at, 5);
        StaticBox(item, kTrashLayer, {0.7f, 0.7f});
        controller.listTrash.emplace_back(&item);
    }
}

void BuildBin(engine::Scene& scene, TreeScene& controller) {
    engine::Object& object = SpriteObject(scene, nullptr, "bin", Path("tree_bin_back"), {9.5f, -3.4f, 0}, 2);
    // The bin is drawn in two parts, the back at order 2 and the front at 5, both on one object so
    // that they slide as one.
    SpriteObject(scene, &object, "bin_front", Path("tree_bin_front"), {0, -0.35f, 0}, 5);
    engine::Object& mask = object.CreateChild("bin_mask");
    mask.AddComponent<engine::SpriteMask>(Picture(scene.GetEngine(), Path("tree_bin_mask")));
    StaticBox(object, kBinLayer, {1.8f, 1.6f}, {0, 0.2f});
    object.AddComponent<InOutObject>().movingDistance = 4.6f;
    auto& bin = object.AddComponent<TreeBin>();
    const Vec3 slots[] = {
        {-0.45f, 0.45f, 0}, {0.45f, 0.5f, 0}, {0, 0.3f, 0}, {-0.25f, 0.7f, 0}, {0.3f, 0.75f, 0}};
    // The slots are children of the bin, so they move with it. The 5 here, the table above and the
    // trash list in BuildGround have to change together.
    for (int i = 0; i < 5; ++i) {
        engine::Object& slot = object.CreateChild("slot_" + std::to_string(i));
        slot.SetLocalPosition(slots[i]);
        bin.listPosition.emplace_back(&slot);
    }
    controller.bin = &bin;
}

void BuildTongs(engine::Scene& scene, TreeScene& controller) {
    engine::Object& object = scene.CreateObject("tongs");
    object.SetPosition({2.6f, -10.0f, 0});
    engine::Object& open = SpriteObject(scene, &object, "tongs_open", Path("tree_tongs_open"), {}, 6);
    engine::Object& close = SpriteObject(scene, &object, "tongs_close", Path("tree_tongs_close"), {}, 6);
    // Both pictures lie on the same spot, so just one may show; the tongs start open.
    close.SetActive(false);
    // Held by the grip; the tip is at the bottom.
    Touchable(object, {1.0f, 1.6f}, {0, 0.45f});
    Kinematic(object);
    auto& inOut = object.AddComponent<InOutObject>();
    // Starting at y -10, a rise of 6.4 puts the tongs at -3.6 and their tip, 1.15 lower, at -4.75.
    inOut.movingDistance = 6.4f;
    inOut.direction = InOutObject::Direction::Vertical;
    auto& tongs = object.AddComponent<TreeTongs>();
    tongs.layerOver = -1;
    tongs.objOpen = &open;
    tongs.objClose = &close;
    const Vec3 tip{0, -1.15f, 0};
    // Two sensors share the tip because each CollisionObject is given a single layer: one finds
    // the trash, the other the bin.
    tongs._collisionTrash =
        Sensor(object, "tip_trash", tip, {0.45f, 0.45f}, kTrashLayer).GetComponent<CollisionObject>();
    tongs._collisionBin =
        Sensor(object, "tip_bin", tip, {0.45f, 0.45f}, kBinLayer).GetComponent<CollisionObject>();
    controller.tongs = &tongs;
}

void BuildBlower(engine::Scene& scene, TreeScene& controller) {
    engine::SkeletonAnimation& skeleton =
        SkeletonObject(scene, nullptr, "airblower", Path("tree_blower"), {10.2f, -3.0f, 0}, 8);
    skeleton.SetAnimation(0, "idle", false);
    engine::Object& object = skeleton.Owner();
    Touchable(object, {1.6f, 1.4f}, {0.3f, 0});
    Kinematic(object);
    object.AddComponent<InOutObject>().movingDistance = 5.8f;
    object.AddComponent<RenderingObject>();
    auto& blower = object.AddComponent<TreeAirblower>();
    blower.layerOver = -1;
    engine::Object& nozzle = Sensor(object, "nozzle", {-1.7f, -0.25f, 0}, {0.7f, 0.8f}, kLeafLayer);
    blower.collisionInner = nozzle.GetComponent<CollisionObject>();
    // Hangs on the nozzle, so the effect stays at the opening while the blower is dragged.
    engine::ParticleSystem& suction =
        Effect(scene, &nozzle, "suction", {0, 0, 0}, {0.85f, 0.62f, 0.25f, 1}, 0, 0, true, 0.3f);
    suction.startSpeed = engine::FloatRange{0.3f, 0.8f};
    suction.Owner().SetActive(true);
    blower.particle = &suction;
    controller.airblower = &blower;
}

void Build(engine::Scene& scene) {
    engine::Object& camera = MainCamera(scene, kCamera, {0.56f, 0.83f, 0.97f, 1});
    // Made before the parts, because every builder below stores its references in this controller.
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<TreeScene>();
    controller.bgmKey = "bgm_cutting";
    controller.mainCamera = &camera;
    activity_buttons::CornerButtons(scene, controller, TreeScene::kHubScene, TreeScene::kHubScene);
    SpriteObject(scene, nullptr, "garden", Path("tree_bg"), {0, 1.1f, 0}, -10);
    const Vec3 clouds[] = {{-4.0f, 7.7f, 0}, {0.6f, 8.1f, 0}, {4.6f, 7.6f, 0}};
    for (int i = 0; i < 3; ++i)
        controller.listCloud.emplace_back(
            &SpriteObject(scene, nullptr, "cloud_" + std::to_string(i), Path("tree_cloud"), clouds[i], -8));
    TreeScissors& scissors = BuildScissors(scene, controller);
    BuildTree(scene, controller, scissors);
    BuildHand(scene, controller);
    BuildGround(scene, controller);
    BuildBin(scene, controller);
    BuildTongs(scene, controller);
    BuildBlower(scene, controller);
    const struct {
        const char* name;
        engine::Color color;
        int burst;
        // The rows are pushed in this order, so a row's place here is its index in `particles`.
        // The array is sized by kParticles: a row too many would not compile, while one too few
        // would leave an entry without a name.
        float radius;
    } effects[TreeScene::kParticles] = {
        {"particle_leaf", {0.36f, 0.72f, 0.28f, 1}, 14, 0.4f},
        {"particle_shape", {1, 0.86f, 0.32f, 1}, 90, 2.5f},
        {"particle_bin", {1, 1, 0.8f, 1}, 24, 0.6f},
        {"particle_end", {1, 0.86f, 0.32f, 1}, 120, 3},
    };
    for (const auto& e : effects)
        controller.particles.emplace_back(
            &Effect(scene, nullptr, e.name, {0, 0, 0}, e.color, 0, e.burst, false, e.radius).Owner());
    // Has to come last, when all lists are filled. The returned list is not used here; problems
    // show up in the log.
    CheckTreeScene(controller);
}

}  // namespace
}  // namespace tree_layout

// Only hands over the function: nothing of the scene is built here, and the engine gets Build
// under the scene's name.
void RegisterTreeScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(TreeScene::kSceneName, tree_layout::Build);
}
