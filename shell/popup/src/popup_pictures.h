#pragma once

#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace Norvu::Module::Popup {

// Pixel sizes the module's pictures are drawn at (SVGs are rasterised at the size asked for).
inline constexpr engine::PictureSize kIconSize{120, 120};
inline constexpr engine::PictureSize kStarSize{96, 96};
inline constexpr engine::PictureSize kCircleSize{140, 140};
inline constexpr engine::PictureSize kSettingIconSize{96, 96};
inline constexpr engine::PictureSize kQuitSize{220, 180};

/// The picture at a resource path as a sprite of the whole picture; a generated stand-in when it
/// is missing or when the engine has no resources.
engine::Sprite LoadPicture(engine::Engine& engine, std::string_view path, engine::PictureSize size);

}  // namespace Norvu::Module::Popup
