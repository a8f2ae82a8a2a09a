#pragma once

#include <cstdint>
#include <string_view>

#include "engine/assets/audio_clip.h"
#include "engine/assets/resources.h"
#include "engine/core/image.h"

namespace engine {

/// Stable 64-bit hash of a resource path; seeds every generated stand-in.
uint64_t PathHash(std::string_view path);

/// Labelled stand-in picture for a path: a rounded rectangle (a circle when the name says ball,
/// dot, particle, bubble or circle) in a colour picked from the path, with a darker outline and the
/// file name written on it; transparent outside the shape. Same path and size, same pixels.
Image PlaceholderPicture(std::string_view path, PictureSize size = {});

/// Stand-in sound for a path: a chime for effects and UI, a syllable-like tone for narration,
/// a seamless loop for music. Same path and kind, same samples.
AudioClipData PlaceholderClip(std::string_view path, ClipKind kind);

/// The placeholder size for a request: 256x256 when nothing is given, square when one side is;
/// sides are limited to 8192.
PictureSize PlaceholderSize(PictureSize requested);

}  // namespace engine
