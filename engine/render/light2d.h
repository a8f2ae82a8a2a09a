#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

/// Light for Lit materials: they multiply their colour by intensity x colour of the first
/// enabled Light2D in the loaded scenes (none: full brightness).
class Light2D : public Component {
public:
    float Intensity() const { return intensity_; }
    /// Negative values count as 0.
    void SetIntensity(float intensity) { intensity_ = intensity < 0 ? 0 : intensity; }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    std::unique_ptr<Component> CloneFor(Object&) const override { return std::make_unique<Light2D>(*this); }

private:
    float intensity_ = 1.0f;
    Color color_ = Color::White();
};

}  // namespace engine
