/*
 * Checks a built laundry scene against what its steps rely on and returns the problems as text,
 * logging each as it is found. Wrong counts, missing objects and wrong order are reported only.
 * Inputs and clothes that start on too early are also switched off, so the call changes the scene.
 * The checks do not stop at the first problem, so one call gives the whole list.
 */
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/input/user_input.h"
#include "game/rooms/bathroom/laundry_machine.h"
#include "game/rooms/bathroom/laundry_scene.h"
#include "game/rooms/bathroom/laundry_sorting.h"
#include "game/rooms/bathroom/laundry_stickerbar.h"

// The steps index the baskets, piles, boxes and effects by position and wait for the machine's
// first two skeletons: authored wrong, a step would read past a list or never end. Each
// shortfall is one log line naming the list.
namespace {

// The log line carries the "laundry: " prefix; the returned line does not.
struct Problems {
    std::vector<std::string> lines;
    void Add(const std::string& line) {
        engine::LogError("laundry: " + line);
        lines.push_back(line);
    }
};

std::string Count(size_t n) {
    return std::to_string(n);
}

// An input that starts on is switched off: its step switches it on.
void MustStartOff(Problems& problems, const engine::Ref<Norvu::Module::Input::UserInput>& input,
                  const std::string& what) {
    // A missing input passes silently here; whether it had to exist is for the caller to check.
    if (input && input->Enabled()) {
        problems.Add(what + " starts on; it is switched off until its step");
        input->SetEnabled(false);
    }
}

}  // namespace

std::vector<std::string> CheckLaundryScene(LaundryScene& scene) {
    Problems problems;
    // The size is tested first because the next branch reads entries 0 and 1.
    // LaundryMachine::TurnOff picks the home basket by the same order, white at 0 and coloured at
    // 1.
    if (scene.listBasket.size() != 2) {
        problems.Add("listBasket has " + Count(scene.listBasket.size()) + " baskets, not 2");
    } else if (!scene.listBasket[0] || !scene.listBasket[1] || !scene.listBasket[0]->isWhite ||
               scene.listBasket[1]->isWhite) {
        problems.Add("listBasket must hold the white basket first and the coloured one second");
    }
    for (const auto& basket : scene.listBasket)
        if (basket && !basket->pile)
            problems.Add("a basket has no pile");

    if (scene.pileInputs.size() != 2)
        problems.Add("pileInputs has " + Count(scene.pileInputs.size()) + " inputs, not 2");
    // Entries are numbered from 1 in the messages, so index 0 is reported as entry 1.
    for (size_t i = 0; i < scene.pileInputs.size(); ++i)
        MustStartOff(problems, scene.pileInputs[i], "pileInputs entry " + Count(i + 1));

    // A missing bar counts as zero boxes, so it yields two lines: the bar itself and the mismatch
    // with its 0 boxes.
    const size_t boxes = scene.stickerbar ? scene.stickerbar->listSticker.size() : 0;
    if (!scene.stickerbar)
        problems.Add("the detergent bar is missing");
    if (scene.stickerInputs.size() != 2 || boxes != 2) {
        problems.Add("stickerInputs has " + Count(scene.stickerInputs.size()) + " inputs for the bar's " +
                     Count(boxes) + " boxes; both must be 2");
    } else {
        // Input and box are matched by position, so each pair must sit on the same object;
        // comparing owner addresses catches two swapped inputs.
        for (size_t i = 0; i < 2; ++i) {
            const auto& box = scene.stickerbar->listSticker[i];
            const auto& input = scene.stickerInputs[i];
            if (!box || !input || &input->Owner() != &box->Owner())
                problems.Add("stickerInputs entry " + Count(i + 1) + " is not the input of the bar's box " +
                             Count(i + 1));
        }
        // An empty first box was already reported by the loop above, so here it is skipped.
        if (scene.stickerbar->listSticker[0] && !scene.stickerbar->listSticker[0]->isWhite)
            problems.Add("the bar's first box must be the white detergent");
    }
    for (size_t i = 0; i < scene.stickerInputs.size(); ++i)
        MustStartOff(problems, scene.stickerInputs[i], "stickerInputs entry " + Count(i + 1));

    // Extra templates are accepted; a shortage is what gets reported.
    if (scene.particles.size() < 4)
        problems.Add("particles has " + Count(scene.particles.size()) + " of 4 effect templates");

    if (!scene.machine)
        problems.Add("the machine is missing");
    else if (scene.machine->listAnimMachine.size() < 2)
        problems.Add("the machine's listAnimMachine has " + Count(scene.machine->listAnimMachine.size()) +
                     " skeletons; it needs at least 2");

    // If the button's own field is unset, the input is looked up on its object, so one that starts
    // on is still found.
    if (!scene.button)
        problems.Add("the start button is missing");
    else
        MustStartOff(problems, scene.button->userInput ? scene.button->userInput
                                                       : engine::Ref<Norvu::Module::Input::UserInput>(
                                                             scene.button->Owner().GetComponent<Norvu::Module::Input::UserInput>()),
                     "the start button's input");

    if (scene.listCloth.empty())
        problems.Add("listCloth is empty: there is nothing to sort");
    // Starting at 1 leaves the first cloth alone, and an empty list does not enter the loop.
    for (size_t i = 1; i < scene.listCloth.size(); ++i)
        if (scene.listCloth[i] && scene.listCloth[i]->Enabled()) {
            problems.Add("listCloth entry " + Count(i + 1) + " starts on; only the first cloth can be taken");
            scene.listCloth[i]->SetEnabled(false);
        }
    return problems.lines;
}
