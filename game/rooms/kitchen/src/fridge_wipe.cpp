/*
 * Covers the cleaning: a tap on the cleanser wets the cloth, and rubbing the cloth over the stains
 * removes them. The cleanser plays its pump and then moves the scene to the Stain step. From
 * there, contacts reported by the cloth's collision object lead to Wipe on the newest stain
 * touched, which needs two accepted wipes. The cloth counts the finished stains, shows more dirt
 * on itself with each, and opens the Shelf step when the count is reached.
 */
#include "game/rooms/kitchen/fridge_wipe.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/kitchen/fridge_scene.h"

namespace tw = engine::tween;
using Norvu::Module::Sound::SoundManager;

void FridgeCleanser::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_animation)
        _animation = Owner().GetComponent<engine::SkeletonAnimation>();
}

void FridgeCleanser::OnReleasedAdditional() {
    // The release counts as a tap only while the pointer is still on the cleanser; sliding off
    // first cancels it.
    _isMouseOver = userInput && userInput->IsEnter;
    if (!_isMouseOver)
        return;
    SoundManager::Instance().PlayEffectByKey("kitchen_2_detergent", -1, false, kSoundDelay);
    Inactivate(false);
    float pumpSeconds = 0;
    if (_animation) {
        _animation->SetAnimation(0, "pump", false);
        // Must follow SetAnimation, since it reads the length of the clip now on the track.
        // Without an animation it stays 0 and the step still ends after kStepDelay.
        pumpSeconds = _animation->CurrentDuration(0);
    }
    engine::Ref<FridgeCleanser> self(this);
    pump_ = tw::Sequence(GetEngine().Tweens())
                .AppendInterval(pumpSeconds)
                .InsertCallback(kWetAt,
                                [] {
                                    if (FridgeScene* scene = FridgeScene::Instance(); scene && scene->cloth)
                                        scene->cloth->SetAnimIdle2();
                                })
                .AppendCallback([self] {
                    if (self && self->_animation)
                        self->_animation->SetAnimation(0, "idle", true);
                })
                .AppendInterval(kStepDelay)
                .AppendCallback([] {
                    if (FridgeScene* scene = FridgeScene::Instance();
                        scene && scene->_state == FridgeScene::State::Cleanser)
                        scene->SetState(FridgeScene::State::Stain);
                });
}

void FridgeStain::OnStart() {
    if (!_spriteRenderer)
        _spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
}

// Accepts one wipe per lock period and returns true once in a stain's life, on the second accepted
// wipe. The caller relies on that to count a stain a single time.
bool FridgeStain::Wipe() {
    if (!_isRemovable)
        return false;
    _isRemovable = false;
    StartRoutine(CUnlock());
    const int w = _wipe;
    if (_spriteRenderer) {
        fade_.Kill();
        // The target opacity follows the wipes made so far: 0.5 for w = 0, then 0 for w = 1. The
        // max keeps later wipes from asking for a negative value.
        fade_ =
            engine::tween::FadeSprite(GetEngine().Tweens(), *_spriteRenderer,
                                      std::max(0.0f, (1.0f - static_cast<float>(w)) * 0.5f), kFadeSeconds);
    }
    _wipe = w + 1;
    if (_wipe < 2 || _isDone)
        return false;
    _isDone = true;
    engine::Ref<FridgeStain> self(this);
    // The collider stays on a little longer, so contacts may still arrive; _isDone keeps them from
    // being counted.
    tw::DelayedCall(GetEngine().Tweens(), kColliderOffAfter, [self] {
        if (!self)
            return;
        if (auto* box = self->Owner().GetComponent<engine::BoxCollider2D>())
            box->SetEnabled(false);
    });
    return true;
}

engine::Routine FridgeStain::CUnlock() {
    co_await engine::WaitSeconds(kLockSeconds);
    _isRemovable = true;
}

void FridgeCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_animation)
        _animation = Owner().GetComponent<engine::SkeletonAnimation>();
    if (!_collisionObject)
        _collisionObject = Owner().GetComponentInChildren<CollisionObject>();
    if (_collisionObject) {
        engine::Ref<FridgeCloth> self(this);
        // The callback is stored on another object, so it holds a checked reference in place of a
        // bare this.
        _collisionObject->actionAdd = [self] {
            if (self)
                self->CollisionAdd();
        };
    }
}

void FridgeCloth::Animate(const char* name, bool loop) {
    if (_animation)
        _animation->SetAnimation(0, name, loop);
}

void FridgeCloth::SetAnimIdle2() {
    Animate("idle_02", true);
    if (!_animation)
        return;
    // The dirt is attached but fully transparent; CollisionAdd raises its opacity as stains go.
    _animation->SetAttachment(kDirtSlot, kDirtSlot);
    _animation->SetSlotColor(kDirtSlot, {1, 1, 1, 0});
}

void FridgeCloth::OnPressedAdditional() {
    FridgeScene* scene = FridgeScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    GameSounds::Effect("kitchen_2_towel_select");
    // The hand that brought the cloth leaves on the first press and isn't sent away again.
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            CommonOwn::InOutVertical(*scene->tamiHand, false, FridgeScene::kInOutDistance);
    }
}

void FridgeCloth::OnReleasedAdditional() {
    if (FridgeScene* scene = FridgeScene::Instance())
        scene->SetNonTouchSequence();
    Animate("idle_02", false);
}

bool FridgeCloth::TouchesStain() const {
    return _collisionObject && !_collisionObject->listOver.empty();
}

// Ignores contacts while the cloth isn't held. The rubbing effect starts for a contact of any
// kind, but the count rises only when Wipe reports a finished stain.
void FridgeCloth::CollisionAdd() {
    if (!isPressed || !_collisionObject)
        return;
    StartRoutine(CPlayEffect());
    engine::Object* last = _collisionObject->GetLast();
    FridgeStain* stain = last != nullptr ? last->GetComponent<FridgeStain>() : nullptr;
    if (stain == nullptr || !stain->Wipe())
        return;
    _countDone += 1;
    // Dirt grows by a tenth per stain: three finished stains give an opacity of 0.3.
    if (_animation)
        _animation->SetSlotColor(kDirtSlot, {1, 1, 1, static_cast<float>(_countDone) * 0.1f});
    CheckDone();
}

void FridgeCloth::CheckDone() {
    // The target is the smaller of the two numbers, so a layout with fewer stains can still be
    // finished; with none, 0 equals 0 and the step ends at the first check.
    if (_countDone != std::min(kStainsToClean, stainCount))
        return;
    // Moved past any possible target before SetState, so a later CheckDone can't end the step
    // twice.
    _countDone = kStainsToClean + 1;
    Inactivate(true);
    if (FridgeScene* scene = FridgeScene::Instance())
        scene->SetState(FridgeScene::State::Shelf);
}

// The longer of the sound and the motion, so neither is cut off. If both are 0 the minimum
// applies; a wait of no length would let CPlayEffect restart itself without pause.
float FridgeCloth::EffectSeconds() const {
    const float clip = SoundManager::Instance().GetEffectLength(kWipeSound);
    float move = 0;
    if (_animation)
        if (const auto* animation = _animation->Data().FindAnimation("move"))
            move = animation->duration;
    const float longest = std::max(clip, move);
    return longest > 0 ? longest : kMinEffectSeconds;
}

// Contacts in quick succession may start several of these; after the one-frame wait the first sets
// the flag and the others quit.
engine::Routine FridgeCloth::CPlayEffect() {
    co_await engine::NextFrame();
    if (isPlayingEffect)
        co_return;
    isPlayingEffect = true;
    GameSounds::Effect(kWipeSound);
    Animate("move", false);
    // Read once the clip plays; a missing clip is 0 and the motion's length still holds.
    co_await engine::WaitSeconds(EffectSeconds());
    Animate("idle_02", true);
    // Cleared before the restart below, or the new routine would quit at its own check. The
    // restart keeps the rubbing going while the held cloth rests on a stain.
    isPlayingEffect = false;
    if (isPressed && TouchesStain())
        StartRoutine(CPlayEffect());
}
