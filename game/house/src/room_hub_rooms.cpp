/*
 * Gives the kitchen, bathroom, bedroom, playroom and garden hubs their room-specific behaviour. In
 * each room ReadDoneFlags copies saved progress into members, and IsDone and SetScenery then work
 * from those members alone, so the flags have to be read first and read again after progress
 * changes. Button numbers 0 to 2 mean the same activity in ReadDoneFlags, IsDone and OnButtonDone.
 * The remaining overrides place click particles, report play time and drive the garden's clouds.
 */
#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/data_mng.h"
#include "game/house/room_hubs.h"
#include "game/house/src/room_hub_scenery.h"
#include "services/analytics/analytics_manager.h"

using room_hub_scenery::SetCleanLoop;
using room_hub_scenery::SetPair;
using room_hub_scenery::SetSkinByChoice;

namespace {

constexpr int kRugIndex = 13;
constexpr int kTreeIndex = 15;
// Starting point for click particles in the bathroom, bedroom and playroom, whose overrides ignore
// the button's own particleOffset.
constexpr engine::Vec3 kFixedClickOffset{0, 0.5f, -1};

// An index outside 0..2 counts as not done.
bool Pick(int button, bool b0, bool b1, bool b2) {
    return button == 0 ? b0 : button == 1 ? b1 : button == 2 ? b2 : false;
}

// For skeletons held without a RenderingObject wrapper: the loop goes straight onto track 0, and
// an empty reference is skipped.
void SetTrackLoop(const engine::Ref<engine::SkeletonAnimation>& skeleton, bool done) {
    if (skeleton)
        skeleton->SetAnimation(0, done ? "clean" : "dirty", true);
}

}  // namespace

void KitchenContents::ReadDoneFlags() {
    const DataMNG& d = DataMNG::Instance();
    _shelf = ActivityDone(0, d.isCleanShelf);
    _table = ActivityDone(1, d.isCleanTable);
    _fridge = ActivityDone(2, d.isCleanFridge);
}

bool KitchenContents::IsDone(int button) const {
    return Pick(button, _shelf, _table, _fridge);
}

// The shelf flag drives two props, the shelf pair and the sink, because both belong to button 0.
void KitchenContents::SetScenery() {
    SetPair(listObjectShelf, _shelf);
    SetPair(listObjectTable, _table);
    // The sink follows the dish activity, which ends on the shelf.
    SetCleanLoop(renderingSink, _shelf);
    SetCleanLoop(renderingFridge, _fridge);
}

void BathroomContents::ReadDoneFlags() {
    const DataMNG& d = DataMNG::Instance();
    _toilet = ActivityDone(0, d.isCleanToilet);
    _bathtub = ActivityDone(1, d.isCleanBathtub);
    _laundry = ActivityDone(2, d.isCleanLaundry);
}

bool BathroomContents::IsDone(int button) const {
    return Pick(button, _toilet, _bathtub, _laundry);
}

void BathroomContents::SetScenery() {
    SetTrackLoop(animToilet, _toilet);
    SetTrackLoop(animBathtub, _bathtub);
    SetPair(listLaundry, _laundry);
}

// The toilet's particles start at {0, 1, -1}, the other buttons' at {0, 0.5, -1}.
engine::Vec3 BathroomContents::ClickParticleOffset(const InteractiveObject& button) const {
    return kFixedClickOffset + (button.sceneName == "toilet" ? engine::Vec3{0, 0.5f, 0} : engine::Vec3{});
}

void BedRoomContents::ReadDoneFlags() {
    const DataMNG& d = DataMNG::Instance();
    _makeup = ActivityDone(0, d.isCleanMakeUp);
    _bed = ActivityDone(1, d.isCleanBed);
    _closet = ActivityDone(2, d.isCleanCloset);
}

bool BedRoomContents::IsDone(int button) const {
    return Pick(button, _makeup, _bed, _closet);
}

void BedRoomContents::SetScenery() {
    SetPair(listObjectMakeup, _makeup);
    SetPair(listObjectBed, _bed);
    SetPair(listObjectCloset, _closet);
}

// Makeup is lowered to y = 0.5 - 0.8 = -0.3.
engine::Vec3 BedRoomContents::ClickParticleOffset(const InteractiveObject& button) const {
    return kFixedClickOffset - (button.sceneName == "makeup" ? engine::Vec3{0, 0.8f, 0} : engine::Vec3{});
}

void KidsContents::ReadDoneFlags() {
    const DataMNG& d = DataMNG::Instance();
    _shelf = ActivityDone(0, d.isCleanKidsShelf);
    // The rug stores which design was chosen, not a yes or no, so ActivityDone is bypassed. On
    // return from a cleared rug stage the choice comes from rugIndexProgress, otherwise from
    // rugIndexDone.
    const bool rugJustDone = DataMNG::STAGE_FROM == kRugIndex && DataMNG::STAGE_CLEAR;
    _rug = rugJustDone ? d.rugIndexProgress : d.rugIndexDone;
    _board = ActivityDone(2, d.isCleanBoard);
}

bool KidsContents::IsDone(int button) const {
    // Compare with -1, not with zero: choice 0 is a finished rug with the "flower" skin.
    return Pick(button, _shelf, _rug != -1, _board);
}

void KidsContents::SetScenery() {
    SetPair(listObjectBoard, _board);
    SetPair(listObjectShelf, _shelf);
    // Board and shelf are set before this check, so a missing tent does not stop them from
    // updating.
    if (!renderingTent)
        return;
    renderingTent->Init();
    // With -1 the skin stays as it is and "dirty" plays. The first flag of SetAnimation is false
    // here, so unlike the SetCleanLoop props the tent does not loop.
    SetSkinByChoice(*renderingTent, _rug, {"flower", "heart", "circle"});
    renderingTent->SetAnimation(_rug != -1 ? "kids_contents/clean" : "kids_contents/dirty", false, false, 0);
}

// Resulting heights are 1.3 for the rug, -0.1 for the board, -0.3 for the box and 0.5 for any
// other scene name.
engine::Vec3 KidsContents::ClickParticleOffset(const InteractiveObject& button) const {
    engine::Vec3 offset = kFixedClickOffset;
    if (button.sceneName == "rug")
        offset += engine::Vec3{0, 0.8f, 0};
    else if (button.sceneName == "board")
        offset -= engine::Vec3{0, 0.6f, 0};
    else if (button.sceneName == "box")
        offset -= engine::Vec3{0, 0.8f, 0};
    return offset;
}

void KidsContents::BeforeClearAll() {
    Norvu::Module::Analytics::AnalyticsManager::Instance().ContentsPlaytime();
}

void GardenContents::ReadDoneFlags() {
    const DataMNG& d = DataMNG::Instance();
    // Same scheme as the rug: -1 means no tree chosen yet, and a tree stage just cleared supplies
    // its choice through the static TREE_INDEX.
    const bool treeJustDone = DataMNG::STAGE_FROM == kTreeIndex && DataMNG::STAGE_CLEAR;
    _tree = treeJustDone ? DataMNG::TREE_INDEX : d.gardenTree;
    _house = ActivityDone(1, d.isCleanDogHouse);
    _pool = ActivityDone(2, d.isCleanPool);
}

bool GardenContents::IsDone(int button) const {
    return Pick(button, _tree != -1, _house, _pool);
}

void GardenContents::SetScenery() {
    // A pending tree is left untouched, with no "dirty" loop and no Init from here.
    if (_tree != -1 && renderingTree) {
        renderingTree->Init();
        SetSkinByChoice(*renderingTree, _tree, {"bear", "heart", "star"});
        renderingTree->SetAnimation("clean", true, false, 0);
    }
    SetCleanLoop(renderingPool, _pool);
    SetCleanLoop(renderingHouse, _house, "01_garden_contents/");
}

// Button 2 is the pool. Nothing here switches the fountain off again.
void GardenContents::OnButtonDone(int button) {
    if (button == 2 && objParticleFountain)
        objParticleFountain->SetActive(true);
}

engine::Vec3 GardenContents::ClickParticleOffset(const InteractiveObject& button) const {
    // Starts from the button's authored offset, unlike the other overrides here, so changing that
    // offset in the scene data moves these particles.
    engine::Vec3 offset = button.particleOffset;
    if (button.sceneName == "tree")
        offset += engine::Vec3{0, 0.8f, 0};
    else if (button.sceneName == "dogIn")
        offset += engine::Vec3{0, -0.3f, 0};
    else if (button.sceneName == "pool")
        offset += engine::Vec3{0, -0.4f, 0};
    return offset;
}

void GardenContents::BeforeFade() {
    RoomHub::BeforeFade();
    Clouds().Start(*this, listCloud);
}

void GardenContents::ResetCloud(engine::Object& cloud) {
    Clouds().Restart(*this, cloud);
}

// Start and Restart both get their limits here, so a cloud that is reset follows the same path as
// at the start.
CloudDrift GardenContents::Clouds() const {
    return {kCloudStartX, kCloudEndX, kCloudY};
}
