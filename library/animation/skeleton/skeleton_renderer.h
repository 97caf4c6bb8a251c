#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "skeleton/skeleton.h"

#include <memory>
#include <string>
#include <vector>

namespace skel {
class Atlas;
}
namespace eng {
class Texture2D;
}

// A node that poses a skeleton and draws each of its visible region and mesh attachments as a triangle
// command of the shared pool. Its clock moves while it runs. A node made without a skeleton neither
// updates nor draws, and every operation on it does nothing or gives null. Main (GL) thread.
class SkeletonRenderer : public eng::Node {
public:
    // The program for the kind of texture: by its append type, and the plain one without a texture.
    static const std::string& programNameFor(const eng::Texture2D* texture);

    // Without a skeleton.
    static SkeletonRenderer* create();
    // With owns, the data goes with the node; else it must outlive the node.
    static SkeletonRenderer* createWithData(skel::SkeletonData* data, bool ownsSkeletonData = false);
    // Null, with a line in the log, when a file cannot be read. An atlas given is shared with its other
    // users; one read from a file belongs to the node.
    static SkeletonRenderer* createWithFile(const std::string& skeletonFile,
                                            std::shared_ptr<skel::Atlas> atlas, float scale = 1);
    static SkeletonRenderer* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                            float scale = 1);

    // An atlas for several nodes; null, with a line in the log, when the file cannot be read.
    static std::shared_ptr<skel::Atlas> readAtlas(const std::string& atlasFile);

    SkeletonRenderer();
    ~SkeletonRenderer() override;

    virtual void initialize();
    // Picks the program for the texture's kind.
    virtual void updateShader(const eng::Texture2D* texture);
    eng::GLProgram* getProgram() const { return _program; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;
    // Over the attachments shown, scaled by the node's scale, from the node's position; an empty
    // rectangle at the position when there is none.
    eng::Rect getBoundingBox() const override;
    virtual void drawDebug(eng::Renderer& renderer, const eng::AffineTransform& transform);

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    skel::Bone* findBone(const std::string& name) const;
    skel::Slot* findSlot(const std::string& name) const;
    // An empty name clears the skin. False for an unknown one.
    bool setSkin(const std::string& name);
    const skel::Attachment* getAttachment(const std::string& slot, const std::string& name) const;
    // An empty name clears the slot. False for an unknown slot or attachment.
    bool setAttachment(const std::string& slot, const std::string& name);
    // Null without a skeleton.
    skel::Skeleton* getSkeleton() const { return _skeleton.get(); }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    void setDebugSlotsEnabled(bool enabled) { _debugSlots = enabled; }
    bool getDebugSlotsEnabled() const { return _debugSlots; }
    void setDebugBonesEnabled(bool enabled) { _debugBones = enabled; }
    bool getDebugBonesEnabled() const { return _debugBones; }
    // Kept for the node's users; each slot's blend mode decides how its attachment is drawn.
    virtual void setBlendFunc(const eng::BlendFunc& blend) { _blend = blend; }
    virtual const eng::BlendFunc& getBlendFunc() const { return _blend; }
    // With it on, colours are drawn premultiplied by their alpha.
    virtual void setOpacityModifyRGB(bool modify) { _opacityModifyRGB = modify; }
    virtual bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // The blend pair of a slot's mode.
    static eng::BlendFunc blendFor(skel::BlendMode mode, bool opacityModifyRGB);

protected:
    // The data, shared with the atlas that its attachments come from, or null.
    bool setSkeletonData(std::shared_ptr<const skel::SkeletonData> data, std::shared_ptr<skel::Atlas> atlas);
    const std::shared_ptr<const skel::SkeletonData>& getSkeletonData() const { return _data; }
    // The world x, y pairs of one attachment, in the node's scratch array, which grows as needed.
    const float* worldVertices(const skel::Slot& slot, const skel::Attachment& attachment);

    // A node of the kind over the data, initialised and autoreleased; null without data.
    template <class Kind>
    static Kind* createFrom(std::shared_ptr<const skel::SkeletonData> data,
                            std::shared_ptr<skel::Atlas> atlas) {
        auto node = eng::makeRef<Kind>();
        if (!node->setSkeletonData(std::move(data), std::move(atlas))) {
            return nullptr;
        }
        node->initialize();
        return eng::autoreleased(node);
    }
    // Null, with a line in the log, when the file cannot be read.
    static std::shared_ptr<const skel::SkeletonData>
    readSkeleton(const std::string& skeletonFile, const skel::Atlas& atlas, float scale, bool binary);

private:
    std::shared_ptr<skel::Atlas> _atlas;
    std::shared_ptr<const skel::SkeletonData> _data;
    std::unique_ptr<skel::Skeleton> _skeleton;
    std::vector<float> _worldVertices;
    eng::BlendFunc _blend = eng::kBlendAlphaPremultiplied;
    bool _opacityModifyRGB = true;
    bool _debugSlots = false;
    bool _debugBones = false;
    float _timeScale = 1;
    eng::GLProgram* _program = nullptr;
    // The debug drawing of the last frame, which the renderer draws.
    eng::PrimitiveCommand _slotLines;
    eng::PrimitiveCommand _boneLines;
    eng::PrimitiveCommand _bonePoints;
};
