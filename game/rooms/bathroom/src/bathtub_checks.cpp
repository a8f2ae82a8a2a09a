/*
 * Holds the bathtub scene's authored lists against one another, logs each mismatch and cuts the
 * lists so that their counts agree. Order matters: the toys are first cut to the water's toy slots
 * and the offsets, and only then are the basket's slots compared with the toys that are left. The
 * caller gets the logged lines back, or an empty list when nothing fell short.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/rooms/bathroom/bathtub_mop.h"
#include "game/rooms/bathroom/bathtub_scene.h"
#include "game/rooms/bathroom/bathtub_toy.h"

// The steps count spots, toys and slots: authored wrong, a step would wait for ever or read past
// a list. Each shortfall is one log line naming the list.
namespace {

// The log gets each line with the "bathtub: " prefix, the returned list without it.
struct Problems {
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        engine::LogError("bathtub: " + line);
        lines.push_back(line);
    }
};

std::string Count(size_t n) {
    return std::to_string(n);
}

// Toys past `keep` stay out of the activity.
void LeaveOutToysFrom(BathtubScene& scene, size_t keep) {
    // Toys go from the back, so those that stay keep their index and still match the offset at
    // that index. An empty entry is dropped too, with nothing to switch off.
    while (scene.listToy.size() > keep) {
        if (scene.listToy.back())
            scene.listToy.back()->Owner().SetActive(false);
        scene.listToy.pop_back();
    }
}

}  // namespace

std::vector<std::string> CheckBathtubScene(BathtubScene& scene, int waterSpots) {
    Problems problems;
    if (!scene.mop) {
        problems.Add("the towel is missing");
    } else if (waterSpots != BathtubScene::kWaterSpots) {
        problems.Add("there are " + std::to_string(waterSpots) + " water spots, not " +
                     std::to_string(BathtubScene::kWaterSpots) +
                     "; the towel's step ends with the spots there are");
        // CheckCollision compares waterCount with the number of dried spots, so with fewer spots
        // than kWaterSpots an unlowered count would keep the Drain state from coming. Extra spots
        // don't raise it above kWaterSpots.
        scene.mop->waterCount = std::clamp(waterSpots, 1, BathtubScene::kWaterSpots);
    }

    size_t toySlots = 0;
    if (!scene.animWaterTub)
        problems.Add("the water skeleton animWaterTub is missing");
    else
        toySlots = std::max<size_t>(scene.animWaterTub->Data().slots.size(), 1) - 1;
    // One skeleton slot is not a toy's: 6 slots give 5 toy slots. The max with 1 keeps an empty
    // skeleton at 0 instead of wrapping the unsigned subtraction.
    if (scene.listToy.size() < toySlots)
        problems.Add("listToy has " + Count(scene.listToy.size()) + " toys for the water's " +
                     Count(toySlots) + " toy slots");
    if (scene.listOffset.size() < toySlots)
        problems.Add("listOffset has " + Count(scene.listOffset.size()) + " offsets for the water's " +
                     Count(toySlots) + " toy slots");
    // Only toys that stand on a bone with an offset come into play.
    LeaveOutToysFrom(scene, std::min({scene.listToy.size(), scene.listOffset.size(), toySlots}));

    if (!scene.basket) {
        problems.Add("the basket is missing");
    } else {
        auto& slots = scene.basket->listPosition;
        // With 5 toys, 4 offsets and 5 basket slots, the toys are already down to 4 here, so the
        // basket is reported as well and cut to 4.
        if (slots.size() != scene.listToy.size()) {
            problems.Add("the basket's listPosition has " + Count(slots.size()) + " slots for " +
                         Count(scene.listToy.size()) + " toys");
            const size_t both = std::min(slots.size(), scene.listToy.size());
            slots.resize(both);
            LeaveOutToysFrom(scene, both);
        }
    }

    if (scene.particles.size() < 3)
        problems.Add("particles has " + Count(scene.particles.size()) + " of 3 entries");
    for (size_t i = 0; i < std::min<size_t>(scene.particles.size(), 3); ++i)
        if (!scene.particles[i])
            problems.Add("particles entry " + Count(i + 1) + " is empty");

    if (!scene.inputPlug) {
        problems.Add("the plug's input inputPlug is missing");
    } else if (scene.inputPlug->Enabled()) {
        problems.Add("the plug's input starts on; it is switched off until the popup opens");
        scene.inputPlug->SetEnabled(false);
    }
    return problems.lines;
}
