#pragma once

#include <functional>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/routine/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "game/core/paint_mask.h"

class InOutObject;

/// The stain of a dish at the sink: wiping erases it (brush 181).
class DishWashMask : public PaintMask {
public:
    DishWashMask() : PaintMask(EPaintMaskRow::DishWash) {}
};

/// A fridge stain layer no activity drives (brush 101).
class FridgeStainMiss : public PaintMask {
public:
    FridgeStainMiss() : PaintMask(EPaintMaskRow::FridgeMiss) {}
};

/// The kitchen table's stain: wiping erases it (brush 141); the towel reads its rate.
class TableStain : public PaintMask {
public:
    /// Shows the layer's texture while the layer fades out.
    engine::Ref<engine::SpriteRenderer> rendererOther;
    /// The opaque share of the layer that reads as rate 1; unset: the share at set-up.
    std::optional<float> clearRateDivisor;

    TableStain() : PaintMask(EPaintMaskRow::Table) {}
    /// The opaque share of a picture (pixels with alpha above 0 over all); 0 for an empty one.
    static float OpaqueShare(const engine::Image& picture);
    /// (1 - transparent share) / divisor: 1 at the start, 0 fully erased; 0 without pixels.
    float GetClearRate() const;
    /// Fades the rest out through rendererOther over about 2 s.
    engine::Routine CClear();
    /// Starts CClear on this stain.
    void ClearAll();
};

/// The foam in the toilet bowl: spraying reveals it (brush 2 x brushRadius + 1), then the rest
/// fills in from the top, and the smell fades.
class ToiletStain : public PaintMask {
public:
    static constexpr int kFillPixelsPerFrame = 3000;

    using PaintMask::brushRadius;
    /// The output that shows the layer.
    using PaintMask::sketchRenderer;
    engine::Ref<engine::SkeletonAnimation> animSmell;
    /// Called once when the fill of the rest has walked every pixel (the toilet room sets it).
    std::function<void()> onFilled;

    ToiletStain() : PaintMask(EPaintMaskRow::Toilet) {}
    /// Gives at most 3000 pixels a frame their picture, top row first, right to left; then
    /// onFilled.
    engine::Routine CStartFill();
    /// The smell skeleton's colour: white, alpha 1 - t, over 1 s.
    engine::Routine CFadeSmell();
};

/// The wrinkles of a cloth on the ironing board: ironing erases them (brush 141).
class IronCloth : public PaintMask {
public:
    /// The wrinkle picture the layer starts with; the size of sketchTexture.
    using PaintMask::orgTexture;
    /// Shows the layer's texture while the layer fades out.
    engine::Ref<engine::SpriteRenderer> rendererDirty;
    engine::Ref<InOutObject> _inOut;

    IronCloth() : PaintMask(EPaintMaskRow::Iron) {}
    /// transparent > 13 x the rest: starts CChangeRest(actionClear) on this cloth, true.
    bool CheckClear(std::function<void()> actionClear);
    /// Fades the rest out through rendererDirty over about 2 s, then actionDone.
    engine::Routine CChangeRest(std::function<void()> actionDone);
    /// The appear sound, then the slide in (0.8 s).
    engine::Tween MoveIn();
    /// The disappear sound, then the slide out (0.8 s).
    engine::Tween MoveOut();

protected:
    void OnStart() override;
};

/// The foam sprayed on the dressing-table mirror: spraying reveals it (brush 181).
class MakeupBubble : public PaintMask {
public:
    MakeupBubble() : PaintMask(EPaintMaskRow::Bubble) {}
    /// Pixels on their goal > 98 x the rest.
    bool IsClear() const;
    /// Fills the rest in over 3 s; a half-transparent foam pixel still hidden ends opaque.
    engine::Routine CChangeRest();
    /// Tweens the foam renderer's alpha to `alpha` over 1 s.
    engine::Tween DoFade(float alpha);
    /// The foam's renderer (the SpriteRenderer on the mask's object).
    engine::Ref<engine::SpriteRenderer> FoamRenderer() const;
};

/// The dirt on the dressing-table mirror: the towel erases it (brush 141).
class MakeupMirroMask : public PaintMask {
public:
    /// Pixels equal to their erased form that still read as rate 0; unset: those at set-up.
    std::optional<int> erasedAtStart;

    MakeupMirroMask() : PaintMask(EPaintMaskRow::Mirror) {}
    /// Pixels of a picture already equal to their erased form (fully transparent ones).
    static int ErasedCount(const engine::Image& picture);
    /// e / (e + rest) with e the erased pixels beyond erasedAtStart: 0 at the start, 1 clean;
    /// 0 when nothing is counted.
    float GetRate() const;
    /// GetRate() > 0.98.
    bool IsClear() const;
    /// Fades every pixel with alpha out over 3 s.
    engine::Routine CChangeRest();
};
