/*
 * Builds the tweens that grow the popup from nothing over a fading backdrop and shrink it away
 * again, returned to the caller so the scene's step sequences can place them among their own
 * waits.
 */
#include "engine/core/engine.h"
#include "engine/render/render_tweens.h"
#include "engine/tween/builders.h"
#include "engine/tween/object_tweens.h"
#include "game/core/game_sounds.h"
#include "game/rooms/bathroom/bathtub_scene.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kPopupSound = "bathroom_2_popup_open";
}

engine::Tween BathtubPopup::Open() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BathtubPopup> self(this);
    engine::Tween seq = tw::Sequence(m);
    // The reset waits for the sequence to reach it: DrainStep builds this tween at its start but
    // plays it after the floor effect and the camera move.
    seq.AppendCallback([self] {
        if (!self)
            return;
        self->Owner().SetActive(true);
        self->Owner().SetLocalScale({0, 0, 1});
        GameSounds::Effect(kPopupSound);
    });
    seq.Append(tw::Scale(m, Owner(), engine::Vec3{1, 1, 1}, 0.5f).SetEase(engine::Ease::OutBack));
    if (spriteBG)
        seq.Join(tw::FadeSprite(m, *spriteBG, kBackgroundAlpha, 0.3f));
    return seq;
}

engine::Tween BathtubPopup::Close() {
    engine::TweenManager& m = GetEngine().Tweens();
    engine::Ref<BathtubPopup> self(this);
    // There is no closing sound of its own.
    GameSounds::Effect(kPopupSound);
    engine::Tween seq = tw::Sequence(m);
    seq.Append(tw::Scale(m, Owner(), engine::Vec3{0, 0, 1}, 0.3f));
    if (spriteBG)
        seq.Join(tw::FadeSprite(m, *spriteBG, 0, 0.5f).SetEase(engine::Ease::InBack));
    // With a backdrop this waits for its 0.5 s fade, not just for the 0.3 s shrink.
    seq.AppendCallback([self] {
        if (self)
            self->Owner().SetActive(false);
    });
    return seq;
}
