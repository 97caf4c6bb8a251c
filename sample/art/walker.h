#pragma once

#include <string>

namespace art {

// The small walking hero: the tiles of its body in one image, `imageName` in `folder`, and beside it
// the sprite-animation file `spriteName` that places them. The image is bitmap 0 of the file, so
// "hero0.png" is both its name and the one built from the base "hero" and that id. Actions "idle"
// (two frames, slow) and "walk" (four frames, 140 ms each), each with the points "foot" (0, 0) and
// "head" above it. Frame coordinates put the feet at the origin, y down; the hero is 48x65.
// False when a file cannot be written.
bool saveWalker(const std::string& folder, const std::string& imageName, const std::string& spriteName);

} // namespace art
