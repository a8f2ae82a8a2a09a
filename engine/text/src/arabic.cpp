/*
 * Converts text from logical order to the left-to-right order it is drawn in, using FriBidi for
 * the bidirectional analysis, Arabic joining and reordering. ShapeArabic splits the text at
 * newlines and passes each paragraph to ShapeParagraph, which returns it as is unless it holds a
 * right-to-left letter. The UTF-8 overload wraps the UTF-32 one.
 */
#include "engine/text/arabic.h"

#include <fribidi.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

std::u32string ShapeParagraph(std::u32string_view paragraph) {
    if (!IsRightToLeftParagraph(paragraph)) return std::u32string(paragraph);
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    std::vector<FriBidiChar> chars(paragraph.begin(), paragraph.end());
    std::vector<FriBidiCharType> types(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    std::vector<FriBidiLevel> levels(paragraph.size());
    std::vector<FriBidiArabicProp> joining(paragraph.size());

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // The base follows IsRightToLeftParagraph rather than the first strong letter, so a sentence
    // that opens with a Latin word lines up the same way as the layout fills it.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // FriBidi reports failure as 0; on success the result is the highest level plus one.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
        LogError("text: bidi analysis failed; showing the text unshaped");
        return std::u32string(paragraph);
    }
    fribidi_get_joining_types(chars.data(), length, joining.data());
    // Picks each letter's form from its neighbours, so it must run while the characters are still
    // in logical order.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    // Treats the paragraph as a single line. Wrapping the result afterwards would put the end of a
    // right-to-left sentence on the first line.
    if (fribidi_reorder_line(flags, types.data(), length, 0, base, levels.data(), chars.data(), nullptr) == 0) {
        LogError("text: bidi reordering failed; showing the text unshaped");
        // Returns the input rather than `chars`, which shaping has already changed in place.
        return std::u32string(paragraph);
    }
    // A lam-alef ligature leaves a filler where the alef was.
    std::u32string out;
    out.reserve(chars.size());
    // Dropping fillers means the result can be shorter than the input, so indices into the two do
    // not correspond.
    for (FriBidiChar c : chars)
        if (c != FRIBIDI_CHAR_FILL) out.push_back(static_cast<char32_t>(c));
    return out;
}

}  // namespace

// Latin letters, spaces and digits, including Arabic-Indic ones, have other types and do not
// count.
bool IsRightToLeftLetter(char32_t c) {
    const FriBidiCharType type = fribidi_get_bidi_type(c);
    return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

bool IsRightToLeftParagraph(std::u32string_view paragraph) {
    return std::any_of(paragraph.begin(), paragraph.end(), IsRightToLeftLetter);
}

std::u32string ShapeArabic(std::u32string_view logical) {
    std::u32string out;
    out.reserve(logical.size());
    size_t start = 0;
    while (true) {
        const size_t end = logical.find(U'\n', start);
        // The newline is left out of shaping and added back after, so paragraphs keep their order.
        // A trailing newline yields a last empty paragraph, which adds nothing.
        out += ShapeParagraph(logical.substr(start, end == std::u32string_view::npos ? end : end - start));
        if (end == std::u32string_view::npos) break;
        out.push_back(U'\n');
        start = end + 1;
    }
    return out;
}

std::string ShapeArabic(std::string_view logicalUtf8) {
    return EncodeUtf8(ShapeArabic(DecodeUtf8(logicalUtf8)));
}

}  // namespace engine
