#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/ref_ptr.h"
#include "engine/render/texture_2d.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// Where a rasterised glyph lies in its atlas, and where it stands against the pen.
struct FontGlyph {
    // The page that holds its pixels; -1 when it has no pixels to draw, as for a space, or when it is
    // larger than a page.
    int page = -1;
    // Pixels of the page, from its lower left corner.
    Rect rect;
    // Pixels from the pen to the left edge of the pixels, and from the baseline up to their top edge.
    float left = 0;
    float top = 0;
};

// The glyphs of one font at one size, rasterised into pages of texture as they are first asked for. The
// pages hold white coverage with premultiplied alpha, so a vertex colour tints them. Main (GL) thread.
class ENG_EXPORT FontAtlas : public Ref {
public:
    static constexpr int kPageSide = 512;
    static constexpr int kMostFontSize = 256;
    static constexpr int kMostOutlineWidth = 32;

    // The whole part of a size in points, at one pixel to a point; 0 for one that has no atlas: below 1,
    // past kMostFontSize or no number.
    static int sizeOf(double points) { return wholeUpTo(points, kMostFontSize); }

    // Pixels per em of 1 to kMostFontSize. Null for a size outside that, or bytes that are no font.
    static RefPtr<FontAtlas> create(std::shared_ptr<const std::string> fontData, int size);
    ~FontAtlas() override;
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int getFontSize() const { return _size; }
    // Pixels from one baseline to the next, and from the baseline up to the top of a line.
    float getLineHeight() const { return _lineHeight; }
    float getAscender() const { return _ascender; }

    // Whether the font's character map has the character; it says nothing of rasterising.
    bool hasGlyph(char32_t code) const;
    // Pixels that the pen moves after the character; nothing for a character absent from the font.
    std::optional<float> getAdvance(char32_t code);
    // The glyph, rasterised on first use, with an outline of `outline` pixels around it when that is
    // above 0 (at most kMostOutlineWidth); null for a character absent from the font.
    const FontGlyph* getGlyph(char32_t code, int outline = 0);

    int getPageCount() const { return static_cast<int>(_pages.size()); }
    Texture2D* getPageTexture(int page) const { return _pages.at(page).texture.get(); }
    // One byte of coverage per pixel, rows from the bottom.
    const std::vector<std::uint8_t>& getPageCoverage(int page) const { return _pages.at(page).coverage; }
    // Glyphs rasterised so far, outlines counted apart.
    long getRasterisedCount() const { return _rasterised; }

    FontAtlas() = default;

private:
    struct Page {
        RefPtr<Texture2D> texture;
        std::vector<std::uint8_t> coverage;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    struct Face;

    // Rows of coverage from the top, `pitch` bytes apart.
    FontGlyph place(const std::uint8_t* rows, int width, int height, int pitch);
    bool addPage();

    std::shared_ptr<const std::string> _data;
    std::unique_ptr<Face> _face;
    int _size = 0;
    float _lineHeight = 0;
    float _ascender = 0;
    std::map<char32_t, float> _advances;
    std::map<std::pair<char32_t, int>, FontGlyph> _glyphs;
    std::vector<Page> _pages;
    long _rasterised = 0;
};

} // namespace eng
