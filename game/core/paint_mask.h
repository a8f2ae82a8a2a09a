#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "game/core/sketch_surface.h"

/// The paint and erase masks; each named class (paint_masks.h, or its room's header) picks one.
enum class EPaintMaskRow {
    DishWash = 0,
    Table = 1,
    FridgeMiss = 2,
    Toilet = 3,
    Iron = 4,
    Bubble = 5,
    Mirror = 6,
    Board = 7,
    Duck = 8
};

/// How a row's brush, pixels and output are set up, and what its stamps do.
struct PaintMaskRow {
    /// Brush side in pixels; 0 for the toilet's 2 x brushRadius + 1; kOwnBrush keeps the brush
    /// picture's own size.
    int brushSide = 181;
    static constexpr int kOwnBrush = -1;
    /// Stamps, measures and fades of the row's surface.
    SketchSurface::Settings surface;
    /// The output shows the layer through the object's SpriteRenderer instead of its SpriteMask.
    bool rendererOutput = false;
    /// The effect requested once per stamp that changed pixels (empty: none).
    std::string_view sound;
    /// true: through the sound table's row (its own channel and limits); false: an effect that
    /// is refused while one of the key sounds.
    bool soundByRow = false;
    /// The layer starts as orgTexture (same size) and is brushed toward the picture.
    bool startsFromOrg = false;
};

/// The row's fixed settings.
const PaintMaskRow& GetPaintMaskRow(EPaintMaskRow row);

/// A round brush: an opaque white disc `side` pixels across on a transparent square.
engine::Image RoundBrush(int side);

/// A texture layer on a scene object that a dragged tool changes by stamping a brush along its
/// path: the shared implementation of the masks. Scene fields are set before the object
/// starts; set-up copies the pictures, so the scene's own textures never change. Main thread.
class PaintMask : public engine::Component {
public:
    std::shared_ptr<engine::Texture> sketchTexture;
    std::shared_ptr<engine::Texture> brushTexture;
    /// World units; where the layer's centre lies for the pixel origin.
    engine::Vec2 sketchLocalPos{};
    /// Sorting order meant for the dish, fridge and toilet outputs; those are sprite masks,
    /// which have no sorting order in our engine, so set-up does not apply it.
    int sketchOrder = 0;
    int pixelsPerUnit = 100;
    float pixelGap = 3;

    /// Copies the pictures, resizes the brush, gives the output its sprite and sets the origin;
    /// runs when the object starts (later calls do nothing). Without a picture or brush it logs
    /// once and the mask stays empty (strokes change nothing, measures read 0).
    void SketchInit();
    /// The tool is pressed at a world position plus a pixel offset; stamps nothing.
    void DrawStart(engine::Vec3 position, engine::Vec2 touchOffset);
    /// The tool moved: stamps every pixelGap along the move, uploads the changed rectangle
    /// once; true when a pixel changed.
    bool Draw(engine::Vec3 position, engine::Vec2 touchOffset);
    /// One stamp at a point relative to the layer's pixel origin; true when a pixel changed.
    bool DrawPoints(engine::Vec2 point);

    EPaintMaskRow Row() const { return row_; }
    /// The core, after SketchInit (null before or when the mask has no picture).
    SketchSurface* Surface() const { return surface_.get(); }
    /// Where layer pixel (0, 0) lies in stroke pixels.
    engine::Vec2 SketchZeroPos() const { return _sketchZeroPos; }
    /// Sounds requested by stamps so far.
    int SoundRequests() const { return soundRequests_; }

protected:
    explicit PaintMask(EPaintMaskRow row) : row_(row) {}
    void OnStart() override { SketchInit(); }

    /// Writes the changed rectangle to the layer texture and applies it.
    void Upload();
    /// Lowers every alpha above a level that starts at 1 and falls by the row's speed a frame,
    /// after giving `fadeRenderer` a sprite of the layer; `done` after the frame at level 0.
    engine::Routine FadeAbove(engine::Ref<engine::SpriteRenderer> fadeRenderer, std::function<void()> done);
    /// Moves the level from `from` to `to` by the row's speed a frame, applying it after each
    /// step: the foam's fill (0 to 1) and the mirror's fade (1 to 0).
    engine::Routine SweepLevel(float from, float to);
    /// Gives `budget` pixels a frame their goal, top row first; `done` after the last.
    engine::Routine Walk(int budget, std::function<void()> done);

    /// Matched pixels when the layer was set up.
    int StartMatched() const { return startMatched_; }

    // Row fields the named classes publish.
    std::shared_ptr<engine::Texture> orgTexture;
    int brushRadius = 20;
    engine::Ref<engine::SpriteMask> sketchRenderer;

private:
    engine::Vec2 StrokePoint(engine::Vec3 position, engine::Vec2 touchOffset) const;
    void RequestSounds(int stamps);

    EPaintMaskRow row_;
    std::unique_ptr<SketchSurface> surface_;
    engine::Vec2 _sketchZeroPos{};
    bool initialised_ = false;
    int soundRequests_ = 0;
    int startMatched_ = 0;
};
