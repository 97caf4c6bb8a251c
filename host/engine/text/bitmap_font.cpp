/*
 * Parses the text description of a bitmap font into glyphs, kerning pairs, a line height and a
 * single page file. BitmapFont::read cuts the text into rows, split turns a row into a tag with
 * fields, and number checks each integer against its range. A malformed row, an unknown tag or a
 * repeated entry refuses the whole font, so no partly filled one comes out. Rows may come in any
 * order, because completeness is tested only after the last one.
 */
#include "engine/text/bitmap_font.h"

#include <charconv>
#include <limits>

namespace eng {
namespace {

// Coordinates, sizes, offsets and advances lie within this many pixels either way.
constexpr int kLargest = 65535;
constexpr int kLastCharacter = 0x10FFFF;

using Fields = std::map<std::string_view, std::string_view>;

// Holds views into the text passed to split, so it must not outlive that text.
struct Line {
    std::string_view tag;
    Fields fields;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

void skipBlanks(std::string_view& text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
}

// Takes the front of the text up to a blank or, with `toEquals`, an equals sign.
std::string_view takeWord(std::string_view& text, bool toEquals) {
    // The character that stops the word stays in the text for the caller to check: "id=65 x=3"
    // with `toEquals` gives "id" and leaves "=65 x=3".
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]) && !(toEquals && text[end] == '=')) {
        ++end;
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// A tag, then pairs key=value apart by blanks; a value may be quoted, and then holds blanks. Nothing for
// a pair without its equals sign, a key given twice or a quote that does not close before a blank.
std::optional<Line> split(std::string_view text) {
    skipBlanks(text);
    // Stopping at an equals sign makes a row such as "char=5" fail: the tag is "char", and the
    // next key is then empty.
    Line line{takeWord(text, true), {}};
    if (line.tag.empty()) {
        return std::nullopt;
    }
    // Blanks are skipped before each test for the end, so trailing ones do not start another pair.
    for (skipBlanks(text); !text.empty(); skipBlanks(text)) {
        const std::string_view key = takeWord(text, true);
        if (key.empty() || text.empty() || text.front() != '=') {
            return std::nullopt;
        }
        text.remove_prefix(1);
        std::string_view value;
        if (!text.empty() && text.front() == '"') {
            // The search starts past the opening quote. For "a b.png" in quotes the closing one is
            // at 8, so the value is the 7 characters from 1, and 9 are removed.
            const std::size_t close = text.find('"', 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            value = text.substr(1, close - 1);
            text.remove_prefix(close + 1);
            if (!text.empty() && !isBlank(text.front())) {
                return std::nullopt;
            }
        } else {
            // An unquoted value runs to the next blank, so it may contain equals signs, or be
            // empty.
            value = takeWord(text, false);
        }
        if (!line.fields.emplace(key, value).second) {
            return std::nullopt;
        }
    }
    return line;
}

// The decimal integer under the key, from `least` to `most`; nothing when absent or anything else.
std::optional<int> number(const Fields& fields, std::string_view key, int least, int most) {
    const auto found = fields.find(key);
    if (found == fields.end()) {
        return std::nullopt;
    }
    const std::string_view digits = found->second;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end must be reached, since from_chars stops quietly at the first foreign character:
    // "12a" parses as 12 but is refused. An empty value or an overflow sets the error.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < least || value > most) {
        return std::nullopt;
    }
    return value;
}

// All seven fields are required. A width or height of 0 is accepted, so a character without pixels
// can still have an advance.
std::optional<BitmapGlyph> glyphOf(const Fields& fields) {
    const auto x = number(fields, "x", 0, kLargest);
    const auto y = number(fields, "y", 0, kLargest);
    const auto width = number(fields, "width", 0, kLargest);
    const auto height = number(fields, "height", 0, kLargest);
    const auto xOffset = number(fields, "xoffset", -kLargest, kLargest);
    const auto yOffset = number(fields, "yoffset", -kLargest, kLargest);
    const auto xAdvance = number(fields, "xadvance", -kLargest, kLargest);
    if (!x || !y || !width || !height || !xOffset || !yOffset || !xAdvance) {
        return std::nullopt;
    }
    return BitmapGlyph{*x, *y, *width, *height, *xOffset, *yOffset, *xAdvance};
}

} // namespace

std::optional<BitmapFont> BitmapFont::read(std::string_view text) {
    BitmapFont font;
    bool common = false;
    bool paged = false;
    // The counts are only compared with the lines that are there, never used to reserve.
    std::optional<int> charCount;
    std::optional<int> kerningCount;
    int chars = 0;
    int kernings = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        // The last row may lack a line feed; everything left is then taken, and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Rows may end in a carriage return and line feed; left in place, the return would become
        // part of the last value.
        if (!row.empty() && row.back() == '\r') {
            row.remove_suffix(1);
        }
        // Blank rows are passed over here because split refuses a row without a tag.
        if (row.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        const std::optional<Line> line = split(row);
        if (!line) {
            return std::nullopt;
        }
        const Fields& fields = line->fields;
        if (line->tag == "info") {
            continue;
        }
        if (line->tag == "common") {
            const auto lineHeight = number(fields, "lineHeight", 1, kLargest);
            // An absent or unusable field gives an empty optional, which differs from 1, so a
            // missing page count is refused like a wrong one.
            if (common || !lineHeight || number(fields, "pages", 1, 1) != 1) {
                return std::nullopt;
            }
            font._lineHeight = *lineHeight;
            common = true;
        } else if (line->tag == "page") {
            const auto file = fields.find("file");
            if (paged || number(fields, "id", 0, 0) != 0 || file == fields.end() || file->second.empty()) {
                return std::nullopt;
            }
            font._page = file->second;
            paged = true;
        } else if (line->tag == "chars") {
            // The assignment happens only for the first such row. A count of 0 passes, because the
            // test is whether the optional holds a value.
            if (charCount || !(charCount = number(fields, "count", 0, std::numeric_limits<int>::max()))) {
                return std::nullopt;
            }
        } else if (line->tag == "char") {
            const auto id = number(fields, "id", 0, kLastCharacter);
            const auto glyph = glyphOf(fields);
            // Glyphs must lie on page 0, the one page accepted above. A second row for the same id
            // fails at emplace.
            if (!id || !glyph || number(fields, "page", 0, 0) != 0 ||
                !font._glyphs.emplace(static_cast<char32_t>(*id), *glyph).second) {
                return std::nullopt;
            }
            ++chars;
        } else if (line->tag == "kernings") {
            if (kerningCount ||
                !(kerningCount = number(fields, "count", 0, std::numeric_limits<int>::max()))) {
                return std::nullopt;
            }
        } else if (line->tag == "kerning") {
            const auto first = number(fields, "first", 0, kLastCharacter);
            const auto second = number(fields, "second", 0, kLastCharacter);
            const auto amount = number(fields, "amount", -kLargest, kLargest);
            // The pair is ordered: the same two characters the other way round are a separate
            // entry.
            if (!first || !second || !amount ||
                !font._kernings
                     .emplace(std::pair{static_cast<char32_t>(*first), static_cast<char32_t>(*second)},
                              *amount)
                     .second) {
                return std::nullopt;
            }
            ++kernings;
        } else {
            return std::nullopt;
        }
    }
    // An empty charCount equals no number, so the chars row is required even for a font without
    // glyphs. The kernings row may be absent, and kerning rows then go unchecked against a count;
    // if it says 2 and three rows follow, the font is refused.
    if (!common || !paged || charCount != chars || (kerningCount && *kerningCount != kernings)) {
        return std::nullopt;
    }
    return font;
}

// The pointer leads into this font's own map, so it must not be used after the font is gone. Null
// means that the font lacks the character.
const BitmapGlyph* BitmapFont::glyph(char32_t character) const {
    const auto found = _glyphs.find(character);
    return found == _glyphs.end() ? nullptr : &found->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    // Looked up in text order, left character first. A pair that is not listed gives 0, the same
    // as one listed with no adjustment.
    const auto found = _kernings.find({first, second});
    return found == _kernings.end() ? 0 : found->second;
}

} // namespace eng
