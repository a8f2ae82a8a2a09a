/*
 * Turns a picture into its goal on byte pixels stored top row first, while stroke points and dirty
 * rectangles count y from the bottom. A brush is cut into runs of opaque pixels beforehand; a
 * stroke becomes stamps, and a stamp visits just the spans of those runs. Match counts are
 * adjusted as pixels change, so progress can be read without a pass over the picture. During a
 * fade a list keeps float alphas, and strokes have to go through that list. Changes gather in one
 * dirty rectangle, which the upload takes and empties.
 */
#include "game/core/sketch_surface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "engine/core/log.h"

using engine::Image;
using engine::Rgba8;
using engine::Vec2;

namespace {

uint32_t Word(Rgba8 p) {
    // All four channels are compared at once as one integer.
    return std::bit_cast<uint32_t>(p);
}

}  // namespace

// The end values are exclusive. Pixel (5, 7) goes in as 5, 7, 6, 8; adding pixel (2, 9) then gives
// x 2 to 6 and y 7 to 10, which also covers pixels that did not change.
void SketchRect::Add(int x, int y, int xEnd, int yEnd) {
    if (Empty()) {
        *this = {x, y, xEnd, yEnd};
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, xEnd);
    y1 = std::max(y1, yEnd);
}

int UploadChanged(SketchSurface& surface, engine::Texture& texture) {
    // Taking the rectangle empties it, so a second call with no change in between copies nothing
    // and returns 0.
    const SketchRect r = surface.TakeDirty();
    if (r.Empty())
        return 0;
    const int h = surface.Height();
    // In a layer of 100 by 80, a rectangle of 50 by 80 is exactly half and takes the whole copy;
    // 49 by 80 goes pixel by pixel.
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    // A rectangle of most of the layer (fades, fills) is cheaper copied whole in one go.
    if (2 * area >= surface.Width() * h) {
        texture.SetPixels(surface.Pixels());
    } else {
        for (int y = r.y0; y < r.y1; ++y)
            for (int x = r.x0; x < r.x1; ++x)
                texture.SetPixel(x, h - 1 - y, surface.Pixel(x, y));
    }
    // The texture counts rows from the top: at height 100, rows 10 to 30 from the bottom start at
    // texture row 70 and are 20 high.
    texture.ApplyRect(r.x0, h - r.y1, r.x1 - r.x0, r.y1 - r.y0);
    return area;
}

// Colours hidden under alpha 0 are zeroed, since comparing whole pixels would otherwise tell two
// invisible pixels apart.
Image CleanTransparent(const Image& image) {
    Image copy = image;
    for (Rgba8& p : copy.pixels)
        if (p.a == 0)
            p = {};
    return copy;
}

SketchSurface::SketchSurface(const Image& picture, const Image& brush, Settings settings)
    : settings_(settings), width_(picture.width), height_(picture.height) {
    sketch_ = CleanTransparent(picture).pixels;
    goal_ = sketch_;
    // Colour channels stay in both copies; only the alpha of one side goes.
    auto& hidden = settings_.mode == ESketchMode::Fill ? sketch_ : goal_;
    for (Rgba8& p : hidden)
        p.a = 0;
    SetBrush(brush);
    Recount();
}

SketchSurface::SketchSurface(const Image& start, const Image& goal, const Image& brush, Settings settings)
    : settings_(settings), width_(start.width), height_(start.height) {
    sketch_ = CleanTransparent(start).pixels;
    if (goal.width == start.width && goal.height == start.height) {
        goal_ = CleanTransparent(goal).pixels;
    } else {
        engine::LogError("SketchSurface: goal picture " + std::to_string(goal.width) + "x" +
                         std::to_string(goal.height) + " does not match " + std::to_string(start.width) +
                         "x" + std::to_string(start.height));
        // With the goal equal to the start, every index stays valid in both buffers and there is
        // nothing left to change.
        goal_ = sketch_;
    }
    SetBrush(brush);
    Recount();
}

void SketchSurface::SetRestNow() {
    SetRest(false);
}

void SketchSurface::SetShownRestNow() {
    SetRest(true);
}

void SketchSurface::SetRest(bool shownOnly) {
    // A running fade ends here, so later strokes use the ordinary stamps again.
    fading_ = false;
    SketchRect changed;
    for (size_t k = 0; k < sketch_.size(); ++k) {
        if (Word(sketch_[k]) == Word(goal_[k]) || (shownOnly && goal_[k].a == 0))
            continue;
        sketch_[k] = goal_[k];
        // Turns an index into a point with y from the bottom: at width 10 and height 8, index 23
        // is x 3 in row 2 from the top, so y is 5.
        const int x = static_cast<int>(k % width_), y = height_ - 1 - static_cast<int>(k / width_);
        changed.Add(x, y, x + 1, y + 1);
    }
    // An empty rectangle must not be added, because its corners would be taken as real ones.
    if (!changed.Empty())
        dirty_.Add(changed.x0, changed.y0, changed.x1, changed.y1);
    // The loop above does not adjust the counts, so they are rebuilt in one pass.
    Recount();
}

void SketchSurface::SetBrush(const Image& brush) {
    const Image clean = CleanTransparent(brush);
    brushWidth_ = clean.width;
    brushHeight_ = clean.height;
    halfWidth_ = brushWidth_ / 2;
    halfHeight_ = brushHeight_ / 2;
    runs_.clear();
    if (settings_.exactBrush) {
        for (int r = 0; r < brushHeight_; ++r) {
            int start = -1;
            // Goes one column past the brush; that column counts as transparent and closes a run
            // that reaches the right edge. A row of 0 1 1 0 1 gives the runs 1 to 3 and 4 to 5,
            // ends exclusive.
            for (int c = 0; c <= brushWidth_; ++c) {
                const bool opaque = c < brushWidth_ && clean.At(c, brushHeight_ - 1 - r).a != 0;
                if (opaque && start < 0)
                    start = c;
                if (!opaque && start >= 0) {
                    runs_.push_back({r, start, c});
                    start = -1;
                }
            }
        }
        return;
    }
    const int count = brushWidth_ * brushHeight_;
    // Brush pixel n of window cell (r, c) is r * width + c counted from the bottom row, so an
    // even-sized brush wraps its extra column into the next row; the runs keep that mapping.
    for (int r = 0; r <= 2 * halfHeight_; ++r) {
        int start = -1;
        for (int c = 0; c <= 2 * halfWidth_ + 1; ++c) {
            bool opaque = false;
            if (c <= 2 * halfWidth_) {
                const int n = r * brushWidth_ + c;
                // A brush 6 wide and 2 high has 12 pixels in a window of 7 by 3 cells. Cell (0, 6)
                // is n = 6, the first pixel of row 1; cell (1, 6) is n = 12, past the end, and
                // stays transparent.
                if (n < count) {
                    const int bx = n % brushWidth_, byFromBottom = n / brushWidth_;
                    opaque = clean.At(bx, brushHeight_ - 1 - byFromBottom).a != 0;
                }
            }
            if (opaque && start < 0)
                start = c;
            if (!opaque && start >= 0) {
                runs_.push_back({r, start, c});
                start = -1;
            }
        }
    }
}

// Needs sketch_ and goal_ at equal length. Unmatched is the remainder, so both counts add up to
// the number of pixels.
void SketchSurface::Recount() {
    matched_ = 0;
    const bool transparent = settings_.measure == ESketchMeasure::Transparent;
    for (size_t k = 0; k < sketch_.size(); ++k)
        matched_ += (transparent ? sketch_[k].a == 0 : Word(sketch_[k]) == Word(goal_[k])) ? 1 : 0;
    unmatched_ = static_cast<int>(sketch_.size()) - matched_;
}

float SketchSurface::Rate() const {
    const int all = matched_ + unmatched_;
    // An empty picture gives 0 instead of a division by zero.
    return all == 0 ? 0.0f : static_cast<float>(matched_) / static_cast<float>(all);
}

bool SketchSurface::DrawStart(Vec2 point) {
    prev_ = point;
    return Draw(point);
}

bool SketchSurface::Draw(Vec2 point) {
    current_ = point;
    // Reset before the early return, so an ignored move does not keep the count of the stroke
    // before it.
    changedStamps_ = 0;
    // The distance is already in pixels; the extra factor is kept so only tiny moves are ignored.
    const Vec2 d = current_ - prev_;
    // With 100 pixels per unit and a gap of 5, moves under 0.05 pixels are ignored. prev_ stays as
    // it is then, so a very slow stroke still adds up.
    if (d.Length() * static_cast<float>(settings_.pixelsPerUnit) < settings_.pixelGap)
        return false;
    // A distance of 12 with a gap of 5 gives n = 2: stamps at 0 and 6, then the end point at 12.
    const int n = static_cast<int>(std::floor(d.Length() / settings_.pixelGap));
    changedStamps_ = 0;
    const Vec2 start = prev_ - zero_;
    for (int i = 0; i < n; ++i)
        changedStamps_ += DrawPoints(start + d / static_cast<float>(n) * static_cast<float>(i)) ? 1 : 0;
    changedStamps_ += DrawPoints(current_ - zero_) ? 1 : 0;
    prev_ = current_;
    return changedStamps_ > 0;
}

namespace {

// The stamp rules on whole-byte pixels; each is idempotent.
template <ESketchStamp S>
bool Takes(Rgba8 p, Rgba8 g) {
    // Looks at alpha alone, so the goal has no say in what is cleared.
    if constexpr (S == ESketchStamp::Clear)
        return p.a != 0;
    if constexpr (S == ESketchStamp::HiddenToGoal)
        return p.a == 0 && Word(p) != Word(g);
    if constexpr (S == ESketchStamp::ShownGoal)
        return g.a != 0 && Word(p) != Word(g);
    return Word(p) != Word(g);
}

template <ESketchStamp S>
Rgba8 Result(Rgba8 g) {
    // Clear zeroes the colour as well, so under the goal measure such a pixel matches a goal whose
    // four bytes are all zero.
    if constexpr (S == ESketchStamp::Clear)
        return Rgba8{};
    return g;
}

// Whole-byte pixels are within the tolerance of their goal only when equal.
template <ESketchMeasure M>
bool MeasuredByte(Rgba8 p, Rgba8 g) {
    // Must apply the same tests as Recount, or the running counts would drift away from a full
    // count.
    if constexpr (M == ESketchMeasure::Transparent)
        return p.a == 0;
    return Word(p) == Word(g);
}

}  // namespace

bool SketchSurface::DrawPoints(Vec2 picturePoint) {
    // Fades keep their own state per pixel; an ordinary stamp would change pixels without updating
    // it.
    if (fading_)
        return LevelFade() ? StampDuringLevelFade(picturePoint) : DrawPointsDuringFade(picturePoint);
    const bool transparent = settings_.measure == ESketchMeasure::Transparent;
    // Rule and measure are chosen once per stamp, so the pixel loop tests neither.
    switch (settings_.stamp) {
        case ESketchStamp::Clear:
            return transparent ? Stamp<ESketchStamp::Clear, ESketchMeasure::Transparent>(picturePoint)
                               : Stamp<ESketchStamp::Clear, ESketchMeasure::Goal>(picturePoint);
        case ESketchStamp::HiddenToGoal:
            return transparent ? Stamp<ESketchStamp::HiddenToGoal, ESketchMeasure::Transparent>(picturePoint)
                               : Stamp<ESketchStamp::HiddenToGoal, ESketchMeasure::Goal>(picturePoint);
        case ESketchStamp::ShownGoal:
            return transparent ? Stamp<ESketchStamp::ShownGoal, ESketchMeasure::Transparent>(picturePoint)
                               : Stamp<ESketchStamp::ShownGoal, ESketchMeasure::Goal>(picturePoint);
        case ESketchStamp::ToGoal:
            break;
    }
    return transparent ? Stamp<ESketchStamp::ToGoal, ESketchMeasure::Transparent>(picturePoint)
                       : Stamp<ESketchStamp::ToGoal, ESketchMeasure::Goal>(picturePoint);
}

template <ESketchStamp S, ESketchMeasure M>
bool SketchSurface::Stamp(Vec2 picturePoint) {
    bool changed = false;
    ForEachSpan(picturePoint, [&](int y, int xs, int xe) {
        // At height 8 and width 10, y 5 is row 2 from the top, so the row starts at index 20.
        const size_t rowBase = static_cast<size_t>(height_ - 1 - y) * width_;
        Rgba8* s = sketch_.data() + rowBase;
        const Rgba8* g = goal_.data() + rowBase;
        // These start values mean that no pixel was taken; last stays -1 and the span leaves
        // counts and dirty area alone.
        int first = xe, last = -1, gained = 0;
        for (int x = xs; x < xe; ++x) {
            if (!Takes<S>(s[x], g[x]))
                continue;
            const bool was = MeasuredByte<M>(s[x], g[x]);
            s[x] = Result<S>(g[x]);
            // Adds 1 for a pixel that becomes matched, -1 for one that stops matching, else 0.
            // Under the transparent measure, filling a transparent pixel gives -1.
            gained += (MeasuredByte<M>(s[x], g[x]) ? 1 : 0) - (was ? 1 : 0);
            first = std::min(first, x);
            last = x;
        }
        if (last < 0)
            return;
        matched_ += gained;
        unmatched_ -= gained;
        dirty_.Add(first, y, last + 1, y + 1);
        changed = true;
    });
    return changed;
}

// Moves one pixel between the counts, which keeps their sum.
void SketchSurface::Count(bool was, bool now) {
    if (was == now)
        return;
    matched_ += now ? 1 : -1;
    unmatched_ += now ? -1 : 1;
}

void SketchSurface::BeginFade() {
    if (LevelFade()) {
        BeginLevelFade();
        return;
    }
    fading_ = true;
    fadeAlpha_ = settings_.mode == ESketchMode::Fill ? 0.0f : 1.0f;
    fadeList_.clear();
    // Maps a pixel to its entry in the fade list; -1 marks a pixel that was on its goal when the
    // fade began.
    fadeIndex_.assign(sketch_.size(), -1);
    fadeRect_ = {};
    for (size_t k = 0; k < sketch_.size(); ++k) {
        if (Word(sketch_[k]) == Word(goal_[k]))
            continue;
        // The list's size before the push is the index of the entry added next.
        fadeIndex_[k] = static_cast<int32_t>(fadeList_.size());
        // Alpha is kept as a float, because a byte would lose steps smaller than 1/255.
        fadeList_.push_back({static_cast<uint32_t>(k), sketch_[k].a / 255.0f, false, false});
        const int x = static_cast<int>(k % width_), y = height_ - 1 - static_cast<int>(k / width_);
        fadeRect_.Add(x, y, x + 1, y + 1);
    }
}

bool SketchSurface::StepFade(float deltaSeconds) {
    // Reports the end when no fade runs, so a loop that waits for it stops.
    if (!fading_)
        return true;
    const bool fill = settings_.mode == ESketchMode::Fill;
    const float a =
        fill ? std::min(fadeAlpha_ + deltaSeconds, 1.0f) : std::max(fadeAlpha_ - deltaSeconds, 0.0f);
    fadeAlpha_ = a;
    const uint8_t quantized = engine::ToRgba8({0, 0, 0, a}).a;
    for (FadeEntry& e : fadeList_) {
        // Skips pixels that reached their goal and those the level has not passed yet; when
        // erasing, alpha 0.3 waits until the level is below 0.3.
        if (e.stopped || !(fill ? e.alpha < a : e.alpha > a))
            continue;
        e.alpha = a;
        Rgba8& p = sketch_[e.k];
        p.a = quantized;
        const Rgba8 g = goal_[e.k];
        const bool sameColour = p.r == g.r && p.g == g.g && p.b == g.b;
        const float goalAlpha = g.a / 255.0f;
        const float da = a - goalAlpha;
        // Matching allows a small alpha error, while stopping below needs the exact goal alpha.
        // For goal alphas 0 and 1 the clamped last level hits it exactly.
        const bool matched = sameColour && da * da < 1e-10f;
        Count(e.matched, matched);
        e.matched = matched;
        e.stopped = sameColour && a == goalAlpha;
    }
    // The same rectangle serves every step, as the list gets no new pixels during the fade.
    if (!fadeRect_.Empty())
        dirty_.Add(fadeRect_.x0, fadeRect_.y0, fadeRect_.x1, fadeRect_.y1);
    const bool done = fill ? a >= 1.0f : a <= 0.0f;
    if (done) {
        fading_ = false;
        // The lookup is as long as the picture, so its memory is given back once strokes no longer
        // need it.
        fadeIndex_.clear();
        fadeIndex_.shrink_to_fit();
    }
    return done;
}

bool SketchSurface::DrawPointsDuringFade(Vec2 picturePoint) {
    // Listed pixels compare by their float alpha, as the measures do; the rest are on their goal.
    bool changed = false;
    ForEachSpan(picturePoint, [&](int y, int xs, int xe) {
        for (int x = xs; x < xe; ++x) {
            const size_t k = Index(x, y);
            const int32_t i = fadeIndex_[k];
            if (i < 0)
                continue;
            FadeEntry& e = fadeList_[static_cast<size_t>(i)];
            if (e.stopped)
                continue;
            // Goes straight to the goal whatever the stamp rule is; stopped then keeps StepFade
            // from writing over the pixel.
            sketch_[k] = goal_[k];
            e.alpha = goal_[k].a / 255.0f;
            Count(e.matched, true);
            e.matched = e.stopped = true;
            dirty_.Add(x, y, x + 1, y + 1);
            changed = true;
        }
    });
    return changed;
}

// Whoever takes the rectangle has to copy that area, since the surface forgets it here.
SketchRect SketchSurface::TakeDirty() {
    const SketchRect out = dirty_;
    dirty_ = {};
    return out;
}
