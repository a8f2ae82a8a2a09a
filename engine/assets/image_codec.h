#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/image.h"

namespace engine {

/// Longest side DecodeImage accepts, as for generated and vector pictures.
inline constexpr int kMaxImageSide = 8192;

/// Decodes PNG or JPEG bytes into RGBA8 (grey, grey+alpha and RGB are widened). nullopt on bad
/// data and, before any decoding, for a picture whose header declares a side over kMaxImageSide.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes);
/// PNG bytes of the picture; empty for an empty picture or on failure.
std::vector<uint8_t> EncodePng(const Image& image);
/// Writes a PNG through a temporary file in the same folder and a rename, so a crash leaves
/// either the old file or the new one, never a torn one. Creates missing folders. False on failure.
bool EncodePng(const Image& image, const std::string& file);

}  // namespace engine
