/*
 * Lets a cloth be dragged out of its basket and hung: on release it hops onto a free hanger or
 * flies back to where it lay. Hanging takes the cloth out of its basket's list, which activates
 * the next one, and passes it to the hanger. The hanger plays the hop and the swing, then asks the
 * scene whether the step is over. A hung cloth watches for the sun's layer instead of the hangers'
 * and dries when the light reaches it. Delayed callbacks hold refs and test them, since an object
 * may be gone by the time they run.
 */
#include "game/rooms/bathroom/hanging_laundry.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/hanging_scene.h"

namespace tw = engine::tween;
using engine::Vec3;

engine::Tween HangingBasket::MoveOut() {
    // Without a slide component the result is a zero-length tween, so the scene can join a
    // basket's exit without a special case.
    if (!_inout)
        return tw::Interval(GetEngine().Tweens(), 0);
    return _inout->MoveOut();
}

void HangingBasket::RemoveCloth(HangingCloth& cloth) {
    listCloth.erase(std::remove(listCloth.begin(), listCloth.end(), engine::Ref<HangingCloth>(&cloth)),
                    listCloth.end());
    // The list is kept in taking order, so after the erase its front is the cloth that now lies on
    // top.
    if (!listCloth.empty() && listCloth.front())
        listCloth.front()->Activate();
}

void HangingCloth::StartAdditional() {
    CommonControlObject::StartAdditional();
    _posOrg = Owner().Position();
    if (!pivot)
        return;
    // The tilt is saved because a press turns the pivot upright and GoBack needs the old angle
    // again.
    _rotationOrg = pivot->LocalRotation();
    _collisionObject = pivot->GetComponent<CollisionObject>();
    _renderingObject = pivot->GetComponent<RenderingObject>();
    if (_collisionObject)
        _collisionObject->layerOver = hangerLayer;
    if (_renderingObject)
        _renderingObject->Init();
}

void HangingCloth::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    if (HangingScene* scene = HangingScene::Instance())
        scene->KillNonTouchSequence();
    // Caught on its way back, it stays in the hand.
    seqGoBack.Kill();
    if (pivot)
        pivot->SetLocalRotation(engine::Quat::Identity());
    if (_renderingObject)
        _renderingObject->BringForward();
    GameSounds::Effect("bathroom_4_laundry_select");
}

void HangingCloth::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    HangingHanger* hanger = nullptr;
    // The first free hanger in listOver wins, which need not be the nearest one.
    if (_collisionObject)
        for (const auto& over : _collisionObject->listOver)
            if (auto* candidate = over ? over->GetComponent<HangingHanger>() : nullptr;
                candidate != nullptr && candidate->IsFree()) {
                hanger = candidate;
                break;
            }
    if (hanger != nullptr) {
        // The cloth leaves its basket before the hint is set up again below, so a basket just
        // emptied is not picked for it.
        if (basket)
            basket->RemoveCloth(*this);
        Inactivate(false);
        // A hung cloth is touched by the light through its pivot alone, so the sun counts it once.
        if (userInput && userInput->touchCollider)
            userInput->touchCollider->SetEnabled(false);
        hung_ = true;
        hanger->Hang(*this);
        if (_collisionObject) {
            // The same collision object now serves the sun: the hanger contacts are dropped and
            // the watched layer is switched.
            _collisionObject->listOver.clear();
            _collisionObject->layerOver = HangingScene::kSunLayer;
            engine::Ref<HangingCloth> self(this);
            _collisionObject->actionAdd = [self] {
                if (self)
                    self->CollisionSunLight();
            };
        }
    } else {
        GoBack();
    }
    if (HangingScene* scene = HangingScene::Instance())
        scene->SetNonTouchSequence();
}

void HangingCloth::GoBack() {
    GameSounds::Effect("bathroom_4_laundry_put");
    engine::Ref<HangingCloth> self(this);
    // Angle and sorting are restored on landing. A press that kills the sequence midway skips this
    // callback, so the caught cloth stays upright and in front.
    seqGoBack = tw::Sequence(GetEngine().Tweens())
                    .Append(CommonOwn::MoveParabola(Owner(), _posOrg, kReturnSeconds))
                    .AppendCallback([self] {
                        if (!self)
                            return;
                        if (self->pivot)
                            self->pivot->SetLocalRotation(self->_rotationOrg);
                        if (self->_renderingObject)
                            self->_renderingObject->PutBack();
                    });
}

void HangingCloth::PlayIdle() {
    if (!_renderingObject)
        return;
    _renderingObject->SetAnimation("idle", true, false, 0);
    _renderingObject->SetSortingOrder(kHungOrder, true);
}

void HangingCloth::CollisionSunLight() {
    // A cloth dries once, however often the light meets it again.
    if (bLight)
        return;
    bLight = true;
    if (_renderingObject)
        _renderingObject->SetAnimation("dry", false, false, 0);
    if (HangingScene* scene = HangingScene::Instance())
        scene->PutParticle(1, Owner().Position());
}

// The box collider's enabled flag doubles as the free mark; a hanger without a box counts as
// taken.
bool HangingHanger::IsFree() const {
    auto* box = Owner().GetComponent<engine::BoxCollider2D>();
    return box != nullptr && box->Enabled();
}

void HangingHanger::Hang(HangingCloth& cloth) {
    // Switching the box off first reserves the hanger while the cloth is still in the air.
    if (auto* box = Owner().GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Object& moving = cloth.Owner();
    const Vec3 target = Owner().Position() + Vec3{0, -kClothDrop, 0};
    // The hop is two halves joined at the midpoint, raised by kHopHeight. From x -3.3 to a hanger
    // at x -0.9 the halves meet at x -2.1.
    const Vec3 middle = (moving.Position() + target) * 0.5f;
    engine::Ref<HangingHanger> self(this);
    engine::Ref<HangingCloth> clothRef(&cloth);
    hang_ = tw::Sequence(m);
    hang_.AppendCallback([] { GameSounds::Effect("bathroom_4_laundry"); });
    hang_.Append(tw::MoveX(m, moving, middle.x, kHopSeconds).SetEase(engine::Ease::InQuad))
        .Join(tw::MoveY(m, moving, middle.y + kHopHeight, kHopSeconds).SetEase(engine::Ease::OutQuad))
        .Append(tw::MoveX(m, moving, target.x, kHopSeconds).SetEase(engine::Ease::OutQuad))
        .Join(tw::MoveY(m, moving, target.y, kHopSeconds).SetEase(engine::Ease::InQuad));
    // After landing, the cloth becomes a child of the hanger instead of the basket, so it swings
    // with the one and does not slide out with the other.
    hang_.AppendCallback([self, clothRef] {
        if (!self || !clothRef)
            return;
        GameSounds::RowSound("bathroom_4_particle_01");
        if (HangingScene* scene = HangingScene::Instance())
            scene->PutParticle(0, clothRef->Owner().Position());
        clothRef->PlayIdle();
        clothRef->Owner().SetParent(&self->Owner(), true);
    });
    // The cloth hangs from the hanger's hook, so it swings along.
    hang_.Append(tw::RotateZ(m, Owner(), -20, 0.15f))
        .Append(tw::RotateZ(m, Owner(), 20, 0.3f))
        .Append(tw::RotateZ(m, Owner(), -10, 0.3f))
        .Append(tw::RotateZ(m, Owner(), 0, 0.15f));
    // isDone waits for the swing, 0.15 + 0.3 + 0.3 + 0.15 = 0.9 seconds, so the finish does not
    // start while this hanger still moves.
    hang_.AppendCallback([self] {
        if (!self)
            return;
        self->isDone = true;
        if (HangingScene* scene = HangingScene::Instance())
            scene->CheckDoneHanging();
    });
}
