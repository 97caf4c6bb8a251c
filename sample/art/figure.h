#pragma once

#include "canvas.h"

#include <string>

namespace art {

// The jointed figure of the gallery: its pictures on one page of 128x64 (the torso, the head, the arm,
// the leg and the cape), the atlas that cuts them out of "figure.png", and the skeleton that hangs them
// on its bones, with the animations "idle" and "wave" (docs/skeleton-files.md).
Canvas figurePage();
std::string figureAtlas();
std::string figureSkeleton();

} // namespace art
