/*
 * Plays the blackboard through touch alone, in the order the scene asks for: magnets, eraser,
 * pens. PlayAll joins the steps and waits for the scene's step number to advance between them,
 * while the single steps can also be called alone by a test that has brought the scene that far.
 * Failures come back as false, so the calling test decides what to assert.
 */
#include "tests/game/rooms/playroom/board_play.h"

#include <vector>

#include "engine/core/object.h"
#include "game/rooms/playroom/board_doodle.h"
#include "game/rooms/playroom/board_eraser.h"
#include "game/rooms/playroom/board_magnet.h"
#include "game/rooms/playroom/board_pen.h"
#include "game/rooms/playroom/board_scene.h"

namespace lumeko::testing::board_play {

namespace {

// The finger holds the eraser at its touch centre; the pad is 0.37 below it.
constexpr float kPadBelowFinger = 0.37f;
constexpr float kWipeSpeed = 0.3f;

}  // namespace

bool PlaceMagnets(ChildPlayer& child, BoardScene& scene) {
    if (!scene.tray)
        return false;
    // A copy, so the loop stays valid if the scene changes its own list as magnets reach the tray.
    const std::vector<engine::Ref<engine::Object>> magnets = scene.listMagnet;
    for (const auto& magnet : magnets)
        if (!magnet || !child.DragOnto(*magnet, scene.tray->Owner()))
            return false;
    return true;
}

bool WipeDoodle(ChildPlayer& child, BoardScene& scene) {
    if (!scene.eraser || !scene.eraser->mask || !child.WaitForInput(scene.eraser->Owner()))
        return false;
    const engine::Object& doodle = scene.eraser->mask->Owner();
    const engine::Vec2 centre = doodle.Position().XY();
    const SketchSurface* surface = scene.eraser->mask->Surface();
    // Half the picture in world units at 100 pixels per unit: 400 pixels give 2 units to each
    // side. Without a surface both are 0, which leaves a single row.
    const float halfW = surface ? surface->Width() / 200.0f : 0,
                halfH = surface ? surface->Height() / 200.0f : 0;
    if (!child.Press(scene.eraser->Owner()))
        return false;
    bool leftToRight = true;
    // With halfH = 1 the pad's rows lie at -0.85, -0.30, 0.25 and 0.80 from the centre; the next,
    // 1.35, is past the 1.3 limit.
    for (float y = centre.y - halfH + 0.15f; y < centre.y + halfH + 0.3f; y += 0.55f) {
        const float from = leftToRight ? centre.x - halfW : centre.x + halfW;
        const float to = leftToRight ? centre.x + halfW : centre.x - halfW;
        // A failed move ends the rows without counting as failure, since the press is dropped once
        // the doodle is clear.
        if (!child.MoveTo({from, y + kPadBelowFinger}, kWipeSpeed) ||
            !child.MoveTo({to, y + kPadBelowFinger}, kWipeSpeed))
            break;
        leftToRight = !leftToRight;
    }
    if (child.PointerDown())
        child.Release();
    return true;
}

bool PlacePen(ChildPlayer& child, BoardScene& scene, BoardPen& pen, size_t slot) {
    if (!scene.popup || slot >= scene.popup->listSlot.size() || !scene.popup->listSlot[slot])
        return false;
    return child.DragOnto(pen.Owner(), scene.popup->listSlot[slot]->Owner());
}

bool PlacePens(ChildPlayer& child, BoardScene& scene) {
    if (!scene.popup)
        return false;
    const std::vector<engine::Ref<BoardPen>> pens = scene.listPenLeft;
    for (const auto& pen : pens) {
        // A disabled slot is taken. If none is free, the index equals the list's size and PlacePen
        // refuses it.
        size_t free = 0;
        while (free < scene.popup->listSlot.size() && !scene.popup->listSlot[free]->Enabled())
            ++free;
        if (!pen || !PlacePen(child, scene, *pen, free))
            return false;
    }
    return true;
}

bool PlayAll(ChildPlayer& child, BoardScene& scene) {
    engine::Ref<BoardScene> ref(&scene);
    if (!PlaceMagnets(child, scene) || !child.WaitUntil([ref] { return !ref || ref->nStep == 2; }))
        return false;
    if (!WipeDoodle(child, scene) || !child.WaitUntil([ref] { return !ref || ref->nStep == 3; }))
        return false;
    // Returns once the last pen is dropped; a caller that needs the ending or the hub has to wait
    // for it.
    return PlacePens(child, scene);
}

}  // namespace lumeko::testing::board_play
