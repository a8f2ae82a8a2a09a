/*
 * Lets a brush rub out or fill in a picture at run time. GetPaintMaskRow supplies the settings for
 * a kind of mask, SketchInit builds a SketchSurface from them and puts the picture on a renderer
 * or sprite mask, and the draw methods pass strokes to the surface and upload the changed pixels.
 * SketchInit must have succeeded first; until then surface_ is null and drawing does nothing.
 */
#include "game/core/paint_mask.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/sound/sound_manager.h"
#include "game/core/common_own.h"
#include "game/core/game_sounds.h"

using engine::Vec2;
using engine::Vec3;

namespace {

SketchSurface::Settings Surface(ESketchMode mode, ESketchStamp stamp, ESketchMeasure measure,
                                ESketchFade fade, float speed) {
    SketchSurface::Settings s;
    s.mode = mode;
    s.stamp = stamp;
    s.measure = measure;
    s.fade = fade;
    s.fadeSpeed = speed;
    return s;
}

const SketchSurface::Settings kStain = Surface(ESketchMode::Erase, ESketchStamp::Clear,
                                               ESketchMeasure::Transparent, ESketchFade::LevelAbove, 0.5f);

}  // namespace

// Rows are found by position, so their order must follow EPaintMaskRow, and a new enum value needs
// its row at the same place in the table.
const PaintMaskRow& GetPaintMaskRow(EPaintMaskRow row) {
    static const PaintMaskRow rows[] = {
        {181, kStain, false, {}, false},
        {141, kStain, false, {}, false},
        {101, kStain, false, {}, false},
        {0,
         Surface(ESketchMode::Fill, ESketchStamp::HiddenToGoal, ESketchMeasure::Goal, ESketchFade::Toward, 1),
         false,
         {},
         false},
        {141,
         Surface(ESketchMode::Erase, ESketchStamp::ToGoal, ESketchMeasure::Transparent,
                 ESketchFade::LevelAbove, 0.5f),
         false, "bedroom_3_iron_press", false},
        {181,
         Surface(ESketchMode::Fill, ESketchStamp::ShownGoal, ESketchMeasure::Goal, ESketchFade::FillShown,
                 1.0f / 3),
         true, "bedroom_2_detergent", false},
        {141,
         Surface(ESketchMode::Erase, ESketchStamp::ToGoal, ESketchMeasure::Goal, ESketchFade::LevelAll,
                 1.0f / 3),
         false, "bedroom_2_towel", true},
        {PaintMaskRow::kOwnBrush,
         Surface(ESketchMode::Erase, ESketchStamp::ToGoal, ESketchMeasure::Goal, ESketchFade::Toward, 1),
         true,
         {},
         false},
        {141,
         Surface(ESketchMode::Fill, ESketchStamp::ShownGoal, ESketchMeasure::Goal, ESketchFade::FillShown, 1),
         true,
         {},
         false,
         true},
    };
    return rows[static_cast<int>(row)];
}

// Sets a pixel when its centre lies within side / 2 of the middle. For side 4, r is 2: a corner
// pixel's centre is 2.12 away and stays out, while its neighbour at 1.58 is set.
engine::Image RoundBrush(int side) {
    engine::Image image(side, side);
    const float r = static_cast<float>(side) * 0.5f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (engine::Vec2{x + 0.5f - r, y + 0.5f - r}.Length() < r)
                image.At(x, y) = {255, 255, 255, 255};
    return image;
}

void PaintMask::SketchInit() {
    if (initialised_)
        return;
    // Set before the checks, so an object without pictures logs its error once and is not tried
    // again.
    initialised_ = true;
    if (!sketchTexture || !brushTexture) {
        engine::LogError("PaintMask: " + Owner().Name() + " has no sketch or brush picture");
        return;
    }
    const PaintMaskRow& row = GetPaintMaskRow(row_);
    auto layer = CommonOwn::GetClone(*sketchTexture);
    if (row.brushSide == PaintMaskRow::kOwnBrush) {
        brushTexture = CommonOwn::GetClone(*brushTexture);
    } else {
        // Side 0 in the row means the side comes from brushRadius: radius 20 gives 41, a centre
        // pixel with 20 on either side.
        const int side = row.brushSide > 0 ? row.brushSide : 2 * brushRadius + 1;
        brushTexture = CommonOwn::ResizeTexture(*CommonOwn::GetClone(*brushTexture),
                                                {static_cast<float>(side), static_cast<float>(side)});
    }
    engine::Image start = layer->GetImage();
    const bool twoPictures = row.startsFromOrg && orgTexture;
    // The other start picture is used only when its size equals the sketch's; otherwise the error
    // is logged and the sketch itself is the start.
    if (orgTexture && (row_ == EPaintMaskRow::Iron || twoPictures)) {
        if (orgTexture->Width() == layer->Width() && orgTexture->Height() == layer->Height())
            start = CommonOwn::GetClone(*orgTexture)->GetImage();
        else
            engine::LogError("PaintMask: " + Owner().Name() + " has a start picture of another size");
    }
    SketchSurface::Settings settings = row.surface;
    settings.pixelsPerUnit = pixelsPerUnit;
    settings.pixelGap = pixelGap;
    if (twoPictures)
        surface_ =
            std::make_unique<SketchSurface>(start, layer->GetImage(), brushTexture->GetImage(), settings);
    else
        surface_ = std::make_unique<SketchSurface>(start, brushTexture->GetImage(), settings);
    startMatched_ = surface_->Matched();
    // The whole picture goes up here, so the pending dirty area is taken and dropped; later
    // uploads then carry stroke changes only.
    layer->SetPixels(surface_->Pixels());
    layer->Apply();
    (void)surface_->TakeDirty();
    sketchTexture = layer;

    const engine::Sprite sprite = CommonOwn::ToSprite(sketchTexture, static_cast<float>(pixelsPerUnit));
    // One output is chosen: the object's own renderer, sketchRenderer for the Toilet row, or else
    // the object's sprite mask. A target that is absent is passed over.
    if (row.rendererOutput) {
        if (auto* renderer = Owner().GetComponent<engine::SpriteRenderer>())
            renderer->SetSprite(sprite);
    } else if (row_ == EPaintMaskRow::Toilet) {
        if (sketchRenderer)
            sketchRenderer->SetSprite(sprite);
    } else if (auto* mask = Owner().GetComponent<engine::SpriteMask>()) {
        mask->SetSprite(sprite);
    }

    // The local x is added in world units as it is, and no local y: the scenes' values fit this.
    const float w = static_cast<float>(surface_->Width()), h = static_cast<float>(surface_->Height());
    const float ppu = static_cast<float>(pixelsPerUnit);
    // With sketchLocalPos.x 2, 100 pixels per unit, width 300 and local x 0.5, the zero is 200 -
    // 150 + 0.5 = 50.5.
    _sketchZeroPos = {sketchLocalPos.x * ppu - w * 0.5f + Owner().LocalPosition().x,
                      sketchLocalPos.y * ppu - h * 0.5f};
    surface_->SetZero(_sketchZeroPos);
}

// Turns world units into pixels. touchOffset is added unscaled, so it must be in pixels already: x
// 3 at 100 per unit with offset 10 gives 310.
Vec2 PaintMask::StrokePoint(Vec3 position, Vec2 touchOffset) const {
    const float ppu = static_cast<float>(pixelsPerUnit);
    return {position.x * ppu + touchOffset.x, position.y * ppu + touchOffset.y};
}

void PaintMask::DrawStart(Vec3 position, Vec2 touchOffset) {
    if (!surface_)
        return;
    surface_->DrawStart(StrokePoint(position, touchOffset));
    Upload();
}

bool PaintMask::Draw(Vec3 position, Vec2 touchOffset) {
    if (!surface_)
        return false;
    const bool changed = surface_->Draw(StrokePoint(position, touchOffset));
    // One request for each stamp that changed something, so rubbing over a finished area is
    // silent.
    RequestSounds(surface_->ChangedStamps());
    Upload();
    return changed;
}

// Takes a point already in the surface's pixels, without StrokePoint, and asks for one sound at
// most.
bool PaintMask::DrawPoints(Vec2 point) {
    if (!surface_)
        return false;
    const bool changed = surface_->DrawPoints(point);
    RequestSounds(changed ? 1 : 0);
    Upload();
    return changed;
}

void PaintMask::RequestSounds(int stamps) {
    const PaintMaskRow& row = GetPaintMaskRow(row_);
    if (row.sound.empty())
        return;
    for (int i = 0; i < stamps; ++i) {
        ++soundRequests_;
        if (row.soundByRow)
            GameSounds::RowSound(row.sound);
        else
            Norvu::Module::Sound::SoundManager::Instance().PlayEffectByKey(row.sound, 1, false, 0);
    }
}

void PaintMask::Upload() {
    if (surface_ && sketchTexture)
        UploadChanged(*surface_, *sketchTexture);
}
