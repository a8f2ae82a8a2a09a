#pragma once

#include <string_view>

#include "engine/assets/resources.h"
#include "engine/render/sprite.h"

namespace engine {

class Engine;

/// A sprite over the whole picture at resource `path` (centre pivot): from the engine's
/// Resources service, or the path's generated stand-in when the engine has none (headless
/// tests). Textures are shared per path and size while any sprite of them lives.
Sprite PictureSprite(Engine& engine, std::string_view path, PictureSize size = {},
                     float pixelsPerUnit = 100.0f);

}  // namespace engine
