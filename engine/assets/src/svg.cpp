/*
 * Renders SVG bytes into an Image with librsvg and cairo. RasteriseSvg parses the data, fills open
 * sides from the drawing's own proportions, renders onto a cairo surface and converts the pixels
 * to straight alpha. A parse or render failure gives nullopt.
 */
#include "engine/assets/src/svg.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine::assets_detail {

namespace {

// Limits the cairo surface to 8192 * 8192 * 4 bytes, which is 256 MiB.
constexpr int kMaxSide = 8192;

// The drawing's own size in pixels, if it says so.
std::optional<std::pair<double, double>> NaturalSize(RsvgHandle* handle) {
    double w = 0, h = 0;
    // Fails for sizes given in percent, for example; the viewBox then serves, with its units taken
    // as pixels.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return std::pair{w, h};
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength width, height;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &width, &hasHeight, &height, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return std::pair{viewBox.width, viewBox.height};
    return std::nullopt;
}

}  // namespace

std::optional<Image> RasteriseSvg(std::span<const uint8_t> bytes, PictureSize size) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (!handle) {
        if (error) g_error_free(error);
        return std::nullopt;
    }
    rsvg_handle_set_dpi(handle, 96.0);

    double naturalW = 256, naturalH = 256;
    if (auto natural = NaturalSize(handle)) std::tie(naturalW, naturalH) = *natural;
    int w = size.width, h = size.height;
    if (w <= 0 && h <= 0) {
        w = static_cast<int>(std::lround(naturalW));
        h = static_cast<int>(std::lround(naturalH));
    } else if (w <= 0) {
        // A drawing of 200 by 100 asked for at height 50 gets a width of 50 * 200 / 100 = 100.
        w = static_cast<int>(std::lround(h * naturalW / naturalH));
    } else if (h <= 0) {
        h = static_cast<int>(std::lround(w * naturalH / naturalW));
    }
    w = std::clamp(w, 1, kMaxSide);
    h = std::clamp(h, 1, kMaxSide);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    // Cairo requires a flush before its pixels are read directly.
    cairo_surface_flush(surface);
    // Creation reports failure through the status, not a null pointer, so this must precede the
    // access to the data.
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;

    std::optional<Image> result;
    if (ok) {
        Image image(w, h);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            // Rows are stride bytes apart, which may be more than 4 * w.
            const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < w; ++x) {
                // Cairo keeps premultiplied ARGB in native-endian words.
                uint32_t p = row[x];
                uint32_t a = p >> 24;
                if (a == 0) continue;
                // Divides the alpha back out, rounding to nearest: 64 at alpha 128 gives (16320 +
                // 64) / 128 = 128. Alpha 0 was skipped above, which also avoids dividing by zero.
                auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min(255u, (c * 255 + a / 2) / a)); };
                image.At(x, y) = {un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF), static_cast<uint8_t>(a)};
            }
        }
        result = std::move(image);
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return result;
}

}  // namespace engine::assets_detail
