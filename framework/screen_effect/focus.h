#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace Norvu::Module::ScreenEffect {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

/// The spotlight: a full-screen image with a window whose centre, size and shape come from its
/// material's "_MaskPosition" (screen fractions), "_Scale" (0 closed, 2.5 fully open) and
/// "_MaskTex" (null: a soft round window).
class Focus final : public engine::Component {
public:
    using Callback = std::function<void()>;
    using Curve = std::function<float(float)>;
    static constexpr float kOpenScale = 2.5f;

    /// Screen pixels; "_MaskPosition" becomes (x / width, y / height, 0, 0).
    void SetPosition(engine::Vec2 position);
    /// The image keeps its colour and takes `alpha`.
    void SetAlpah(float alpha);
    void SetEase(engine::Ease easeType);
    void SetEase(Curve curve);
    void SetTexture2D(std::shared_ptr<engine::Texture> texture);
    void SetSize(float size);
    /// Tweens "_Scale" to `radius` over `duration` s with the chosen ease; `endCallback` at completion.
    engine::Tween Change(float radius, float duration, Callback endCallback = {});

    Vector4 MaskPosition() const { return maskPosition_; }
    float Scale() const { return scale_; }
    const std::shared_ptr<engine::Texture>& MaskTex() const { return texture2D_; }
    bool IsEaseType() const { return isEaseType_; }
    engine::Ease EaseType() const { return easeType_; }
    const std::shared_ptr<engine::Material>& GetMaterial() const { return material_; }
    engine::UiImage* Image() const { return image_.Get(); }

protected:
    void OnCreate() override;
    void OnLateFrame() override;

private:
    void ApplyMaterial();

    std::shared_ptr<engine::Material> material_;
    engine::Ref<engine::UiImage> image_;
    engine::Ease easeType_ = engine::Ease::Linear;
    Curve animationCurve_;
    std::shared_ptr<engine::Texture> texture2D_;
    bool isEaseType_ = true;
    Vector4 maskPosition_{0.5f, 0.5f, 0, 0};
    float scale_ = kOpenScale;
};

}  // namespace Norvu::Module::ScreenEffect
