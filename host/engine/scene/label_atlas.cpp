/*
 * Lays out a string as a row of equally wide items, turning each byte into an item index for the
 * quads of the base class. Setting the text rebuilds the whole row and the content size.
 */
#include "engine/scene/label_atlas.h"

#include <cstdint>
#include <limits>

namespace eng {

LabelAtlas* LabelAtlas::create(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                               int startCharMap) {
    auto label = makeRef<LabelAtlas>();
    return label->initWithString(text, charMap, itemWidth, itemHeight, startCharMap) ? autoreleased(label)
                                                                                     : nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                                int startCharMap) {
    if (!initWithTexture(charMap, itemWidth, itemHeight)) {
        return false;
    }
    // Must come before setString(), which subtracts it from each byte.
    _startChar = startCharMap;
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    clearQuads();
    const auto width = static_cast<float>(getItemWidth());
    // The unsigned cast keeps bytes above 127 from turning negative. With a first character of 48,
    // byte 51 at place 2 is item 3, drawn at x = 20 when items are 10 wide.
    for (std::size_t place = 0; place < text.size(); ++place) {
        // In 64 bits, as the first character is any int; an item past what an int counts is no item.
        const std::int64_t index = std::int64_t{static_cast<unsigned char>(text[place])} - _startChar;
        if (index >= 0 && index <= std::numeric_limits<int>::max()) {
            addItemQuad(static_cast<int>(index), {static_cast<float>(place) * width, 0});
        }
    }
    setContentSize({static_cast<float>(text.size()) * width, static_cast<float>(getItemHeight())});
}

} // namespace eng
