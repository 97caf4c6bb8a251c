#pragma once

#include "engine/scene/atlas_node.h"
#include "engine/text/bitmap_font.h"

#include <memory>
#include <string>

namespace eng {

// A line of text in UTF-8 drawn from the page of a bitmap font (docs/bitmap-fonts.md), all its glyphs
// as one batch. The content is one line high and as wide as the advances and kernings of its
// characters; characters that the font lacks take no place. Made by `new`, it has no font and shows
// nothing. Main (GL) thread.
class ENG_EXPORT BitmapLabel : public AtlasNode {
public:
    // The page loads through the texture cache, from the description's folder. Null when the
    // description has no file (which is reported as missing) or breaks the form, when the page does not
    // load, or when a glyph lies outside the page.
    static BitmapLabel* create(const std::string& text, const std::string& descriptionPath);
    bool initWithFile(const std::string& text, const std::string& descriptionPath);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

private:
    std::shared_ptr<const BitmapFont> _font;
    std::string _text;
};

} // namespace eng
