#pragma once

#include "engine/core/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "skeleton/skeleton_data.h"
#include "skeleton/skeleton_reader.h"

#include <cstdint>
#include <vector>

// What a skeleton node draws an attachment with: its page's texture and a triangle list whose texture
// coordinates are filled in; positions and colours are written at each draw. Kept in the attachment's
// rendererObject, so it goes with the skeleton data.
struct AttachmentVertices {
    eng::RefPtr<eng::Texture2D> texture;
    std::vector<eng::V3F_C4B_T2F> vertices;
    std::vector<std::uint16_t> indices;

    // Null when the attachment has none.
    static AttachmentVertices* of(const skel::Attachment& attachment) {
        return static_cast<AttachmentVertices*>(attachment.rendererObject.get());
    }
};

// The atlas loader, which also builds each attachment's vertices.
class SkeletonAttachmentLoader : public skel::AtlasAttachmentLoader {
public:
    using AtlasAttachmentLoader::AtlasAttachmentLoader;

    bool configure(skel::Attachment& attachment) override;
};
