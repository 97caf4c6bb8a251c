#pragma once

#include "pathfinding/records/public.h"

namespace art {

// The map screen's meadow (sample/scripts/screens/map.lua): map 1, kMeadowColumns by kMeadowRows cells,
// row 0 at the bottom. 1 is grass and 4 a sandy road, both walkable; 0 is water, 2 a rock and 3 a tree.
constexpr int kMeadowColumns = 28;
constexpr int kMeadowRows = 15;
Message::Public::SMapInfo meadowMap();

} // namespace art
