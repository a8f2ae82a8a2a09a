/*
 * Turns a picture into its goal by brush strokes, keeping both as float colours with the bottom
 * row first. A stroke is split into evenly spaced stamps, and each stamp changes the pixels that
 * the brush covers and the stamp rule accepts. Progress is counted afresh over the whole picture
 * when asked for. The rest can also be finished at once, by a timed fade, by given alpha levels or
 * by a walk in portions; these all end in an upload of the full texture.
 */
#include "game/core/sketch_book_plain.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::Image;
using engine::Vec2;

namespace {

// Row 0 of the result is the image's last row, so y grows upward as in the stroke points. In a
// picture three rows high, row 0 is read from image row 2.
std::vector<Color> BottomUp(const Image& image) {
    std::vector<Color> out(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            out[static_cast<size_t>(y) * image.width + x] =
                engine::ToColor(image.At(x, image.height - 1 - y));
    return out;
}

bool Same(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Allows a distance of 0.00001 for float rounding. A single byte step in one channel is about
// 0.004, so neighbouring byte colours still count as different.
bool Near(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

SketchBookPlain::SketchBookPlain(const Image& picture, const Image& brush, SketchSurface::Settings settings)
    : settings_(settings), width_(picture.width), height_(picture.height) {
    sketch_ = BottomUp(CleanTransparent(picture));
    goal_ = sketch_;
    // Just the alpha of one side is cleared. A pixel that was transparent from the start is then
    // equal on both sides and needs no stroke.
    if (settings_.mode == ESketchMode::Fill)
        for (Color& c : sketch_)
            c.a = 0;
    else
        for (Color& c : goal_)
            c.a = 0;
    SetBrush(brush);
}

// Both pictures must have the same size, because one index addresses sketch_ and goal_ alike.
SketchBookPlain::SketchBookPlain(const Image& start, const Image& goal, const Image& brush,
                                 SketchSurface::Settings settings)
    : settings_(settings), width_(start.width), height_(start.height) {
    sketch_ = BottomUp(CleanTransparent(start));
    goal_ = BottomUp(CleanTransparent(goal));
    SetBrush(brush);
}

// Also creates the texture and sizes the upload buffer from sketch_, so sketch_ must be filled
// before this call.
void SketchBookPlain::SetBrush(const Image& brush) {
    brush_ = BottomUp(CleanTransparent(brush));
    brushWidth_ = brush.width;
    brushHeight_ = brush.height;
    texture_ = engine::Texture::Create(Image(width_, height_));
    upload_.resize(sketch_.size());
    Upload();
}

void SketchBookPlain::SetShownRestNow() {
    // Pixels whose goal is transparent keep what they show now.
    for (size_t k = 0; k < sketch_.size(); ++k)
        if (goal_[k].a > 0 && !Same(sketch_[k], goal_[k]))
            sketch_[k] = goal_[k];
    Upload();
}

bool SketchBookPlain::DrawStart(Vec2 point) {
    prev_ = point;
    return Draw(point);
}

bool SketchBookPlain::Draw(Vec2 point) {
    current_ = point;
    const Vec2 d = current_ - prev_;
    // A skipped move leaves prev_ alone, so small moves add up until they count. DrawStart gives
    // distance zero, so with a positive gap it just sets where the stroke begins.
    if (d.Length() * static_cast<float>(settings_.pixelsPerUnit) < settings_.pixelGap)
        return false;
    // A distance of 23 with a gap of 5 gives n = 4: stamps at 0, 5.75, 11.5 and 17.25, then one at
    // the end point. A distance of 3 gives n = 0; the loop with its division is skipped and the
    // end point alone is stamped.
    const int n = static_cast<int>(std::floor(d.Length() / settings_.pixelGap));
    bool changed = false;
    const Vec2 start = prev_ - zero_;
    for (int i = 0; i < n; ++i)
        changed |= DrawPoints(start + d / static_cast<float>(n) * static_cast<float>(i));
    changed |= DrawPoints(current_ - zero_);
    Upload();
    prev_ = current_;
    return changed;
}

bool SketchBookPlain::DrawPoints(Vec2 point) {
    const int x0 = static_cast<int>(point.x), y0 = static_cast<int>(point.y);
    const int hw = brushWidth_ / 2, hh = brushHeight_ / 2;
    const size_t count = brush_.size();
    bool changed = false;
    for (int y = y0 - hh; y <= y0 + hh; ++y)
        for (int x = x0 - hw; x <= x0 + hw; ++x) {
            // A brush 4 wide covers 5 cells per row, from x0 - 2 to x0 + 2; the fifth cell of row
            // 0 has n = 4, which is the first pixel of brush row 1.
            const size_t n = static_cast<size_t>(y - (y0 - hh)) * brushWidth_ + (x - (x0 - hw));
            if (n >= count || brush_[n].a == 0)
                continue;
            if (x < 0 || y < 0 || x >= width_ || y >= height_)
                continue;
            const size_t k = static_cast<size_t>(x) + static_cast<size_t>(y) * width_;
            Color& c = sketch_[k];
            const Color& g = goal_[k];
            // The base rule takes pixels that differ from the goal. Two cases narrow it, while
            // Clear replaces it and does not look at the goal.
            bool takes = !Same(c, g);
            switch (settings_.stamp) {
                case ESketchStamp::Clear:
                    takes = c.a > 0;
                    break;
                case ESketchStamp::HiddenToGoal:
                    takes = takes && c.a == 0;
                    break;
                case ESketchStamp::ShownGoal:
                    takes = takes && g.a > 0;
                    break;
                case ESketchStamp::ToGoal:
                    break;
            }
            if (takes) {
                c = settings_.stamp == ESketchStamp::Clear ? Color{0, 0, 0, 0} : g;
                changed = true;
            }
        }
    return changed;
}

void SketchBookPlain::Count(int& matched, int& unmatched) const {
    matched = unmatched = 0;
    const bool transparent = settings_.measure == ESketchMeasure::Transparent;
    // The transparent measure ignores the goal: a pixel with alpha 0 counts as matched even where
    // the goal is visible.
    for (size_t k = 0; k < sketch_.size(); ++k)
        ((transparent ? sketch_[k].a == 0 : Near(sketch_[k], goal_[k])) ? matched : unmatched)++;
}

bool SketchBookPlain::IsClear() const {
    int matched = 0, unmatched = 0;
    Count(matched, unmatched);
    // With 10 unmatched pixels, 981 matched ones are enough and 980 are not.
    return matched > 98 * unmatched;
}

float SketchBookPlain::GetRate() const {
    int matched = 0, unmatched = 0;
    Count(matched, unmatched);
    return static_cast<float>(matched) / static_cast<float>(matched + unmatched);
}

void SketchBookPlain::BeginFade() {
    fadeAlpha_ = settings_.mode == ESketchMode::Fill ? 0.0f : 1.0f;
}

bool SketchBookPlain::StepFade(float deltaSeconds) {
    const bool fill = settings_.mode == ESketchMode::Fill;
    // The level moves by the elapsed seconds, so a full fade takes one second.
    fadeAlpha_ = fill ? std::min(fadeAlpha_ + deltaSeconds, 1.0f) : std::max(fadeAlpha_ - deltaSeconds, 0.0f);
    for (size_t k = 0; k < sketch_.size(); ++k) {
        if (Same(sketch_[k], goal_[k]))
            continue;
        // A pixel waits until the level passes its own alpha: when erasing, alpha 0.3 is untouched
        // at level 0.6 and follows once the level is below 0.3.
        if (fill ? sketch_[k].a < fadeAlpha_ : sketch_[k].a > fadeAlpha_)
            sketch_[k].a = fadeAlpha_;
    }
    Upload();
    return fill ? fadeAlpha_ >= 1.0f : fadeAlpha_ <= 0.0f;
}

void SketchBookPlain::ApplyFadeLevel(float level) {
    // The tests below use the raw level, but what is written does not go below zero.
    const float written = std::max(level, 0.0f);
    for (size_t k = 0; k < sketch_.size(); ++k) {
        Color& c = sketch_[k];
        switch (settings_.fade) {
            // At level 0.4 this lowers alpha 0.9 to 0.4 and leaves 0.3 alone, while LevelAll also
            // raises 0.3 to 0.4. LevelAll skips alpha 0, so a pixel that has reached zero is not
            // brought back.
            case ESketchFade::LevelAbove:
                if (c.a > level)
                    c.a = written;
                break;
            case ESketchFade::LevelAll:
                if (c.a != 0)
                    c.a = written;
                break;
            case ESketchFade::FillShown:
                if (!Same(c, goal_[k]) && goal_[k].a != 0)
                    c.a = written;
                break;
            case ESketchFade::Toward:
                break;
        }
    }
    Upload();
}

// Walks from the highest index down, so from the top row to the bottom one, and keeps its place in
// walk_ between calls. The budget counts changed pixels, not visited ones; false means that pixels
// are left to visit.
bool SketchBookPlain::StepWalk(int budget) {
    int changed = 0;
    for (; walk_ >= 0;) {
        const size_t k = static_cast<size_t>(walk_);
        if (!Near(sketch_[k], goal_[k])) {
            sketch_[k] = goal_[k];
            ++changed;
        }
        --walk_;
        // Tested before the budget, so a walk that ends exactly on its budget reports that it is
        // done.
        if (walk_ < 0)
            break;
        if (changed >= budget) {
            Upload();
            return false;
        }
    }
    Upload();
    return true;
}

void SketchBookPlain::SetRestNow() {
    sketch_ = goal_;
    Upload();
}

void SketchBookPlain::Upload() {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            upload_[static_cast<size_t>(height_ - 1 - y) * width_ + x] =
                engine::ToRgba8(sketch_[static_cast<size_t>(y) * width_ + x]);
    texture_->SetPixels(upload_);
    texture_->Apply();
}
