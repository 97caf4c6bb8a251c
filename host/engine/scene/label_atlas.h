#pragma once

#include "engine/scene/atlas_node.h"

#include <string>

namespace eng {

// A line of text drawn from a character map: byte c is item c − the map's first character. Bytes before
// the first character, or past the map, leave their place empty. Main (GL) thread.
class ENG_EXPORT LabelAtlas : public AtlasNode {
public:
    // Null for a null texture or an empty item.
    static LabelAtlas* create(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                              int startCharMap);
    bool initWithString(const std::string& text, Texture2D* charMap, int itemWidth, int itemHeight,
                        int startCharMap);

    // The content is as wide as the items of the text and one item high.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

private:
    std::string _text;
    int _startChar = 0;
};

} // namespace eng
