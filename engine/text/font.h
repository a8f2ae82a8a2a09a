#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A font file and the face inside it (collections such as .ttc hold several).
struct FontSource {
    std::string path;
    long faceIndex = 0;
    bool operator==(const FontSource&) const = default;
};

/// Coverage of one glyph; placed relative to the pen position on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;  ///< left column relative to the pen x
    int offsetY = 0;  ///< top row relative to the baseline (negative: above it)
    std::vector<uint8_t> coverage;  ///< width * height, row 0 at the top
};

namespace text_detail {
class FontRuntime;
}

/// One font at one pixel size with its fallback chain: each code point is taken from the first
/// face that has it (the main face first). Faces open lazily; made and cached by FontLibrary.
/// syntheticBold emboldens the main face only. Main thread only.
class Font {
public:
    Font(FontSource main, std::vector<FontSource> fallbacks, int sizePx, bool syntheticBold,
         std::shared_ptr<text_detail::FontRuntime> runtime);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int SizePx() const { return sizePx_; }
    /// False when the main face could not be opened (logged once); glyphs then come from the
    /// fallbacks only.
    bool Loaded() const;
    /// Line metrics of the main face (or the first readable fallback), px: ascent above the
    /// baseline, descent below it, line height. 0 when no face can be read.
    int Ascent() const;
    int Descent() const;
    int LineHeight() const;

    /// Which face supplies `c`: 0 the main face, 1.. the fallbacks, -1 none (drawn as the main
    /// face's missing-glyph box). Control and zero-width characters give -1.
    int FaceFor(char32_t c);
    /// Horizontal advance of `c` in px (0 for control and zero-width characters).
    int Advance(char32_t c);
    /// Coverage of `c`, rendered on first use and cached; empty for blank characters.
    const GlyphBitmap& Bitmap(char32_t c);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int sizePx_;
};

}  // namespace engine
