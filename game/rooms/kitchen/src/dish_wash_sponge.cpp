/*
 * Turns touches on a washing sponge into animation, mask painting and bubble effects, in two
 * phases. In phase 0 a drag paints the mask; SetNewPhase switches to phase 1, where a drag also
 * turns the parent object towards the pointer while the sponge keeps its place in it. The phase
 * picks between the _01 and _02 loops. DishwashSpongeInner watches overlaps and, while the sponge
 * is pressed, passes the hit on to a bubble.
 */
#include "game/rooms/kitchen/dish_wash_sponge.h"

#include <cmath>

#include "engine/core/engine.h"
#include "framework/input/input_manager.h"
#include "game/core/game_sounds.h"
#include "game/core/paint_masks.h"
#include "game/rooms/kitchen/dish_wash_dish.h"
#include "game/rooms/kitchen/dish_wash_scene.h"

using Norvu::Module::Input::InputManager;

void Sponge::StartAdditional() {
    CommonControlObject::StartAdditional();
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
}

void Sponge::Loop(const char* animation) {
    if (_anim)
        _anim->SetAnimation(0, animation, true);
}

void Sponge::Inactivate() {
    Released(nullptr);
    CommonControlObject::Inactivate(false);
    SetIdle();
    // Comes after the release, because OnReleasedAdditional starts this sequence in phase 0.
    if (DishWashScene* scene = DishWashScene::Instance())
        scene->KillNonTouchSequence();
}

void Sponge::Activate() {
    CommonControlObject::Activate();
}

// CollisionCheck calls this on overlap changes while the sponge is not pressed, so a loop already
// running is left alone instead of starting over.
void Sponge::SetIdle() {
    const char* idle = phase == 0 ? "idle_01" : "idle_02";
    if (_anim && _anim->CurrentAnimationName() != idle)
        Loop(idle);
}

void Sponge::SetIdle01() {
    Loop("idle_01");
}

void Sponge::SetNewPhase() {
    phase = 1;
    _objectPivot = Owner().Parent();
    if (!_anim)
        return;
    // The fold plays out and then idles folded; a press before its end just scrubs folded.
    engine::TrackEntry& fold = _anim->SetAnimation(0, "fold", false);
    if (!fold.Valid()) {
        Loop("idle_02");
        return;
    }
    engine::Ref<Sponge> self(this);
    foldListener_ = _anim->OnComplete().AddListener(
        [self](engine::TrackEntry& entry) {
            if (self)
                self->EndFold(entry);
        },
        this);
}

void Sponge::EndFold(engine::TrackEntry& entry) {
    if (_anim)
        _anim->OnComplete().RemoveListener(foldListener_);
    foldListener_ = 0;
    // If a press replaced the fold, the entry completing here is move_02, and the press keeps its
    // loop.
    if (entry.AnimationName() == "fold")
        Loop("idle_02");
}

void Sponge::OnPressedAdditional() {
    _posOrg = Owner().LocalPosition();
    GameSounds::Effect(kSelectSound);
    Loop(phase == 0 ? "move_01" : "move_02");
    if (mask)
        mask->DrawStart(Owner().Position(), offset);
    if (DishWashScene* scene = DishWashScene::Instance())
        scene->KillNonTouchSequence();
    // Bubbles already under the sponge raise no new overlap event, so the check is run by hand.
    if (inner)
        inner->CollisionCheck();
    if (particleGlobalBubble)
        particleGlobalBubble->SetActive(true);
    if (particleFollow)
        particleFollow->SetActive(true);
}

void Sponge::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (mask)
        mask->Draw(Owner().Position(), offset);
    if (phase != 1 || !_objectPivot)
        return;
    // Puts the sponge back where the press found it, so the drag shows as a turn of the parent
    // alone.
    Owner().SetLocalPosition(_posOrg);
    const engine::Vec3 pivot = _objectPivot->Position();
    const engine::Vec3 pointer = InputManager::Instance().GetInputWorldPosition();
    // Zero points straight up and left is positive: a pointer one unit right of the pivot and one
    // above gives atan2(-1, 1), which is -45 degrees.
    const float angle = std::atan2(pivot.x - pointer.x, pointer.y - pivot.y) * 57.29578f;
    _objectPivot->SetEuler({0, 0, angle});
}

void Sponge::OnReleasedAdditional() {
    Loop(phase == 0 ? "idle_01" : "idle_02");
    if (phase == 0)
        if (DishWashScene* scene = DishWashScene::Instance())
            scene->SetNonTouchSequence();
    SetIdle();
    if (particleFollow)
        particleFollow->SetActive(false);
}

void DishwashSpongeInner::OnStart() {
    _collision = Owner().GetComponent<CollisionObject>();
    if (!_collision)
        return;
    engine::Ref<DishwashSpongeInner> self(this);
    auto check = [self] {
        if (self)
            self->CollisionCheck();
    };
    _collision->actionAdd = check;
    _collision->actionRemove = check;
}

void DishwashSpongeInner::CollisionCheck() {
    if (!sponge)
        return;
    if (!sponge->IsPressed()) {
        sponge->SetIdle();
        return;
    }
    if (!_collision)
        return;
    // Stops at the first live entry, bubble or not, so one check hits at most one bubble.
    for (const auto& object : _collision->listOver)
        if (object) {
            if (auto* bubble = object->GetComponent<BubbleHide>())
                bubble->DealCollision();
            return;
        }
}
