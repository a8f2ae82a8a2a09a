/*
 * Returns a sequence that first puts the hand and the mask at the sticker button and then fades
 * the backdrop in around it.
 */
#include "game/house/contents_sticker_tutorial.h"

#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"

engine::Tween ContentsStickerTutorial::Open() {
    engine::TweenManager& tweens = GetEngine().Tweens();
    engine::Ref<ContentsStickerTutorial> self(this);
    engine::Tween seq = engine::tween::Sequence(tweens);
    seq.AppendCallback([self] {
        if (!self || !self->stickerPosition)
            return;
        // Read when the step runs, not when the sequence is built, so it is the button's position
        // at that moment.
        const engine::Vec3 button = self->stickerPosition->Position();
        if (self->hand) {
            self->hand->SetActive(true);
            self->hand->SetPosition(button + engine::Vec3{-0.7f, -0.3f, 0});
        }
        if (self->mask)
            self->mask->SetPosition(button);
    });
    // Without a backdrop an equal wait takes its place, so the steps a caller appends keep their
    // timing.
    if (bg)
        seq.Append(engine::tween::FadeSprite(tweens, *bg, kBackdropAlpha, kOpenSeconds));
    else
        seq.AppendInterval(kOpenSeconds);
    return seq;
}
