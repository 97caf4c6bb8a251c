#pragma once

#include "canvas.h"

#include <string>

namespace art {

// The sample's keyframe effect, a burst of light: a glow swells and rises, six sparks fly out turning
// and fade, and a ring, a nested animation of its own, spreads from the middle. The images lie beside
// the animations in the Image folder.

// A four-pointed white spark in a golden haze: 32x32.
Canvas spark();
// A soft warm glow, opaque at its centre and gone at its edge: 64x64.
Canvas glow();
// A thin bright ring with soft edges, for the shock wave: 64x64.
Canvas ring();

// effect.ani: the glow and the sparks as tweened chains, and ring.ani nested at its start; 30 frames.
std::string effectAnimation();
// ring.ani: the ring growing from a fifth of its size to one and a half while it fades; 14 frames.
std::string ringAnimation();

} // namespace art
