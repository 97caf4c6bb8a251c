/*
 * Adds to each attachment that the atlas loader accepts what is needed to draw it: page texture,
 * texture coordinates and triangle indices.
 */
#include "animation/skeleton/attachment_vertices.h"

#include "skeleton/atlas.h"

#include <memory>

bool SkeletonAttachmentLoader::configure(skel::Attachment& attachment) {
    if (!AtlasAttachmentLoader::configure(attachment) || !attachment.region) {
        return false;
    }
    const int count = attachment.vertexCount();
    // Each vertex takes two numbers, u and v, so 4 vertices need exactly 8; with fewer, the loop
    // below would read past the end.
    if (attachment.uvs.size() != static_cast<std::size_t>(count) * 2) {
        return false;
    }
    auto made = std::make_shared<AttachmentVertices>();
    made->texture = atlas().pageOf(*attachment.region).texture;
    made->vertices.resize(static_cast<std::size_t>(count));
    for (std::size_t index = 0; index < made->vertices.size(); ++index) {
        made->vertices[index].u = attachment.uvs[2 * index];
        made->vertices[index].v = attachment.uvs[2 * index + 1];
    }
    if (attachment.type == skel::Attachment::Type::Region) {
        // Corners bottom left, top left, top right, bottom right.
        made->indices = {0, 1, 2, 2, 3, 0};
    } else {
        made->indices = attachment.triangles;
    }
    attachment.rendererObject = std::move(made);
    return true;
}
