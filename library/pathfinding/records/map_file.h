#pragma once

#include "pathfinding/records/public.h"

#include <string>

namespace Message::Public {

// The bytes of a map file: the record in the plain encoding (docs/map-files.md).
std::string toMapFile(const SMapInfo& map);

} // namespace Message::Public
