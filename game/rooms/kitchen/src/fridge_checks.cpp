/*
 * Compares a built fridge scene with what its steps rely on, and returns the shortfalls as text
 * after logging them. CheckFridgeScene runs four passes over one shared Problems list: rotten
 * foods and bin, tools, racks, then food guides. CheckTools and CheckRacks also change the scene,
 * while the other two just report. The passes read the scene's lists, so those must be filled
 * before the call.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/core/fridge_stickerbar.h"
#include "game/rooms/kitchen/fridge_food_guide.h"
#include "game/rooms/kitchen/fridge_rotten.h"
#include "game/rooms/kitchen/fridge_scene.h"
#include "game/rooms/kitchen/fridge_shelf.h"
#include "game/rooms/kitchen/fridge_wipe.h"

// Every step waits on a count or an input the layout provides: authored wrong, a step would
// index past a list or never end. Each shortfall is one log line, and the scene is mended so it
// still plays to its end.
namespace {

using Norvu::Module::Input::UserInput;

// The "FridgeScene: " prefix goes to the log only; the stored lines go without it.
struct Problems {
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        engine::LogError("FridgeScene: " + line);
        lines.push_back(line);
    }
};

std::string N(size_t n) {
    return std::to_string(n);
}

// Gives null both for an empty reference and for a food without a UserInput, so callers compare
// pointers without checking first.
UserInput* InputOf(const engine::Ref<FridgeObject>& food) {
    return food ? food->Owner().GetComponent<UserInput>() : nullptr;
}

void CheckRotten(Problems& problems, FridgeScene& scene, FridgeBin* bin) {
    const size_t foods = scene.listRottenFood.size();
    if (foods != FridgeScene::kRottenFoods)
        problems.Add("listRottenFood has " + N(foods) + " rotten foods, not " + N(FridgeScene::kRottenFoods));
    if (bin == nullptr)
        problems.Add("the bin has no FridgeBin");
    else if (static_cast<size_t>(bin->SlotCount()) != foods)
        problems.Add("the bin's listPosition has " + N(static_cast<size_t>(bin->SlotCount())) +
                     " slots for " + N(foods) + " rotten foods");
    // The size test guards the loop below, which indexes inputs by food: with 3 foods and 2 inputs
    // it is already false, and no entry is read.
    bool listed = scene.inputs.size() >= std::min(foods, static_cast<size_t>(FridgeScene::kRottenFoods));
    for (size_t i = 0; listed && i < foods && i < FridgeScene::kRottenFoods; ++i)
        listed = scene.inputs[i].Get() == InputOf(scene.listRottenFood[i]);
    if (!listed)
        problems.Add("inputs has " + N(scene.inputs.size()) +
                     " entries; its first ones must be the rotten foods' inputs, in their order");
}

void CheckTools(Problems& problems, FridgeScene& scene) {
    if (!scene.cloth) {
        problems.Add("the cloth is missing");
    } else if (scene.cloth->stainCount < FridgeCloth::kStainsToClean) {
        problems.Add("the scene has " + std::to_string(scene.cloth->stainCount) +
                     " stains; the cloth needs " + std::to_string(FridgeCloth::kStainsToClean));
    }
    UserInput* bottle = scene.cleanser ? scene.cleanser->Owner().GetComponent<UserInput>() : nullptr;
    if (bottle == nullptr) {
        problems.Add("the cleanser has no touch input");
    } else {
        const bool listed = std::any_of(scene.inputs.begin(), scene.inputs.end(),
                                        [bottle](const auto& input) { return input.Get() == bottle; });
        // Both conditions share one message and one remedy, since switching on an enabled input or
        // erasing an absent entry changes nothing. CheckRotten has run by now, so it judged inputs
        // with the bottle still listed.
        if (!bottle->Enabled() || listed) {
            // No step switches the bottle on.
            problems.Add("the cleanser's input must be on from the start and not in inputs");
            bottle->SetEnabled(true);
            std::erase_if(scene.inputs, [bottle](const auto& input) { return input.Get() == bottle; });
        }
    }
    if (!scene.transformTrashBin || !scene.tamiHand || !scene.stickerbar)
        problems.Add("the bin, the guide hand or the food tray is missing");
    if (scene.particles.size() < FridgeScene::kParticles)
        problems.Add("particles has " + N(scene.particles.size()) + " effects of 3");
}

void CheckRacks(Problems& problems, FridgeScene& scene) {
    for (size_t i = 0; i < scene.listShelf.size(); ++i) {
        const auto& rack = scene.listShelf[i];
        if (rack && FridgeShelf::Tilt(rack->Owner()) == 0)
            problems.Add("listShelf entry " + N(i) + " starts level; it counts as done");
    }
    // Erasing waits until the loop has finished, so the logged numbers match the list as authored:
    // tilts of -11, 0 and 13 report entry 1 and leave two racks. Null entries go without a
    // message.
    std::erase_if(scene.listShelf,
                  [](const auto& rack) { return !rack || FridgeShelf::Tilt(rack->Owner()) == 0; });
}

void CheckGuides(Problems& problems, FridgeScene& scene) {
    if (!scene.stickerbar)
        return;
    // Kinds are numbered from 0 with the left-shelf ones first, so the left share is capped at
    // kLastLeftKind + 1 and the right gets the rest. If kLastLeftKind is 8, a count of 22 gives 11
    // kinds, 9 left and 2 right.
    const int kinds = scene.stickerbar->Count() / 2;
    const int leftFoods = std::min(kinds, FridgeFoodGuide::kLastLeftKind + 1);
    const int rightFoods = kinds - leftFoods;
    int left = 0, right = 0;
    for (const auto& guide : scene.listFoodGuide)
        if (guide)
            (guide->bLeft ? left : right) += 1;
    // A left guide holds kFull foods, but a right one is filled by a single food, so only the left
    // count is multiplied.
    if (left * FridgeFoodGuide::kFull < leftFoods)
        problems.Add("listFoodGuide has " + std::to_string(left) + " left guides for " +
                     std::to_string(leftFoods) + " left-shelf foods (three to a guide)");
    if (right < rightFoods)
        problems.Add("listFoodGuide has " + std::to_string(right) + " right guides for " +
                     std::to_string(rightFoods) + " right-shelf foods");
}

}  // namespace

// An empty result means no shortfall was found. A null bin is accepted and reported as one.
std::vector<std::string> CheckFridgeScene(FridgeScene& scene, FridgeBin* bin) {
    Problems problems;
    CheckRotten(problems, scene, bin);
    CheckTools(problems, scene);
    CheckRacks(problems, scene);
    CheckGuides(problems, scene);
    return problems.lines;
}
