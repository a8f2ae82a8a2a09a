/*
 * Compares a built make-up scene with what its steps rely on, logs each problem and returns them
 * as a list that is empty when none is found. It looks at the effect templates, at whether items
 * and holder slots match, at the touch inputs of both tools and at the start count of the mirror's
 * dirt. Nothing in the scene is changed. The mirror's count describes the untouched layer, so the
 * pass belongs at the end of the build, before any wiping.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/input/user_input.h"
#include "game/core/paint_masks.h"
#include "game/rooms/bedroom/makeup_scene.h"
#include "game/rooms/bedroom/makeup_tools.h"

using Norvu::Module::Input::UserInput;

namespace {

// A missing tool or a tool without a UserInput counts as off, so callers need no null test of
// their own.
bool InputOn(const engine::Component* tool) {
    auto* input = tool != nullptr ? tool->Owner().GetComponent<UserInput>() : nullptr;
    return input != nullptr && input->Enabled();
}

}  // namespace

std::vector<std::string> CheckMakeupScene(MakeupScene& scene) {
    std::vector<std::string> problems;
    auto report = [&problems](std::string line) {
        engine::LogError("MakeupScene: " + line);
        problems.push_back(std::move(line));
    };

    int templates = 0;
    for (const auto& p : scene.particles)
        templates += p ? 1 : 0;
    // Both the filled entries and the list's length must match, so a hole in the list is found as
    // well as an extra entry.
    if (templates != MakeupScene::kParticles || scene.particles.size() != MakeupScene::kParticles)
        report("particles holds " + std::to_string(templates) + " templates, not " +
               std::to_string(MakeupScene::kParticles));

    // Items per type: those still to place and those standing in a holder from the start.
    std::map<int, int> items;
    for (const auto& item : scene.listObjectLeft)
        if (item)
            ++items[item->type];
    for (const auto& holder : scene.listPosition)
        if (holder)
            for (const auto& item : holder->listObj)
                if (item)
                    ++items[item->type];
    // A type is also the index of its holder in listPosition. In the default layout type 1 has one
    // brush to place and one standing from the start, which makes 2 items for 2 slots.
    for (const auto& [type, count] : items) {
        // Tested before the index is used, so an item with a negative or too large type is
        // reported instead of read out of bounds.
        const bool inRange = type >= 0 && type < static_cast<int>(scene.listPosition.size());
        MakeupPosition* holder = inRange ? scene.listPosition[type].Get() : nullptr;
        if (holder == nullptr || holder->type != type) {
            report("listPosition has no holder of type " + std::to_string(type) + " at index " +
                   std::to_string(type));
            continue;
        }
        // A spare slot would keep the holder from ever being full.
        const int slots = static_cast<int>(holder->listPosition.size());
        // Too few slots are reported too: PutItem turns an item down once its slot index reaches
        // the number of slots.
        if (slots != count)
            report("the holder of type " + std::to_string(type) + " has " + std::to_string(slots) +
                   " slots for " + std::to_string(count) + " items");
    }
    // The loop above visits types that have items; this one finds holders whose slots no item will
    // ever fill.
    for (size_t i = 0; i < scene.listPosition.size(); ++i)
        if (scene.listPosition[i] && !items.count(static_cast<int>(i)) &&
            !scene.listPosition[i]->listPosition.empty())
            report("the holder of type " + std::to_string(i) + " has slots but no items");

    if (!scene.cleaner)
        report("cleaner is missing");
    else if (!InputOn(scene.cleaner.Get()))
        report("the spray's touch input starts off; the foam step needs it on");
    if (!scene.cloth)
        report("cloth is missing");
    else if (!InputOn(scene.cloth.Get()))
        report("the towel's touch input starts off; the wipe step needs it on");

    // The mask is reached through the towel, so a missing towel is reported a second time here as
    // a missing dirt layer.
    MakeupMirroMask* mask = scene.cloth ? scene.cloth->mask.Get() : nullptr;
    if (mask == nullptr || !mask->sketchTexture) {
        report("the mirror's dirt layer is missing");
    } else {
        const int counted = MakeupMirroMask::ErasedCount(mask->sketchTexture->GetImage());
        // A start count that was never set differs from any number, so it is reported as well and
        // shows as -1.
        if (mask->erasedAtStart != counted)
            report("the mirror's start count is " + std::to_string(mask->erasedAtStart.value_or(-1)) +
                   ", its picture has " + std::to_string(counted));
    }
    return problems;
}
