#pragma once

#include "engine/routine/routine.h"
#include "game/core/paint_mask.h"

/// The rubber duck in the duck popup: it shows its dirty picture, the spray paints its clean
/// one (brush 141, never where the clean picture is transparent), and once clear the rest of
/// the clean picture shows at once and the popup closes.
class KidsShelfDuck : public PaintMask {
public:
    /// The dirty picture shown at start; the size of sketchTexture (the clean one).
    using PaintMask::orgTexture;

    KidsShelfDuck() : PaintMask(EPaintMaskRow::Duck) {}
    /// More than 99 pixels on their goal for every one off it.
    bool IsClear() const;
    /// One frame later every pixel of the clean picture shows; then the duck popup closes.
    engine::Routine CChangeRest();
};
