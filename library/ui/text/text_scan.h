#pragma once

#include "engine/text/font_atlas.h"

// How the width scanners of the text widgets and of the scripts' line breaking see one UTF-16 unit. Each
// walks the units in its own way; only this rule is shared.
struct ScannedUnit {
    enum Kind {
        // At most U+0020, or U+3000: a quarter of the line height, and never a cut.
        kSpace,
        // A Thai mark that sits on another letter: no width at all.
        kMark,
        kLetter,
    };
    Kind kind;
    float width;
};

// A letter absent from the font counts 0.8 of the line height; one narrower than a tenth of it counts the
// whole part of the font size.
ScannedUnit scanUnit(eng::FontAtlas& atlas, char16_t unit, float fontSize);
