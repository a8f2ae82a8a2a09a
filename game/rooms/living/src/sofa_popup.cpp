/*
 * Opens the sofa's mending popup, swaps its cotton basket for the needle, and closes it again over
 * the repaired seat. Changes made outside the callbacks happen at the call; the rest waits in the
 * tween sequence that each method returns, which the scene plays as part of a step. Basket moves
 * are worked out from where the basket stands when a method is called, so the methods have to be
 * called in the order of play, each after the previous sequence has ended.
 */
#include "game/rooms/living/sofa_popup.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"
#include "game/rooms/living/sofa_cotton.h"
#include "game/rooms/living/sofa_needle.h"
#include "game/rooms/living/sofa_scene.h"

namespace tw = engine::tween;

engine::Tween PopupSofa::Open() {
    engine::TweenManager& m = GetEngine().Tweens();
    // Flattened to zero in x and y before it is switched on, otherwise the popup could show at
    // full size before the scaling starts.
    Owner().SetLocalScale({0, 0, 1});
    Owner().SetActive(true);
    if (rendererBg)
        rendererBg->Owner().SetActive(true);
    engine::Tween seq = tw::Sequence(m);
    seq.AppendCallback([] { GameSounds::Effect("living_3_popup"); });
    seq.Append(tw::Scale(m, Owner(), engine::Vec3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack));
    if (objectPop)
        seq.Join(tw::LocalMove(m, *objectPop, kPopOpenLocal, 0.1f));
    if (rendererBg)
        seq.Join(engine::tween::FadeSprite(GetEngine().Tweens(), *rendererBg, kBackgroundAlpha, 0.5f));
    seq.AppendInterval(0.5f);
    engine::Ref<PopupSofa> self(this);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->cottonBasket)
            self->cottonBasket->Owner().SetActive(true);
        GameSounds::Effect("living_3_cotton_appear");
        if (self->needle)
            self->needle->SetPosition();
    });
    // The target is fixed now, while the basket still rests off to the side: the layout puts it at
    // local x 8.4, so it comes in to 3.4.
    if (cottonBasket) {
        engine::Object& basket = cottonBasket->Owner();
        seq.Append(tw::LocalMoveX(m, basket, basket.LocalPosition().x - 5, CommonOwn::HORIZONTAL_MOVE_TIME)
                       .SetEase(engine::Ease::OutBack));
    }
    seq.AppendCallback([] { GameSounds::RowSound("narr_clean_17"); });
    return seq;
}

engine::Tween PopupSofa::SetNeedleState() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Tween seq = tw::Sequence(m).AppendInterval(0.9f);
    seq.AppendCallback([] { GameSounds::Effect("living_3_cotton_disappear"); });
    if (cottonBasket) {
        // Read at the call, so the basket must have finished sliding in by then: from 3.4 it goes
        // to 9.4, one unit beyond its starting 8.4.
        engine::Object& basket = cottonBasket->Owner();
        // Farther than it came, so it leaves the view for good.
        seq.Append(
            tw::LocalMoveX(m, basket, basket.LocalPosition().x + 6, 0.5f).SetEase(engine::Ease::InBack));
    }
    seq.AppendInterval(0.8f);
    engine::Ref<Needle> ref = needle;
    seq.AppendCallback([ref] {
        if (ref)
            ref->Show();
    });
    return seq;
}

engine::Tween PopupSofa::Close() {
    engine::TweenManager& m = GetEngine().Tweens();
    // Seat picture and basket change at the call, ahead of the sequence, so the needle already
    // fades out over the mended seat.
    if (rendererSofa)
        if (auto* resources = GetEngine().FindService<engine::Resources>())
            rendererSofa->SetSprite(
                engine::Sprite::FromTexture(engine::Texture::Create(*resources->Picture(kCleanSeatPath))));
    if (cottonBasket)
        cottonBasket->Owner().SetActive(false);

    engine::Tween seq = tw::Sequence(m);
    if (needle)
        seq.Append(needle->FadeOut());
    seq.AppendInterval(0.5f);
    engine::Ref<PopupSofa> self(this);
    seq.AppendCallback([self] {
        SofaScene* scene = SofaScene::Instance();
        if (self && scene != nullptr && scene->particleNeedleAllDone) {
            scene->particleNeedleAllDone->SetActive(true);
            scene->particleNeedleAllDone->SetPosition(self->Owner().Position());
        }
        GameSounds::Effect("living_3_prticle_04");
    });
    seq.AppendInterval(3);
    seq.AppendCallback([] { GameSounds::Effect("living_3_popup_close"); });
    seq.Append(tw::Scale(m, Owner(), engine::Vec3{0, 0, 1}, 0.5f).SetEase(engine::Ease::InBack));
    if (rendererBg)
        seq.Join(engine::tween::FadeSprite(GetEngine().Tweens(), *rendererBg, 0, 0.5f));
    // Switched off only once the shrinking has ended; done at the call, it would hide the whole
    // closing animation.
    seq.AppendCallback([self] {
        if (self)
            self->Owner().SetActive(false);
    });
    return seq;
}
