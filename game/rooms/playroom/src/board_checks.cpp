/*
 * Compares the lists and references wired into the blackboard scene with what the scene needs, and
 * returns one readable line per shortfall. Nothing is changed or stopped here: board_layout::Build
 * calls it last and logs the lines. A null tray, popup or eraser gets one line and its inner
 * checks are skipped, so the remaining parts are still examined.
 */
#include <algorithm>
#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "game/core/rendering_object.h"
#include "game/rooms/playroom/board_doodle.h"
#include "game/rooms/playroom/board_eraser.h"
#include "game/rooms/playroom/board_magnet.h"
#include "game/rooms/playroom/board_pen.h"
#include "game/rooms/playroom/board_scene.h"

namespace {

std::string Count(size_t n) {
    return std::to_string(n);
}

template <class T>
size_t Present(const std::vector<engine::Ref<T>>& list) {
    return static_cast<size_t>(
        std::count_if(list.begin(), list.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace

std::vector<std::string> BoardScene::DataShortfalls() const {
    using Norvu::Module::Input::UserInput;
    std::vector<std::string> lines;
    // A tool passes only if its UserInput is also in the scene's inputs list. The null test comes
    // first, so the search runs only with a real component.
    auto needInput = [&](const engine::Object& tool, const std::string& what) {
        auto* input = tool.GetComponent<UserInput>();
        if (input == nullptr ||
            std::find(inputs.begin(), inputs.end(), engine::Ref<UserInput>(input)) == inputs.end())
            lines.push_back("inputs lacks the input of " + what);
    };

    // Each slot must be live and matched by one magnet. With five slots, one of them null, and
    // five magnets, the line reads 5 magnets for 4 slots.
    if (!tray) {
        lines.push_back("tray is missing");
    } else if (Present(tray->listPosition) != tray->listPosition.size() ||
               listMagnet.size() != tray->listPosition.size()) {
        lines.push_back("listMagnet has " + Count(listMagnet.size()) + " magnets for " +
                        Count(Present(tray->listPosition)) + " slots of the tray's listPosition");
    }
    for (const auto& magnet : listMagnet) {
        if (!magnet || magnet->GetComponent<BoardMagnet>() == nullptr)
            lines.push_back("listMagnet holds an object without a BoardMagnet");
        else
            needInput(*magnet, magnet->Name());
    }

    if (!popup) {
        lines.push_back("popup is missing");
    } else {
        // Empty pen entries are not counted, so four live pens plus a null one still match four
        // live slots.
        if (Present(popup->listPen) != popup->listSlot.size() ||
            Present(popup->listSlot) != popup->listSlot.size())
            lines.push_back("the popup's listPen has " + Count(Present(popup->listPen)) + " markers for " +
                            Count(Present(popup->listSlot)) + " case slots");
        // The vectors are compared element by element, so the order has to agree as well.
        if (listPenLeft != popup->listPen)
            lines.push_back("listPenLeft must hold the popup's listPen markers");
        for (const auto& pen : popup->listPen)
            if (pen)
                needInput(pen->Owner(), pen->Owner().Name());
    }

    if (!eraser) {
        lines.push_back("eraser is missing");
    } else {
        if (!eraser->mask)
            lines.push_back("eraser has no doodle to wipe (mask)");
        auto* skeleton = eraser->Owner().GetComponent<engine::SkeletonAnimation>();
        // Without a skeleton both names are reported, giving two lines.
        for (const char* name : {"erase", "idle"})
            if (skeleton == nullptr || skeleton->Data().FindAnimation(name) == nullptr)
                lines.push_back(std::string("the eraser's skeleton lacks the animation ") + name);
    }

    // The size test guards the lookup. Entry 1 is not asked for, because the layout leaves it
    // empty.
    for (size_t index : {kParticleMagnet, kParticleMarker, kParticleFinish})
        if (index >= particles.size() || !particles[index])
            lines.push_back("particles lacks entry " + Count(index));
    if (!markerCase)
        lines.push_back("markerCase is missing");
    if (!objectPen)
        lines.push_back("objectPen is missing");
    if (!eraserCase)
        lines.push_back("eraserCase is missing");
    return lines;
}
