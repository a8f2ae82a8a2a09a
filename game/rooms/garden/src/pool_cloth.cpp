/*
 * Runs the net that wipes the dirt and gathers leaves. A press starts the brush, drags draw with
 * it, and contacts reported by the child CollisionObject are turned into taken leaves. Two polling
 * routines run beside the input: one keeps the dirt on the net in step with the surface's cleaned
 * rate, the other starts once the net has slid in and waits until surface and leaf count are both
 * satisfied. Init has to supply the finishing action before that moment, because it is handed on
 * when the check succeeds.
 */
#include "game/rooms/garden/pool_cloth.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/game_sounds.h"
#include "game/rooms/garden/pool_scene.h"
#include "game/rooms/garden/src/pool_slide.h"

namespace tw = engine::tween;
using engine::Vec3;

namespace {

constexpr const char* kTowel = "yard_2_towel";
/// The net's leaf slots and the leaf counts that fill them.
constexpr struct {
    // Must be reached exactly: TakeLeaf compares for equality, which works because its count grows
    // by one at a time.
    int count;
    const char* slot;
} kLeafSlots[] = {{3, "dirt_leaf_1"}, {6, "dirt_leaf_2"}, {9, "dirt_leaf_3"}};

}  // namespace

void PoolCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    _brush = Owner().GetComponentInChildren<BrushObject>(true);
    _collision = Owner().GetComponentInChildren<CollisionObject>(true);
    if (_rendering) {
        _rendering->Init();
        for (const auto& leaf : kLeafSlots)
            _rendering->SetAttachment(leaf.slot, "");
    }
    if (_collision) {
        // The callback is stored in another component, so it holds a reference it can test instead
        // of a bare this.
        engine::Ref<PoolCloth> self(this);
        _collision->actionAdd = [self] {
            if (self)
                self->TakeLeaf();
        };
    }
    // Kept so that CCheckDone can stop this otherwise endless routine.
    _cDirt = StartRoutine(CSetDirt());
}

void PoolCloth::Init(std::function<void()> action, engine::Ref<InOutObject> hand) {
    _actionClear = std::move(action);
    _tamiHand = std::move(hand);
}

SketchBookObject* PoolCloth::Surface() const {
    // Asked before the net has started (the scene's data check), the brush is looked up here.
    const BrushObject* brush = _brush ? _brush.Get() : Owner().GetComponentInChildren<BrushObject>(true);
    // Null when there is no brush or the brush has no sketch; callers must handle both.
    return brush != nullptr ? brush->sketch.Get() : nullptr;
}

engine::Tween PoolCloth::MoveIn() {
    engine::Ref<PoolCloth> self(this);
    // The check begins after the slide, and a net that is already done does not start it again.
    return pool_slide::In(GetEngine(), _inOut.Get(), "yard_2_towel_appear").AppendCallback([self] {
        if (self && !self->done_)
            self->StartRoutine(self->CCheckDone());
    });
}

engine::Tween PoolCloth::MoveOut() {
    return pool_slide::Out(GetEngine(), _inOut.Get(), "yard_2_towel_disappear");
}

void PoolCloth::OnPressedAdditional() {
    if (PoolScene* scene = PoolScene::Instance())
        scene->KillNonTouchSequence();
    GameSounds::RowSound("yard_2_towel_select");
    if (_brush)
        _brush->DrawStart();
    // The helping hand leaves on the first press only; later presses skip this.
    if (_isFirst) {
        _isFirst = false;
        if (_tamiHand)
            _tamiHand->MoveOut();
    }
}

void PoolCloth::Dragged(Norvu::Module::Input::UserInput* /*input*/) {
    if (!_brush || !_brush->Draw())
        return;
    // One wiping sound at a time, however fast the drags come.
    Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey(kTowel, 1, false, 0, {});
    PlayEffect();
}

void PoolCloth::OnReleasedAdditional() {
    if (PoolScene* scene = PoolScene::Instance())
        scene->SetNonTouchSequence();
    GameSounds::StopRowSound(kTowel);
}

void PoolCloth::PlayEffect() {
    StartRoutine(CPlayEffect());
}

engine::Routine PoolCloth::CPlayEffect() {
    // Drags and leaves call this over and over. While "move" is playing the new run ends here, so
    // the animation is not restarted from its first frame.
    if (!_rendering || _rendering->GetAnimationName() == "move")
        co_return;
    _rendering->SetAnimation("move", false, false, 0);
    co_await engine::WaitSeconds(_rendering->GetAnimationEnd());
    // Tested again because the component may have gone during the wait.
    if (_rendering)
        _rendering->SetAnimation("idle", true, false, 0);
}

void PoolCloth::TakeLeaf() {
    // A leaf touched while the net is not held stays where it is.
    if (!isPressed || !_collision)
        return;
    engine::Object* leaf = _collision->GetLast();
    if (leaf == nullptr)
        return;
    GameSounds::RowSound("yard_2_leaves");
    PlayEffect();
    // Off, it stops touching: it leaves the contact list and is taken only once.
    if (auto* box = leaf->GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    // Pushes the leaf straight away from the net in the plane. An offset of (3, 4) has length 5
    // and becomes (0.6, 0.8); a zero offset cannot be divided by its length, so the leaf goes
    // right.
    Vec3 away = leaf->Position() - Owner().Position();
    away.z = 0;
    away = away.Length() > 0 ? away * (1 / away.Length()) : Vec3{1, 0, 0};
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Tween push = tw::Sequence(tweens).Append(
        tw::Move(tweens, *leaf, leaf->Position() + away * kLeafPush, kLeafSeconds));
    if (auto* picture = leaf->GetComponent<engine::SpriteRenderer>())
        push.Join(tw::FadeSprite(tweens, *picture, 0, kLeafSeconds));
    ++_countLeaf;
    if (_rendering)
        for (const auto& slot : kLeafSlots)
            if (_countLeaf == slot.count)
                _rendering->SetAttachment(slot.slot, slot.slot);
}

engine::Routine PoolCloth::CSetDirt() {
    while (true) {
        if (SketchBookObject* surface = Surface(); surface != nullptr && _rendering)
            _rendering->SetSlotFade(kDirtSlot, DirtAlpha(surface->GetRate()), 0);
        co_await engine::WaitSeconds(kDirtPeriod);
    }
}

engine::Routine PoolCloth::CCheckDone() {
    while (true) {
        co_await engine::WaitSeconds(kCheckPeriod);
        SketchBookObject* surface = Surface();
        // A net without a surface counts the leaves alone.
        const bool clean = surface == nullptr || surface->IsClear();
        // Either half may be finished first; the loop keeps asking until both hold in the same
        // pass.
        if (clean && _countLeaf >= leavesNeeded && !done_) {
            done_ = true;
            Inactivate(true);
            StopRoutine(_cDirt);
            if (surface != nullptr) {
                // The surface runs this routine and receives the finishing action, so the action
                // is not called here; without a surface it is called directly.
                surface->StartRoutine(surface->CChangeRest(_actionClear));
            } else if (_actionClear) {
                _actionClear();
            }
            co_return;
        }
    }
}
