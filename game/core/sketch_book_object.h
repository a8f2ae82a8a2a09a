#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "engine/core/object.h"
#include "game/core/sketch_surface.h"


/// The paint/erase surface: brushing copies goal pixels into the surface's own copy of
/// `sketchTexture`; IsClear and GetRate measure how much equals the goal. Room variants derive
/// from it and change the brush (BrushResized), the clear test (IsClear) or the output.
class SketchBookObject : public engine::Component {
public:
    bool isFilling = false;
    std::shared_ptr<engine::Texture> sketchTexture;
    engine::Vec2 sketchLocalPos{};
    int sketchOrder = 0;     // not used by the surface
    bool isScratch = false;  // not used by the surface
    std::shared_ptr<engine::Texture> brushTexture;
    int pixelsPerUnit = 100;
    float pixelGap = 3;
    engine::Ref<engine::Object> _sketchObj;
    bool isMasking = false;
    engine::Ref<engine::SpriteRenderer> sketchRenderer;
    engine::Ref<engine::SpriteMask> sketchMask;

    /// Makes the copies, the "scratchObj" child and the output sprite; runs when the object
    /// starts (later calls do nothing). Without a picture or brush it logs once and stays empty.
    void SketchInit();
    /// Begins a stroke at a world position plus a pixel offset; a press alone paints nothing.
    void DrawStart(engine::Vec3 position, engine::Vec2 touchOffset);
    /// Continues the stroke; true when a pixel changed. Uploads only the changed rectangle.
    bool Draw(engine::Vec3 position, engine::Vec2 touchOffset);
    /// matched > 98 x unmatched, O(1).
    virtual bool IsClear();
    /// matched / all, O(1).
    float GetRate() const;
    /// Fades every pixel still off its goal to the mode's end within about 1 s, then `action`.
    engine::Routine CChangeRest(std::function<void()> action);
    /// Room variants resize their brush here; empty in the base.
    virtual void BrushResized() {}

    /// The pixel point that maps to picture pixel (0, 0).
    engine::Vec2 SketchZeroPos() const { return _sketchZeroPos; }
    /// The core, after SketchInit (null before or when the surface has no picture).
    SketchSurface* Surface() const { return surface_.get(); }

protected:
    void OnStart() override;
    /// Writes the changed rectangle into the texture and uploads just that.
    void Upload();
    /// The mode and spacing the core is made with; variants may change the mode.
    virtual SketchSurface::Settings MakeSettings() const;

private:
    engine::Vec2 StrokePoint(engine::Vec3 position, engine::Vec2 touchOffset) const;

    std::unique_ptr<SketchSurface> surface_;
    engine::Vec2 _sketchZeroPos{};
    bool initialised_ = false;
};

/// A point on a tool (a cloth, a towel) that draws on `sketch` at its own world position.
class BrushObject : public engine::Component {
public:
    engine::Vec2 offset{};
    engine::Ref<SketchBookObject> sketch;

    void DrawStart();
    bool Draw();
};
