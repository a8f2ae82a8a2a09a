/*
 * Keeps the spotlight's centre, scale and mask as plain members and pushes them together into a
 * material created for this image. The setters for position, size and mask store their value and
 * reapply at once, and the late frame reapplies again. Change animates the scale through SetSize,
 * so each tween step reaches the material. The ease is read when Change builds the tween, so
 * SetEase has to come first.
 */
#include "framework/screen_effect/focus.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/tween/builders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace Norvu::Module::ScreenEffect {

void Focus::OnCreate() {
    image_ = Owner().GetComponent<engine::UiImage>();
    material_ = engine::Material::Create(engine::Shading::Spotlight);
    if (image_) image_->SetMaterial(material_);
    ApplyMaterial();
}

// The centre is stored as screen fractions and the scale is relative to the diagonal, so both must
// be converted again when the canvas size changes.
void Focus::OnLateFrame() { ApplyMaterial(); }

// The material works in world units; the overlay canvas places one world unit per screen pixel.
// At "_Scale" 1 the mask picture spans the screen's diagonal, so 2.5 opens the window past every
// corner from any centre.
void Focus::ApplyMaterial() {
    // Setters may run before OnCreate has made the material; their values stay in the members and
    // OnCreate applies them.
    if (!material_) return;
    engine::Vec2 screen{1280, 720};
    const engine::Canvas* canvas = image_ ? image_->GetCanvas() : nullptr;
    if (canvas != nullptr) screen = canvas->ScreenSize();
    const engine::Vec2 centrePx{maskPosition_.x * screen.x, maskPosition_.y * screen.y};
    const engine::Vec3 world = canvas != nullptr ? canvas->ScreenToWorld(centrePx) : engine::Vec3(centrePx);
    material_->SetSpotCenter(world.XY());
    // On a 1280 x 720 screen the diagonal is about 1469, so scale 2.5 gives a side of about 3671
    // and scale 0 gives 0.
    const float side = scale_ * std::sqrt(screen.x * screen.x + screen.y * screen.y);
    material_->SetSpotScale({side, side});
    material_->SetSpotMask(texture2D_);
}

void Focus::SetPosition(engine::Vec2 position) {
    engine::Vec2 screen{1280, 720};
    if (const engine::Canvas* canvas = image_ ? image_->GetCanvas() : nullptr) screen = canvas->ScreenSize();
    // Pixel (640, 360) on a 1280 x 720 screen is stored as (0.5, 0.5).
    maskPosition_ = {position.x / screen.x, position.y / screen.y, 0, 0};
    ApplyMaterial();
}

void Focus::SetAlpah(float alpha) {
    if (!image_) return;
    engine::Color c = image_->GetColor();
    c.a = alpha;
    image_->SetColor(c);
}

void Focus::SetEase(engine::Ease easeType) {
    isEaseType_ = true;
    easeType_ = easeType;
}

void Focus::SetEase(Curve curve) {
    isEaseType_ = false;
    animationCurve_ = std::move(curve);
}

void Focus::SetTexture2D(std::shared_ptr<engine::Texture> texture) {
    texture2D_ = std::move(texture);
    ApplyMaterial();
}

void Focus::SetSize(float size) {
    scale_ = size;
    ApplyMaterial();
}

engine::Tween Focus::Change(float radius, float duration, Callback endCallback) {
    engine::Ref<Focus> self(this);
    engine::Tween tween = engine::tween::ToFloat(
        GetEngine().Tweens(), [self] { return self ? self->scale_ : 0.0f; },
        [self](float v) {
            if (self) self->SetSize(v);
        },
        radius, duration);
    tween.SetTarget(engine::Ref<engine::Identifiable>(&Owner()));
    // An empty curve falls back to the last named ease, which is Linear if none was set.
    if (isEaseType_ || !animationCurve_)
        tween.SetEase(easeType_);
    else
        tween.SetEase(animationCurve_);
    if (endCallback) tween.OnComplete(std::move(endCallback));
    return tween;
}

}  // namespace Norvu::Module::ScreenEffect
