/*
 * Moves a sketch's pixels towards a goal picture while a fade may be setting their alpha. The
 * bytes in sketch_ cannot hold a fade level exactly, so BeginLevelFade lists the affected pixels
 * with float alphas, and fadeIndex_ maps each pixel to its entry or to -1. ApplyFadeLevel writes
 * levels to that list, StampDuringLevelFade edits pixels in between, and EndFade drops it once
 * bytes and floats agree. StepWalk, started by BeginWalk, copies the goal in slices. Changes are
 * passed on to Count and dirty_.
 */
#include <algorithm>
#include <bit>

#include "game/core/sketch_surface.h"

using engine::Rgba8;
using engine::Vec2;

namespace {

bool SameColour(Rgba8 a, Rgba8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

float Alpha(Rgba8 p) { return engine::ToColor(p).a; }

// Exactly the goal, with the alpha as the fade holds it.
bool OnGoal(Rgba8 p, float alpha, Rgba8 g) { return SameColour(p, g) && alpha == Alpha(g); }

}  // namespace

// While a fade is on, a listed pixel's alpha comes from its entry, as its byte is only a rounded
// copy: 0.5 lies between 127/255 and 128/255.
float SketchSurface::TrueAlpha(size_t k) const {
    if (fading_ && !fadeIndex_.empty()) {
        const int32_t i = fadeIndex_[k];
        if (i >= 0) return fadeList_[static_cast<size_t>(i)].alpha;
    }
    return Alpha(sketch_[k]);
}

bool SketchSurface::Measured(Rgba8 p, float alpha, Rgba8 goal) const {
    if (settings_.measure == ESketchMeasure::Transparent) return alpha == 0;
    // The tolerance is 1e-5, far below one byte step of about 0.0039, so neighbouring byte alphas
    // never match.
    const float da = alpha - Alpha(goal);
    return SameColour(p, goal) && da * da < 1e-10f;
}

void SketchSurface::BeginLevelFade() {
    // Built in locals because TrueAlpha still reads the old list in the loop; a fade begun over an
    // unfinished one thus starts from the exact float alphas.
    std::vector<FadeEntry> list;
    std::vector<int32_t> index(sketch_.size(), -1);
    SketchRect rect;
    for (size_t k = 0; k < sketch_.size(); ++k) {
        const float a = TrueAlpha(k);
        const Rgba8 p = sketch_[k], g = goal_[k];
        const bool listed = settings_.fade == ESketchFade::FillShown ? g.a != 0 && !OnGoal(p, a, g) : a != 0;
        if (!listed) continue;
        index[k] = static_cast<int32_t>(list.size());
        list.push_back({static_cast<uint32_t>(k), a, Measured(p, a, g), false});
        // y counts against the storage rows: with width 4 and height 3, k = 1 gives y = 2 and k =
        // 5 gives x = 1, y = 1.
        const int x = static_cast<int>(k % width_), y = height_ - 1 - static_cast<int>(k / width_);
        rect.Add(x, y, x + 1, y + 1);
    }
    fadeList_ = std::move(list);
    fadeIndex_ = std::move(index);
    fadeRect_ = rect;
    fading_ = true;
}

void SketchSurface::ApplyFadeLevel(float level) {
    if (!fading_ || !LevelFade()) return;
    const float written = std::max(level, 0.0f);
    const uint8_t quantized = engine::ToRgba8({0, 0, 0, written}).a;
    bool any = false;
    for (FadeEntry& e : fadeList_) {
        Rgba8& p = sketch_[e.k];
        const Rgba8 g = goal_[e.k];
        switch (settings_.fade) {
            case ESketchFade::LevelAbove:
                // A level of 0.5 lowers 0.8 to 0.5 and leaves 0.3 alone.
                if (!(e.alpha > level)) continue;
                break;
            case ESketchFade::LevelAll:
                // Pixels at zero stay erased even if the level rises again.
                if (e.alpha == 0) continue;
                break;
            case ESketchFade::FillShown:
                if (OnGoal(p, e.alpha, g)) continue;
                break;
            case ESketchFade::Toward: continue;
        }
        e.alpha = written;
        p.a = quantized;
        const bool now = Measured(p, written, g);
        Count(e.matched, now);
        e.matched = now;
        any = true;
    }
    if (any) dirty_.Add(fadeRect_.x0, fadeRect_.y0, fadeRect_.x1, fadeRect_.y1);
}

void SketchSurface::EndFade() {
    if (!fading_ || !LevelFade()) return;
    for (const FadeEntry& e : fadeList_)
        if (e.alpha != Alpha(sketch_[e.k])) return;  // a level between bytes: keep the float alphas
    fading_ = false;
    fadeList_.clear();
    fadeIndex_.clear();
    fadeIndex_.shrink_to_fit();
}

// Needs a filled fadeIndex_, which is read here without a check. Runs are clipped to the picture,
// xe being exclusive.
bool SketchSurface::StampDuringLevelFade(Vec2 picturePoint) {
    const int x0 = static_cast<int>(picturePoint.x);
    const int y0 = static_cast<int>(picturePoint.y);
    const int left = x0 - halfWidth_, bottom = y0 - halfHeight_;
    bool changed = false;
    for (const Run& run : runs_) {
        const int y = bottom + run.row;
        if (y < 0 || y >= height_) continue;
        const int xs = std::max(left + run.c0, 0);
        const int xe = std::min(left + run.c1, width_);
        for (int x = xs; x < xe; ++x) {
            const size_t k = Index(x, y);
            const int32_t i = fadeIndex_[k];
            Rgba8& p = sketch_[k];
            const Rgba8 g = goal_[k];
            const float a = i >= 0 ? fadeList_[static_cast<size_t>(i)].alpha : Alpha(p);
            bool takes = !OnGoal(p, a, g);
            // Clear replaces the goal test and takes whatever is still visible; the two modes
            // below narrow that test instead.
            if (settings_.stamp == ESketchStamp::Clear) takes = a > 0;
            if (settings_.stamp == ESketchStamp::HiddenToGoal) takes = takes && a == 0;
            if (settings_.stamp == ESketchStamp::ShownGoal) takes = takes && g.a != 0;
            if (!takes) continue;
            const bool was = Measured(p, a, g);
            p = settings_.stamp == ESketchStamp::Clear ? Rgba8{} : g;
            const bool now = Measured(p, Alpha(p), g);
            Count(was, now);
            // A listed pixel's entry must follow the stamp, or the next level would work from the
            // old alpha.
            if (i >= 0) {
                FadeEntry& e = fadeList_[static_cast<size_t>(i)];
                e.alpha = Alpha(p);
                e.matched = now;
            }
            dirty_.Add(x, y, x + 1, y + 1);
            changed = true;
        }
    }
    return changed;
}

void SketchSurface::BeginWalk() { walk_ = static_cast<int>(sketch_.size()) - 1; }

// The budget counts changed pixels, not visited ones, and is checked after a visit, so even a
// budget of 0 advances by one pixel. Returns true when the walk is done, at once for an empty
// sketch, whose walk_ starts at -1.
bool SketchSurface::StepWalk(int budget) {
    int changed = 0;
    while (walk_ >= 0) {
        const int x = walk_ % width_, y = walk_ / width_;
        const size_t k = Index(x, y);
        const Rgba8 g = goal_[k];
        const float a = TrueAlpha(k);
        const float da = a - Alpha(g);
        // Measured cannot decide this: in Transparent mode it tests for zero alpha and ignores the
        // goal.
        if (!(SameColour(sketch_[k], g) && da * da < 1e-10f)) {
            const bool was = Measured(sketch_[k], a, g);
            sketch_[k] = g;
            if (fading_ && !fadeIndex_.empty() && fadeIndex_[k] >= 0) fadeList_[static_cast<size_t>(fadeIndex_[k])].alpha = Alpha(g);
            Count(was, Measured(g, Alpha(g), g));
            dirty_.Add(x, y, x + 1, y + 1);
            ++changed;
        }
        --walk_;
        if (walk_ < 0) return true;
        if (changed >= budget) return false;
    }
    return true;
}
