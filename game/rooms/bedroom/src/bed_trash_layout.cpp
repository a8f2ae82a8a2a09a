/*
 * Builds the trash scene and checks it before play. Bins and pieces are created from two tables
 * and listed on the controller, which works from those lists: which bin is which, what is still to
 * be sorted and which inputs to switch. The check then compares the lists with each other and
 * mends them where a gap would keep the scene from ending, so it has to run after both builders.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/particles/particle_system.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/activity_buttons.h"
#include "game/core/activity_kit.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/bedroom/bed_trash_scene.h"
#include "game/rooms/bedroom/bed_trash_tools.h"

// The trash scene's authored data: the bed in the bedroom with six pieces of trash on its
// cover, the green food bin rising in at the lower left and the blue bin at the lower right.
namespace bed_trash_layout {

using engine::Vec2;
using engine::Vec3;
using namespace activity_kit;

namespace {

constexpr std::string_view kFolder = "game04_bedroom/source/01_bed/";
// Put on the bins' boxes and given to the pieces as layerOver, so a piece's contact list is about
// bins and not about other pieces.
constexpr int kBinLayer = 11;
constexpr int kPieceOrder = 5;
/// The bins wait below the screen and rise by this much.
constexpr float kBinRise = 4.2f;

std::string Path(std::string_view name) {
    return std::string(kFolder) + std::string(name);
}

// One row of the bin table. BuildBins creates the object kBinRise below this place, and the
// vertical slide makes up the difference.
struct Bin {
    const char* name;
    const char* picture;
    bool isFood;
    Vec3 place;  // where it stands once in
};
// Food first: the scene reads element 0 as the food bin.
constexpr Bin kBins[] = {
    {"bin_food", "bed_trash_bin_food", true, {-4.9f, -2.0f, 0}},
    {"bin_other", "bed_trash_bin_other", false, {4.9f, -2.0f, 0}},
};
/// Drop points inside a bin, from its centre: front ones first.
constexpr Vec3 kDropPoints[] = {{-0.35f, 0.35f, 0}, {0.35f, 0.4f, 0}, {0, 0.75f, 0}};

// One row of the trash table. isFood decides which kind of bin the piece belongs to, and touch is
// the size of its touch area, set apart from the picture.
struct Piece {
    const char* name;
    const char* picture;
    bool isFood;
    Vec3 place;
    Vec2 touch;
};
// Three pieces are food and three are not, which matches the three drop points in each bin. Adding
// a fourth of one kind needs another point in kDropPoints.
constexpr Piece kPieces[] = {
    {"banana", "bed_trash_banana", true, {-2.4f, 0.3f, 0}, {1.1f, 0.8f}},
    {"paper", "bed_trash_paper", false, {-0.9f, 0.9f, 0}, {0.8f, 0.8f}},
    {"apple", "bed_trash_apple", true, {0.6f, 0.2f, 0}, {0.8f, 0.9f}},
    {"can", "bed_trash_can", false, {2.2f, 0.8f, 0}, {0.7f, 0.95f}},
    {"bread", "bed_trash_bread", true, {1.6f, -1.0f, 0}, {0.9f, 0.7f}},
    {"tissue", "bed_trash_tissue", false, {-1.3f, -0.9f, 0}, {0.9f, 0.7f}},
};

void BuildBins(engine::Scene& scene, BedTrashScene& controller) {
    for (const Bin& spec : kBins) {
        // Both bins start at y -2.0 - 4.2 = -6.2, and a slide of movingDistance brings them to
        // -2.0.
        engine::Object& object =
            SpriteObject(scene, nullptr, spec.name, Path(spec.picture), spec.place - Vec3{0, kBinRise, 0}, 8);
        StaticBox(object, kBinLayer, {1.9f, 2.0f}, {0, 0.1f});
        auto& inOut = object.AddComponent<InOutObject>();
        inOut.direction = InOutObject::Direction::Vertical;
        inOut.movingDistance = kBinRise;
        auto& bin = object.AddComponent<BedTrashBin>();
        bin.isFood = spec.isFood;
        int i = 0;
        for (const Vec3& point : kDropPoints) {
            engine::Object& drop =
                scene.CreateObject(std::string(spec.name) + "_drop_" + std::to_string(i++));
            // Parented to the bin, so the drop points move with it as it rises and sinks.
            drop.SetParent(&object, false);
            drop.SetLocalPosition(point);
            bin.listTransform.emplace_back(&drop);
        }
        // The table order becomes the list order here, and SetScaleLoop relies on it by taking 0
        // for food and 1 for the rest.
        controller.listBin.emplace_back(&bin);
    }
}

// Each piece is entered in two lists: listTrash holds what is still to be sorted and shrinks
// during play, while inputs serves to switch touch on and off.
void BuildPieces(engine::Scene& scene, BedTrashScene& controller) {
    for (const Piece& spec : kPieces) {
        engine::Object& object =
            SpriteObject(scene, nullptr, spec.name, Path(spec.picture), spec.place, kPieceOrder);
        auto& input = Touchable(object, spec.touch);
        input.SetEnabled(false);  // until the bins are in
        Kinematic(object);
        auto& rendering = object.AddComponent<RenderingObject>();
        // Pieces lie at order 5 and the bins at 8, so a piece needs this higher front order to
        // show above a bin.
        rendering.sortingOrderFront = 20;
        object.AddComponent<CollisionObject>().layerOver = kBinLayer;
        auto& piece = object.AddComponent<BedTrashObject>();
        piece.isFood = spec.isFood;
        piece.layerOver = kBinLayer;
        controller.listTrash.emplace_back(&piece);
        controller.inputs.emplace_back(&input);
    }
}

void Build(engine::Scene& scene) {
    MainCamera(scene, {0, 0, -10}, {0.96f, 0.92f, 0.86f, 1});
    auto& controller = scene.CreateObject("SceneMNG").AddComponent<BedTrashScene>();
    controller.bgmKey = "bgm_cutting";
    activity_buttons::CornerButtons(scene, controller, BedTrashScene::kHubScene, BedTrashScene::kNextScene);
    SpriteObject(scene, nullptr, "bedroom", Path("bed_trash_bg"), {0, 0, 0}, -10);
    BuildBins(scene, controller);
    BuildPieces(scene, controller);
    // The ending copies element 1, so the landing template has to stay first.
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_land", {0, 0, 0}, {1, 0.9f, 0.4f, 1}, 0, 18, false, 0.4f).Owner());
    controller.particles.emplace_back(
        &Effect(scene, nullptr, "particle_end", {0, 0, 0}, {1, 0.86f, 0.32f, 1}, 0, 120, false, 3).Owner());
    CheckBedTrashScene(controller);
}

}  // namespace
}  // namespace bed_trash_layout

// Logs and returns each problem, and edits the scene's own lists while doing so. Drop points are
// filled up first, then pieces that have nowhere to go are taken out, and only the pieces left are
// checked for their inputs.
std::vector<std::string> CheckBedTrashScene(BedTrashScene& scene) {
    std::vector<std::string> problems;
    auto add = [&problems](const std::string& line) {
        engine::LogError("bed_trash: " + line);
        problems.push_back(line);
    };
    if (scene.listBin.size() != 2)
        add("listBin has " + std::to_string(scene.listBin.size()) + " bins, not 2 (food, other)");
    // The size tests here and below keep a short list from being read past its end; its length has
    // already been reported above.
    if (!scene.listBin.empty() && (!scene.listBin[0] || !scene.listBin[0]->isFood))
        add("listBin[0] is not the food bin");
    if (scene.listBin.size() > 1 && (!scene.listBin[1] || scene.listBin[1]->isFood))
        add("listBin[1] is not the bin for other trash");
    // What each fault would strand is mended so the scene can still end: a kind without a bin
    // or without drop points has its pieces count as sorted, extra pieces share the last drop
    // point, and an unlisted input is listed.
    const auto binFor = [&scene](bool isFood) -> BedTrashBin* {
        // Looks for the kind rather than the position, so bins listed in the wrong order are still
        // matched with their pieces.
        for (const auto& bin : scene.listBin)
            if (bin && bin->isFood == isFood)
                return bin.Get();
        return nullptr;
    };
    for (const auto& bin : scene.listBin) {
        if (!bin)
            continue;
        // Counts the pieces of this bin's kind, since each needs a drop point of its own.
        std::size_t pieces = 0;
        for (const auto& piece : scene.listTrash)
            if (piece && piece->isFood == bin->isFood)
                ++pieces;
        if (bin->listTransform.size() < pieces) {
            add(std::string(bin->isFood ? "the food bin" : "the other bin") + "'s listTransform has " +
                std::to_string(bin->listTransform.size()) + " drop points for " + std::to_string(pieces) +
                " pieces");
            // With three points for five pieces, the list grows to five and the last two repeat
            // the third. An empty list has no last point to repeat, so its pieces are dealt with
            // in the next loop.
            if (!bin->listTransform.empty())
                bin->listTransform.resize(pieces, bin->listTransform.back());
        }
    }
    // The iterator moves on only when the piece is kept, because erase already returns the one
    // after it.
    for (auto it = scene.listTrash.begin(); it != scene.listTrash.end();) {
        BedTrashBin* bin = *it ? binFor((*it)->isFood) : nullptr;
        if (*it && (bin == nullptr || bin->listTransform.empty())) {
            // The piece is hidden as well as removed: an empty listTrash is what ends the scene,
            // so one that can't be sorted must not stay in it.
            engine::LogWarning("bed_trash: \"" + (*it)->Owner().Name() + "\" has no bin to go to and counts as sorted");
            (*it)->Owner().SetActive(false);
            it = scene.listTrash.erase(it);
        } else {
            ++it;
        }
    }
    if (scene.particles.size() != 2)
        add("particles has " + std::to_string(scene.particles.size()) + " templates, not 2");
    for (const auto& piece : scene.listTrash) {
        auto* input = piece ? piece->Owner().GetComponent<Norvu::Module::Input::UserInput>() : nullptr;
        if (input == nullptr)
            continue;
        if (std::find(scene.inputs.begin(), scene.inputs.end(), engine::Ref(input)) == scene.inputs.end()) {
            add("the input of \"" + piece->Owner().Name() + "\" is not in inputs: it would never switch on");
            // Once listed, the input is switched off before the fade and on after the bins have
            // risen, like the others.
            scene.inputs.push_back(input);
        }
    }
    return problems;
}

void RegisterBedTrashScene(engine::Engine& engine) {
    Norvu::Module::ScreenEffect::RegisterTemplates(engine);
    engine.RegisterScene(BedTrashScene::kSceneName, bed_trash_layout::Build);
}
