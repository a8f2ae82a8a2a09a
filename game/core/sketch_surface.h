#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

/// Erase hides the picture by brushing (the goal is the picture made transparent); Fill shows
/// it (the surface starts transparent and the goal is the picture).
enum class ESketchMode { Erase = 0, Fill = 1 };

/// What a stamp does to a covered pixel. ToGoal: a pixel off its goal takes it. Clear: a pixel
/// with alpha above 0 becomes (0, 0, 0, 0). HiddenToGoal: a fully transparent pixel off its goal
/// takes it. ShownGoal: where the goal's alpha is above 0, a pixel off its goal takes it.
enum class ESketchStamp { ToGoal = 0, Clear = 1, HiddenToGoal = 2, ShownGoal = 3 };

/// What the matched count counts: pixels within the colour tolerance (squared sum below 1e-10)
/// of their goal, or pixels whose alpha is exactly 0.
enum class ESketchMeasure { Goal = 0, Transparent = 1 };

/// How the rest fades. Toward: pixels off their goal move their alpha toward the mode's end by
/// fadeSpeed x frame time (StepFade). The level kinds take a level from the caller
/// (ApplyFadeLevel): LevelAbove lowers every alpha above the level to it (never below 0),
/// FillShown gives every pixel off its goal with a goal alpha above 0 the level, LevelAll gives
/// every pixel with a non-zero alpha the level.
enum class ESketchFade { Toward = 0, LevelAbove = 1, FillShown = 2, LevelAll = 3 };

/// A rectangle of picture pixels, x1/y1 exclusive, y counted from the picture's bottom row.
struct SketchRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    void Add(int x, int y, int xEnd, int yEnd);
};

/// The paint/erase core shared by every surface variant: an editable RGBA8 copy of a picture and
/// its goal, a brush stamped as opaque runs, matched/unmatched counts kept as pixels change, and
/// the changed rectangle since the last upload. Stroke points are pixel points (already offset by
/// the surface's zero). Main thread only; no engine objects.
class SketchSurface {
public:
    struct Settings {
        ESketchMode mode = ESketchMode::Erase;
        int pixelsPerUnit = 100;
        float pixelGap = 3;
        /// true: a stamp covers exactly the brush's w x h pixels. false: the classic window of
        /// (2 (w/2) + 1) x (2 (h/2) + 1) cells read row by row from the brush, so an even-sized
        /// brush wraps its extra column into the next row (never past its last pixel).
        bool exactBrush = false;
        ESketchStamp stamp = ESketchStamp::ToGoal;
        ESketchMeasure measure = ESketchMeasure::Goal;
        ESketchFade fade = ESketchFade::Toward;
        /// Fade level change per second.
        float fadeSpeed = 1;
    };

    /// Both pictures row 0 at the top; fully transparent pixels are made (0, 0, 0, 0) first.
    SketchSurface(const engine::Image& picture, const engine::Image& brush, Settings settings);
    /// A surface that starts as `start` and is brushed toward `goal` (the variants that reveal or
    /// press a second picture); the mode only picks the fade's direction. A goal of another size
    /// is refused (logged) and the start becomes the goal.
    SketchSurface(const engine::Image& start, const engine::Image& goal, const engine::Image& brush,
                  Settings settings);

    const Settings& GetSettings() const { return settings_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int BrushWidth() const { return brushWidth_; }
    int BrushHeight() const { return brushHeight_; }

    /// Replaces the brush (a room variant's resized brush); its runs are rebuilt.
    void SetBrush(const engine::Image& brush);

    /// The pixel point mapped to picture pixel (0, 0).
    void SetZero(engine::Vec2 zero) { zero_ = zero; }
    engine::Vec2 Zero() const { return zero_; }

    /// Starts a stroke at a pixel point; stamps nothing for the same point and returns false.
    bool DrawStart(engine::Vec2 point);
    /// Stamps along the stroke to `point`; true when a pixel changed. Moves whose length times
    /// pixelsPerUnit is below pixelGap are ignored and keep the older point.
    bool Draw(engine::Vec2 point);
    /// One stamp centred on a picture point (not offset by the zero); true when a pixel changed.
    bool DrawPoints(engine::Vec2 picturePoint);
    /// The stamps of the last Draw that changed a pixel.
    int ChangedStamps() const { return changedStamps_; }

    int Matched() const { return matched_; }
    int Unmatched() const { return unmatched_; }
    /// matched / all, O(1).
    float Rate() const;

    /// The fade of the rest: pixels differing from their goal when it begins move their alpha
    /// toward the mode's end (0 erase, 1 fill) by the frame time. Their alpha is kept in float
    /// during the fade, so a pixel stops only where the float alpha meets its goal exactly
    /// (fill therefore ends partly transparent goals opaque).
    void BeginFade();
    /// Advances the fade; true once the alpha has reached its end (the caller's last frame).
    bool StepFade(float deltaSeconds);
    /// One frame of a level fade begun with BeginFade (level kinds only); pixels keep float
    /// alphas meanwhile, so the measures see the level exactly. Levels below 0 write 0.
    void ApplyFadeLevel(float level);
    /// Ends a level fade whose last level left every pixel on a whole byte (0 or 1).
    void EndFade();

    /// Starts the walk that gives pixels their goal from the last picture index (top right) down.
    void BeginWalk();
    /// Walks on, passing pixels already within tolerance of their goal, until `budget` pixels
    /// changed (false, the place kept) or index 0 was handled (true).
    bool StepWalk(int budget);
    bool FadeRunning() const { return fading_; }
    /// Every pixel takes its goal at once (the variants that finish in one step).
    void SetRestNow();
    /// Every pixel off its goal whose goal alpha is above 0 takes its goal at once; the others
    /// stay as they are (a surface that never paints where its goal is transparent).
    void SetShownRestNow();

    /// The rectangle changed since the last call, then forgets it.
    SketchRect TakeDirty();
    /// Pixel at (x, y), y from the bottom row.
    engine::Rgba8 Pixel(int x, int y) const { return sketch_[Index(x, y)]; }
    engine::Rgba8 Goal(int x, int y) const { return goal_[Index(x, y)]; }
    /// The editable pixels, row 0 at the top (what a texture uploads).
    const std::vector<engine::Rgba8>& Pixels() const { return sketch_; }

private:
    struct Run {
        int row;     // window row from the bottom
        int c0, c1;  // window columns, c1 exclusive
    };

    struct FadeEntry {
        uint32_t k;
        float alpha;   // the float alpha the fade wrote; the 8-bit pixel is its rounding
        bool matched;  // within the measures' tolerance of the goal
        bool stopped;  // exactly the goal: the fade leaves it
    };

    /// Calls span(y, xs, xe) for each brush run of a stamp at the point, clipped to the picture.
    template <class Span>
    void ForEachSpan(engine::Vec2 picturePoint, Span&& span) const {
        const int left = static_cast<int>(picturePoint.x) - halfWidth_;
        const int bottom = static_cast<int>(picturePoint.y) - halfHeight_;
        for (const Run& run : runs_) {
            const int y = bottom + run.row;
            if (y < 0 || y >= height_)
                continue;
            const int xs = std::max(left + run.c0, 0);
            const int xe = std::min(left + run.c1, width_);
            if (xs < xe)
                span(y, xs, xe);
        }
    }
    size_t Index(int x, int y) const { return static_cast<size_t>(height_ - 1 - y) * width_ + x; }
    void Recount();
    void SetRest(bool shownOnly);
    bool DrawPointsDuringFade(engine::Vec2 picturePoint);
    template <ESketchStamp S, ESketchMeasure M>
    bool Stamp(engine::Vec2 picturePoint);
    bool StampDuringLevelFade(engine::Vec2 picturePoint);
    void BeginLevelFade();
    template <ESketchFade F, ESketchMeasure M>
    bool ApplyLevel(float level);
    bool LevelFade() const { return settings_.fade != ESketchFade::Toward; }
    float TrueAlpha(size_t k) const;
    bool Measured(engine::Rgba8 p, float alpha, engine::Rgba8 goal) const;
    void Count(bool was, bool now);

    Settings settings_;
    int width_ = 0, height_ = 0;
    std::vector<engine::Rgba8> sketch_;
    std::vector<engine::Rgba8> goal_;
    int brushWidth_ = 0, brushHeight_ = 0;
    int halfWidth_ = 0, halfHeight_ = 0;
    std::vector<Run> runs_;
    engine::Vec2 zero_{};
    engine::Vec2 prev_{};
    engine::Vec2 current_{};
    int matched_ = 0, unmatched_ = 0;
    SketchRect dirty_;
    bool fading_ = false;
    float fadeAlpha_ = 0;
    std::vector<FadeEntry> fadeList_;
    std::vector<int32_t> fadeIndex_;  // pixel -> entry while fading, -1 for pixels not listed
    SketchRect fadeRect_;
    int changedStamps_ = 0;
    int walk_ = -1;  // the picture index (from the bottom row) the walk stands at
};

/// Writes the surface's changed rectangle into `texture` (the surface's size) and applies just
/// that; nothing when nothing changed. Returns the pixels uploaded.
int UploadChanged(SketchSurface& surface, engine::Texture& texture);

/// A copy in which every fully transparent pixel is (0, 0, 0, 0).
engine::Image CleanTransparent(const engine::Image& image);
