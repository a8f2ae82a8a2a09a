/*
 * Opens font files through SDL_ttf on first use and turns characters into advances and cropped
 * coverage bitmaps, both kept per character. Lookups go through Entry, which picks the first face
 * in order, main before fallbacks, that has the character; Bitmap starts from that entry and
 * renders it once. The faces, the glyph cache and the shared runtime live in Impl. The runtime
 * must outlast the open fonts, since closing them needs SDL_ttf to be still running.
 */
#include "engine/text/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/text/src/font_runtime.h"

namespace engine {

namespace {

// Characters that take no room and draw nothing: controls, zero-width spaces and joiners,
// direction marks, the byte-order mark.
bool IsBlankControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

struct Face {
    FontSource source;
    TTF_Font* font = nullptr;
    // Set before the open is attempted, so a file that fails is not tried again on every call;
    // font then stays null.
    bool tried = false;
};

struct GlyphEntry {
    // Stays -1 for blank controls and for characters that no face provides.
    int face = -1;
    int advance = 0;
    // Kept apart from the bitmap because an empty bitmap is a valid result, as for a space.
    bool rendered = false;
    GlyphBitmap bitmap;
};

// The offsets place the surface's top-left corner relative to the pen and baseline, and cropping
// moves them. With offsets 0 and -15 and ink in columns 2 to 6 and rows 10 to 19, the result is 5
// by 10 at (2, -5).
GlyphBitmap ToBitmap(SDL_Surface* surface, int offsetX, int offsetY) {
    GlyphBitmap out;
    if (surface == nullptr || surface->w <= 0 || surface->h <= 0 || surface->format->BytesPerPixel != 4)
        return out;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const SDL_PixelFormat* format = surface->format;
    auto alphaAt = [&](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        uint32_t pixel = 0;
        // Copying the four bytes avoids an unaligned or aliased read and keeps native byte order,
        // which the format's masks expect.
        std::copy_n(row + static_cast<size_t>(x) * 4, 4, reinterpret_cast<uint8_t*>(&pixel));
        return static_cast<uint8_t>((pixel & format->Amask) >> format->Ashift);
    };
    // Crop to the ink: surfaces span the whole line height.
    int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel had any alpha, so a blank glyph keeps zero size and no
    // coverage.
    if (x1 >= x0) {
        out.width = x1 - x0 + 1;
        out.height = y1 - y0 + 1;
        out.offsetX = offsetX + x0;
        out.offsetY = offsetY + y0;
        out.coverage.resize(static_cast<size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<size_t>(y) * out.width + x] = alphaAt(x0 + x, y0 + y);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return out;
}

}  // namespace

struct Font::Impl {
    std::shared_ptr<text_detail::FontRuntime> runtime;
    std::vector<Face> faces;  // [0] is the main face
    int sizePx = 0;
    bool syntheticBold = false;
    std::unordered_map<char32_t, GlyphEntry> glyphs;

    TTF_Font* Open(size_t index) {
        Face& face = faces[index];
        if (face.tried) return face.font;
        face.tried = true;
        // Nothing is logged here because the runtime reported its own failed start.
        if (!runtime->Ready()) return nullptr;
        face.font = TTF_OpenFontIndex(face.source.path.c_str(), sizePx, face.source.faceIndex);
        if (face.font == nullptr) {
            runtime->ReportOnce("open:" + face.source.path,
                                "text: cannot open font " + face.source.path + ": " + TTF_GetError());
            return nullptr;
        }
        // Fallbacks of an emboldened font are bold files already.
        if (syntheticBold && index == 0) TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
        return face.font;
    }

    // Line metrics come from the main face; when it cannot be read, from the first face that can,
    // so text drawn from the fallbacks still gets lines.
    TTF_Font* MetricsFace() {
        for (size_t i = 0; i < faces.size(); ++i)
            if (TTF_Font* font = Open(i)) return font;
        return nullptr;
    }

    // The returned reference stays valid while more characters are added, since an unordered_map
    // does not move its elements on a rehash; Bitmap hands out references that rely on this.
    GlyphEntry& Entry(char32_t c) {
        auto [it, inserted] = glyphs.try_emplace(c);
        GlyphEntry& entry = it->second;
        if (!inserted || IsBlankControl(c)) return entry;
        // Stopping at the first match leaves later fallback files unopened until some character
        // needs them.
        for (size_t i = 0; i < faces.size(); ++i) {
            TTF_Font* font = Open(i);
            if (font != nullptr && TTF_GlyphIsProvided32(font, c) != 0) {
                entry.face = static_cast<int>(i);
                break;
            }
        }
        // A character no face has is measured with the main face, as Bitmap does when drawing it.
        // If that face cannot open, the advance stays 0.
        TTF_Font* font = entry.face >= 0 ? faces[entry.face].font : Open(0);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (font != nullptr && TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance) == 0)
            entry.advance = advance;
        return entry;
    }
};

Font::Font(FontSource main, std::vector<FontSource> fallbacks, int sizePx, bool syntheticBold,
           std::shared_ptr<text_detail::FontRuntime> runtime)
    : impl_(std::make_unique<Impl>()), sizePx_(sizePx) {
    impl_->runtime = std::move(runtime);
    impl_->sizePx = sizePx;
    impl_->syntheticBold = syntheticBold;
    impl_->faces.push_back({std::move(main)});
    for (auto& source : fallbacks) impl_->faces.push_back({std::move(source)});
}

Font::~Font() {
    // This body runs before impl_ is destroyed, so the fonts close while their runtime is still
    // held.
    for (Face& face : impl_->faces)
        if (face.font != nullptr) TTF_CloseFont(face.font);
}

// Speaks for the main face only; metrics and glyphs can still come from fallbacks when this is
// false.
bool Font::Loaded() const { return impl_->Open(0) != nullptr; }

int Font::Ascent() const {
    TTF_Font* font = impl_->MetricsFace();
    return font != nullptr ? TTF_FontAscent(font) : 0;
}

int Font::Descent() const {
    TTF_Font* font = impl_->MetricsFace();
    // SDL_ttf gives the descent as a negative distance from the baseline, so -4 becomes 4.
    return font != nullptr ? -TTF_FontDescent(font) : 0;
}

int Font::LineHeight() const {
    TTF_Font* font = impl_->MetricsFace();
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

int Font::FaceFor(char32_t c) { return impl_->Entry(c).face; }

int Font::Advance(char32_t c) { return impl_->Entry(c).advance; }

const GlyphBitmap& Font::Bitmap(char32_t c) {
    GlyphEntry& entry = impl_->Entry(c);
    if (entry.rendered) return entry.bitmap;
    // Set ahead of the early returns so that a missing font or a failed render is not repeated.
    entry.rendered = true;
    if (IsBlankControl(c)) return entry.bitmap;
    TTF_Font* font = entry.face >= 0 ? impl_->faces[entry.face].font : impl_->Open(0);
    if (font == nullptr) return entry.bitmap;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(font, c, &minX, &maxX, &minY, &maxY, &advance);
    // The rendered surface starts at the pen or at a negative left bearing, and its top row is the
    // face's ascent above the baseline.
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
    // A minX of -2 gives an offset of -2; a minX of 3 gives 0, and the crop adds the empty columns
    // itself.
    entry.bitmap = ToBitmap(surface, std::min(0, minX), -TTF_FontAscent(font));
    if (surface != nullptr) SDL_FreeSurface(surface);
    return entry.bitmap;
}

}  // namespace engine
