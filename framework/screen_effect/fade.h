#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace Norvu::Module::ScreenEffect {

/// The full-screen fade cover. Its tweens survive the scene loader's TweenManager::KillAll.
class Fade final : public engine::Component {
public:
    using Callback = std::function<void()>;

    /// Red, green and blue of `color`; the cover keeps its alpha.
    void SetColor(engine::Color color);
    void SetAlpha(float alpha);
    /// Tweens the alpha from its current value to `alpha` over `duration` s; `endCallback` at
    /// completion. An earlier Change still running is not cancelled.
    engine::Tween Change(float alpha, float duration, engine::Ease ease, Callback endCallback = {});

    /// The cover's colour with alpha (transparent black without an image).
    engine::Color GetColor() const;
    void SetImage(engine::UiImage* image);

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::UiImage> image_;
};

}  // namespace Norvu::Module::ScreenEffect
