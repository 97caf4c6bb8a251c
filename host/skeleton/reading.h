#pragma once

#include "skeleton/skeleton_data.h"

#include <cstddef>
#include <memory>
#include <string>

// What the atlas and skeleton readers share. A reader throws Refused from anywhere in a file; its entry
// point turns it into null and the message.
namespace skel {
class AttachmentLoader;
}

namespace skel::reading {

inline constexpr int kVersion = 1;
// Triangles index vertices with 16 bits.
inline constexpr std::size_t kMostMeshVertices = 65536;

struct Refused {
    std::string message;
};

[[noreturn]] inline void refuse(std::string message) {
    throw Refused{std::move(message)};
}

// The name in quotes, for messages.
inline std::string quoted(const std::string& name) {
    return '"' + name + '"';
}

// The number, refused unless finite.
float finite(double value, const std::string& what);

// Checks what the structure of a file leaves open (name references, the bone tree, indexes, finite
// numbers, key order, mesh triangles), applies the scale, works out the animations' durations, and
// hands each attachment to the loader. The data's names and indexes are as the file gave them.
std::unique_ptr<SkeletonData> finish(std::unique_ptr<SkeletonData> data, AttachmentLoader& loader,
                                     float scale);

} // namespace skel::reading
