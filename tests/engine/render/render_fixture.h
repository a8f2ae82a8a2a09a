#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/image.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/display.h"
#include "tests/support/pixels.h"
#include "tests/support/test_engine.h"

namespace lumeko::testing {

/// A solid-colour texture, point filtered so pixel checks see exact texels.
std::shared_ptr<engine::Texture> SolidTexture(engine::Rgba8 color, int width = 10, int height = 10);

/// Offscreen drawing of a small scene: a 128 x 72 target and a camera of size 3.6 at the
/// origin, so one world unit is ten pixels and the view spans x -6.4..6.4, y -3.6..3.6.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 72;
    static constexpr engine::Rgba8 kBackground{20, 40, 60, 255};

    void SetUp() override;

    /// A 1x1-unit sprite (10 px texture at 10 px per unit) of that colour at `position`.
    engine::SpriteRenderer& AddSprite(const std::string& name, engine::Rgba8 color, engine::Vec2 position,
                                      int order = 0, engine::Object* parent = nullptr);
    /// Runs one frame (which draws) and reads it back.
    void Draw();
    /// Pixel of the last frame under a world point, seen by the main camera.
    engine::Rgba8 At(engine::Vec2 world) const;
    /// Pixel of the last frame, row 0 at the top.
    engine::Rgba8 Pixel(int x, int y) const { return frame_.At(x, y); }

    TestEngine engine_;
    engine::RenderSystem* render_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Image frame_;
};

}  // namespace lumeko::testing
