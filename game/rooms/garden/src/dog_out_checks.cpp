/*
 * Looks over a built dog-out scene for missing or mismatched parts before it is played. Every
 * problem is logged and also returned as a line of text, and the checks go on after each one, so a
 * single run lists them together. Besides reading, it makes one change: a hammer whose touch input
 * is off gets it switched on.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/input/user_input.h"
#include "game/core/rendering_object.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/dog_out_tools.h"

using Norvu::Module::Input::UserInput;

namespace {

// Checked on the skeleton itself: the tools' RenderingObject takes it only when the scene starts.
engine::SkeletonAnimation* SkeletonOf(const engine::Component* component) {
    return component ? component->Owner().GetComponent<engine::SkeletonAnimation>() : nullptr;
}

// A null component is reported as having no skeleton, so callers can pass references untested.
// Each absent animation gets a line of its own.
void NeedAnimations(const engine::Component* component, const std::string& what,
                    const std::vector<std::string>& names, const std::function<void(std::string)>& report) {
    engine::SkeletonAnimation* skeleton = SkeletonOf(component);
    if (skeleton == nullptr) {
        report(what + " has no skeleton");
        return;
    }
    for (const std::string& name : names)
        if (skeleton->Data().FindAnimation(name) == nullptr)
            report(what + "'s skeleton has no animation \"" + name + "\"");
}

}  // namespace

std::vector<std::string> CheckDogOutScene(DogOutScene& scene) {
    std::vector<std::string> problems;
    // The line is logged before it is moved into the list, as the move may leave it empty.
    const std::function<void(std::string)> report = [&problems](std::string line) {
        engine::LogError("DogOutScene: " + line);
        problems.push_back(std::move(line));
    };
    if (!scene.popup) {
        report("popup is missing");
    } else {
        DogOutPopup& popup = *scene.popup;
        if (popup.listNail.size() != 2)
            report("the popup's listNail holds " + std::to_string(popup.listNail.size()) + " nails, not 2");
        // Goes by the real length of the list, so a wrong count is reported above and the nails
        // that do exist are still checked.
        for (size_t i = 0; i < popup.listNail.size(); ++i)
            if (!popup.listNail[i] || popup.listNail[i]->GetComponent<engine::Collider2D>() == nullptr)
                report("nail " + std::to_string(i) + " has no box collider");
        if (!popup.roof || !popup.bg)
            report("the popup has no board or background");
        if (popup.Owner().ActiveSelf())
            report("the popup starts shown; the nail step opens it");
    }
    if (!scene.hammer || !scene.hammer->collision || !scene.hammer->head) {
        // Without a hammer the next branch is not tried, which is what lets it use the hammer's
        // owner directly.
        report("hammer, its head or its collision is missing");
    } else if (auto* input = scene.hammer->Owner().GetComponent<UserInput>(); input && !input->Enabled()) {
        report("the hammer's touch input starts off; no step switches it on");
        input->SetEnabled(true);
    }
    if (scene.listSticker.empty())
        report("listSticker is empty: no food can end the food step");
    // Compares the lengths only, and only if there is a bar.
    if (scene.stickerBar && scene.stickerBar->stickers.size() != scene.listSticker.size())
        report("the bar's stickers and listSticker differ in length");
    // May be null. The skin test is then passed over, and the missing skeleton is reported once by
    // NeedAnimations rather than once for every food.
    engine::SkeletonAnimation* bowl = SkeletonOf(scene.bowl.Get());
    for (const auto& food : scene.listSticker) {
        if (!food)
            continue;
        if (bowl != nullptr && bowl->Data().FindSkin(food->foodName) == nullptr)
            report("the bowl has no skin \"" + food->foodName + "\" for its food");
    }
    NeedAnimations(scene.bowl.Get(), "the bowl", {"up", "down"}, report);
    NeedAnimations(scene.renderingDog.Get(), "the dog", {"idle_02", "joy", "eat"}, report);
    NeedAnimations(scene.renderingDogHouse.Get(), "the dog house", {"04_dog_out/idle_02"}, report);
    NeedAnimations(scene.hammer.Get(), "the hammer", {"hit"}, report);
    // An empty entry, skipped by the skin loop, is reported here as "food ?" without a skeleton.
    for (const auto& food : scene.listSticker)
        NeedAnimations(food.Get(), "food " + (food ? food->foodName : std::string("?")), {"pour", "out"},
                       report);
    // Only a shortage is a problem; a list of three passes.
    if (scene.particles.size() < 2)
        report("particles holds " + std::to_string(scene.particles.size()) + " effects, not 2");
    return problems;
}
