/*
 * Lets the player turn a crooked rack about its pivot until it is level. Activate starts a
 * blinking outline as the target, dragging turns the pivot toward the finger, and Snap fixes the
 * rack in place. The angle can only shrink in size, tracked in _angleBest, so a rack never swings
 * back. A levelled rack removes itself from the scene's listShelf and asks the scene whether that
 * was the last one.
 */
#include "game/rooms/kitchen/fridge_shelf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/input_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/fridge_scene.h"

using Norvu::Module::Input::InputManager;

// Brings an angle into the range above -180 up to 180, so its sign tells the side the rack leans
// to: 350 becomes -10, and -30 goes through 330 back to -30.
float FridgeShelf::Tilt(const engine::Object& rack) {
    float z = std::fmod(rack.Euler().z, 360.0f);
    if (z < 0)
        z += 360;
    return z > 180 ? z - 360 : z;
}

void FridgeShelf::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!transformPivot)
        transformPivot = Owner().Parent();
    _angleBest = Tilt(Owner());
}

void FridgeShelf::Activate() {
    CommonControlObject::Activate();
    if (!rendererGuide)
        return;
    rendererGuide->Owner().SetActive(true);
    engine::Color c = rendererGuide->GetColor();
    c.a = 0;
    rendererGuide->SetColor(c);
    // An earlier blink is ended first, so a second Activate doesn't leave two loops fading the
    // same sprite.
    guideBlink_.Kill();
    guideBlink_ = engine::tween::FadeSprite(GetEngine().Tweens(), *rendererGuide, 1, kGuideBlinkSeconds)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

void FridgeShelf::OnPressedAdditional() {
    if (FridgeScene* scene = FridgeScene::Instance())
        scene->KillNonTouchSequence();
    _posOrg = Owner().LocalPosition();
    GameSounds::Effect("kitchen_2_rack_select");
}

void FridgeShelf::OnReleasedAdditional() {
    if (FridgeScene* scene = FridgeScene::Instance())
        scene->SetNonTouchSequence();
}

void FridgeShelf::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    // The rack goes back to its pressed place on each drag; the finger turns the pivot and doesn't
    // carry the rack off.
    Owner().SetLocalPosition(_posOrg);
    if (level_ || !transformPivot)
        return;
    const engine::Vec3 pivot = transformPivot->Position();
    const engine::Vec3 finger = InputManager::Instance().GetInputWorldPosition();
    // atan2 with these arguments measures the finger's direction from straight up,
    // counterclockwise positive, and 57.29578 turns radians into degrees. With an offset of 90 and
    // the pivot at (0, 0), a finger at (1, 0) gives -90, so w is 0, and one at (1, 1) gives -45,
    // so w is 45.
    const float w = angleOffset + std::atan2(pivot.x - finger.x, finger.y - pivot.y) * 57.29578f;
    if (std::fabs(w) >= std::fabs(_angleBest))
        return;  // a rack only ever turns toward level
    // A fast drag can jump over level: from a best of 12 to a w of -3 the sign flips, which counts
    // as having reached it.
    if ((w < 0) != (_angleBest < 0) && w != 0) {
        _angleBest = 0;
        Snap();
        return;
    }
    _angleBest = w;
    if (std::fabs(w) < kSnapBelow)
        Snap();
    else
        transformPivot->SetEuler({0, 0, w});
}

void FridgeShelf::Snap() {
    level_ = true;
    GameSounds::Effect("kitchen_2_rack_stick");
    if (bRight)
        engine::tween::LocalMove(GetEngine().Tweens(), Owner(), kRightPlace, kRightGlideSeconds);
    Inactivate(false);
    guideBlink_.Kill(true);
    if (rendererGuide)
        rendererGuide->Owner().SetActive(false);
    GameSounds::RowSound("kitchen_2_particle_04");
    FridgeScene* scene = FridgeScene::Instance();
    if (scene != nullptr) {
        const engine::Vec3 rack = Owner().Position();
        const engine::Vec3 pivot = transformPivot ? transformPivot->Position() : rack;
        // Mirrors the pivot through the rack's centre to reach its far end: pivot (0, 0) and rack
        // (2, 0) give (4, 0).
        scene->PutParticle(1, rack + (rack - pivot));
        auto& list = scene->listShelf;
        // Erased before the next two calls, so the hint can't choose this rack and CheckShelfDone
        // sees the true remainder.
        list.erase(std::remove(list.begin(), list.end(), engine::Ref<FridgeShelf>(this)), list.end());
        scene->SetNonTouchSequence();
        scene->CheckShelfDone();
    }
    if (transformPivot)
        transformPivot->SetEuler({0, 0, 0});
}
