#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"

/// The whole family that comes up in the whole-house ending.
class ContentsFamily : public engine::Component {
public:
    static constexpr float kShowSeconds = 5.2f;

    /// Backdrop whose alpha the ending fades.
    engine::Ref<engine::SpriteRenderer> bg;
    /// The family picture, moved vertically.
    engine::Ref<engine::Object> family;

    /// Up with a cheer and sparkles, 3 s in view, down again: 5.2 s.
    engine::Tween Show();
};
