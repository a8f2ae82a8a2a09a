/*
 * Collects feathers from the sofa with a tape roller that works while it is held. The first press
 * switches on the inner collider; when that touches a feather, RollerInner passes it to
 * Roller::SetFeather(), which makes it a child of the roller and counts it. While the roller is
 * held, OnFrame() turns the collected feathers and keeps the tape animation going. When the count
 * reaches the size of listFeather, the scene is asked to move on to Finish.
 */
#include "game/rooms/living/sofa_roller.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/track_entry.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"
#include "game/core/guide_hand.h"
#include "game/rooms/living/sofa_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

engine::Tween Roller::Show() {
    if (!inOut)
        return {};
    inOut->InitPosOrg();
    return inOut->MoveIn(0.5f);
}

engine::Tween Roller::Hide() {
    return inOut ? inOut->MoveOut() : engine::Tween();
}

void Roller::Activate(bool bActivate) {
    if (_userInput)
        _userInput->SetEnabled(bActivate);
    // The layout builds these colliders disabled. Switching them on here, after the slide in,
    // keeps a feather from being collected while the roller is still arriving.
    for (const auto& collider : listFeather)
        if (collider)
            collider->SetEnabled(true);
}

void Roller::SetRollerEmission(float value) {
    if (particleRoller)
        particleRoller->rateOverTime = value;
}

void Roller::StartAdditional() {
    CommonControlObject::StartAdditional();
    _userInput = userInput;
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
}

void Roller::OnPressedAdditional() {
    SofaScene* scene = SofaScene::Instance();
    if (scene != nullptr)
        scene->KillNonTouchSequence();
    _isSpinning = true;
    // True means that the first press is over, so the guide hand leaves and the inner collider
    // comes on just once.
    if (_isFirst)
        return;
    _isFirst = true;
    if (GuideHand* hand = scene != nullptr ? GuideHand::Of(scene->tamiHand) : nullptr)
        hand->Out(0.3f);
    if (inner)
        inner->Activate();
}

void Roller::OnReleasedAdditional() {
    // Stops the turning at the next frame, but a tape clip already running plays to its end.
    _isSpinning = false;
    GameSounds::StopRowSound(kTapeSound);
    if (SofaScene* scene = SofaScene::Instance())
        scene->SetNonTouchSequence();
}

void Roller::OnFrame() {
    if (!_isSpinning)
        return;
    for (size_t i = 0; i < _listAttach.size(); ++i)
        if (_listAttach[i])
            _listAttach[i]->Spin(static_cast<int>(i));
    // Started on each held frame; PlayEffect() returns at once while a clip runs, so clips follow
    // one another without overlapping.
    StartRoutine(PlayEffect());
}

engine::Routine Roller::PlayEffect() {
    if (_isEffectPlaying)
        co_return;
    _isEffectPlaying = true;
    GameSounds::RowSound(kTapeSound);
    float length = 0;
    if (_anim) {
        _anim->SetAnimation(0, "move_01", false);
        length = _anim->CurrentDuration(0);
    }
    co_await engine::WaitSeconds(length);
    if (_anim)
        _anim->SetAnimation(0, "idle", false);
    _isEffectPlaying = false;
}

void Roller::SetFeather(engine::Object& objFeather) {
    auto* feather = objFeather.GetComponent<Feather>();
    // Reparenting comes before Init(), which sets position, angle and scale in the roller's local
    // space. Init() also disables the feather's box, so the same feather is not picked up and
    // counted again.
    objFeather.SetParent(&Owner());
    if (feather != nullptr) {
        feather->Init();
        // The place in this list is the index that Spin() receives, so entries must not be removed
        // or sorted.
        _listAttach.emplace_back(feather);
    }
    ++_featherCount;
    if (_featherCount >= static_cast<int>(listFeather.size())) {
        Inactivate(true);
        if (SofaScene* scene = SofaScene::Instance())
            scene->SetState(SofaScene::State::Finish);
    }
    StartRoutine(RollEffect());
}

// _rollerEffect holds the time left for the puff. A feather landing during a puff refills it to
// kPuffSeconds and its own routine ends, so the first routine alone counts down and sets the rate
// back to 0.
engine::Routine Roller::RollEffect() {
    GameSounds::RowSound("living_3_sopa_wing");
    const float old = _rollerEffect;
    _rollerEffect = kPuffSeconds;
    // A running puff goes on with the renewed time.
    if (old > 0)
        co_return;
    SetRollerEmission(kPuffRate);
    for (;;) {
        co_await engine::NextFrame();
        _rollerEffect -= GetEngine().Time().DeltaTime();
        if (_rollerEffect <= 0)
            break;
    }
    SetRollerEmission(0);
}

void RollerInner::StartAdditional() {
    if (!collider2D)
        collider2D = Owner().GetComponent<engine::BoxCollider2D>();
    if (collider2D)
        collider2D->SetEnabled(false);
}

void RollerInner::Activate() {
    if (collider2D)
        collider2D->SetEnabled(true);
}

void RollerInner::OnCollisionAdditional() {
    CommonNonControlObject::OnCollisionAdditional();
    if (roller && overObject)
        roller->SetFeather(*overObject);
}

void Feather::OnStart() {
    _z = Owner().LocalEuler().z;
}

void Feather::Init() {
    engine::Engine& engine = GetEngine();
    engine::Object& o = Owner();
    o.SetLocalPosition({engine.RandomRange(-0.5f, 0.5f), 1.14f, 0});
    const int c = engine.RandomRange(-120, -60);
    // A z angle of 60 to 120 degrees, to either side with equal chance.
    _z = engine.RandomRange(0.0f, 1.0f) < 0.5f ? static_cast<float>(-c) : static_cast<float>(c);
    o.SetLocalEuler({90, 0, _z});
    o.SetLocalScale({0.7f, 0.7f, 0.7f});
    if (auto* sprite = o.GetComponent<engine::SpriteRenderer>())
        sprite->SetSortingOrder(3);
    if (auto* box = o.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
}

void Feather::Spin(int index) {
    engine::Object& o = Owner();
    // Turning starts below y 0.8 and a pass ends at 0.1. That is 0.7 of travel at 0.7 / _frame a
    // call, so about _frame calls, in which x turns by 180 degrees: from 90 to 270 on the first
    // pass.
    if (o.LocalPosition().y < 0.8f) {
        ++_time;
        o.SetLocalEuler({static_cast<float>(_time) * 180.0f / _frame + 90, 0, _z});
    }
    Vec3 p = o.LocalPosition();
    p.y -= 0.7f / _frame;
    o.SetLocalPosition(p);
    // Of the layout's ten feathers, indices 2, 5 and 8 start over from the top; the others are
    // hidden after one pass.
    if (p.y >= 0.1f)
        return;
    // The 3rd, 6th, 9th and 12th picked up keep going round.
    if (index <= 12 && index % 3 == 2)
        Init();
    else
        o.SetActive(false);
}
