#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/sketch_book_object.h"

namespace engine {
class Object;
}

/// The dust over the sofa's seat: the paint/erase surface fixed to erasing, drawn by a renderer
/// of its own on the "scratchObj" child at `sketchOrder`. The brush is stamped at its own size,
/// exactly its pixels. Clean once transparent pixels outnumber dust 49 to 1; the dust then fades.
class DustMask : public SketchBookObject {
public:
    static constexpr float kFadeSeconds = 0.5f;
    /// Dust fainter than this (of 255) after the edge's falloff is dropped: hardly visible, it
    /// would still count against the clean test.
    static constexpr uint8_t kFaintestAlpha = 16;

    /// `picture` with its alpha falling off smoothly to 0 over `featherPx` at its border (corners
    /// rounded); what the falloff leaves fainter than kFaintestAlpha becomes transparent.
    static engine::Image SoftEdged(engine::Image picture, int featherPx);

    engine::Ref<engine::SpriteRenderer> _sketchRenderer;

    /// Starts a stroke at a world position plus a pixel offset; draws nothing.
    void SetPrevTouchPosition(engine::Vec3 position, engine::Vec2 offset) { DrawStart(position, offset); }
    /// Draw at the transform's position.
    bool TryDraw(const engine::Object& transform, engine::Vec2 offset);
    /// transparent > 49 x dust; on true the dust renderer fades out over half a second.
    bool IsClear() override;
    /// Transparent (alpha exactly 0) and dust pixels now.
    int TransparentCount() const;
    int DustCount() const;

protected:
    void OnStart() override;
    SketchSurface::Settings MakeSettings() const override;
};
