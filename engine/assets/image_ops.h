#pragma once

#include "engine/core/image.h"

namespace engine {

/// Copy in which every pixel with alpha 0 becomes (0,0,0,0); others are kept as they are.
Image ClearTransparent(const Image& image);
/// Grey copy: g = 0.299 r + 0.587 g + 0.114 b (rounded), alpha kept; alpha-0 pixels become (0,0,0,0).
Image Greyscale(const Image& image);
/// Box-filter (area-weighted, alpha-weighted) resize to width x height; empty when either is < 1.
Image ResizeBox(const Image& image, int width, int height);

}  // namespace engine
