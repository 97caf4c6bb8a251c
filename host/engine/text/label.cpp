/*
 * Lays text out in lines and draws it as quads cut from a font atlas. The setters store a changed
 * value and call updateContent, which breaks the lines, sets the content size and fills one run of
 * quads per atlas page, in the label's own space. From those runs draw makes transformed, tinted
 * commands, while getTexture composes them on the CPU into a single image when asked. Within a run
 * the outline quads come first, and their count tells draw which colour a quad takes.
 */
#include "engine/text/label.h"

#include "engine/core/utf.h"
#include "engine/effects/effect_type.h"
#include "engine/render/gl_program.h"
#include "engine/render/program_names.h"
#include "engine/render/render_texture.h"
#include "engine/scene/tinted_vertex.h"
#include "engine/text/font_atlas_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace {

// Characters between which breakLines may break without a space. Besides ideographs, the ranges
// take in kana, CJK punctuation, Hangul syllables and full-width forms.
bool isCJK(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x2FFFF);
}

bool isSpace(char32_t code) {
    // 0x3000 is the ideographic space. A newline is not listed, because breakLines ends a line
    // there itself; a no-break space is not listed either, so it offers no break.
    return code == ' ' || code == '\t' || code == 0x3000;
}

std::u32string decode(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) {
        // takeCharacter shortens the text even when it gives nothing, so malformed input is
        // dropped and the loop still ends.
        if (const auto code = takeCharacter(text)) {
            codes.push_back(*code);
        }
    }
    return codes;
}

// Characters [begin, end) of the text, and their width without the spaces that end them.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0;
};

// Fills each line greedily and breaks at the last chance seen, after a space or between two CJK
// characters; a word with no such chance is split before the character that does not fit. A limit
// of 0 breaks at newlines only. With every advance 10 and a limit of 50, "ab cdef" overflows at
// "e" and goes back to the space, giving "ab " of width 20 and "cdef" of width 40.
std::vector<Line> breakLines(const std::u32string& codes, FontAtlas& atlas, float limit) {
    const auto advance = [&atlas](char32_t code) { return atlas.getAdvance(code).value_or(0.0F); };
    const auto widthOf = [&](std::size_t begin, std::size_t end, bool trimmed) {
        // Only the width leaves the spaces out; the line's range still holds them.
        while (trimmed && end > begin && isSpace(codes[end - 1])) {
            --end;
        }
        float width = 0;
        for (std::size_t index = begin; index < end; ++index) {
            width += advance(codes[index]);
        }
        return width;
    };
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<Line> lines;
    std::size_t start = 0;
    std::size_t breakAt = kNone;
    float x = 0;
    // One step past the last character closes the final line, so empty text gives one empty line
    // and "a\n" gives two lines.
    for (std::size_t index = 0; index <= codes.size(); ++index) {
        if (index == codes.size() || codes[index] == '\n') {
            lines.push_back({start, index, widthOf(start, index, true)});
            start = index + 1;
            breakAt = kNone;
            x = 0;
            continue;
        }
        const char32_t code = codes[index];
        const float width = advance(code);
        // `index > start` also makes sure that the previous character exists and is on this line.
        if (index > start && isCJK(code) && isCJK(codes[index - 1])) {
            breakAt = index;
        }
        // A line takes at least one character, however narrow the limit, or the loop would make
        // empty lines. Spaces never overflow: they hang past the limit and are trimmed from the
        // width.
        if (limit > 0 && index > start && !isSpace(code) && x + width > limit) {
            const std::size_t next = breakAt != kNone && breakAt > start ? breakAt : index;
            lines.push_back({start, next, widthOf(start, next, true)});
            start = next;
            breakAt = kNone;
            // Characters between the break and this one move to the new line, so its width starts
            // with theirs, inner spaces included.
            x = widthOf(start, index, false);
        }
        x += width;
        if (isSpace(code)) {
            // The break falls after the space, so the space stays on the line it ends.
            breakAt = index + 1;
        }
    }
    return lines;
}

} // namespace

Label::Label() {
    setAnchorPoint({0.5F, 0.5F});
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto label = makeRef<Label>();
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    return autoreleased(label);
}

void Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    _text = text;
    _fontFile = fontFile;
    _fontSize = fontSize;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Makes updateContent look the atlas up again; it keeps one that is already set, even if the
    // file or size has changed.
    _atlas = nullptr;
    updateContent();
}

void Label::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        updateContent();
    }
}

void Label::setFontFile(const std::string& file) {
    if (file != _fontFile) {
        _fontFile = file;
        _atlas = nullptr;
        updateContent();
    }
}

void Label::setFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        _atlas = nullptr;
        updateContent();
    }
}

void Label::setDimensions(const Size& dimensions) {
    if (dimensions != _dimensions) {
        _dimensions = dimensions;
        updateContent();
    }
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != _hAlignment) {
        _hAlignment = alignment;
        updateContent();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != _vAlignment) {
        _vAlignment = alignment;
        updateContent();
    }
}

void Label::setOutlineWidth(int width) {
    // The same range that getGlyph clamps to, so the margins in updateContent match the outline
    // that is drawn.
    width = std::clamp(width, 0, FontAtlas::kMostOutlineWidth);
    if (width != _outlineWidth) {
        _outlineWidth = width;
        updateContent();
    }
}

void Label::setNewLabel(bool on) {
    if (on != _newLabel) {
        _newLabel = on;
        updateContent();
    }
}

float Label::getLineHeight() const {
    return _atlas ? _atlas->getLineHeight() : 0;
}

// A character with an outline counts twice, once for each of its quads.
std::size_t Label::getQuadCount() const {
    std::size_t count = 0;
    for (const Run& run : _runs) {
        count += run.quads.size();
    }
    return count;
}

// Rebuilds the layout from the stored fields. The runs are cleared and both caches marked stale
// before the early return, so a label left without an atlas shows nothing of its former text and
// takes the given dimensions as its size.
void Label::updateContent() {
    _runs.clear();
    _worldDirty = true;
    _textureDirty = true;
    const int size = FontAtlas::sizeOf(_fontSize);
    if (!_atlas && !_fontFile.empty() && size >= 1) {
        _atlas = FontAtlasCache::getInstance()->getFontAtlas(_fontFile, size);
    }
    if (!_atlas) {
        setContentSize(_dimensions);
        return;
    }
    // The outline counts only while _newLabel is on; otherwise it adds neither margins nor quads.
    const float outline = _newLabel ? static_cast<float>(_outlineWidth) : 0.0F;
    const std::u32string codes = decode(_text);
    // The outline needs room on both sides: a width of 100 with an outline of 3 leaves 94. The
    // floor of 1 matters because breakLines takes 0 as no limit.
    const float limit = _dimensions.width > 0 ? std::max(_dimensions.width - 2 * outline, 1.0F) : 0.0F;
    const std::vector<Line> lines = breakLines(codes, *_atlas, limit);

    const float lineHeight = _atlas->getLineHeight();
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    Size content = _dimensions;
    // Each side that is not set is taken from the text on its own, so a fixed width can go with a
    // height that grows. Empty text is tested apart, since it still yields one line.
    if (content.width <= 0) {
        content.width = codes.empty() ? 0 : widest + 2 * outline;
    }
    if (content.height <= 0) {
        content.height = codes.empty() ? 0 : blockHeight + 2 * outline;
    }
    setContentSize(content);

    const float innerWidth = content.width - 2 * outline;
    const float spareHeight = content.height - 2 * outline - blockHeight;
    // Whole space above the block. It is negative when the text is taller than the box: centred
    // text then spills over both edges and bottom-aligned text over the top. Spare height 5,
    // centred, drops the block by 2.
    const float drop = _vAlignment == TextVAlignment::Center   ? std::floor(spareHeight / 2)
                       : _vAlignment == TextVAlignment::Bottom ? spareHeight
                                                               : 0;
    const int outlineWidth = static_cast<int>(outline);
    for (std::size_t number = 0; number < lines.size(); ++number) {
        const Line& line = lines[number];
        const float spare = innerWidth - line.width;
        float x = outline + (_hAlignment == TextHAlignment::Center  ? std::floor(spare / 2)
                             : _hAlignment == TextHAlignment::Right ? spare
                                                                    : 0);
        // The y axis points up, so later lines subtract more. With height 60, outline 2, no drop,
        // line height 30 and ascender 24, the baselines are at 34 and 4. Rounding keeps glyph
        // pixels on whole pixels.
        const float baseline = std::round(content.height - outline - drop -
                                          lineHeight * static_cast<float>(number) - _atlas->getAscender());
        for (std::size_t index = line.begin; index < line.end; ++index) {
            const char32_t code = codes[index];
            const Point pen{std::round(x), baseline};
            if (outlineWidth > 0) {
                // The outlined glyph is an atlas entry of its own and may lie on another page. Its
                // own left and top place it around the fill from the same pen.
                if (const FontGlyph* glyph = _atlas->getGlyph(code, outlineWidth)) {
                    addQuad(*glyph, pen, true);
                }
            }
            if (const FontGlyph* glyph = _atlas->getGlyph(code)) {
                addQuad(*glyph, pen, false);
            }
            // The outline does not widen the advance, so the outlines of neighbours may overlap.
            x += _atlas->getAdvance(code).value_or(0.0F);
        }
    }
}

void Label::addQuad(const FontGlyph& glyph, Point pen, bool outline) {
    if (glyph.page < 0) {
        return;
    }
    // One run per page, since each run becomes a command with a single texture.
    auto run = std::find_if(_runs.begin(), _runs.end(),
                            [&glyph](const Run& each) { return each.page == glyph.page; });
    if (run == _runs.end()) {
        run = _runs.insert(_runs.end(), Run{glyph.page, {}, 0});
    }
    const auto side = static_cast<float>(FontAtlas::kPageSide);
    // Page pixels to texture coordinates: x 128 on a side of 512 is 0.25.
    const float left = glyph.rect.origin.x / side;
    const float right = (glyph.rect.origin.x + glyph.rect.size.width) / side;
    const float bottom = glyph.rect.origin.y / side;
    const float top = (glyph.rect.origin.y + glyph.rect.size.height) / side;
    const float x = pen.x + glyph.left;
    // glyph.top is the height of the upper edge above the baseline: pen 34, top 18 and height 20
    // put the lower edge at 32, two pixels below the baseline.
    const float y = pen.y + glyph.top - glyph.rect.size.height;
    const float w = glyph.rect.size.width;
    const float h = glyph.rect.size.height;
    // Only a filler; draw sets the colour of every corner.
    const Color4B white;
    const V3F_C4B_T2F_Quad quad{{x, y + h, 0, white, left, top},
                                {x, y, 0, white, left, bottom},
                                {x + w, y + h, 0, white, right, top},
                                {x + w, y, 0, white, right, bottom}};
    if (outline) {
        // Goes in after the earlier outlines and before the fills, so no outline covers a
        // neighbour's fill in this run. For "AB" on one page the order is outline A, outline B,
        // fill A, fill B.
        run->quads.insert(run->quads.begin() + static_cast<std::ptrdiff_t>(run->outlines), quad);
        ++run->outlines;
    } else {
        run->quads.push_back(quad);
    }
}

// Composes the label into one image of white coverage, without the label's colours, so outline and
// fill merge into one shape. The result is kept until updateContent marks it stale, and so is a
// null one, because the flag is cleared before the work.
Texture2D* Label::getTexture() {
    if (!_textureDirty) {
        return _texture.get();
    }
    _textureDirty = false;
    _texture = nullptr;
    const Size content = getContentSize();
    // A content size that is no number, or past the largest texture, has no texture either.
    const int wide = RenderTexture::pixelsOf(std::ceil(content.width));
    const int high = RenderTexture::pixelsOf(std::ceil(content.height));
    if (!_atlas || getQuadCount() == 0 || wide <= 0 || high <= 0) {
        return nullptr;
    }
    const auto side = static_cast<float>(FontAtlas::kPageSide);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(wide) * high, 0);
    for (const Run& run : _runs) {
        const std::vector<std::uint8_t>& page = _atlas->getPageCoverage(run.page);
        for (const V3F_C4B_T2F_Quad& quad : run.quads) {
            // Undoes the division in addQuad: 0.25 times 512 is column 128 again, with lround
            // absorbing float error.
            const int fromX = static_cast<int>(std::lround(quad.bl.u * side));
            const int fromY = static_cast<int>(std::lround(quad.bl.v * side));
            const int toX = static_cast<int>(std::lround(quad.bl.x));
            const int toY = static_cast<int>(std::lround(quad.bl.y));
            const int w = static_cast<int>(std::lround(quad.br.x - quad.bl.x));
            const int h = static_cast<int>(std::lround(quad.tl.y - quad.bl.y));
            for (int row = 0; row < h; ++row) {
                const int y = toY + row;
                // Glyphs may reach past the content, for example when the text is taller than its
                // box, so pixels outside it are dropped.
                if (y < 0 || y >= high) {
                    continue;
                }
                for (int column = 0; column < w; ++column) {
                    const int x = toX + column;
                    if (x < 0 || x >= wide) {
                        continue;
                    }
                    // A texture holds its top row first; the content's y points up.
                    std::uint8_t& to = coverage[static_cast<std::size_t>(high - 1 - y) * wide + x];
                    // Quads overlap, as a fill does with its outline; the larger coverage wins, so
                    // the order of runs does not matter and nothing overflows.
                    to = std::max(
                        to,
                        page[static_cast<std::size_t>(fromY + row) * FontAtlas::kPageSide + fromX + column]);
                }
            }
        }
    }
    std::vector<std::uint8_t> texels(coverage.size() * 4);
    for (std::size_t index = 0; index < coverage.size(); ++index) {
        std::fill_n(texels.begin() + static_cast<std::ptrdiff_t>(index) * 4, 4, coverage[index]);
    }
    auto texture = makeRef<Texture2D>();
    if (texture->initWithData(texels.data(), texels.size(), PixelFormat::RGBA8888, wide, high,
                              {static_cast<float>(wide), static_cast<float>(high)})) {
        _texture = texture;
    }
    return _texture.get();
}

// Queues one command for each run whose page has a GL texture. World positions are kept between
// frames and worked out again only after a change, but colours are written on each draw.
void Label::draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged) {
    if (!_program) {
        _program = GLProgramCache::getInstance()->getGLProgram(program_names::kTextureColor);
    }
    if (!_atlas || !_program) {
        return;
    }
    // Entries are added but not removed when the runs get fewer. Each sits in its own allocation
    // because the renderer is given the address of its command, which must not move when the
    // vector grows.
    while (_drawn.size() < _runs.size()) {
        _drawn.push_back(std::make_unique<Drawn>());
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    const Color4B fill = tintedVertex(getDisplayedColor(), opacity, true);
    // The outline has a colour of its own but fades with the label's displayed opacity.
    const Color4B outline = tintedVertex(_outlineColor, opacity, true);
    for (std::size_t number = 0; number < _runs.size(); ++number) {
        const Run& run = _runs[number];
        Drawn& drawn = *_drawn[number];
        Texture2D* page = _atlas->getPageTexture(run.page);
        if (!page || page->getName() == 0) {
            continue;
        }
        // The size test also catches an entry just added, whose quads are still empty.
        if (_worldDirty || transformChanged || drawn.world.size() != run.quads.size()) {
            // Works on a copy, so the runs keep local positions for getTexture and for the next
            // transform.
            drawn.world = run.quads;
            for (V3F_C4B_T2F_Quad& quad : drawn.world) {
                for (V3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
                    const Point world = transform.apply(Point{corner->x, corner->y});
                    corner->x = world.x;
                    corner->y = world.y;
                }
            }
        }
        for (std::size_t index = 0; index < drawn.world.size(); ++index) {
            V3F_C4B_T2F_Quad& quad = drawn.world[index];
            // Written even when the positions are kept, since the displayed colour or opacity can
            // change without marking _worldDirty.
            quad.tl.color = quad.bl.color = quad.tr.color = quad.br.color =
                index < run.outlines ? outline : fill;
        }
        drawn.command.init(getGlobalZOrder(), page->getName(), _program.get(), _blend, drawn.world.data(),
                           drawn.world.size(), EffectType::getPlain());
        renderer.addCommand(&drawn.command, {this, page, _program.get()});
    }
    // Cleared after the loop, because each run reads it.
    _worldDirty = false;
}

} // namespace eng
