/*
 * Goes through the references and lists the pool scene was built with, logs each mismatch and
 * answers whether there was none. Some findings are also put right on the spot: a net or hose with
 * its touch input off gets it switched on, the leaf target drops to the leaves that exist, and the
 * tray's done flags are set for popups whose toy is absent. The method is const, yet these changes
 * reach other components through references, so a call does more than answer.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/input/user_input.h"
#include "game/rooms/garden/pool_cloth.h"
#include "game/rooms/garden/pool_popups.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/pool_stickerbar.h"
#include "game/rooms/garden/pool_water_hose.h"

using Norvu::Module::Input::UserInput;

namespace {

// Empty references are left out, so comparing the result with size() shows whether a list has
// holes.
template <class T>
int Alive(const std::vector<engine::Ref<T>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& ref) { return ref; }));
}

// A tool without a UserInput also reads as off; SetInput then has nothing to switch.
bool InputOn(const engine::Component& tool) {
    const auto* input = tool.Owner().GetComponent<UserInput>();
    return input != nullptr && input->Enabled();
}

void SetInput(const engine::Component& tool, bool on) {
    if (auto* input = tool.Owner().GetComponent<UserInput>())
        input->SetEnabled(on);
}

}  // namespace

bool PoolScene::CheckAuthoredData() const {
    std::vector<std::string> problems;
    // A problem that gets corrected below is still recorded, so the check returns false for it all
    // the same.
    auto report = [&problems](std::string line) {
        engine::LogError("PoolScene: " + line);
        problems.push_back(std::move(line));
    };
    auto count = [](const char* list, int have, int want) {
        return std::string(list) + " holds " + std::to_string(have) + ", not " + std::to_string(want);
    };

    if (Alive(particles) != kParticleTemplates || static_cast<int>(particles.size()) != kParticleTemplates)
        report(count("particles", Alive(particles), kParticleTemplates));
    if (!trZoomPart)
        report("trZoomPart is missing");
    if (!tamiHand)
        report("tamiHand is missing");

    // This count becomes the net's target when it is below kLeavesToClear. Were that 9 with 7
    // leaves alive, leavesNeeded would be 7; with no leaves it is 0 and the dirt alone decides.
    const int leaves = Alive(listLeaf);
    if (!cloth) {
        report("cloth is missing");
    } else {
        if (leaves < PoolCloth::kLeavesToClear)
            report(count("listLeaf", leaves, PoolCloth::kLeavesToClear) + " or more");
        // Fewer leaves: the net is done once it has all there are.
        cloth->leavesNeeded = std::min(PoolCloth::kLeavesToClear, leaves);
        if (!cloth->Surface())
            report("cloth has no paint surface");
        if (!InputOn(*cloth)) {
            report("cloth's touch input was placed off");
            SetInput(*cloth, true);
        }
    }

    if (!waterHose) {
        report("waterHose is missing");
    } else {
        if (!waterHose->water)
            report("waterHose has no water");
        else if (waterHose->water->LocalPosition().y > PoolWaterHose::kFullLocalY)
            report("waterHose's water starts full");
        if (!waterHose->particle)
            report("waterHose has no particle");
        if (!InputOn(*waterHose)) {
            report("waterHose's touch input was placed off");
            SetInput(*waterHose, true);
        }
    }

    if (!stickerBar) {
        report("stickerBar is missing");
    } else {
        PoolStickerBar& tray = *stickerBar;
        const int entries = Alive(tray.listItem);
        if (entries != 2 * PoolStickerBar::kToys || static_cast<int>(tray.listItem.size()) != entries)
            report(count("listSticker", entries, 2 * PoolStickerBar::kToys));
        // The list holds two entries for each toy, so 12 entries mean 6 toys; an odd 11 rounds
        // down to 5.
        const int toys = entries / 2;
        if (Alive(tray.listGuide) < toys)
            report(count("listGuide", Alive(tray.listGuide), toys));
        if (Alive(tray.listObjParent) != 2)
            report(count("listObjParent", Alive(tray.listObjParent), 2));
        if (Alive(tray.blockers) != 2)
            report(count("blockers", Alive(tray.blockers), 2));
        // A popup whose toy is not on the tray can never open: nothing to wait for.
        if (toys <= PoolStickerBar::kTubeToy)
            tray._isTubeDone = true;
        if (toys <= PoolStickerBar::kFountainToy)
            tray._isFountainDone = true;
        if (!tray.tubePopup && toys > PoolStickerBar::kTubeToy) {
            report("tubePopup is missing");
        } else if (tray.tubePopup) {
            const int pictures = static_cast<int>(tray.tubePopup->listSprite.size());
            // One picture for the ring before pumping and one after each stroke.
            if (pictures != PoolTubePopup::kStrokes + 1)
                report(count("listSprite", pictures, PoolTubePopup::kStrokes + 1));
            if (!tray.tubePopup->handle || !tray.tubePopup->pump)
                report("tubePopup has no pump or handle");
        }
        if (!tray.fountainPopup && toys > PoolStickerBar::kFountainToy)
            report("fountainPopup is missing");
        else if (tray.fountainPopup && !tray.fountainPopup->hose)
            report("fountainPopup has no hose");
    }
    return problems.empty();
}
