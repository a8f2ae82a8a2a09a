#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace engine {

namespace detail {
class GpuTextures;
}

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

/// A picture the GPU can draw: an RGBA8 engine::Image (row 0 at the top, straight alpha) kept
/// on the CPU for pixel access, uploaded without mipmaps. A new texture is uploaded whole at
/// its first draw; later CPU edits show only after Apply() or ApplyRect(). Main thread only.
/// Shared between sprites through std::shared_ptr, so an upload shows in every sprite using it.
class Texture {
public:
    /// An empty image becomes a 1x1 transparent texture (logged).
    explicit Texture(Image image, FilterMode filter = FilterMode::Bilinear);
    Texture(int width, int height, Rgba8 fill = {}, FilterMode filter = FilterMode::Bilinear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> Create(Image image, FilterMode filter = FilterMode::Bilinear) {
        return std::make_shared<Texture>(std::move(image), filter);
    }

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    /// The CPU copy (what the next Apply() uploads).
    const Image& GetImage() const { return image_; }

    /// Pixel (x, y), row 0 at the top; outside the texture: transparent black.
    Rgba8 GetPixel(int x, int y) const;
    /// Outside the texture: ignored.
    void SetPixel(int x, int y, Rgba8 value);
    Color GetPixelColor(int x, int y) const { return ToColor(GetPixel(x, y)); }
    void SetPixelColor(int x, int y, Color value) { SetPixel(x, y, ToRgba8(value)); }
    /// Whole buffer, row-major from the top.
    const std::vector<Rgba8>& GetPixels() const { return image_.pixels; }
    /// Needs Width() * Height() pixels; another count is refused (logged) and returns false.
    bool SetPixels(std::span<const Rgba8> pixels);
    /// Replaces the picture (the size may change); uploaded whole at the next draw.
    void SetImage(Image image);

    /// Uploads the whole CPU copy (at the next draw, which is when the GPU can see it).
    void Apply();
    /// Uploads only this rectangle of pixels (clipped to the texture); several calls before a
    /// draw merge into their bounding rectangle.
    void ApplyRect(int x, int y, int width, int height);

    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter);
    WrapMode Wrap() const { return wrap_; }
    void SetWrap(WrapMode wrap);

    /// Counts uploads actually made (whole or partial); for tests and statistics.
    int UploadCount() const { return gpu_.uploads; }

private:
    friend class detail::GpuTextures;

    struct GpuState {
        uint32_t name = 0;         // GL texture name, 0: not created
        uint64_t device = 0;       // the GL device that owns `name`
        bool samplerDirty = true;  // filter or wrap changed since the last bind
        bool full = true;          // a whole upload is pending
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pending partial upload, x1 <= x0: none
        int uploads = 0;
    };

    Image image_;
    FilterMode filter_;
    WrapMode wrap_ = WrapMode::Clamp;
    mutable GpuState gpu_;
};

}  // namespace engine
