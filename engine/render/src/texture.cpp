/*
 * Keeps the CPU copy of a picture and records what the GPU copy still lacks. Pixel edits change
 * the CPU copy alone; Apply and ApplyRect mark the upload and the setters mark the sampler, in
 * state shared with GpuTextures. SetImage marks a whole upload by itself.
 */
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/src/gpu_textures.h"

namespace engine {
namespace {

// Guarantees that the pixel count matches width times height, which SetPixels and pixel access
// rely on. The product is widened to size_t before multiplying.
Image NonEmpty(Image image) {
    if (!image.Empty() && image.pixels.size() == static_cast<size_t>(image.width) * image.height) return image;
    LogWarning("Texture: empty or malformed image; using a 1x1 transparent texture");
    return Image(1, 1);
}

}  // namespace

Texture::Texture(Image image, FilterMode filter) : image_(NonEmpty(std::move(image))), filter_(filter) {}

// Negative sizes become 0, which then ends up as the 1x1 fallback.
Texture::Texture(int width, int height, Rgba8 fill, FilterMode filter)
    : Texture(Image(std::max(width, 0), std::max(height, 0), fill), filter) {}

Texture::~Texture() { detail::GpuTextures::Release(*this); }

Rgba8 Texture::GetPixel(int x, int y) const { return image_.Contains(x, y) ? image_.At(x, y) : Rgba8{}; }

void Texture::SetPixel(int x, int y, Rgba8 value) {
    if (image_.Contains(x, y)) image_.At(x, y) = value;
}

// Copies into the existing buffer and schedules no upload; call Apply afterwards.
bool Texture::SetPixels(std::span<const Rgba8> pixels) {
    if (pixels.size() != image_.pixels.size()) {
        LogError("Texture::SetPixels: " + std::to_string(pixels.size()) + " pixels for a " +
                 std::to_string(image_.width) + "x" + std::to_string(image_.height) + " texture; ignored");
        return false;
    }
    std::copy(pixels.begin(), pixels.end(), image_.pixels.begin());
    return true;
}

void Texture::SetImage(Image image) {
    image_ = NonEmpty(std::move(image));
    Apply();
}

void Texture::Apply() {
    gpu_.full = true;
    // Empties the pending rectangle, since the whole upload covers it.
    gpu_.x1 = gpu_.x0;
}

void Texture::ApplyRect(int x, int y, int width, int height) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + width, image_.width);
    const int y1 = std::min(y + height, image_.height);
    // A pending whole upload already includes any rectangle.
    if (x1 <= x0 || y1 <= y0 || gpu_.full) return;
    // With nothing pending the rectangle is taken as it is; merging would drag in stale corners.
    if (gpu_.x1 <= gpu_.x0) {
        gpu_.x0 = x0;
        gpu_.y0 = y0;
        gpu_.x1 = x1;
        gpu_.y1 = y1;
        return;
    }
    // Grows to the bounding box: x 0..4 and 10..12 become 0..12, including the gap.
    gpu_.x0 = std::min(gpu_.x0, x0);
    gpu_.y0 = std::min(gpu_.y0, y0);
    gpu_.x1 = std::max(gpu_.x1, x1);
    gpu_.y1 = std::max(gpu_.y1, y1);
}

void Texture::SetFilter(FilterMode filter) {
    if (filter != filter_) gpu_.samplerDirty = true;
    filter_ = filter;
}

void Texture::SetWrap(WrapMode wrap) {
    if (wrap != wrap_) gpu_.samplerDirty = true;
    wrap_ = wrap;
}

}  // namespace engine
