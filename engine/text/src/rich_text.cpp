/*
 * Turns UTF-8 text with b, size, color and link tags into spans of equal attributes, and parses
 * colour values. ParseRichText decodes the text, offers each piece between angle brackets to
 * SpanBuilder, and emits the rest character by character; a refused tag is shown as text. The
 * builder keeps separate state for each attribute, so tags of different kinds may overlap, and a
 * closing tag brings back the value that was in force before the last opening of its kind.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/text/font_library.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgba;
};

// Values are packed as red, green, blue, alpha from the top byte down. Names must be lower case,
// because ParseColor lowers its input before comparing.
constexpr std::array<NamedColor, 17> kNamedColors{{
    {"red", 0xFF0000FF},    {"green", 0x00FF00FF},   {"blue", 0x0000FFFF},  {"white", 0xFFFFFFFF},
    {"black", 0x000000FF},  {"yellow", 0xFFFF00FF},  {"orange", 0xFFA500FF}, {"purple", 0xA020F0FF},
    {"pink", 0xFFC0CBFF},   {"cyan", 0x00FFFFFF},    {"magenta", 0xFF00FFFF}, {"grey", 0x808080FF},
    {"gray", 0x808080FF},   {"brown", 0xA52A2AFF},   {"lime", 0x00FF00FF},  {"navy", 0x000080FF},
    {"clear", 0x00000000},
}};

// For example, 0xFFA500FF gives 1.0, 165/255 (about 0.647), 0.0 and 1.0.
Color FromRgba(uint32_t v) {
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}

// Changes ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through intact and
// the locale plays no part.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A tag value: bare, or in double quotes; empty when malformed.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // A quote left after stripping one pair means a malformed value, such as a lone quote or one
    // opened and not closed. Apply refuses empty values, so a quoted empty string is refused too.
    if (value.find('"') != std::string_view::npos) return {};
    return value;
}

class SpanBuilder {
public:
    explicit SpanBuilder(const TextStyle& style) : style_(style) {}

    void Emit(char32_t c) {
        TextSpan attributes = Current();
        // Spans start here and not in Apply, so a tag pair with nothing inside leaves no span and
        // does not split the text around it.
        if (spans_.empty() || spans_.back().sizePx != attributes.sizePx || spans_.back().color != attributes.color ||
            spans_.back().bold != attributes.bold || spans_.back().link != attributes.link) {
            spans_.push_back(std::move(attributes));
        }
        spans_.back().text.push_back(c);
    }

    // Applies the tag between '<' and '>'; false leaves it to be shown as text.
    bool Apply(std::string_view tag) {
        const std::string lower = Lower(tag);
        if (lower == "b") {
            ++boldDepth_;
            return true;
        }
        if (lower == "/b") {
            // A closing tag with nothing open is refused and so stays visible.
            if (boldDepth_ == 0) return false;
            --boldDepth_;
            return true;
        }
        if (lower == "/size") return Pop(sizes_);
        if (lower == "/color") return Pop(colors_);
        if (lower == "/link") return Pop(links_);
        const size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string name = Lower(tag.substr(0, eq));
        // Cut from the original tag, not the lowered copy, so that link ids keep their case.
        const std::string_view value = Unquote(tag.substr(eq + 1));
        if (value.empty()) return false;
        if (name == "size") {
            int size = 0;
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
            // The number must use up the whole value: "20px" stops at the p and is refused.
            if (error != std::errc() || end != value.data() + value.size() || size < 1 ||
                size > FontLibrary::kMaxSizePx)
                return false;
            sizes_.push_back(size);
            return true;
        }
        if (name == "color") {
            auto color = ParseColor(value);
            if (!color) return false;
            colors_.push_back(*color);
            return true;
        }
        if (name == "link") {
            // Stores a copy, since the value only views the tag string, which the caller builds as
            // a temporary.
            links_.emplace_back(value);
            return true;
        }
        return false;
    }

    // Empties the builder, so it is called once, after the last character.
    std::vector<TextSpan> Take() { return std::move(spans_); }

private:
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextSpan Current() const {
        TextSpan span;
        span.sizePx = sizes_.empty() ? style_.sizePx : sizes_.back();
        span.color = colors_.empty() ? style_.color : colors_.back();
        span.bold = boldDepth_ > 0;
        span.link = links_.empty() ? std::string() : links_.back();
        return span;
    }

    // Held by reference: the style must outlive the builder.
    const TextStyle& style_;
    std::vector<TextSpan> spans_;
    std::vector<int> sizes_;
    std::vector<Color> colors_;
    std::vector<std::string> links_;
    int boldDepth_ = 0;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // Checking length and digits first means the conversion below cannot fail or overflow 32
        // bits.
        if ((hex.size() != 6 && hex.size() != 8) || !std::all_of(hex.begin(), hex.end(), IsHex)) return std::nullopt;
        uint32_t value = 0;
        std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // Six digits get full alpha: #102030 becomes 0x102030FF.
        return FromRgba(hex.size() == 6 ? (value << 8) | 0xFF : value);
    }
    const std::string lower = Lower(text);
    for (const NamedColor& named : kNamedColors)
        if (named.name == lower) return FromRgba(named.rgba);
    return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view utf8, const TextStyle& style) {
    const std::u32string text = DecodeUtf8(utf8);
    SpanBuilder builder(style);
    if (!style.richText) {
        for (char32_t c : text) builder.Emit(c);
        return builder.Take();
    }
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == U'<') {
            // Stopping at either bracket keeps a stray '<' from swallowing a later tag: in "a < b
            // <b>c" the first one meets another '<' and is emitted, and the <b> still applies.
            const size_t end = text.find_first_of(U"<>", i + 1);
            if (end != std::u32string::npos && text[end] == U'>' &&
                builder.Apply(EncodeUtf8(std::u32string_view(text).substr(i + 1, end - i - 1)))) {
                i = end + 1;
                continue;
            }
        }
        builder.Emit(text[i]);
        ++i;
    }
    return builder.Take();
}

}  // namespace engine
