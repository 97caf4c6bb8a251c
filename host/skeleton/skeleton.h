#pragma once

#include "skeleton/skeleton_data.h"

#include <string>
#include <vector>

namespace skel {

struct Bone {
    const BoneData* data = nullptr;
    Bone* parent = nullptr;
    // The local pose.
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    // The world transform, from the last updateWorldTransform: world = (a b; c d) * local + origin.
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float worldX = 0;
    float worldY = 0;
};

struct Slot {
    const SlotData* data = nullptr;
    Bone* bone = nullptr;
    Color color;
    const Attachment* attachment = nullptr;
};

// One posed figure over shared data; the data outlives it. Its world transforms are valid from
// creation on. Posing allocates nothing.
class Skeleton {
public:
    explicit Skeleton(const SkeletonData& data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return _data; }
    std::vector<Bone>& bones() { return _bones; }
    const std::vector<Bone>& bones() const { return _bones; }
    std::vector<Slot>& slots() { return _slots; }
    const std::vector<Slot>& slots() const { return _slots; }
    // The slots in draw order, back to front.
    const std::vector<Slot*>& drawOrder() const { return _drawOrder; }

    // Parents first, as the data orders the bones.
    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    // Colours, setup attachments and the draw order.
    void setSlotsToSetupPose();

    Bone* findBone(const std::string& name);
    Slot* findSlot(const std::string& name);

    const Skin* skin() const { return _skin; }
    // By name; an empty name clears the skin. False for an unknown name, which changes nothing. A new
    // skin replaces, in each slot, an attachment of the old skin with what the lookup finds under its
    // name. A skin set where there was none shows, in each slot, its attachment of the slot's setup
    // name, where it has one.
    bool setSkin(const std::string& name);
    void setSkin(const Skin* skin);
    // Looked up in the skin, then in the default skin; null when neither has it.
    const Attachment* getAttachment(int slot, const std::string& name) const;
    const Attachment* getAttachment(const std::string& slot, const std::string& name) const;
    // An empty name clears the slot's attachment. False for an unknown slot or attachment.
    bool setAttachment(const std::string& slot, const std::string& name);

    // The clock that timelines read.
    float time() const { return _time; }
    void update(float dt) { _time += dt; }

    Color color;
    float x = 0;
    float y = 0;

private:
    const SkeletonData& _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    std::vector<Slot*> _drawOrder;
    const Skin* _skin = nullptr;
    float _time = 0;
};

// The attachment's vertices in world space, as x, y pairs into out (vertexCount() pairs), placed by the
// slot's bone.
void computeWorldVertices(const Slot& slot, const Attachment& attachment, float* out);

} // namespace skel
