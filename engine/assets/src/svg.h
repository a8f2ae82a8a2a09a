#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/assets/resources.h"
#include "engine/core/image.h"

namespace engine::assets_detail {

/// Rasterises SVG bytes at `size` (0 sides from the drawing's own size and aspect; 256 when the
/// drawing states none). The drawing is fitted into the picture keeping its aspect. nullopt on bad data.
std::optional<Image> RasteriseSvg(std::span<const uint8_t> bytes, PictureSize size);

}  // namespace engine::assets_detail
