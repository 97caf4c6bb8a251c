/*
 * Turns a bitmap font's description and page image into one quad per drawn character. initWithFile
 * reads the description, loads the page it names from the same folder, and keeps the font only
 * once its glyphs are known to fit the page; setString then rebuilds the quads along a pen that
 * starts at 0. Without a font, setString stores the text and leaves the label without quads.
 */
#include "engine/text/bitmap_label.h"

#include "engine/core/hooks.h"
#include "engine/core/utf.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"

#include <algorithm>

namespace eng {
namespace {

// The page's name, in the description's folder; nothing for a name that would leave it.
std::optional<std::string> pageName(const std::string& descriptionPath, const std::string& page) {
    // The slash stays on the folder: "fonts/a.fnt" gives "fonts/", and a path without a slash
    // gives an empty folder.
    const std::size_t slash = descriptionPath.rfind('/');
    return joinOutsideName(slash == std::string::npos ? std::string() : descriptionPath.substr(0, slash + 1),
                           page);
}

bool holdsEveryGlyph(const BitmapFont& font, const Size& page) {
    // An edge may touch the page's border: x 500 with width 12 passes on a page 512 wide.
    return std::ranges::all_of(font.getGlyphs(), [&](const auto& entry) {
        const BitmapGlyph& glyph = entry.second;
        return static_cast<float>(glyph.x + glyph.width) <= page.width &&
               static_cast<float>(glyph.y + glyph.height) <= page.height;
    });
}

} // namespace

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& descriptionPath) {
    auto label = makeRef<BitmapLabel>();
    return label->initWithFile(text, descriptionPath) ? autoreleased(label) : nullptr;
}

bool BitmapLabel::initWithFile(const std::string& text, const std::string& descriptionPath) {
    const std::optional<std::string> description = FileUtils::getInstance()->getFileData(descriptionPath);
    if (!description) {
        if (hooks.missingImage) {
            hooks.missingImage(descriptionPath);
        }
        return false;
    }
    std::optional<BitmapFont> font = BitmapFont::read(*description);
    const std::optional<std::string> page = font ? pageName(descriptionPath, font->getPage()) : std::nullopt;
    // Empty both when the description breaks the form and when the page's name is refused.
    if (!page) {
        return false;
    }
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* texture = cache->addImage(*page);
    // A missing page is reported by the cache; its placeholder holds none of the glyphs.
    if (!texture || cache->isDefaultTexture(texture)) {
        return false;
    }
    setTexture(texture);
    if (!holdsEveryGlyph(*font, getColourPixels())) {
        return false;
    }
    // Stored before setString, which makes no quads while _font is null.
    _font = std::make_shared<const BitmapFont>(std::move(*font));
    setString(text);
    return true;
}

void BitmapLabel::setString(const std::string& text) {
    _text = text;
    clearQuads();
    if (!_font) {
        return;
    }
    const auto lineHeight = static_cast<float>(_font->getLineHeight());
    float pen = 0;
    std::optional<char32_t> previous;
    for (std::string_view rest = text; !rest.empty();) {
        // The loop has no step of its own; takeCharacter shortens `rest`, also when it gives no
        // character.
        const std::optional<char32_t> character = takeCharacter(rest);
        const BitmapGlyph* glyph = character ? _font->glyph(*character) : nullptr;
        if (!glyph) {
            // `previous` stays as it was, so the characters on either side of a skipped one are
            // kerned as neighbours.
            continue;
        }
        if (previous) {
            pen += static_cast<float>(_font->kerning(*previous, *character));
        }
        if (glyph->width > 0 && glyph->height > 0) {
            const auto width = static_cast<float>(glyph->width);
            const auto height = static_cast<float>(glyph->height);
            // Glyph offsets run down from the line's top while the node's y runs up: line height
            // 20, yOffset 4 and height 10 put the quad's bottom at 6.
            addRectQuad({{static_cast<float>(glyph->x), static_cast<float>(glyph->y)}, {width, height}},
                        {pen + static_cast<float>(glyph->xOffset),
                         lineHeight - static_cast<float>(glyph->yOffset) - height});
        }
        pen += static_cast<float>(glyph->xAdvance);
        previous = character;
    }
    // Negative kernings or advances can leave the pen below 0, which must not become a width.
    setContentSize({std::max(pen, 0.0F), lineHeight});
}

} // namespace eng
