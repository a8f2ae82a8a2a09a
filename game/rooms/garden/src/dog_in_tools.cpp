/*
 * Drives what moves in the dog house: a duster that pulls webs off, spiders that climb about, and
 * a towel that wipes the wall. The duster holds one web at a time: a contact chooses it, each drag
 * hands it the head's position, and the web calls back when it loses a stage, which counts towards
 * step 2. The towel paints through its brush while two routines poll the same wall, one to fade
 * the dirt on the towel and one to report step 3. Routines and callbacks test a Ref to their
 * object, which may be gone when they resume.
 */
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_manager.h"
#include "game/core/activity_kit.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/core/sketch_book_object.h"
#include "game/rooms/garden/dog_in_scene.h"
#include "game/rooms/garden/dog_in_tools.h"

namespace tw = engine::tween;
using engine::Vec2;
using engine::Vec3;
using Norvu::Module::Sound::SoundManager;

// The duster.

void DogInDuster::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    engine::Ref<DogInDuster> self(this);
    // A new contact of the head tries to grab a web straight away, so a drag that runs into one
    // needs no new press.
    if (collision)
        collision->actionAdd = [self] {
            if (self)
                self->HitWeb();
        };
}

// The head's world position, or the duster's own when no collision object is set. This is the
// point a held web's centre follows.
Vec2 DogInDuster::HeadPoint() const {
    return (collision ? collision->Owner().Position() : Owner().Position()).XY();
}

engine::Tween DogInDuster::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_brush_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween DogInDuster::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_brush_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut(0.8f));
    return seq;
}

void DogInDuster::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    GameSounds::RowSound("yard_1_brush_select");
    DogInScene* scene = DogInScene::Instance();
    if (scene)
        scene->KillNonTouchSequence();
    // HitWeb turns down contacts made while the duster is not pressed, so a web already under the
    // head is tried again here.
    if (collision && collision->GetLast() != nullptr)
        HitWeb();
    if (_isFirst) {
        _isFirst = false;
        if (scene && scene->tamiHand)
            scene->tamiHand->MoveOut();
    }
}

void DogInDuster::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    GameSounds::StopRowSound("yard_1_brush");
    // The web stays held: the next drag pulls it, wherever it starts.
    if (DogInScene* scene = DogInScene::Instance())
        scene->SetNonTouchSequence();
}

// Grabs the first web among the head's contacts. Once _isHit is set, further contacts are ignored
// until OnStageEvent clears it, even across a release and a new press.
void DogInDuster::HitWeb() {
    if (!isPressed || _isHit || !collision)
        return;
    for (const auto& touching : collision->listOver) {
        auto* web = touching ? touching->GetComponent<SpiderWeb>() : nullptr;
        if (web == nullptr)
            continue;
        GameSounds::RowSound("yard_1_brush_stick");
        if (_rendering)
            _rendering->SetAnimation("shake", true, false, 0);
        GameSounds::RowSound("yard_1_brush");
        _isHit = true;
        _webHit = web;
        // Held from the start, so the wider hold radius applies at once.
        web->isMove = true;
        return;
    }
}

void DogInDuster::Dragged(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Dragged(input);
    if (!_isHit || !_webHit)
        return;
    engine::Ref<DogInDuster> self(this);
    _webHit->MoveWeb(HeadPoint(), [self] {
        if (self)
            self->OnStageEvent();
    });
}

// Runs inside the held web's own MoveWeb call, when a stage is lost. Moving the web to its own
// position gives a centre offset of zero and marks it held; a web already removed returns at once,
// as its ratio has reached 1. The local pointer keeps the web at hand until _webHit is cleared.
void DogInDuster::OnStageEvent() {
    DogInScene* scene = DogInScene::Instance();
    SpiderWeb* web = _webHit.Get();
    if (web != nullptr && scene && !scene->particles.empty())
        activity_kit::CopyAt(scene->particles[0], web->Owner().Position());
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    GameSounds::StopRowSound("yard_1_brush");
    // Back to rest and held again, so the next contact grabs it at once.
    if (web != nullptr)
        web->MoveWeb(web->Owner().Position().XY(), {});
    _isHit = false;
    _webHit = {};
    ++_removeCount;
    engine::LogInfo("DogInDuster: stage event " + std::to_string(_removeCount));
    // Either enough stage events or no webs left ends the step, so a smaller layout can finish
    // too.
    if (scene && (_removeCount >= DogInScene::kStageEvents || scene->AllWebsGone()))
        scene->SetStep(2);
}

// The spiders.

float DogInSpider::Speed() const {
    // An index outside 0 to 2 falls back to the first speed instead of reading past the table.
    return index >= 0 && index < 3 ? kSpeeds[index] : kSpeeds[0];
}

void DogInSpider::OnStart() {
    const Vec3 start = Owner().Position();
    // The anchor shares the spider's x and z, and the spider moves in y alone, so the thread hangs
    // straight.
    posTop = {start.x, kTopY, start.z};
    if (!line)
        line = Owner().GetComponent<engine::LineRenderer>();
    if (line)
        line->SetWidths(kThreadWidth, kThreadWidth);
    moving_ = true;
    move_ = StartRoutine(CMove());
}

void DogInSpider::OnLateFrame() {
    if (listPosition.size() < 2)
        listPosition.resize(2);
    listPosition[0] = lineEnd ? lineEnd->Position() : Owner().Position();
    listPosition[1] = posTop;
    if (line)
        line->SetPositions(listPosition);
}

// Waits, then climbs to a random height at least 1 unit away. The search can always end, since the
// range 0.8 to 3.0 is 2.2 wide: even from its middle, 1.9, both ends are 1.1 away. Dividing the
// distance by the speed keeps the pace the same for short and long climbs.
engine::Routine DogInSpider::CMove() {
    engine::Ref<DogInSpider> self(this);
    for (;;) {
        co_await engine::WaitSeconds(GetEngine().RandomRange(1.5f, 3.5f));
        if (!self || !self->moving_)
            co_return;
        const float y = Owner().Position().y;
        float target = y;
        while (std::fabs(target - y) < 1)
            target = GetEngine().RandomRange(0.8f, 3.0f);
        // The next wait runs while this climb goes on.
        tw::MoveY(GetEngine().Tweens(), Owner(), target, std::fabs(target - y) / Speed());
    }
}

void DogInSpider::MoveOut() {
    moving_ = false;
    if (move_)
        StopRoutine(move_);
    move_ = {};
    // The running climb is killed before the new one is made; in the other order the kill would
    // take the way out with it.
    GetEngine().Tweens().KillTarget(&Owner());
    tw::MoveY(GetEngine().Tweens(), Owner(), kTopY, 1);
}

// The towel.

void DogInCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    if (!_brush)
        _brush = Owner().GetComponent<BrushObject>();
    // Polls from the start, whereas CCheckClear is started by MoveIn after the slide, so no clean
    // report comes before the towel has arrived.
    StartRoutine(CDirt());
}

engine::Tween DogInCloth::MoveIn() {
    engine::Ref<DogInCloth> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_towel_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    seq.AppendCallback([self] {
        if (self)
            self->StartRoutine(self->CCheckClear());
    });
    return seq;
}

engine::Tween DogInCloth::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_towel_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut(0.8f));
    return seq;
}

// The clear test follows the fade, so the last dirt value reaches the towel before the routine
// ends. With no wall set it keeps waiting.
engine::Routine DogInCloth::CDirt() {
    engine::Ref<DogInCloth> self(this);
    for (;;) {
        co_await engine::WaitSeconds(kDirtSeconds);
        if (!self)
            co_return;
        SketchBookObject* wall = _brush ? _brush->sketch.Get() : nullptr;
        if (wall == nullptr)
            continue;
        dirtAlpha = DirtAlpha(wall->GetRate());
        if (_rendering)
            _rendering->SetSlotFade(kDirtSlot, dirtAlpha, 0);
        if (wall->IsClear())
            co_return;
    }
}

engine::Routine DogInCloth::CCheckClear() {
    engine::Ref<DogInCloth> self(this);
    for (;;) {
        co_await engine::WaitSeconds(kCheckSeconds);
        if (!self)
            co_return;
        SketchBookObject* wall = _brush ? _brush->sketch.Get() : nullptr;
        if (wall == nullptr || !wall->IsClear())
            continue;
        // The rest of the wall is handled by CChangeRest, and step 3 is asked for from its
        // callback. The routine then ends, so it reports once per start.
        StartRoutine(wall->CChangeRest([] {
            if (DogInScene* scene = DogInScene::Instance())
                scene->SetStep(3);
        }));
        co_return;
    }
}

void DogInCloth::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    DogInScene* scene = DogInScene::Instance();
    if (scene)
        scene->KillNonTouchSequence();
    GameSounds::RowSound("yard_1_towel_select");
    if (_brush)
        _brush->DrawStart();
    if (_isFirst) {
        _isFirst = false;
        if (scene && scene->tamiHand)
            scene->tamiHand->MoveOut();
    }
}

void DogInCloth::Dragged(Norvu::Module::Input::UserInput* input) {
    CommonControlObject::Dragged(input);
    // Sound, animation and drops follow only when the brush really drew something.
    if (!_brush || !_brush->Draw())
        return;
    if (_rendering && _rendering->GetAnimationName() != "move")
        StartRoutine(CMoveAnimation());
    SoundManager::Instance().PlayEffectByKey("yard_1_towel", 1, false, 0);
    StartRoutine(CClothEffect());
}

// The caller must have checked _rendering. The length is read after "move" is set, so the wait is
// for that animation, and the name test in Dragged keeps it from being restarted by each drag.
engine::Routine DogInCloth::CMoveAnimation() {
    engine::Ref<DogInCloth> self(this);
    _rendering->SetAnimation("move", false, false, 0);
    co_await engine::WaitSeconds(_rendering->GetAnimationEnd());
    if (self && self->_rendering)
        self->_rendering->SetAnimation("idle", false, false, 0);
}

// Each drag refills the countdown, but one routine alone runs it. A drag arriving with time still
// left sets the full kEmissionSeconds again and returns, and the routine already running carries
// on from there; the rate drops to 0 when the time is used up.
engine::Routine DogInCloth::CClothEffect() {
    const float before = _clothEffect;
    _clothEffect = kEmissionSeconds;
    if (before > 0)
        co_return;
    activity_kit::SetRate(_clothEffectParticle, kEmissionRate);
    engine::Ref<DogInCloth> self(this);
    for (;;) {
        co_await engine::NextFrame();
        if (!self)
            co_return;
        _clothEffect -= GetEngine().Time().DeltaTime();
        if (_clothEffect <= 0)
            break;
    }
    _clothEffect = 0;
    activity_kit::SetRate(_clothEffectParticle, 0);
}

// The drops are not cut off here; CClothEffect lets its countdown run out.
void DogInCloth::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    if (DogInScene* scene = DogInScene::Instance())
        scene->SetNonTouchSequence();
    if (_rendering)
        _rendering->SetAnimation("idle", false, false, 0);
    GameSounds::StopEffect("yard_1_towel");
}
