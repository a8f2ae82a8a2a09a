#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/core/rendering_object.h"
#include "game/core/small_effects.h"

/// The sticker award of a scene: a box rises while the screen dims, opens, the won sticker pops
/// out and flies into the scene's sticker-book button. It only animates: the sticker itself is
/// recorded by the room character. The caller nests both sequences into its own, in order.
class StickerGettingPanel : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.6f;
    static constexpr float kOpenSeconds = 4.25f;

    /// The full-screen dimming picture behind the box.
    engine::Ref<engine::SpriteRenderer> spriteBackGround;
    /// The box skeleton: "idle_01", "open", "idle_02".
    engine::Ref<RenderingObject> renderingBox;
    /// The won sticker, a child of the box at first.
    engine::Ref<engine::SpriteRenderer> spriteSticker;
    engine::Ref<engine::Object> objParticleStickerGet;
    /// The trail behind the flying sticker.
    engine::Ref<TailEffect> tailEffect;
    engine::Ref<engine::Object> objParticleStickerFinish;
    /// A scene mask moved out of the way when the box shows.
    engine::Ref<engine::Object> trMask;
    /// The sticker-book button: where the sticker flies.
    engine::Ref<engine::Object> trBtnReward;

    /// Moves the mask away now; the sequence brings the box up from below and dims (0.6 s).
    engine::Tween ShowBox();
    /// Takes the flight's target and the sticker's picture now; the sequence opens the box,
    /// pops the sticker out, flies it to the button and clears the dimming (4.25 s).
    engine::Tween OpenBox(int sticker);
};
