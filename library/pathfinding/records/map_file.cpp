/*
 * Runs the map record's own writer over a fresh stream and copies the bytes into a string.
 */
#include "pathfinding/records/map_file.h"

#include "framework/serialize/serialize_stream.h"

namespace Message::Public {

std::string toMapFile(const SMapInfo& map) {
    cdf::CSerializeStream out;
    map.__write(out);
    // The explicit length keeps zero bytes in the cells from ending the text early.
    return {reinterpret_cast<const char*>(out.getData()), static_cast<std::size_t>(out.getDataSize())};
}

} // namespace Message::Public
