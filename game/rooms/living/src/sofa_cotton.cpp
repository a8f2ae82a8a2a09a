/*
 * Moves balls of cotton from a basket into the sofa one at a time. Pressing the basket hands the
 * press to the next ball in listCotton; a ball let go over its target hops in and ends in
 * PutCotton, while a miss sends it home. Two counts must stay apart: cottonCount rises at release
 * and picks the next ball, whereas _cottonIn rises at landing and decides when the scene goes on
 * to the needle.
 */
#include "game/rooms/living/sofa_cotton.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/builders.h"
#include "framework/input/input_manager.h"
#include "framework/input/user_input.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/sofa_scene.h"

namespace tw = engine::tween;
using Norvu::Module::Input::InputManager;
using Norvu::Module::Input::UserInput;

void CottonBasket::StartAdditional() {
    CommonControlObject::StartAdditional();
    engine::Ref<CottonBasket> self(this);
    for (const engine::Ref<CottonObject>& cotton : listCotton) {
        if (!cotton)
            continue;
        // The ball's earlier actionDone is kept and run first, so the sofa's bounce is added to it
        // and does not replace it.
        auto previous = std::move(cotton->actionDone);
        cotton->actionDone = [previous, self] {
            if (previous)
                previous();
            if (self)
                self->ScalingSofa();
        };
    }
}

void CottonBasket::OnPressedAdditional() {
    // Balls still in the air count too, so no more than kBallsToFill can be sent off.
    if (cottonCount >= kBallsToFill)
        return;
    if (SofaScene* scene = SofaScene::Instance())
        scene->KillNonTouchSequence();
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<engine::Object> basket(&Owner());
    auto rest = [basket] {
        if (basket)
            basket->SetLocalScale({1, 1, 1});
    };
    // The scale is reset before the bounce as well as after it, so a quick second press starts
    // from full size.
    tw::Sequence(m)
        .AppendCallback([rest] {
            GameSounds::Effect("living_3_cotton_select");
            rest();
        })
        .Append(CommonOwn::Scaling(Owner(), true, 0.1f))
        .AppendCallback(rest);

    // cottonCount is the index of the next ball. A miss leaves it unchanged, so the next press
    // takes the same ball again.
    if (static_cast<size_t>(cottonCount) >= listCotton.size() ||
        !listCotton[static_cast<size_t>(cottonCount)])
        return;
    _cotton = listCotton[static_cast<size_t>(cottonCount)];
    _objectCotton = &_cotton->Owner();
    _rendererCotton = _objectCotton->GetComponent<engine::SpriteRenderer>();
    _cotton->ForcePress();
    // Keeps the held ball in front; its return flight puts the old order back.
    if (_rendererCotton)
        _rendererCotton->SetSortingOrder(CottonObject::kHeldOrder);
}

void CottonBasket::OnReleasedAdditional() {
    if (SofaScene* scene = SofaScene::Instance())
        scene->SetNonTouchSequence();
}

void CottonBasket::PutCotton() {
    // Two counts share a picture: 1 gives index 0, 2 and 3 give 1, 4 gives 2. The count was raised
    // at release, so it includes this ball and others still hopping. An index past the end of a
    // list keeps the present picture.
    const int index = cottonCount / 2;
    if (index < static_cast<int>(listSpriteSofa.size()) && rendererSofa)
        rendererSofa->SetSprite(listSpriteSofa[static_cast<size_t>(index)]);
    if (index < static_cast<int>(listSpriteCotton.size()) && rendererCotton)
        rendererCotton->SetSprite(listSpriteCotton[static_cast<size_t>(index)]);
    GameSounds::Effect("living_3_cotton");
    SofaScene* scene = SofaScene::Instance();
    if (scene != nullptr)
        scene->SetNonTouchSequence();
    ++_cottonIn;
    // SetState moves on only from Cotton, so a landing after a skip starts nothing.
    if (_cottonIn >= kBallsToFill && scene != nullptr)
        scene->SetState(SofaScene::State::Needle);
}

void CottonBasket::ScalingSofa() {
    if (!rendererSofa)
        return;
    // The earlier bounce is ended first, so two never scale the seat at once when balls land close
    // together.
    _sequenceSofaScaling.Kill(true);
    engine::Ref<engine::Object> seat(&rendererSofa->Owner());
    auto rest = [seat] {
        if (seat)
            seat->SetLocalScale({1, 1, 1});
    };
    _sequenceSofaScaling = tw::Sequence(GetEngine().Tweens())
                               .AppendCallback(rest)
                               .Append(CommonOwn::Scaling(*seat, true, 0.03f))
                               .AppendCallback(rest);
}

void CottonBasket::SwitchOff() {
    Inactivate(false);
    for (const engine::Ref<CottonObject>& cotton : listCotton)
        if (cotton)
            cotton->Inactivate(false);
}

engine::SpriteRenderer* CottonObject::Renderer() const {
    return Owner().GetComponent<engine::SpriteRenderer>();
}

void CottonObject::StartAdditional() {
    CommonControlObject::StartAdditional();
    // Taken before any drag, as the place and sorting order that a missed ball returns to.
    _localPosOrg = Owner().LocalPosition();
    if (engine::SpriteRenderer* renderer = Renderer())
        _sortingOrderOrg = renderer->SortingOrder();
}

void CottonObject::ForcePress() {
    // A ball grabbed on its way home must stop, or the flight would go on pulling it from the
    // pointer.
    seqReturn.Kill(false);
    if (!userInput)
        return;
    InputManager& input = InputManager::Instance();
    input.ForceTouch(userInput.Get());
    // The press fell on the basket, so the ball has to be brought to the pointer.
    userInput->Move(input.GetInputWorldPosition());
    input.SetTargetOffset({0, 0, 0});
}

void CottonObject::Released(UserInput* input) {
    CommonControlObject::Released(input);
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<CottonObject> self(this);
    // Without a target object or a basket the release counts as a miss.
    if (isOver && overObject && basket) {
        ++basket->cottonCount;
        // No second grab while it hops: the basket has already moved on to the next ball.
        landing_ = true;
        if (userInput)
            userInput->SetEnabled(false);
        tw::Sequence(m)
            .Append(CommonOwn::PutInItem(*overObject, Owner(), tw::Sequence(m), kLandedSize, kHopHeight))
            .AppendCallback([self] {
                if (!self)
                    return;
                // Runs before PutCotton, so the seat starts its bounce before the pictures change
                // and the scene may move on.
                if (self->actionDone)
                    self->actionDone();
                SofaScene* scene = SofaScene::Instance();
                if (scene != nullptr && scene->particleCottonDone) {
                    // A copy is shown and destroyed after 2 seconds, which leaves the template
                    // ready for the next ball.
                    engine::Object& effect =
                        scene->particleCottonDone->Clone(scene->particleCottonDone->Parent());
                    effect.SetPosition(self->Owner().Position());
                    effect.SetActive(true);
                    self->GetEngine().Destroy(&effect, 2);
                }
                self->Owner().SetActive(false);
                self->landing_ = false;
                if (self->basket)
                    self->basket->PutCotton();
            });
        return;
    }
    // Kept in seqReturn so that ForcePress can stop the flight halfway.
    seqReturn = tw::Sequence(m)
                    .Append(CommonOwn::LocalMoveParabola(Owner(), _localPosOrg, kReturnSeconds))
                    .AppendCallback([self] {
                        if (!self)
                            return;
                        // Restored on arrival and not at release, so the ball stays in front all
                        // the way home.
                        if (engine::SpriteRenderer* renderer = self->Renderer())
                            renderer->SetSortingOrder(self->_sortingOrderOrg);
                        if (SofaScene* scene = SofaScene::Instance())
                            scene->SetNonTouchSequence();
                    });
}
