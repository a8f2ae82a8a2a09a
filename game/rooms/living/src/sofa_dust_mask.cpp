#include "game/rooms/living/sofa_dust_mask.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/render_tweens.h"
#include "engine/render/sprite.h"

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
    if (!Surface() || TransparentCount() <= 49 * DustCount())
        return false;
    if (_sketchRenderer)
        engine::tween::FadeSprite(GetEngine().Tweens(), *_sketchRenderer, 0, kFadeSeconds);
    return true;
}
