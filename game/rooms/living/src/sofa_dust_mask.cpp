/*
 * Covers the sofa with dust that is rubbed away, and tells when enough is gone. OnStart builds the
 * surface and shows its texture through a sprite renderer, while the settings make drawing erase.
 * TryDraw rubs at an object's position, and IsClear weighs the surface's pixel counts.
 */
#include "game/rooms/living/sofa_dust_mask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite.h"

engine::Image DustMask::SoftEdged(engine::Image picture, int featherPx) {
    if (featherPx <= 0)
        return picture;
    const float feather = static_cast<float>(featherPx);
    const float w = static_cast<float>(picture.width), h = static_cast<float>(picture.height);
    // How far a point reaches into the band along one axis (0 inside the band's inner edge).
    auto reach = [feather](float at, float size) {
        // With a feather of 10 and a size of 100, a point at 4 reaches 6 into the band, one at 97
        // reaches 7, and one at 50 gives 0.
        return std::max({feather - at, 0.0f, at - (size - feather)});
    };
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            engine::Rgba8& pixel = picture.At(x, y);
            if (pixel.a == 0)
                continue;
            // Half a pixel is added to measure from the pixel's centre. Joining both axes into one
            // distance rounds the corners.
            const float dx = reach(x + 0.5f, w), dy = reach(y + 0.5f, h);
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy) / feather, 0.0f, 1.0f);
            // The curve eases at both ends: at t 0.25 it keeps 0.15625, so an alpha of 200 becomes
            // 31.25.
            const float a = static_cast<float>(pixel.a) * t * t * (3 - 2 * t);
            pixel.a = a < kFaintestAlpha ? 0 : static_cast<uint8_t>(std::lround(a));
        }
    return picture;
}

void DustMask::OnStart() {
    SketchInit();
    if (!_sketchObj || !sketchTexture)
        return;
    auto& renderer = _sketchObj->AddComponent<engine::SpriteRenderer>(
        engine::Sprite::FromTexture(sketchTexture, static_cast<float>(pixelsPerUnit)));
    renderer.SetSortingOrder(sketchOrder);
    _sketchRenderer = &renderer;
    sketchRenderer = &renderer;
}

SketchSurface::Settings DustMask::MakeSettings() const {
    SketchSurface::Settings settings = SketchBookObject::MakeSettings();
    settings.mode = ESketchMode::Erase;
    settings.exactBrush = true;
    return settings;
}

bool DustMask::TryDraw(const engine::Object& transform, engine::Vec2 offset) {
    return Draw(transform.Position(), offset);
}

// Erasing moves a pixel to its goal, the picture's colour at alpha 0, and pixels transparent in
// the picture start on it: matched pixels are exactly the transparent ones.
int DustMask::TransparentCount() const {
    return Surface() ? Surface()->Matched() : 0;
}
int DustMask::DustCount() const {
    return Surface() ? Surface()->Unmatched() : 0;
}

bool DustMask::IsClear() {
    // Clear means more than 98 percent transparent. Of 1000 pixels, 980 against 20 is not enough,
    // but 981 against 19 is.
    if (!Surface() || TransparentCount() <= 49 * DustCount())
        return false;
    // A true answer also starts the fade, so a caller should stop asking after the first one.
    if (_sketchRenderer)
        engine::tween::FadeSprite(GetEngine().Tweens(), *_sketchRenderer, 0, kFadeSeconds);
    return true;
}
