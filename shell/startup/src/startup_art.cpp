/*
 * Turns a picture path into a sprite with the given border by way of an image and a texture.
 * Without a Resources service, a placeholder of the same path and size is used, so callers still
 * get a sprite.
 */
#include "shell/startup/src/startup_art.h"

#include <string>

#include "engine/assets/placeholder.h"
#include "engine/render/texture.h"

namespace Norvu::Module::CommonScene {

engine::Sprite PictureSprite(engine::Engine& engine, std::string_view path, engine::PictureSize size,
                             engine::SpriteBorder border) {
    auto* resources = engine.FindService<engine::Resources>();
    engine::Image image = resources != nullptr ? *resources->Picture(path, size)
                                               : engine::PlaceholderPicture(std::string(path), size);
    engine::Sprite sprite = engine::Sprite::FromTexture(engine::Texture::Create(std::move(image)));
    sprite.SetBorder(border);
    return sprite;
}

}  // namespace Norvu::Module::CommonScene
