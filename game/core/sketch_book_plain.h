#pragma once

#include <memory>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "game/core/sketch_surface.h"

/// The surface's algorithm as first written: float colours row by row from the bottom, every
/// pixel counted at each check and the whole picture uploaded after every stroke. Kept as the
/// reference the fast SketchSurface is measured and checked against (tests, benchmark).
class SketchBookPlain {
public:
    SketchBookPlain(const engine::Image& picture, const engine::Image& brush,
                    SketchSurface::Settings settings);
    /// Starts as `start` and is brushed toward `goal` (same size).
    SketchBookPlain(const engine::Image& start, const engine::Image& goal, const engine::Image& brush,
                    SketchSurface::Settings settings);

    void SetZero(engine::Vec2 zero) { zero_ = zero; }
    bool DrawStart(engine::Vec2 point);
    bool Draw(engine::Vec2 point);
    bool IsClear() const;
    float GetRate() const;
    /// Pixels the settings' measure counts, and the rest; every pixel read.
    void Count(int& matched, int& unmatched) const;
    void BeginFade();
    bool StepFade(float deltaSeconds);
    /// One frame of a level fade: every pixel the fade kind selects takes the level (never below 0).
    void ApplyFadeLevel(float level);
    void BeginWalk() { walk_ = static_cast<int>(sketch_.size()) - 1; }
    /// Every pixel takes its goal at once.
    void SetRestNow();
    bool StepWalk(int budget);
    /// Every pixel off its goal with a goal alpha above 0 takes its goal.
    void SetShownRestNow();

    engine::Rgba8 Pixel(int x, int y) const {
        return engine::ToRgba8(sketch_[static_cast<size_t>(y) * width_ + x]);
    }
    const engine::Texture& GetTexture() const { return *texture_; }

private:
    bool DrawPoints(engine::Vec2 point);
    void SetBrush(const engine::Image& brush);
    void Upload();

    SketchSurface::Settings settings_;
    int width_ = 0, height_ = 0;
    std::vector<engine::Color> sketch_, goal_, brush_;
    int brushWidth_ = 0, brushHeight_ = 0;
    engine::Vec2 zero_{}, prev_{}, current_{};
    float fadeAlpha_ = 0;
    int walk_ = -1;
    std::shared_ptr<engine::Texture> texture_;
    std::vector<engine::Rgba8> upload_;
};
