#pragma once

#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace Norvu::Module::CommonScene {

/// A sprite of the whole picture at `path` (rasterised at `size`), with a 9-slice border.
engine::Sprite PictureSprite(engine::Engine& engine, std::string_view path, engine::PictureSize size = {},
                             engine::SpriteBorder border = {});

}  // namespace Norvu::Module::CommonScene
