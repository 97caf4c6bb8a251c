/*
 * Builds skeleton nodes from data or files and turns their posed attachments into triangle
 * commands. The creators read the atlas and the skeleton, hand both to the node through
 * setSkeletonData, and only then call initialize. In each draw the node's colour goes into the
 * skeleton, and every slot with something to draw gets world positions, a tint, a program and a
 * blend pair before its list goes to SkeletonBatch. One scratch array of world positions serves
 * draw and drawDebug, while getBoundingBox uses its own. The pose must be brought up to date
 * before drawing, as draw itself does not call updateWorldTransform.
 */
#include "animation/skeleton/skeleton_renderer.h"

#include "animation/skeleton/attachment_vertices.h"
#include "animation/skeleton/skeleton_batch.h"
#include "engine-patches/error_log.h"
#include "engine/render/program_names.h"
#include "engine/render/texture_2d.h"
#include "skeleton/atlas.h"
#include "skeleton/skeleton_reader.h"

#include <algorithm>
#include <limits>

namespace {

// Room for 500 vertices at first; a bigger attachment makes it grow.
constexpr std::size_t kFirstWorldVertices = 1000;

// Tells whether the attachment has a vertex list to draw with. The texture is not looked at here;
// draw checks it separately.
bool isDrawn(const skel::Attachment* attachment) {
    return attachment && AttachmentVertices::of(*attachment);
}

// The fraction is cut off. Out of range, and NaN, is held to the byte's range.
std::uint8_t toByte(float value) {
    // Written as a negation because NaN fails every comparison, so it lands here and gives 0. Of
    // the others, 254.9 gives 254 and 300 gives 255.
    if (!(value > 0)) {
        return 0;
    }
    return value < 255 ? static_cast<std::uint8_t>(value) : 255;
}

} // namespace

const std::string& SkeletonRenderer::programNameFor(const eng::Texture2D* texture) {
    // Held as strings, so that looking a program up allocates nothing.
    static const std::string plain = eng::program_names::kTextureColor;
    static const std::string sideBySide = eng::program_names::kTextureColorAt1;
    static const std::string stacked = eng::program_names::kTextureColorAt2;
    // A null texture counts as plain, which lets initialize pick a program before any attachment
    // is known.
    switch (texture ? texture->getAppendType() : eng::Texture2D::kPlain) {
    case eng::Texture2D::kSideBySide:
        return sideBySide;
    case eng::Texture2D::kStacked:
        return stacked;
    default:
        return plain;
    }
}

SkeletonRenderer* SkeletonRenderer::create() {
    auto node = eng::makeRef<SkeletonRenderer>();
    node->initialize();
    return eng::autoreleased(node);
}

SkeletonRenderer* SkeletonRenderer::createWithData(skel::SkeletonData* data, bool ownsSkeletonData) {
    if (!data) {
        return nullptr;
    }
    // Both cases end in the same pointer type, so the rest of the node need not know who owns the
    // data. The deleter that does nothing leaves the data to the caller.
    std::shared_ptr<const skel::SkeletonData> held =
        ownsSkeletonData ? std::shared_ptr<const skel::SkeletonData>(data)
                         : std::shared_ptr<const skel::SkeletonData>(data, [](const skel::SkeletonData*) {});
    return createFrom<SkeletonRenderer>(std::move(held), nullptr);
}

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonFile,
                                                   std::shared_ptr<skel::Atlas> atlas, float scale) {
    if (!atlas) {
        return nullptr;
    }
    // The atlas is lent to the reader first and moved into the node afterwards; the move must stay
    // in the later statement. Null data from a failed read passes through createFrom, which then
    // gives null.
    auto data = readSkeleton(skeletonFile, *atlas, scale, false);
    return createFrom<SkeletonRenderer>(std::move(data), std::move(atlas));
}

SkeletonRenderer* SkeletonRenderer::createWithFile(const std::string& skeletonFile,
                                                   const std::string& atlasFile, float scale) {
    // A failed atlas read gives null here, and the other overload stops on it before the skeleton
    // file is opened.
    return createWithFile(skeletonFile, readAtlas(atlasFile), scale);
}

std::shared_ptr<skel::Atlas> SkeletonRenderer::readAtlas(const std::string& atlasFile) {
    std::string error;
    std::shared_ptr<skel::Atlas> atlas = skel::Atlas::readFile(atlasFile, &error);
    if (!atlas) {
        LogE("skeleton atlas %s not read: %s", atlasFile.c_str(), error.c_str());
    }
    return atlas;
}

std::shared_ptr<const skel::SkeletonData> SkeletonRenderer::readSkeleton(const std::string& skeletonFile,
                                                                         const skel::Atlas& atlas,
                                                                         float scale, bool binary) {
    SkeletonAttachmentLoader loader(atlas);
    std::string error;
    std::shared_ptr<const skel::SkeletonData> data =
        binary ? skel::readBinaryFile(skeletonFile, loader, scale, &error)
               : skel::readJsonFile(skeletonFile, loader, scale, &error);
    if (!data) {
        LogE("skeleton %s not read: %s", skeletonFile.c_str(), error.c_str());
    }
    return data;
}

SkeletonRenderer::SkeletonRenderer() = default;

// Members are destroyed in reverse order of declaration: the skeleton, then the data it was built
// over, then the atlas. Reordering the fields in the class would change that.
SkeletonRenderer::~SkeletonRenderer() = default;

bool SkeletonRenderer::setSkeletonData(std::shared_ptr<const skel::SkeletonData> data,
                                       std::shared_ptr<skel::Atlas> atlas) {
    if (!data) {
        return false;
    }
    // The old skeleton was built over the old data, so it goes before that data can be freed. The
    // new one is built last, from the data that the node now holds. Null data has already returned
    // above, leaving the node as it was.
    _skeleton.reset();
    _atlas = std::move(atlas);
    _data = std::move(data);
    _skeleton = std::make_unique<skel::Skeleton>(*_data);
    return true;
}

// Needs no skeleton, since create calls it on a bare node. The opacity flag and the program go
// through virtual methods, so a derived class can take part in both.
void SkeletonRenderer::initialize() {
    _worldVertices.assign(kFirstWorldVertices, 0);
    _blend = eng::kBlendAlphaPremultiplied;
    setOpacityModifyRGB(true);
    updateShader(nullptr);
}

void SkeletonRenderer::updateShader(const eng::Texture2D* texture) {
    // Looked up again on each call. As draw calls this for each attachment it draws, getProgram
    // gives the program of the last one.
    _program = eng::GLProgramCache::getInstance()->getGLProgram(programNameFor(texture));
}

void SkeletonRenderer::update(float dt) {
    if (_skeleton) {
        // A time scale of 0.5 turns a step of 0.02 into 0.01, and 0 holds the clock still.
        _skeleton->update(dt * _timeScale);
    }
}

void SkeletonRenderer::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonRenderer::onExit() {
    Node::onExit();
    unscheduleUpdate();
}

const float* SkeletonRenderer::worldVertices(const skel::Slot& slot, const skel::Attachment& attachment) {
    // Each vertex takes two floats, so 600 vertices need 1200 and outgrow the first 1000. The
    // array never shrinks. The pointer returned is good until the next call, which overwrites the
    // values and may move the array.
    const auto needed = static_cast<std::size_t>(attachment.vertexCount()) * 2;
    if (_worldVertices.size() < needed) {
        _worldVertices.resize(needed);
    }
    skel::computeWorldVertices(slot, attachment, _worldVertices.data());
    return _worldVertices.data();
}

eng::BlendFunc SkeletonRenderer::blendFor(skel::BlendMode mode, bool opacityModifyRGB) {
    switch (mode) {
    case skel::BlendMode::Additive:
        // With the flag on, the vertex colour has already been multiplied by alpha, so the source
        // factor is one; otherwise the blending applies the alpha. Multiply and Screen use the
        // same pair in both cases.
        return opacityModifyRGB ? eng::BlendFunc{GL_ONE, GL_ONE} : eng::BlendFunc{GL_SRC_ALPHA, GL_ONE};
    case skel::BlendMode::Multiply:
        return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
    case skel::BlendMode::Screen:
        return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
    case skel::BlendMode::Normal:
        break;
    }
    return eng::blendForAlpha(opacityModifyRGB);
}

void SkeletonRenderer::draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool) {
    if (!_skeleton) {
        return;
    }
    SkeletonBatch* batch = SkeletonBatch::getInstance();
    // The node's own colour, but the opacity that its parents leave it.
    const eng::Color3B colour = getColor();
    // A reference, so the node's colour and opacity are written into the skeleton itself. A colour
    // set on the skeleton by other means lasts only until the next draw.
    skel::Color& skeletonColour = _skeleton->color;
    skeletonColour = {colour.r / 255.0F, colour.g / 255.0F, colour.b / 255.0F,
                      getDisplayedOpacity() / 255.0F};
    for (const skel::Slot* slot : _skeleton->drawOrder()) {
        const skel::Attachment* attachment = slot->attachment;
        if (!isDrawn(attachment)) {
            continue;
        }
        AttachmentVertices& drawn = *AttachmentVertices::of(*attachment);
        // addCommand reads the texture's name without a check, so an attachment that has no
        // texture must be left out here.
        if (!drawn.texture) {
            continue;
        }
        const float* world = worldVertices(*slot, *attachment);
        const skel::Color& slotColour = slot->color;
        const skel::Color& own = attachment->color;
        // The factor 255 is taken in here, so alpha is already on the byte scale. With a skeleton
        // alpha of 0.5 and the other factors at 1, alpha is 127.5 and is stored as 127. With the
        // opacity flag on, full red is also stored as 127; with it off, as 255.
        const float alpha = skeletonColour.a * slotColour.a * 255 * own.a;
        const float multiplier = _opacityModifyRGB ? alpha : 255;
        const eng::Color4B vertexColour{toByte(multiplier * skeletonColour.r * slotColour.r * own.r),
                                        toByte(multiplier * skeletonColour.g * slotColour.g * own.g),
                                        toByte(multiplier * skeletonColour.b * slotColour.b * own.b),
                                        toByte(alpha)};
        // The smaller count keeps the loop inside both the attachment's vertex list and the world
        // positions just computed.
        const std::size_t count =
            std::min(drawn.vertices.size(), static_cast<std::size_t>(attachment->vertexCount()));
        for (std::size_t index = 0; index < count; ++index) {
            // The attachment's own list is rewritten in place, and only position and colour
            // change. This is possible because addCommand copies the list, so a later slot using
            // the same attachment can overwrite it before the frame is rendered.
            eng::V3F_C4B_T2F& vertex = drawn.vertices[index];
            vertex.x = world[2 * index];
            vertex.y = world[2 * index + 1];
            vertex.color = vertexColour;
        }
        // Must come before addCommand, which is handed the program chosen here.
        updateShader(drawn.texture.get());
        const Triangles triangles{drawn.vertices.data(), drawn.indices.data(), static_cast<int>(count),
                                  static_cast<int>(drawn.indices.size())};
        batch->addCommand(renderer, this, getGlobalZOrder(), drawn.texture.get(), _program,
                          blendFor(slot->data->blend, _opacityModifyRGB), triangles, transform);
    }
    // Comes after the loop, so the debug commands are added behind those of the attachments, with
    // the same global order.
    if (_debugSlots || _debugBones) {
        drawDebug(renderer, transform);
    }
}

void SkeletonRenderer::drawDebug(eng::Renderer& renderer, const eng::AffineTransform& transform) {
    if (!_skeleton) {
        return;
    }
    if (_debugSlots) {
        _slotLines.kind = eng::PrimitiveCommand::Kind::Lines;
        _slotLines.size = 1;
        _slotLines.color = {0, 0, 255, 255};
        _slotLines.globalZOrder = getGlobalZOrder();
        _slotLines.points.clear();
        for (const skel::Slot& slot : _skeleton->slots()) {
            // Only regions are outlined, as the loop below relies on there being exactly four
            // corners.
            if (!slot.attachment || slot.attachment->type != skel::Attachment::Type::Region) {
                continue;
            }
            const float* world = worldVertices(slot, *slot.attachment);
            for (std::size_t corner = 0; corner < 4; ++corner) {
                // Wraps round to close the outline: the pairs are 0-1, 1-2, 2-3 and 3-0, which
                // makes eight points for each region.
                const std::size_t next = (corner + 1) % 4;
                // The command is given no matrix, so the node's transform is applied to the points
                // here.
                _slotLines.points.push_back(
                    transform.apply(eng::Point{world[2 * corner], world[2 * corner + 1]}));
                _slotLines.points.push_back(
                    transform.apply(eng::Point{world[2 * next], world[2 * next + 1]}));
            }
        }
        renderer.addCommand(&_slotLines, {this});
    }
    if (_debugBones) {
        _boneLines.kind = eng::PrimitiveCommand::Kind::Lines;
        _boneLines.size = 2;
        _boneLines.color = {255, 0, 0, 255};
        _bonePoints.kind = eng::PrimitiveCommand::Kind::Points;
        _bonePoints.size = 4;
        _bonePoints.color = {0, 0, 255, 255};
        _boneLines.globalZOrder = _bonePoints.globalZOrder = getGlobalZOrder();
        _boneLines.points.clear();
        _bonePoints.points.clear();
        for (const skel::Bone& bone : _skeleton->bones()) {
            const float length = bone.data ? bone.data->length : 0;
            const eng::Point origin{bone.worldX, bone.worldY};
            _boneLines.points.push_back(transform.apply(origin));
            // The tip is the bone's local point (length, 0) taken through its world matrix. With
            // length 10, a = 0, c = 1 and origin (5, 5), it is (5, 15). A bone without data has
            // length 0, so both ends of its line meet at the origin.
            _boneLines.points.push_back(
                transform.apply(eng::Point{origin.x + length * bone.a, origin.y + length * bone.c}));
            _bonePoints.points.push_back(transform.apply(origin));
        }
        renderer.addCommand(&_boneLines, {this});
        renderer.addCommand(&_bonePoints, {this});
    }
}

eng::Rect SkeletonRenderer::getBoundingBox() const {
    const eng::Point position = getPosition();
    if (!_skeleton) {
        return {position, {0, 0}};
    }
    // The limits start crossed, so the first vertex replaces all four. The upper ones use
    // lowest(), as min() for a float is the smallest positive value, not the most negative one.
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    // A local array, because this method is const and cannot use the node's scratch array.
    std::vector<float> world;
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    // Every attachment is a region or a mesh, also one that has nothing to be drawn with.
    for (const skel::Slot& slot : _skeleton->slots()) {
        if (!slot.attachment) {
            continue;
        }
        world.resize(static_cast<std::size_t>(slot.attachment->vertexCount()) * 2);
        skel::computeWorldVertices(slot, *slot.attachment, world.data());
        for (std::size_t index = 0; index + 1 < world.size(); index += 2) {
            // Scaled before the comparison, so a mirrored node still gets a positive size: x from
            // 10 to 30 with a scale of -1 becomes -30 to -10, a width of 20.
            const float x = world[index] * scaleX;
            const float y = world[index + 1] * scaleY;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    // Still crossed when no vertex was seen, in which case the subtraction below would give a huge
    // negative size.
    if (minX > maxX) {
        return {position, {0, 0}};
    }
    return {{position.x + minX, position.y + minY}, {maxX - minX, maxY - minY}};
}

void SkeletonRenderer::updateWorldTransform() {
    if (_skeleton) {
        _skeleton->updateWorldTransform();
    }
}

void SkeletonRenderer::setToSetupPose() {
    if (_skeleton) {
        _skeleton->setToSetupPose();
    }
}

void SkeletonRenderer::setBonesToSetupPose() {
    if (_skeleton) {
        _skeleton->setBonesToSetupPose();
    }
}

void SkeletonRenderer::setSlotsToSetupPose() {
    if (_skeleton) {
        _skeleton->setSlotsToSetupPose();
    }
}

// Bones and slots belong to the skeleton, so a pointer from here must not be kept across
// setSkeletonData or past the life of the node.
skel::Bone* SkeletonRenderer::findBone(const std::string& name) const {
    return _skeleton ? _skeleton->findBone(name) : nullptr;
}

skel::Slot* SkeletonRenderer::findSlot(const std::string& name) const {
    return _skeleton ? _skeleton->findSlot(name) : nullptr;
}

bool SkeletonRenderer::setSkin(const std::string& name) {
    return _skeleton && _skeleton->setSkin(name);
}

const skel::Attachment* SkeletonRenderer::getAttachment(const std::string& slot,
                                                        const std::string& name) const {
    return _skeleton ? _skeleton->getAttachment(slot, name) : nullptr;
}

bool SkeletonRenderer::setAttachment(const std::string& slot, const std::string& name) {
    return _skeleton && _skeleton->setAttachment(slot, name);
}
