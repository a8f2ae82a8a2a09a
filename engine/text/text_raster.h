#pragma once

#include "engine/core/image.h"
#include "engine/text/text_layout.h"

namespace engine {

/// Draws a layout into a transparent RGBA8 picture of the layout's size (row 0 at the top,
/// straight alpha), each glyph in its run's colour; ink outside the rectangle is clipped.
Image RenderText(const TextLayout& layout);

}  // namespace engine
