#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace art {

// The sample's pictures, each at the size that a screen of 960x640 shows it. scripts/Art.lua names
// them, and knows the sizes and frame names given here.

// A meadow under a morning sky, with hills and a low sun on the left: 960x640. What matters lies low,
// as a wide screen shows only the lower part.
Canvas landscape();
// The hero standing, feet at the bottom middle: 128x188. The middle of the picture is the red tunic.
Canvas hero();
// A parchment panel in a wooden frame, with a soft shadow: 64x64, to stretch by cap insets of 24
// pixels on each side.
Canvas panel();
// A glossy amber button in a darker rim, with a soft shadow: 64x64, to stretch by cap insets of 24
// pixels on each side. Its middle is plain amber, so that a label on it reads well.
Canvas button();
// A tab of the same amber, its top corners rounded and its foot flat and open, so that it stands on
// the pane below it: 64x64, to stretch by the same cap insets. Dimmed, it is a tab that is not chosen.
Canvas tab();
// The groove of a progress bar, dark wood, and its green filling, each 32x32 to stretch by cap insets
// of 12 pixels on each side.
Canvas barTrack();
Canvas barFill();
// A page dot of a paged list, 18x18: a dim brown disc, or lit, an amber one with a shine.
Canvas pageDot(bool lit);
// A round flask of red potion with a cork, standing on its foot: 64x64. The chat's item.
Canvas potion();
// The digits 0 to 9 in seven segments, white in a dark outline so that a tint colours them, each an item
// of 28x44 side by side: 280x44. The rolling counter's character map, starting at "0".
Canvas digits();
// The description of a bitmap font (docs/bitmap-fonts.md) whose page is digits.png: the ten digits, each
// as wide as its strokes, and a space.
std::string digitsFont();

struct Frame {
    std::string name;
    Canvas picture;
};
// The markers of the sample's steps, "marker.connected", "marker.login", "marker.hero" and
// "marker.notice", each a coloured disc of 72x72; "shadow", an ellipse of 96x32 for the hero to
// stand on; and "box", an empty check box of 40x40, with "tick", a green tick of the same size to lie
// over it.
std::vector<Frame> icons();

} // namespace art
