/*
 * Runs the bathtub's towel: it slides in and out, plays its cleaning clip while held and dries the
 * water spots it touches. BathtubMopInner passes a touched object to CheckCollision, which records
 * it in listWater. Once that list reaches waterCount, the towel goes inactive and the scene moves
 * on to Drain.
 */
#include "game/rooms/bathroom/bathtub_mop.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/bathtub_scene.h"

namespace tw = engine::tween;

void BathtubMop::StartAdditional() {
    CommonControlObject::StartAdditional();
    _anim = Owner().GetComponent<engine::SkeletonAnimation>();
    _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween BathtubMop::Show() {
    engine::Ref<BathtubMop> self(this);
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    // The sound is a step of the sequence, so it plays when the sequence runs and not when Show
    // builds it. Without a slider the sequence holds the sound alone.
    seq.AppendCallback([] { GameSounds::Effect("bathroom_2_towel_appear"); });
    if (InOutObject* slide = Owner().GetComponent<InOutObject>())
        seq.Append(slide->MoveIn(0.5f));
    return seq;
}

engine::Tween BathtubMop::Hide() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::Effect("bathroom_2_towel_disappear"); });
    if (InOutObject* slide = Owner().GetComponent<InOutObject>())
        seq.Append(slide->MoveOut());
    return seq;
}

void BathtubMop::OnPressedAdditional() {
    if (_anim)
        _anim->SetAnimation(0, "clean", true);
    if (BathtubScene* scene = BathtubScene::Instance())
        scene->KillNonTouchSequence();
    GameSounds::Effect("bathroom_2_towel_select");
    if (particle)
        particle->SetActive(true);
}

void BathtubMop::OnReleasedAdditional() {
    if (_anim)
        _anim->SetAnimation(0, "idle", true);
    if (BathtubScene* scene = BathtubScene::Instance())
        scene->SetNonTouchSequence();
    if (particle)
        particle->SetActive(false);
}

void BathtubMop::CPlayEffect() {
    StartRoutine(GameSounds::EffectOneAtATime(kDrySound, _isPlayingEffect));
}

void BathtubMop::CheckCollision(engine::Object& obj) {
    // Spots are matched by object identity, so touching a dried one again neither counts twice nor
    // restarts its shrinking.
    const bool dried =
        std::any_of(listWater.begin(), listWater.end(),
                    [&obj](const engine::Ref<engine::Object>& spot) { return spot.Get() == &obj; });
    if (dried)
        return;
    CPlayEffect();
    listWater.emplace_back(&obj);
    tw::Scale(GetEngine().Tweens(), obj, engine::Vec3{0, 0, 0}, 1);
    // The spot takes 1 s to shrink, but its collider goes off at once.
    if (auto* box = obj.GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    // Each spot is added once, so the size grows by one and equals waterCount a single time: with
    // a count of 12, only the twelfth new spot gets past this line.
    if (listWater.size() != static_cast<size_t>(waterCount))
        return;
    Inactivate(true);
    if (BathtubScene* scene = BathtubScene::Instance())
        scene->SetState(BathtubScene::State::Drain);
}

void BathtubMopInner::OnCollisionAdditional() {
    // A contact without an object, or an inner part without its towel, is ignored.
    if (mop && overObject)
        mop->CheckCollision(*overObject);
}
