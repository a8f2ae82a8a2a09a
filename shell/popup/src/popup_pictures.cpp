/*
 * Creates a new texture and sprite on each call, from the engine's Resources service or, without
 * one, from a generated placeholder; callers that need a picture repeatedly should keep the
 * sprite.
 */
#include "shell/popup/src/popup_pictures.h"

#include <utility>

#include "engine/assets/placeholder.h"
#include "engine/render/texture.h"

namespace Norvu::Module::Popup {

engine::Sprite LoadPicture(engine::Engine& engine, std::string_view path, engine::PictureSize size) {
    auto* resources = engine.FindService<engine::Resources>();
    engine::Image image = resources != nullptr ? *resources->Picture(path, size) : engine::PlaceholderPicture(path, size);
    return engine::Sprite::FromTexture(engine::Texture::Create(std::move(image)));
}

}  // namespace Norvu::Module::Popup
