/*
 * Sets up an offscreen scene for the render tests, then draws frames and looks up their pixels by
 * world position. SetUp installs the render system and a camera; Draw steps the engine and copies
 * the target into frame_, which At reads. A test therefore has to call Draw after each change
 * before it samples again.
 */
#include "tests/engine/render/render_fixture.h"

#include <cstdlib>
#include <string>

namespace lumeko::testing {
std::shared_ptr<engine::Texture> SolidTexture(engine::Rgba8 color, int width, int height) {
    return engine::Texture::Create(engine::Image(width, height, color), engine::FilterMode::Point);
}

void RenderFixture::SetUp() {
    std::string why;
    // A skip in SetUp returns here and keeps the test body from running, so render_ and camera_
    // are not used while still null.
    if (!EnsureDisplay(why)) GTEST_SKIP() << "no display for render tests: " << why;
    engine::RenderSettings settings;
    settings.mode = engine::RenderMode::Offscreen;
    settings.width = kWidth;
    settings.height = kHeight;
    render_ = &engine::RenderSystem::Install(*engine_, settings);
    if (render_->Mode() != engine::RenderMode::Offscreen)
        GTEST_SKIP() << "no OpenGL 3.3 core context under DISPLAY=" << std::getenv("DISPLAY");
    camera_ = &engine_->CreateObject("camera").AddComponent<engine::Camera>();
    camera_->SetBackground(engine::ToColor(kBackground));
}

engine::SpriteRenderer& RenderFixture::AddSprite(const std::string& name, engine::Rgba8 color, engine::Vec2 position,
                                                 int order, engine::Object* parent) {
    engine::Object& object = parent ? parent->CreateChild(name) : engine_->CreateObject(name);
    object.SetPosition(engine::Vec3(position));
    // 10 texels at 10 per unit make the sprite 1 x 1 unit.
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(engine::Sprite::FromTexture(SolidTexture(color), 10));
    sprite.SetSortingOrder(order);
    return sprite;
}

void RenderFixture::Draw() {
    engine_.Step();
    // These assertions return from Draw itself, not from the test that called it.
    ASSERT_TRUE(render_->ReadPixels(frame_));
    ASSERT_EQ(frame_.width, render_->Width());
    ASSERT_EQ(frame_.height, render_->Height());
}

// Uses the camera as it stands now on the pixels of the last Draw, so a camera moved in between
// would give the wrong pixel.
engine::Rgba8 RenderFixture::At(engine::Vec2 world) const {
    const engine::Vec3 s = camera_->WorldToScreen(engine::Vec3(world));
    const int x = static_cast<int>(s.x);
    // Screen y grows upwards but image rows count down from the top. The world origin is at screen
    // (64, 36), which gives row 72 - 1 - 36 = 35.
    const int y = frame_.height - 1 - static_cast<int>(s.y);
    if (!frame_.Contains(x, y)) return {};
    return frame_.At(x, y);
}

}  // namespace lumeko::testing
