/*
 * Puts a sketch surface into the scene and draws on it with a brush. World positions are turned
 * into picture pixels, the surface changes its own pixels, and the changed part is copied to a
 * texture shown by a sprite mask or a sprite renderer. Setup has to succeed before strokes have an
 * effect; until then they do nothing and report no change. The remaining pixels can also be faded
 * to their goal over several frames.
 */
#include "game/core/sketch_book_object.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"

using engine::Vec2;
using engine::Vec3;

void SketchBookObject::OnStart() { SketchInit(); }

SketchSurface::Settings SketchBookObject::MakeSettings() const {
    SketchSurface::Settings settings;
    settings.mode = isFilling ? ESketchMode::Fill : ESketchMode::Erase;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.pixelGap = pixelGap;
    return settings;
}

void SketchBookObject::SketchInit() {
    // The flag is set before the pictures are checked, so a failed setup is not tried again and
    // surface_ stays null.
    if (initialised_) return;
    initialised_ = true;
    if (!sketchTexture || !brushTexture) {
        engine::LogError("SketchBookObject: " + Owner().Name() + " has no sketch or brush picture");
        return;
    }
    BrushResized();
    surface_ = std::make_unique<SketchSurface>(sketchTexture->GetImage(), brushTexture->GetImage(), MakeSettings());
    // The surface's own copies; the scene's pictures stay untouched.
    engine::Image shown(surface_->Width(), surface_->Height());
    shown.pixels = surface_->Pixels();
    sketchTexture = engine::Texture::Create(std::move(shown));
    brushTexture = engine::Texture::Create(CleanTransparent(brushTexture->GetImage()));
    (void)surface_->TakeDirty();

    engine::Object& child = Owner().CreateChild("scratchObj");
    child.SetLocalPosition({sketchLocalPos.x, sketchLocalPos.y, 0});
    child.SetLocalScale({1, 1, 1});
    _sketchObj = &child;
    const engine::Sprite sprite = engine::Sprite::FromTexture(sketchTexture, static_cast<float>(pixelsPerUnit));
    if (isMasking) {
        if (sketchMask) sketchMask->SetSprite(sprite);
    } else if (sketchRenderer) {
        sketchRenderer->SetSprite(sprite);
    }

    // The local x is added as it is (world units, unscaled) and the local y not at all.
    const int w = surface_->Width(), h = surface_->Height();
    // This is the picture's lower left corner in pixels. With 100 pixels per unit, a local x of
    // 0.5 and a width of 201, the integer half is 100, giving 50 - 100 = -50 before the owner's x
    // is added.
    _sketchZeroPos = {sketchLocalPos.x * static_cast<float>(pixelsPerUnit) - static_cast<float>(w / 2) +
                          Owner().LocalPosition().x,
                      sketchLocalPos.y * static_cast<float>(pixelsPerUnit) - static_cast<float>(h / 2)};
    surface_->SetZero(_sketchZeroPos);
}

Vec2 SketchBookObject::StrokePoint(Vec3 position, Vec2 touchOffset) const {
    const float ppu = static_cast<float>(pixelsPerUnit);
    // The touch offset is in pixels, not units: x 1.5 at 100 pixels per unit with offset 10 gives
    // 160.
    return {position.x * ppu + touchOffset.x, position.y * ppu + touchOffset.y};
}

void SketchBookObject::DrawStart(Vec3 position, Vec2 touchOffset) {
    if (!surface_) return;
    surface_->DrawStart(StrokePoint(position, touchOffset));
    Upload();
}

bool SketchBookObject::Draw(Vec3 position, Vec2 touchOffset) {
    if (!surface_) return false;
    const bool changed = surface_->Draw(StrokePoint(position, touchOffset));
    Upload();
    return changed;
}

bool SketchBookObject::IsClear() {
    // Of 10000 pixels, 101 may still be unmatched (9899 > 9898), but not 102.
    return surface_ && surface_->Matched() > 98 * surface_->Unmatched();
}

float SketchBookObject::GetRate() const { return surface_ ? surface_->Rate() : 0.0f; }

void SketchBookObject::Upload() {
    if (sketchTexture) UploadChanged(*surface_, *sketchTexture);
}

engine::Routine SketchBookObject::CChangeRest(std::function<void()> action) {
    if (!surface_) {
        // The action still runs when there is nothing to fade, so whatever waits for it goes on.
        if (action) action();
        co_return;
    }
    surface_->BeginFade();
    co_await engine::NextFrame();
    for (;;) {
        const bool done = surface_->StepFade(GetEngine().Time().DeltaTime());
        // Uploaded before the test for the end, so the last fade level also reaches the texture.
        Upload();
        if (done) break;
        co_await engine::NextFrame();
    }
    if (action) action();
}

void BrushObject::DrawStart() {
    if (sketch) sketch->DrawStart(Owner().Position(), offset);
}

bool BrushObject::Draw() { return sketch ? sketch->Draw(Owner().Position(), offset) : false; }
