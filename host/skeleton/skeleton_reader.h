#pragma once

#include "skeleton/skeleton_data.h"

#include <memory>
#include <string>
#include <string_view>

namespace skel {

class Atlas;

// Resolves each attachment that a reader makes. The atlas loader finds the attachment's region by its
// path, fills its texture coordinates, and refuses an attachment whose region is missing.
class AttachmentLoader {
public:
    virtual ~AttachmentLoader() = default;
    // False refuses the attachment, and with it the whole file.
    virtual bool configure(Attachment& attachment) = 0;
};

class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const Atlas& atlas) : _atlas(atlas) {}
    bool configure(Attachment& attachment) override;

    const Atlas& atlas() const { return _atlas; }

private:
    const Atlas& _atlas;
};

// Both forms give equal data for the same skeleton; positions, lengths and sizes are multiplied by
// the scale. Null, with a message through the error, for what cannot be read or does not hold
// together (counts, indexes, the bone tree, names).
std::unique_ptr<SkeletonData> readJson(std::string_view text, AttachmentLoader& loader, float scale,
                                       std::string* error = nullptr);
std::unique_ptr<SkeletonData> readBinary(std::string_view bytes, AttachmentLoader& loader, float scale,
                                         std::string* error = nullptr);
// The file forms read through the engine's file utilities.
std::unique_ptr<SkeletonData> readJsonFile(const std::string& path, AttachmentLoader& loader, float scale,
                                           std::string* error = nullptr);
std::unique_ptr<SkeletonData> readBinaryFile(const std::string& path, AttachmentLoader& loader, float scale,
                                             std::string* error = nullptr);

} // namespace skel
