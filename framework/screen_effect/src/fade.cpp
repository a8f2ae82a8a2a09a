/*
 * Controls the colour and alpha of one image, either at once or through a tween. Change reads and
 * writes the whole colour through GetColor and the image, so it starts from whatever SetColor and
 * SetAlpha left there.
 */
#include "framework/screen_effect/fade.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/builders.h"
#include "engine/ui/graphic.h"

namespace Norvu::Module::ScreenEffect {

void Fade::OnCreate() {
    // An image given through SetImage before creation is kept.
    if (!image_) image_ = Owner().GetComponent<engine::UiImage>();
}

void Fade::SetImage(engine::UiImage* image) { image_ = image; }

engine::Color Fade::GetColor() const { return image_ ? image_->GetColor() : engine::Color{0, 0, 0, 0}; }

void Fade::SetColor(engine::Color color) {
    if (!image_) return;
    // Only the tint changes: white set on a cover at alpha 0.5 gives (1, 1, 1, 0.5), so a
    // half-faded cover does not jump.
    image_->SetColor({color.r, color.g, color.b, image_->GetColor().a});
}

void Fade::SetAlpha(float alpha) {
    if (!image_) return;
    engine::Color c = image_->GetColor();
    c.a = alpha;
    image_->SetColor(c);
}

engine::Tween Fade::Change(float alpha, float duration, engine::Ease ease, Callback endCallback) {
    engine::Ref<Fade> self(this);
    // The tween can outlive this component, so both lambdas hold a Ref and test it instead of
    // capturing a raw pointer.
    auto get = [self] { return self ? self->GetColor() : engine::Color{}; };
    auto set = [self](engine::Color c) {
        if (self && self->image_) self->image_->SetColor(c);
    };
    engine::Tween tween = engine::tween::ToAlpha(GetEngine().Tweens(), get, set, alpha, duration)
                              .SetEase(ease)
                              .SetTarget(engine::Ref<engine::Identifiable>(&Owner()))
                              .SetKeepOnKillAll(true);
    if (endCallback) tween.OnComplete(std::move(endCallback));
    return tween;
}

}  // namespace Norvu::Module::ScreenEffect
