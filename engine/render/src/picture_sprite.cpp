#include "engine/render/picture_sprite.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/assets/placeholder.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

using TextureKey = std::tuple<const Resources*, std::string, int, int>;

// Weak entries: a texture goes with its last sprite, and a new Resources service (another
// engine, a cleared cache) never gets another one's textures.
std::map<TextureKey, std::weak_ptr<Texture>>& SharedTextures() {
    static std::map<TextureKey, std::weak_ptr<Texture>> textures;
    return textures;
}

}  // namespace

Sprite PictureSprite(Engine& engine, std::string_view path, PictureSize size, float pixelsPerUnit) {
    auto* resources = engine.FindService<Resources>();
    TextureKey key{resources, std::string(path), size.width, size.height};
    auto& textures = SharedTextures();
    if (auto it = textures.find(key); it != textures.end()) {
        if (auto texture = it->second.lock())
            return Sprite::FromTexture(std::move(texture), pixelsPerUnit);
    }
    Image image;
    if (resources != nullptr) {
        if (auto picture = resources->Picture(path, size))
            image = *picture;
    }
    if (image.Empty())
        image = PlaceholderPicture(path, size);
    auto texture = Texture::Create(std::move(image));
    textures[key] = texture;
    return Sprite::FromTexture(std::move(texture), pixelsPerUnit);
}

}  // namespace engine
