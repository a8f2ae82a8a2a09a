/*
 * Implements the tools used after the cutting: tongs that carry trash to a bin, the bin that hands
 * out places for it, and an airblower that draws in leaves. Picking up is driven by contact
 * callbacks, dropping by the release of the tongs. The tools count their own progress and move the
 * scene on, the bin when its last slot is given out and the airblower when kLeaves leaves are
 * taken. Their slides are returned as sequences, which the scene mostly chains into its steps.
 */
#include "game/rooms/garden/tree_tools.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/tree_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;

namespace {

/// The first listed object whose collider is still on: a taken one stays listed until the
/// physics step that ends its contact, and must not be taken twice.
engine::Object* FirstUntaken(const CollisionObject& contacts) {
    for (const engine::Ref<engine::Object>& object : contacts.listOver) {
        if (!object)
            continue;
        auto* box = object->GetComponent<engine::BoxCollider2D>();
        // An object without a box collider cannot be marked as taken, so it is returned whenever
        // it is reached.
        if (box == nullptr || box->Enabled())
            return object.Get();
    }
    return nullptr;
}

// The disabled collider doubles as the taken mark that FirstUntaken reads.
void SwitchColliderOff(engine::Object& object) {
    if (auto* box = object.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
}

// A null sound gives a silent slide, and a missing InOutObject gives a sequence without movement.
// The sound pointer is kept until the callback runs, so it must outlive the sequence; string
// literals do.
engine::Tween Slide(engine::Component& tool, const engine::Ref<InOutObject>& inOut, bool in,
                    const char* sound) {
    engine::Tween seq = tw::Sequence(tool.GetEngine().Tweens());
    if (sound != nullptr)
        seq.AppendCallback([sound] { Effect(sound); });
    if (inOut)
        seq.Append(in ? inOut->MoveIn(0.5f) : inOut->MoveOut(0.8f));
    return seq;
}

}  // namespace

void TreeTongs::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    engine::Ref<TreeTongs> self(this);
    if (_collisionTrash)
        _collisionTrash->actionAdd = [self] {
            if (self)
                self->TrashGet();
        };
}

void TreeTongs::OnPressedAdditional() {
    if (TreeScene* scene = TreeScene::Instance())
        scene->KillNonTouchSequence();
    Effect("yard_3_tong_select");
}

engine::Tween TreeTongs::MoveIn() {
    return Slide(*this, _inOut, true, "yard_3_tong_appear");
}

engine::Tween TreeTongs::MoveOut() {
    return Slide(*this, _inOut, false, "yard_3_tong_disappear");
}

void TreeTongs::SetOpen(bool open) {
    if (objOpen)
        objOpen->SetActive(open);
    if (objClose)
        objClose->SetActive(!open);
}

void TreeTongs::TrashGet() {
    // The tongs hold one piece at a time, so contacts made while carrying are ignored.
    if (_isHaving || !_collisionTrash)
        return;
    engine::Object* item = FirstUntaken(*_collisionTrash);
    if (item == nullptr)
        return;
    Effect("yard_3_tong");
    _isHaving = true;
    SetOpen(false);
    if (auto* sprite = item->GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingOrder(kHeldOrder);
    SwitchColliderOff(*item);
    item->SetParent(&_collisionTrash->Owner(), false);
    // Zero local position puts the piece at the contact object's origin, wherever on the piece the
    // tongs touched it.
    item->SetLocalPosition({0, 0, 0});
    trash = item;
    // The bin comes in only with the first piece picked up; its sequence runs on its own.
    if (_isFirst) {
        _isFirst = false;
        if (TreeScene* scene = TreeScene::Instance(); scene != nullptr && scene->bin)
            scene->bin->MoveIn();
    }
}

// Only the first bin contact is looked at. A release away from the bin leaves the tongs closed
// with the piece still held, so the next press can carry on with it.
void TreeTongs::OnReleasedAdditional() {
    engine::Object* binObject =
        _collisionBin && !_collisionBin->listOver.empty() ? _collisionBin->listOver.front().Get() : nullptr;
    TreeBin* bin = binObject != nullptr ? binObject->GetComponent<TreeBin>() : nullptr;
    if (_isHaving && trash && bin != nullptr)
        DropInto(*bin);
    if (TreeScene* scene = TreeScene::Instance())
        scene->SetNonTouchSequence();
}

// Needs trash to be set, which the caller has checked. The held state is cleared before the drop
// is animated, so the tongs can take another piece while this one is falling.
void TreeTongs::DropInto(TreeBin& bin) {
    SetOpen(true);
    _isHaving = false;
    // For the last slot this call already moves the scene to step 3, before the drop below is set
    // up.
    engine::Object* slot = bin.GetPosition();
    engine::Object& item = *trash;
    trash = {};
    // _count is still the number of earlier drops here. If kFrontDrops were 2, the first two
    // pieces would get kFrontOrder and the third kBackOrder.
    if (auto* sprite = item.GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingOrder(_count < kFrontDrops ? kFrontOrder : kBackOrder);
    ++_count;
    if (slot == nullptr) {
        engine::LogError("tree: the bin has no slot left for \"" + item.Name() + "\"");
        // Falling back to the bin itself still gives the piece a parent and a target.
        slot = &bin.Owner();
    }
    item.SetParent(slot, true);
    Effect("yard_3_tong_throw");
    engine::Ref<engine::Object> held(&item);
    engine::Ref<TreeBin> target(&bin);
    CommonOwn::PutInItem(*slot, item, tw::Sequence(GetEngine().Tweens()), kDropScale, kDropHeight)
        .AppendCallback([held, target] {
            Effect("yard_3_particle_02");
            if (!held)
                return;
            if (TreeScene* scene = TreeScene::Instance(); scene != nullptr && scene->particles.size() > 2)
                activity_kit::CopyAt(scene->particles[2], held->Position());
            // The mask applies only after landing; set earlier, it would hide the piece while it
            // is still falling outside the mask.
            if (auto* sprite = held->GetComponent<engine::SpriteRenderer>())
                sprite->SetMaskInteraction(engine::MaskInteraction::VisibleInsideMask);
            if (target)
                CommonOwn::Scaling(target->Owner(), true, 0.1f);
        });
}

void TreeBin::OnStart() {
    _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween TreeBin::MoveIn() {
    return Slide(*this, _inOut, true, "yard_3_can_appear");
}

engine::Tween TreeBin::MoveOut() {
    return Slide(*this, _inOut, false, nullptr);
}

// Hands out each slot once, in list order. With four slots the fourth call raises the index to 4
// and starts step 3; a fifth returns null and does not start it again. An empty entry also returns
// null but uses up its turn.
engine::Object* TreeBin::GetPosition() {
    if (_positionIndex >= static_cast<int>(listPosition.size()))
        return nullptr;
    engine::Object* slot = listPosition[static_cast<std::size_t>(_positionIndex++)].Get();
    if (_positionIndex == static_cast<int>(listPosition.size()))
        if (TreeScene* scene = TreeScene::Instance())
            scene->SetStep(3);
    return slot;
}

void TreeAirblower::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
    engine::Ref<TreeAirblower> self(this);
    if (collisionInner)
        collisionInner->actionAdd = [self] {
            if (self)
                self->SuckLeaf();
        };
}

void TreeAirblower::OnPressedAdditional() {
    Effect("yard_3_cleaner");
    Effect("yard_3_cleaner_select");
    if (_rendering)
        _rendering->SetAnimation("on", true, false, 0);
    TreeScene* scene = TreeScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            scene->tamiHand->MoveOut();
    }
}

void TreeAirblower::OnReleasedAdditional() {
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    if (TreeScene* scene = TreeScene::Instance())
        scene->SetNonTouchSequence();
    GameSounds::StopEffect("yard_3_cleaner");
}

engine::Tween TreeAirblower::MoveIn() {
    return Slide(*this, _inOut, true, "yard_3_cleaner_appear");
}

engine::Tween TreeAirblower::MoveOut() {
    return Slide(*this, _inOut, false, "yard_3_cleaner_disappear");
}

void TreeAirblower::SuckLeaf() {
    // Leaves touching the nozzle are taken only while the tool is pressed.
    if (!isPressed || !collisionInner)
        return;
    engine::Object* leaf = FirstUntaken(*collisionInner);
    if (leaf == nullptr)
        return;
    StartRoutine(ParticleEmissionOn(0.5f));
    Effect("yard_3_cleaner_leaves");
    SwitchColliderOff(*leaf);
    // As a child of the nozzle the leaf follows the tool while it shrinks, and kLeafInNozzle is
    // measured from the nozzle.
    leaf->SetParent(&collisionInner->Owner(), true);
    engine::TweenManager& m = GetEngine().Tweens();
    tw::Scale(m, *leaf, 0.0f, kSuckSeconds);
    tw::LocalMove(m, *leaf, kLeafInNozzle, kSuckSeconds);
    // Input goes off at once, so the tool cannot be used during the finish. The last leaf's tweens
    // keep running, and StepFinish waits 1.5 s before the tool leaves.
    if (++_count >= kLeaves) {
        Inactivate(true);
        if (TreeScene* scene = TreeScene::Instance())
            scene->SetStep(4);
    }
}

engine::Routine TreeAirblower::ParticleEmissionOn(float duration) {
    // Each new leaf refills the shared countdown, which extends an emission already running. With
    // frames of 0.1 s, two routines take 0.2 s off per frame, so 0.5 s runs out after three frames
    // rather than about five.
    _particleDuration = duration;
    activity_kit::SetRate(particle, kEmissionRate);
    // Every routine still running takes its frame's share off the one countdown.
    while (_particleDuration > 0) {
        co_await engine::NextFrame();
        _particleDuration -= GetEngine().Time().DeltaTime();
    }
    activity_kit::SetRate(particle, 0);
}
