/*
 * Rasterises the glyphs of a FreeType face as they are asked for and packs them into square pages,
 * each kept twice: as an RGBA texture for drawing and as coverage bytes for composing on the CPU.
 * getGlyph loads, strokes and renders a glyph, then place finds it room on the last page and
 * uploads it, opening another page through addPage when that one is full. Results are remembered
 * by character, and for glyphs by outline width too, so a glyph that was placed keeps its spot.
 */
#include "engine/text/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// One library for the process, never closed: faces may outlive any owner of it. Main thread.
FT_Library library() {
    // Runs once; a failed start is kept as null too, and create then refuses every font.
    static FT_Library const shared = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return shared;
}

// FreeType gives these metrics in 64ths of a pixel: 672 is 10.5 and rounds to 11.
float pixels(FT_Pos value) {
    return std::round(static_cast<float>(value) / 64.0F);
}

// Owns a glyph copied out of a face's slot.
struct GlyphHandle {
    GlyphHandle() = default;
    // A copy would release the same FT_Glyph twice.
    GlyphHandle(const GlyphHandle&) = delete;
    GlyphHandle& operator=(const GlyphHandle&) = delete;
    ~GlyphHandle() {
        if (glyph) {
            FT_Done_Glyph(glyph);
        }
    }
    FT_Glyph glyph = nullptr;
};

// A glyph turned to coverage, as it stands against the pen.
struct Coverage {
    std::vector<std::uint8_t> rows;
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// Null glyph or bitmap that is not 8-bit grey: nothing.
std::optional<Coverage> render(GlyphHandle& handle) {
    // The last argument makes FreeType destroy the source glyph and put the bitmap in its place,
    // so the handle owns the result and the cast below holds. On an error the handle keeps its old
    // glyph.
    if (FT_Glyph_To_Bitmap(&handle.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        return std::nullopt;
    }
    const auto* bitmap = reinterpret_cast<FT_BitmapGlyph>(handle.glyph);
    if (bitmap->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return std::nullopt;
    }
    Coverage coverage;
    coverage.width = static_cast<int>(bitmap->bitmap.width);
    coverage.height = static_cast<int>(bitmap->bitmap.rows);
    coverage.left = bitmap->left;
    coverage.top = bitmap->top;
    coverage.rows.resize(static_cast<std::size_t>(coverage.width) * coverage.height);
    for (int row = 0; row < coverage.height; ++row) {
        // Source rows lie `pitch` bytes apart, which can be more than the width, so each row is
        // copied alone to pack them tightly.
        const std::uint8_t* from =
            bitmap->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap->bitmap.pitch;
        std::copy_n(from, coverage.width,
                    coverage.rows.begin() + static_cast<std::ptrdiff_t>(row) * coverage.width);
    }
    return coverage;
}

// The stroke's coverage, with the glyph's own laid over it, so the outline holds the whole glyph.
void unite(Coverage& stroke, const Coverage& fill) {
    for (int row = 0; row < fill.height; ++row) {
        // Tops are measured up from the baseline and rows count down: with a stroke top of 14 and
        // a fill top of 12, the fill's row 0 lands on the stroke's row 2.
        const int y = row + stroke.top - fill.top;
        for (int column = 0; column < fill.width; ++column) {
            const int x = column + fill.left - stroke.left;
            if (x < 0 || y < 0 || x >= stroke.width || y >= stroke.height) {
                continue;
            }
            std::uint8_t& to = stroke.rows[static_cast<std::size_t>(y) * stroke.width + x];
            // The larger value wins, so soft edges of the fill never thin the stroke and a sum
            // cannot overflow the byte.
            to = std::max(to, fill.rows[static_cast<std::size_t>(row) * fill.width + column]);
        }
    }
}

} // namespace

// Holds the FreeType objects of one atlas. Each is tested before release because create can stop
// after making the face but before the stroker.
struct FontAtlas::Face {
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    ~Face() {
        if (stroker) {
            FT_Stroker_Done(stroker);
        }
        if (face) {
            FT_Done_Face(face);
        }
    }
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
};

RefPtr<FontAtlas> FontAtlas::create(std::shared_ptr<const std::string> fontData, int size) {
    if (!fontData || fontData->empty() || size < 1 || size > kMostFontSize || !library()) {
        return nullptr;
    }
    auto atlas = makeRef<FontAtlas>();
    atlas->_data = std::move(fontData);
    atlas->_face = std::make_unique<Face>();
    FT_Face& face = atlas->_face->face;
    // FreeType reads the font from the caller's bytes without copying them, so _data must live as
    // long as the face. Index 0 takes the first font of a collection. The first step that fails
    // ends the chain, and dropping the atlas frees what was made.
    if (FT_New_Memory_Face(library(), reinterpret_cast<const FT_Byte*>(atlas->_data->data()),
                           static_cast<FT_Long>(atlas->_data->size()), 0, &face) != 0 ||
        !FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Stroker_New(library(), &atlas->_face->stroker) != 0) {
        return nullptr;
    }
    atlas->_size = size;
    atlas->_lineHeight = pixels(face->size->metrics.height);
    atlas->_ascender = pixels(face->size->metrics.ascender);
    return atlas;
}

// Defined here because destroying the unique_ptr needs Face to be complete. Members go in reverse
// order of declaration, so the face is closed before _data releases its bytes.
FontAtlas::~FontAtlas() = default;

bool FontAtlas::hasGlyph(char32_t code) const {
    return _face && FT_Get_Char_Index(_face->face, code) != 0;
}

std::optional<float> FontAtlas::getAdvance(char32_t code) {
    if (const auto found = _advances.find(code); found != _advances.end()) {
        return found->second;
    }
    const FT_UInt index = _face ? FT_Get_Char_Index(_face->face, code) : 0;
    // Index 0 is the font's missing-glyph box, treated as absent. Embedded bitmaps are skipped, as
    // in getGlyph, so that advances and pixels come from the same outlines.
    if (index == 0 || FT_Load_Glyph(_face->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return std::nullopt;
    }
    const float advance = pixels(_face->face->glyph->advance.x);
    _advances.emplace(code, advance);
    return advance;
}

const FontGlyph* FontAtlas::getGlyph(char32_t code, int outline) {
    // Clamped before the key is made, so widths of 40 and 32 share one entry, as do -1 and 0.
    outline = std::clamp(outline, 0, kMostOutlineWidth);
    const std::pair key{code, outline};
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) {
        return &found->second;
    }
    const FT_UInt index = _face ? FT_Get_Char_Index(_face->face, code) : 0;
    if (index == 0 || FT_Load_Glyph(_face->face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        return nullptr;
    }
    GlyphHandle fillGlyph;
    // The face has a single slot that the next load overwrites, so the glyph is copied out of it.
    if (FT_Get_Glyph(_face->face->glyph, &fillGlyph.glyph) != 0) {
        return nullptr;
    }
    GlyphHandle strokeGlyph;
    if (outline > 0) {
        // The radius is in 64ths of a pixel, like the outline's points: 2 pixels become 128.
        FT_Stroker_Set(_face->stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Stroking replaces the glyph it is given, so it works on a copy and leaves the fill for
        // rendering.
        if (FT_Glyph_Copy(fillGlyph.glyph, &strokeGlyph.glyph) != 0 ||
            FT_Glyph_Stroke(&strokeGlyph.glyph, _face->stroker, 1) != 0) {
            return nullptr;
        }
    }
    std::optional<Coverage> coverage = render(fillGlyph);
    if (coverage && outline > 0) {
        std::optional<Coverage> stroke = render(strokeGlyph);
        if (stroke) {
            unite(*stroke, *coverage);
        }
        // If the stroke does not render, `coverage` ends up empty: the entry has no pixels rather
        // than a bare fill passed off as an outline.
        coverage = std::move(stroke);
    }
    FontGlyph glyph;
    if (coverage) {
        ++_rasterised;
        glyph = place(coverage->rows.data(), coverage->width, coverage->height, coverage->width);
        glyph.left = static_cast<float>(coverage->left);
        glyph.top = static_cast<float>(coverage->top);
    }
    // An entry without pixels is kept as well, so it is not tried again. Map nodes do not move, so
    // pointers handed out earlier stay valid as glyphs are added.
    return &_glyphs.emplace(key, glyph).first->second;
}

// Packs glyphs in shelves, left to right and then up the page. On a new page a glyph of 20 by 30
// goes to (1, 1) and moves shelfX to 21 and shelfHeight to 31, so the next one starts at x 22. The
// result keeps page -1 when the glyph is empty or too large, or when no page can be made.
FontGlyph FontAtlas::place(const std::uint8_t* rows, int width, int height, int pitch) {
    // A pixel of space around each glyph keeps linear filtering from reading its neighbours.
    constexpr int kGap = 1;
    FontGlyph glyph;
    if (width <= 0 || height <= 0 || width + kGap > kPageSide || height + kGap > kPageSide) {
        return glyph;
    }
    if (_pages.empty() && !addPage()) {
        return glyph;
    }
    Page* page = &_pages.back();
    if (page->shelfX + width + kGap > kPageSide) {
        // The new shelf starts above the tallest glyph of the finished one; shelfHeight already
        // includes the gap.
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + height + kGap > kPageSide) {
        if (!addPage()) {
            return glyph;
        }
        // addPage may move the vector's pages, so the old pointer must not be used. The size test
        // at the top means the glyph fits on an empty page.
        page = &_pages.back();
    }
    const int x = page->shelfX + kGap;
    const int y = page->shelfY + kGap;
    page->shelfX += width + kGap;
    page->shelfHeight = std::max(page->shelfHeight, height + kGap);

    // Rows go up from the bottom of the page, and the glyph's rows come from its top.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        // Flips the rows: for a height of 3, the lowest page row takes source row 2 and the
        // highest takes row 0.
        const std::uint8_t* from = rows + static_cast<std::ptrdiff_t>(height - 1 - row) * pitch;
        std::uint8_t* to = page->coverage.data() + static_cast<std::ptrdiff_t>(y + row) * kPageSide + x;
        std::copy_n(from, width, to);
        for (int column = 0; column < width; ++column) {
            // The same byte in all four channels is white premultiplied by its coverage: 128 gives
            // (128, 128, 128, 128).
            std::fill_n(texels.begin() + (static_cast<std::ptrdiff_t>(row) * width + column) * 4, 4,
                        from[column]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page->texture->getName());
    // Rows of texels follow each other with no padding; an alignment of 8 left by other code would
    // misread glyphs of odd width.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

    glyph.page = static_cast<int>(_pages.size()) - 1;
    glyph.rect = {{static_cast<float>(x), static_cast<float>(y)},
                  {static_cast<float>(width), static_cast<float>(height)}};
    return glyph;
}

// Starts both copies at zero, so the gaps between glyphs are transparent. The page joins _pages
// only once its texture exists.
bool FontAtlas::addPage() {
    Page page;
    page.coverage.assign(static_cast<std::size_t>(kPageSide) * kPageSide, 0);
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(kPageSide) * kPageSide * 4, 0);
    page.texture = makeRef<Texture2D>();
    if (!page.texture->initWithData(clear.data(), clear.size(), PixelFormat::RGBA8888, kPageSide, kPageSide,
                                    {static_cast<float>(kPageSide), static_cast<float>(kPageSide)})) {
        return false;
    }
    _pages.push_back(std::move(page));
    return true;
}

} // namespace eng
