#pragma once

#include "engine/core/handle.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/core/paint_mask.h"

/// The chalk doodle on the blackboard: the eraser wipes its pixels to transparent with the
/// brush at the brush picture's own size; the picture shows through the object's SpriteRenderer.
class BoardDoodle : public PaintMask {
public:
    static constexpr float kFadeSeconds = 1;

    BoardDoodle() : PaintMask(EPaintMaskRow::Board) {}
    /// Wiped pixels > 98 x the rest; a doodle without a picture has nothing to wipe and is clear.
    bool IsClear() const;
    /// After one frame every pixel left is wiped and the picture uploaded.
    engine::Routine CChangeRest();
    /// The picture's renderer to alpha 0 over 1 s (1 s of nothing without one).
    engine::Tween FadeOut();
    /// The renderer that shows the picture (its own).
    engine::Ref<engine::SpriteRenderer> SketchRenderer() const;
};
