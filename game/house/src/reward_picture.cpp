/*
 * Loads a picture through the current engine's resources and wraps it in a texture and a sprite,
 * returning early when no engine is running.
 */
#include "game/house/src/reward_picture.h"

#include "engine/core/engine.h"
#include "engine/render/texture.h"

engine::Sprite RewardPicture(const std::string& path, engine::PictureSize size) {
    if (path.empty() || !engine::Engine::HasCurrent()) return {};
    auto* resources = engine::Engine::Current().FindService<engine::Resources>();
    if (resources == nullptr) return {};
    return engine::Sprite::FromTexture(engine::Texture::Create(*resources->Picture(path, size)), 100);
}
