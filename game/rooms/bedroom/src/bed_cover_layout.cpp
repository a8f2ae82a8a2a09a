/*
 * Builds the cover scene's objects, links them to the controller and then checks the result. The
 * controller is made early, because the corner buttons and the spread need it, and the pieces used
 * during play are stored in its fields. BedCoverScene and its tools reach them through those
 * fields, some by index, so the order in which corners and effects are added matters.
 * CheckBedCoverScene tests that order and the slide distance that layout and tools must agree on,
 * logs what it finds and returns the list.
 */
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/rooms/bedroom/bed_cover_scene.h"

// The cover scene's authored data: the bare bed in the bedroom with its blinking outline, the
// folded cover rising in at the lower right, and the spread cover with its four folded-in
// corners waiting hidden on the bed.
namespace bed_cover_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr std::string_view kFolder = "game04_bedroom/source/01_bed/";
// Shared by the bed's box and the folded cover's layerOver; the two must stay equal for the bed to
// be the cover's target.
constexpr int kBedLayer = 14;
constexpr Vec3 kBed{-0.9f, -0.5f, 0};
// Where the folded cover lies once it has slid in; Build places it BedCoverScene::kCoverRise
// lower.
constexpr Vec3 kFoldedRest{4.6f, -2.3f, 0};
/// Corners from the bed's centre, in list order; the picture is the top-left one, mirrored.
constexpr Vec3 kCorners[] = {{-2.7f, 1.25f, 0}, {2.7f, 1.25f, 0}, {-2.7f, -1.25f, 0}, {2.7f, -1.25f, 0}};

std::string Path(std::string_view name) {
    // The folder becomes a std::string first, since two string_views cannot be joined with +.
    return std::string(kFolder) + std::string(name);
}

// The corners are children of the spread, so their places count from kBed: corner 1 at (2.7, 1.25)
// lies at (1.8, 0.75) in the scene. The order of kCorners becomes the order of listEdge, from
// which BeforeFade numbers them.
void BuildSpread(engine::Scene& scene, BedCoverScene& controller) {
    engine::Object& spread = scene.CreateObject("parent_cover");
    spread.SetPosition(kBed);
    SpriteObject(scene, &spread, "cover_middle", Path("bed_cover_spread"), {0, 0, 0}, 4);
    int i = 0;
    for (const Vec3& place : kCorners) {
        engine::SkeletonAnimation& skeleton =
            SkeletonObject(scene, &spread, "corner_" + std::to_string(i), Path("bed_cover_corner"), place, 5);
        engine::Object& corner = skeleton.Owner();
        // The signs of the place choose the mirroring: corner 0 at (-2.7, 1.25) keeps scale (1,
        // 1), corner 3 at (2.7, -1.25) gets (-1, -1).
        corner.SetLocalScale({place.x < 0 ? 1.0f : -1.0f, place.y > 0 ? 1.0f : -1.0f, 1});
        Touchable(corner, {1.3f, 1.3f});
        corner.AddComponent<RenderingObject>();
        auto& edge = corner.AddComponent<BedCoverEdge>();
        // A corner is finished by how far it is pulled, not by what it lies over, so the bed's
        // layer is not used here.
        edge.layerOver = -1;
        edge.isBiggerOnClick = false;  // the corner stays pinned: only its flap stretches
        controller.listEdge.emplace_back(&edge);
        ++i;
    }
    // Hidden together with its corners until step 2 shows it in place of the folded cover.
    spread.SetActive(false);
    controller.parentCover = &spread;
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.96f, 0.92f, 0.86f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<BedCoverScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, BedCoverScene::kHubScene, BedCoverScene::kHubScene);
    SpriteObject(scene, nullptr, "bedroom", Path("bed_cover_bg"), {0, 0, 0}, -10);
    engine::Object& bed = scene.CreateObject("bed_area");
    bed.SetPosition(kBed);
    StaticBox(bed, kBedLayer, {4.6f, 2.4f});

    engine::Object& guide = SpriteObject(scene, nullptr, "guide", Path("bed_cover_guide"), kBed, 3);
    guide.SetActive(false);
    controller.spriteGuide = guide.GetComponent<engine::SpriteRenderer>();
    BuildSpread(scene, controller);

    // Starting kCoverRise below the rest makes a slide of that length end at kFoldedRest.
    // BedCoverObject adds the same constant to its start to find where it flies back to, so all
    // three must change together.
    const Vec3 start = kFoldedRest - Vec3{0, BedCoverScene::kCoverRise, 0};
    engine::Object& folded = SpriteObject(scene, nullptr, "cover_folded", Path("bed_cover_folded"), start, 8);
    Touchable(folded, {2.4f, 1.5f});
    Kinematic(folded);
    auto& inOut = folded.AddComponent<InOutObject>();
    inOut.direction = InOutObject::Direction::Vertical;
    inOut.movingDistance = BedCoverScene::kCoverRise;
    auto& cover = folded.AddComponent<BedCoverObject>();
    cover.layerOver = kBedLayer;
    controller.cover = &cover;

    engine::Object& hand =
        SpriteObject(scene, nullptr, "tami_hand", Path("bed_hand"), start + Vec3{0.8f, -0.5f, 0}, 12);
    hand.GetComponent<engine::SpriteRenderer>()->SetSortingLayer(kHandLayer);
    auto& handSlide = hand.AddComponent<InOutObject>();
    handSlide.direction = InOutObject::Direction::Vertical;
    // Same direction and distance as the cover's slide, so the hand arrives with its offset of
    // (0.8, -0.5) from the cover unchanged.
    handSlide.movingDistance = BedCoverScene::kCoverRise;
    controller.tamiHand = &handSlide;

    // Used by index: 0 is copied beside a corner that has been spread, 1 at the origin for the
    // finish.
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_corner", {0, 0, 0}, {1, 0.95f, 0.6f, 1}, 0, 20, false, 0.4f)
             .Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_end", {0, 0, 0}, {1, 0.86f, 0.32f, 1}, 0, 120, false, 3).Owner());
    // Runs last, when the fields it reads are set. The returned list is not used here, so a
    // problem shows in the log and the build still completes.
    CheckBedCoverScene(controller);
}

}  // namespace
}  // namespace bed_cover_layout

std::vector<std::string> CheckBedCoverScene(BedCoverScene& scene) {
    std::vector<std::string> problems;
    auto add = [&problems](const std::string& line) {
        engine::LogError("bed_cover: " + line);
        problems.push_back(line);
    };
    if (scene.particles.size() != 2)
        add("particles has " + std::to_string(scene.particles.size()) + " templates, not 2");
    if (scene.listEdge.size() != 4)
        add("listEdge has " + std::to_string(scene.listEdge.size()) + " corners, not 4");
    // Index fixes the pull direction: top-left, top-right, bottom-left, bottom-right.
    if (scene.parentCover && scene.listEdge.size() == 4) {
        const engine::Vec3 centre = scene.parentCover->Position();
        // The index says where a corner must stand: for 1, top is true and left is false, so it
        // has to be above the centre and not left of it. A corner level with the centre counts as
        // bottom.
        for (std::size_t i = 0; i < 4; ++i) {
            if (!scene.listEdge[i])
                continue;
            const engine::Vec3 at = scene.listEdge[i]->Owner().Position() - centre;
            const bool top = i < 2, left = i % 2 == 0;
            if ((at.y > 0) != top || (at.x < 0) != left)
                add("listEdge[" + std::to_string(i) +
                    "] stands out of order (top-left, top-right, bottom-left, "
                    "bottom-right)");
        }
    }
    for (const auto& edge : scene.listEdge) {
        auto* anim = edge ? edge->Owner().GetComponent<engine::SkeletonAnimation>() : nullptr;
        if (anim == nullptr)
            continue;
        // Dragging poses "stretch" and the idle hint plays "not", so a corner needs both.
        for (const char* name : {"stretch", "not"})
            if (anim->Data().FindAnimation(name) == nullptr)
                add("corner \"" + edge->Owner().Name() + "\" has no \"" + name + "\" animation");
    }
    // A cover without InOutObject is reported too, as the null test comes before the fields are
    // read. The small tolerance absorbs float rounding.
    if (!scene.cover) {
        add("the folded cover is missing");
    } else if (auto* slide = scene.cover->Owner().GetComponent<InOutObject>();
               slide == nullptr || slide->direction != InOutObject::Direction::Vertical ||
               std::abs(slide->movingDistance - BedCoverScene::kCoverRise) > 1e-4f) {
        add("the folded cover's slide does not end 6 units above its start, where it flies back to");
    }
    return problems;
}

void RegisterBedCoverScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(BedCoverScene::kSceneName, bed_cover_layout::Build);
}
