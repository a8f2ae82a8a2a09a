/*
 * Turns the beater's contacts into waves and falling dust. A zone under the head goes through
 * BedDusterInner to the duvet, and the beater swings only if that hit is accepted; a spot under
 * the dust box goes through BedDirtDust to the cover, which counts and fades it. The cover owns
 * the counts for all spots and moves the controller to step 2 when each has reached two.
 */
#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bedroom/bed_dirt_scene.h"

namespace tw = engine::tween;
using GameSounds::Effect;

void BedDirtCover::OnStart() {
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
}

// Returns true only when a wave was started, which tells the caller whether the beat landed. Zones
// 1 and 4 share a column and both give wave_02, since 4 % 3 + 1 = 2.
bool BedDirtCover::HitCover(int nPosition) {
    if (!_rendering || _rendering->GetAnimationName() != "idle")
        return false;
    const std::string wave = "wave_0" + std::to_string(nPosition % 3 + 1);
    _rendering->SetAnimation(wave, false, false, 0);
    engine::Ref<BedDirtCover> self(this);
    // The delay is read after the wave has been set, so it fits that wave. Until it has run out
    // the animation is not "idle" and further hits are refused, which sets the pace of the
    // beating.
    wave_ = tw::DelayedCall(GetEngine().Tweens(), _rendering->GetAnimationEnd(), [self] {
        if (self && self->_rendering)
            self->_rendering->SetAnimation("idle", true, false, 0);
    });
    return true;
}

// One flag serves all the spots, so a dust-off arriving within kDustOffGap of another is dropped,
// not queued, even if it is for a different spot.
engine::Routine BedDirtCover::CDustOff(int index) {
    if (_doingDustOff || index < 0 || index >= kSpots)
        co_return;
    _doingDustOff = true;
    // The first dust-off fades the spot to (2 - 1) * 0.5 = 0.5 and the second to 0. The counter
    // may go on past two, which is why IsDone tests for at least two.
    const int count = ++listCountHit[static_cast<std::size_t>(index)];
    // A gone spot is already fading out: a beater resting on it would otherwise restart the fade
    // every dust-off and keep it faintly there.
    if (_rendering && count <= 2)
        _rendering->SetSlotFade("dirt_" + std::to_string(index), std::max(0.0f, (2 - count) * 0.5f),
                                kFadeSeconds);
    co_await engine::WaitSeconds(kDustOffGap);
    _doingDustOff = false;
    if (IsDone())
        if (BedDirtScene* scene = BedDirtScene::Instance())
            scene->SetStep(2);
}

// Answers false once step 2 is running, so a dust-off that finishes late cannot start the ending a
// second time.
bool BedDirtCover::IsDone() const {
    const BedDirtScene* scene = BedDirtScene::Instance();
    if (scene != nullptr && scene->nStep == 2)
        return false;
    return std::all_of(listCountHit.begin(), listCountHit.end(), [](int c) { return c >= 2; });
}

void BedDirtDust::DustOff() {
    BedDirtScene* scene = BedDirtScene::Instance();
    // The routine runs on the cover, which holds the flag and the counters it works with.
    if (scene != nullptr && scene->cover)
        scene->cover->StartRoutine(scene->cover->CDustOff(index));
}

void BedDirtDuster::StartAdditional() {
    CommonControlObject::StartAdditional();
    _inOut = Owner().GetComponent<InOutObject>();
    _rendering = Owner().GetComponent<RenderingObject>();
    if (_rendering)
        _rendering->Init();
}

// The hand leaves at the first grab only. The hint is stopped on every grab and armed again by the
// release, as long as step 1 lasts.
void BedDirtDuster::OnPressedAdditional() {
    BedDirtScene* scene = BedDirtScene::Instance();
    if (_isFirst) {
        _isFirst = false;
        if (scene != nullptr && scene->tamiHand)
            scene->tamiHand->MoveOut();
    }
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    if (_rendering)
        _rendering->BringForward();
    Effect("bedroom_1_dusty_select");
}

void BedDirtDuster::OnReleasedAdditional() {
    if (BedDirtScene* scene = BedDirtScene::Instance(); scene != nullptr && scene->nStep == 1)
        scene->SetNonTouchSequence();
}

engine::Tween BedDirtDuster::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bedroom_1_dusty_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween BedDirtDuster::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { Effect("bedroom_1_dusty_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

void BedDirtDuster::HitCover() {
    if (!_rendering)
        return;
    _rendering->SetAnimation("hit", false, false, 0);
    Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey("bedroom_1_dusty", 1, false, 0);
    StartRoutine(MakeDust());
    // A return to idle still pending from the last hit would cut this swing short.
    idleAgain_.Kill();
    engine::Ref<BedDirtDuster> self(this);
    idleAgain_ = tw::DelayedCall(GetEngine().Tweens(), _rendering->GetAnimationEnd(), [self] {
        if (self && self->_rendering)
            self->_rendering->SetAnimation("idle", true, false, 0);
    });
}

// Limits the puffs to one per kPuffGap. Hits that come sooner still swing and sound but add no
// dust.
engine::Routine BedDirtDuster::MakeDust() {
    if (_dustMaking)
        co_return;
    _dustMaking = true;
    BedDirtScene* scene = BedDirtScene::Instance();
    if (scene != nullptr && !scene->particles.empty())
        activity_kit::CopyAt(scene->particles[0], Owner().Position() + engine::Vec3{-0.7f, 1.1f, 0});
    co_await engine::WaitSeconds(kPuffGap);
    _dustMaking = false;
}

// Entering a zone beats at once through actionAdd, and CCheckCollision repeats the beat while the
// beater is held there. The dust box has no such repeat: it acts on new contacts.
void BedDusterInner::OnStart() {
    collisionCover = Owner().GetComponent<CollisionObject>();
    StartRoutine(CCheckCollision());
    engine::Ref<BedDusterInner> self(this);
    if (collisionCover)
        collisionCover->actionAdd = [self] {
            if (self)
                self->HitCover();
        };
    if (collisionDust)
        collisionDust->actionAdd = [self] {
            if (self)
                self->DustOver();
        };
}

engine::Routine BedDusterInner::CCheckCollision() {
    for (;;) {
        co_await engine::WaitSeconds(kCheckSeconds);
        if (duster && duster->isPressed && collisionCover && !collisionCover->listOver.empty())
            HitCover();
    }
}

void BedDusterInner::HitCover() {
    if (!duster || !duster->isPressed || !collisionCover || collisionCover->listOver.empty())
        return;
    // The head can cover several zones at once, so one is drawn at random. The optional is tested
    // before the Ref inside it, and the Ref before the object is used.
    std::optional<engine::Ref<engine::Object>> zone = CommonOwn::GetRandomOne(collisionCover->listOver);
    BedDirtCoverInner* inner = zone && *zone ? (*zone)->GetComponent<BedDirtCoverInner>() : nullptr;
    if (inner != nullptr && inner->HitCover())
        duster->HitCover();
}

void BedDusterInner::DustOver() {
    engine::Object* last = collisionDust ? collisionDust->GetLast() : nullptr;
    if (BedDirtDust* dust = last ? last->GetComponent<BedDirtDust>() : nullptr)
        dust->DustOff();
}
