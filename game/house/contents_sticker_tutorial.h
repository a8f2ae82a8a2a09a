#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

/// The overlay that points the child at the sticker-book button after the first sticker.
class ContentsStickerTutorial : public engine::Component {
public:
    static constexpr float kOpenSeconds = 0.6f;
    static constexpr float kBackdropAlpha = 0.3f;

    engine::Ref<engine::SpriteRenderer> bg;
    /// Where the sticker-book button is.
    engine::Ref<engine::Object> stickerPosition;
    /// The pointing hand, off until the tutorial opens.
    engine::Ref<engine::Object> hand;
    /// The cut-out that keeps the button visible above the backdrop.
    engine::Ref<engine::Object> mask;

    /// The hand and the cut-out at the button, then the backdrop dims: 0.6 s.
    engine::Tween Open();
};
