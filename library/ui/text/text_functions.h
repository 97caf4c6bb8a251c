#pragma once

#include "engine/core/color.h"

#include <string>
#include <string_view>
#include <vector>

// The text helpers that scripts call as global functions.

// Steps through the text: a byte of 0x80 or more counts one character of three bytes, any other byte one
// of its own. Made for ASCII mixed with CJK; other characters count as the steps this makes of them.
int getCharacterNums(std::string_view text);

// Breaks the text into lines of at most `maxWidth` pixels, the first line starting at `startX`, measured
// with the default font at the whole part of `fontSize`; `fontName` is not used. Every letter after the
// first of a line takes one pixel more; spaces never break a line. A letter that fits no line at all ends
// the walk, and the rest of the text becomes the last line. No lines without a font.
std::vector<std::string> getTextNewlineInfoByPixel(int startX, int maxWidth, const std::string& text,
                                                   const std::string& fontName, float fontSize);

// "#RRGGBB", either case; the first character is skipped, and a digit that is missing or no hexadecimal
// digit counts 0.
eng::Color3B color6_to_ccc3(std::string_view text);
