/*
 * Sorts one UTF-16 unit into space, mark or letter and gives its width from the font atlas.
 */
#include "ui/text/text_scan.h"

#include <cmath>

ScannedUnit scanUnit(eng::FontAtlas& atlas, char16_t unit, float fontSize) {
    const float lineHeight = atlas.getLineHeight();
    if (unit <= 0x20 || unit == 0x3000) {
        return {ScannedUnit::kSpace, lineHeight * 0.25F};
    }
    // Marks leave before the advance is read; the test for narrow letters below would otherwise
    // widen a zero advance.
    if (unit == 0x0E31 || (unit >= 0x0E33 && unit <= 0x0E3A) || (unit >= 0x0E47 && unit <= 0x0E4E)) {
        return {ScannedUnit::kMark, 0};
    }
    float width = atlas.getAdvance(unit).value_or(lineHeight * 0.8F);
    if (width < lineHeight * 0.1F) {
        width = std::trunc(fontSize);
    }
    return {ScannedUnit::kLetter, width};
}
