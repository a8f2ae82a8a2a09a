/*
 * Carries the feeding from drag to pour: a pressed food stops the idle hint and comes forward, and
 * on release it either pours into the bowl it touches or flies home. The release first switches
 * the whole bar off; a flight home switches it on again, while a pour leaves it off and ends by
 * asking the scene for step 3. Bowl and bar hand back tween sequences that the scene strings into
 * its own. Lambdas that touch these objects hold Refs and test them, since a tween may end after
 * its object is gone.
 */
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "framework/screen_effect/screen_effect_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/core/in_out_object.h"
#include "game/core/rendering_object.h"
#include "game/rooms/garden/dog_out_scene.h"
#include "game/rooms/garden/dog_out_tools.h"

namespace tw = engine::tween;
using Norvu::Module::ScreenEffect::ScreenEffectManager;

// The bowl.

void DogOutBowl::OnStart() {
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
    if (!rendering)
        rendering = Owner().GetComponent<RenderingObject>();
}

engine::Tween DogOutBowl::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    // The sound sits inside the sequence because FoodStep builds this tween when its step starts
    // and plays it later; a direct call would sound at once.
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_bowl_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

// The food bar.

void DogOutStickerBar::OnStart() {
    if (!_inOut)
        _inOut = Owner().GetComponent<InOutObject>();
}

engine::Tween DogOutStickerBar::MoveIn() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_feed_bar_appear"); });
    if (_inOut)
        seq.Append(_inOut->MoveIn(0.5f));
    return seq;
}

engine::Tween DogOutStickerBar::MoveOut() {
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.AppendCallback([] { GameSounds::RowSound("yard_1_feed_bar_disappear"); });
    if (_inOut)
        seq.Append(_inOut->MoveOut());
    return seq;
}

void DogOutStickerBar::Activate() {
    for (const auto& food : stickers)
        if (food)
            food->Activate();
}

void DogOutStickerBar::Inactivate() {
    // The whole bar goes quiet, not just the food let go, so no second food is taken while one
    // flies or pours.
    for (const auto& food : stickers)
        if (food)
            food->Inactivate(false);
}

// A food.

void DogOutSticker::StartAdditional() {
    CommonControlObject::StartAdditional();
    if (!_rendering)
        _rendering = Owner().GetComponent<RenderingObject>();
    if (!_collision)
        _collision = Owner().GetComponent<CollisionObject>();
    // Home is kept in the bar's own space, so it stays right wherever the bar has slid to.
    _localPosOrg = Owner().LocalPosition();
}

void DogOutSticker::OnPressedAdditional() {
    CommonControlObject::OnPressedAdditional();
    if (DogOutScene* scene = DogOutScene::Instance())
        scene->KillNonTouchSequence();
    GameSounds::RowSound("yard_1_feed_select");
    if (_rendering)
        _rendering->BringForward();
}

void DogOutSticker::OnReleasedAdditional() {
    CommonControlObject::OnReleasedAdditional();
    DogOutScene* scene = DogOutScene::Instance();
    if (scene && scene->stickerBar)
        scene->stickerBar->Inactivate();
    // Touching nothing, or an object without a DogOutBowl, counts as a miss and sends the food
    // home.
    engine::Object* last = _collision ? _collision->GetLast() : nullptr;
    DogOutBowl* bowl = last ? last->GetComponent<DogOutBowl>() : nullptr;
    if (bowl != nullptr)
        Pour(*bowl);
    else
        GoHome();
    if (scene)
        scene->SetNonTouchSequence();
}

void DogOutSticker::GoHome() {
    GameSounds::RowSound("yard_1_feed_put");
    engine::Ref<DogOutSticker> self(this);
    // The bar is switched on again at landing, 0.3 seconds later, when this food is back in its
    // place.
    CommonOwn::LocalMoveParabola(Owner(), _localPosOrg, 0.3f).OnComplete([self] {
        if (!self)
            return;
        if (self->_rendering)
            self->_rendering->PutBack();
        ScreenEffectManager::Instance().SetTouchable(false);
        DogOutScene* scene = DogOutScene::Instance();
        if (scene && scene->stickerBar)
            scene->stickerBar->Activate();
    });
}

void DogOutSticker::Pour(DogOutBowl& bowl) {
    engine::Ref<DogOutSticker> self(this);
    engine::Ref<DogOutBowl> target(&bowl);
    // Timeline in seconds: flight from 0, pour at 0.5, the "out" clip at 2.5, and at 3 the food
    // and the bar leave together.
    engine::Tween seq = tw::Sequence(GetEngine().Tweens());
    seq.Append(tw::Move(GetEngine().Tweens(), Owner(), bowl.Owner().Position() + kPourOffset, 0.5f));
    seq.AppendCallback([self, target] {
        if (!self)
            return;
        GameSounds::RowSound("yard_1_feed");
        if (self->_rendering)
            self->_rendering->SetAnimation("pour", true, false, 0);
        if (target && target->rendering) {
            target->rendering->SetAnimation("up", false, true, 0);
            target->rendering->SetSkin(self->foodName);
            target->rendering->SetAnimation("up", false, false, 0);
        }
    });
    seq.AppendInterval(2);
    seq.AppendCallback([self] {
        if (self && self->_rendering)
            self->_rendering->SetAnimation("out", true, false, 0);
    });
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        engine::Object& food = self->Owner();
        // x goes to 0, the bar's centre line, at the food's present height; as a child of the bar
        // the food is carried off with it.
        tw::LocalMove(self->GetEngine().Tweens(), food, {0, food.LocalPosition().y, 0}, 0.5f)
            .SetEase(engine::Ease::InBack);
        DogOutScene* scene = DogOutScene::Instance();
        if (scene && scene->stickerBar)
            scene->stickerBar->MoveOut().OnComplete([] {
                // Looked up again because the scene found when the slide began may be gone when it
                // ends.
                if (DogOutScene* now = DogOutScene::Instance())
                    now->SetStep(3);
            });
    });
}
