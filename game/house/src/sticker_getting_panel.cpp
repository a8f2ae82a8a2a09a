/*
 * Builds the two tween sequences of the sticker award: one brings the box up while the screen
 * dims, the other opens it, sends the sticker to the button and clears the dimming. Some work
 * happens at the call and the rest in callbacks as a sequence plays, so those callbacks hold a Ref
 * to the panel and give up when it is gone. Where the box, sticker or background is absent, its
 * step is skipped or replaced by an interval. ShowBox has to play before OpenBox, since it
 * activates the panel and places the box.
 */
#include "game/house/sticker_getting_panel.h"

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/tween/builders.h"
#include "engine/tween/ease.h"
#include "engine/tween/object_tweens.h"
#include "framework/sound/sound_extension.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"

namespace {

constexpr float kBoxBelowY = -10;
constexpr float kDimAlpha = 0.3f;

void SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

engine::Tween StickerGettingPanel::ShowBox() {
    if (trMask)
        trMask->SetPosition({0, 100, 0});
    auto& tweens = GetEngine().Tweens();
    engine::Ref<StickerGettingPanel> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens);
    // Runs when the sequence reaches it, not at the call: the panel is activated and the box put
    // at y -10 just before the rise to 0 begins.
    seq.AppendCallback([self] {
        if (!self)
            return;
        Norvu::Module::Sound::SoundManager::Instance().GetExtension().Play("contents_reward_get");
        self->Owner().SetActive(true);
        if (!self->renderingBox)
            return;
        self->renderingBox->Owner().SetLocalPosition({0, kBoxBelowY, 0});
        self->renderingBox->Init();
        self->renderingBox->SetAnimation("idle_01", true, false, 0);
    });
    if (renderingBox)
        seq.Append(engine::tween::LocalMoveY(tweens, renderingBox->Owner(), 0, kShowSeconds));
    else
        seq.AppendInterval(kShowSeconds);
    if (spriteBackGround)
        seq.Join(engine::tween::FadeSprite(tweens, *spriteBackGround, kDimAlpha, kShowSeconds));
    return seq;
}

// The steps add up to kOpenSeconds: 0.25 + 0.4 + 2 + 0.8 + 0.8 = 4.25 s. A changed step length has
// to be matched in that constant.
engine::Tween StickerGettingPanel::OpenBox(int sticker) {
    const engine::Vec3 target = trBtnReward ? trBtnReward->Position() : engine::Vec3{};
    if (spriteSticker) {
        if (auto* resources = GetEngine().FindService<engine::Resources>()) {
            if (auto picture = resources->Picture(CommonOwn::GetGettingStickerPath(sticker)))
                spriteSticker->SetSprite(engine::Sprite::FromTexture(engine::Texture::Create(*picture), 100));
        }
    }
    auto& tweens = GetEngine().Tweens();
    engine::Ref<StickerGettingPanel> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens);
    seq.AppendInterval(0.25f);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->renderingBox)
            self->renderingBox->SetAnimation("open", false, false, 0);
        SetActive(self->objParticleStickerGet, true);
    });
    seq.AppendInterval(0.4f);
    seq.AppendCallback([self] {
        if (!self || !self->spriteSticker)
            return;
        engine::Object& sticker = self->spriteSticker->Owner();
        auto& tw = self->GetEngine().Tweens();
        sticker.SetActive(true);
        sticker.SetLocalPosition({0, -0.75f, 0});
        sticker.SetLocalScale({0, 0, 0});
        // These two tweens run on their own, outside the sequence. They take 0.8 s and so end
        // within the 2 s interval that follows, before the flight moves the same object.
        engine::tween::LocalMoveY(tw, sticker, 0, 0.8f).SetEase(engine::Ease::OutBack, 10);
        engine::tween::Scale(tw, sticker, 1.0f, 0.8f);
        // From here on the sticker stays where it is when the box sinks.
        sticker.SetParent(nullptr, true);
    });
    seq.AppendInterval(2);
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->renderingBox)
            self->renderingBox->SetAnimation("idle_02", true, false, 0);
        if (self->tailEffect)
            self->tailEffect->Owner().SetActive(true);
    });
    constexpr float kFlight = 0.8f;
    if (spriteSticker) {
        engine::Object& sticker = spriteSticker->Owner();
        // The different eases bend the flight into an arc: at half time x has covered a quarter of
        // its way and y three quarters.
        seq.Append(engine::tween::MoveX(tweens, sticker, target.x, kFlight).SetEase(engine::Ease::InQuad));
        seq.Join(engine::tween::MoveY(tweens, sticker, target.y, kFlight).SetEase(engine::Ease::OutQuad));
        seq.Join(engine::tween::Scale(tweens, sticker, 0.2f, kFlight));
    } else {
        seq.AppendInterval(kFlight);
    }
    // Shorter than the flight it joins (0.6 s against 0.8 s), so it doesn't lengthen the sequence.
    if (renderingBox)
        seq.Join(engine::tween::MoveY(tweens, renderingBox->Owner(), kBoxBelowY, 0.6f));
    seq.AppendCallback([self] {
        if (!self)
            return;
        if (self->spriteSticker)
            self->spriteSticker->Owner().SetActive(false);
        if (self->tailEffect)
            self->tailEffect->Owner().SetActive(false);
        // The effect goes to where the button is at landing, which can differ from the target
        // taken at the call. Once detached, it no longer depends on the panel's objects being
        // active.
        if (engine::Object* finish = self->objParticleStickerFinish.Get()) {
            if (self->trBtnReward)
                finish->SetPosition(self->trBtnReward->Position());
            finish->SetActive(true);
            finish->SetParent(nullptr, true);
        }
    });
    // The dimming clears after the landing, during the last 0.8 s.
    if (spriteBackGround)
        seq.Append(engine::tween::FadeSprite(tweens, *spriteBackGround, 0, kFlight));
    else
        seq.AppendInterval(kFlight);
    return seq;
}
