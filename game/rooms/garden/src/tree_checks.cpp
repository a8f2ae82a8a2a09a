/*
 * Goes through the tree scene's authored data and reports what is missing or does not fit
 * together. Each problem is logged and also collected, and a failed check does not stop the later
 * ones, so one run shows the whole list. References are tested before anything behind them is
 * read, which lets the checks run on a half-built scene. An empty result means that none of these
 * checks found a problem.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "game/rooms/garden/tree_scene.h"
#include "game/rooms/garden/tree_scissors.h"
#include "game/rooms/garden/tree_tools.h"

namespace {

std::string Count(std::size_t n) {
    return std::to_string(n);
}

// Without a tool or a skeleton it reports that once and stops, since there is no data to search.
// Otherwise each missing name gets its own line.
void NeedAnimations(const engine::Component* tool, const char* what, std::initializer_list<const char*> names,
                    const std::function<void(const std::string&)>& add) {
    auto* skeleton = tool != nullptr ? tool->Owner().GetComponent<engine::SkeletonAnimation>() : nullptr;
    if (skeleton == nullptr) {
        add(std::string(what) + " has no skeleton");
        return;
    }
    for (const char* name : names)
        if (skeleton->Data().FindAnimation(name) == nullptr)
            add(std::string(what) + " has no \"" + name + "\" animation");
}

}  // namespace

std::vector<std::string> CheckTreeScene(TreeScene& scene) {
    std::vector<std::string> problems;
    // Holds `problems` by reference, so it must not be kept beyond this call. It is a
    // std::function so that NeedAnimations can take it as well.
    const std::function<void(const std::string&)> add = [&problems](const std::string& line) {
        engine::LogError("tree: " + line);
        problems.push_back(line);
    };
    const std::size_t shapes = TreeScene::kShapes;
    // The tests use the constants but the messages spell the numbers out, so a changed constant
    // needs its text changed too.
    if (scene.listLeafLeft.size() != shapes)
        add("listLeafLeft has " + Count(scene.listLeafLeft.size()) + " shapes, not 3");
    if (scene.listTreeLine.size() != shapes)
        add("listTreeLine has " + Count(scene.listTreeLine.size()) + " outlines, not 3");
    if (scene.listLeafCutByShape.size() != shapes)
        add("listLeafCutByShape has " + Count(scene.listLeafCutByShape.size()) + " shapes, not 3");
    // Runs over the entries that exist, not up to kShapes, so a list of the wrong length is still
    // looked through.
    for (std::size_t i = 0; i < scene.listLeafCutByShape.size(); ++i)
        if (scene.listLeafCutByShape[i].empty())
            add("listLeafCutByShape " + Count(i) + " has no leaves to cut");
    if (scene.particles.size() != TreeScene::kParticles)
        add("particles has " + Count(scene.particles.size()) + " templates, not 4");
    if (!scene.scissors) {
        add("the scissors are missing");
    } else {
        if (scene.scissors->bezier.size() != shapes)
            add("the scissors' bezier has " + Count(scene.scissors->bezier.size()) + " curves, not 3");
        for (std::size_t i = 0; i < scene.scissors->bezier.size(); ++i)
            if (scene.scissors->bezier[i].Anchors().size() < 2)
                add("the scissors' bezier " + Count(i) + " has fewer than 2 anchors");
        NeedAnimations(scene.scissors.Get(), "the scissors", {"idle", "cut"}, add);
    }
    if (!scene.bin)
        add("the bin is missing");
    else if (scene.bin->listPosition.size() != scene.listTrash.size())
        add("the bin's listPosition has " + Count(scene.bin->listPosition.size()) + " slots for " +
            Count(scene.listTrash.size()) + " trash items in listTrash");
    // Only too few is a problem here; extra leaves are accepted.
    if (scene.listLeafFallen.size() < TreeAirblower::kLeaves)
        add("listLeafFallen has " + Count(scene.listLeafFallen.size()) + " leaves, fewer than 21");
    if (!scene.tongs || !scene.tongs->_collisionTrash || !scene.tongs->_collisionBin)
        add("the tongs or their tip's trash and bin contacts are missing");
    if (!scene.airblower || !scene.airblower->collisionInner)
        add("the blower or its nozzle's contacts are missing");
    else
        NeedAnimations(scene.airblower.Get(), "the blower", {"idle", "on"}, add);
    // No step switches the tongs or the blower on: they must start listening.
    for (const auto& [tool, what] :
         {std::pair<const engine::Component*, const char*>{scene.tongs.Get(), "the tongs"},
          {scene.airblower.Get(), "the blower"}}) {
        auto* input =
            tool != nullptr ? tool->Owner().GetComponent<Norvu::Module::Input::UserInput>() : nullptr;
        // A tool that is missing altogether was reported above, so it is passed over here. One
        // without a UserInput is reported just like one whose input is off.
        if (tool != nullptr && (input == nullptr || !input->Enabled()))
            add(std::string(what) + ": input starts off, and no step switches it on");
    }
    if (!scene.tamiHand)
        add("the guide hand is missing");
    if (!scene.mainCamera)
        add("the main camera is missing");
    return problems;
}
